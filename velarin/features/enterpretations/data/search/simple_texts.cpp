#include "simple_texts.h"

#include "core/providers/provider_container.h"
#include "core/services/path_service.h"

#include <QDebug>
#include <QFile>

namespace velarin {

const ServiceProvider<SimpleTextSource> simpleTextSourceProvider{
    "simpleTextSourceProvider", [](ProviderContainer &container) {
        return std::make_unique<SimpleTextSource>(
            container.read(pathServiceProvider)
                .assetPath(QStringLiteral("assets/search/simple_text.tsv")));
    }};

SimpleTexts SimpleTexts::fromFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Cannot read the verses' simple texts" << path
                             << file.errorString();
        return {};
    }
    return fromLines(QString::fromUtf8(file.readAll()));
}

SimpleTexts SimpleTexts::fromLines(const QString &lines) {
    SimpleTexts texts;
    for (QStringView line : QStringView(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = line.split(QLatin1Char('\t'));
        bool chapterOk = false;
        bool verseOk = false;
        const qint64 chapter = fields.value(0).toLongLong(&chapterOk);
        const qint64 verse = fields.value(1).toLongLong(&verseOk);
        if (fields.size() != 3 || !chapterOk || !verseOk) {
            qWarning().noquote() << "A simple text line does not parse:" << line.left(40);
            continue;
        }
        texts.m_texts.insert({chapter, verse}, fields[2].toString());
    }
    return texts;
}

QString SimpleTexts::text(qint64 chapterNumber, qint64 verseNumber) const {
    return m_texts.value({chapterNumber, verseNumber});
}

const SimpleTexts &SimpleTextSource::texts() const {
    std::call_once(m_read, [this] {
        m_texts = std::make_unique<const SimpleTexts>(SimpleTexts::fromFile(m_path));
    });
    return *m_texts;
}

} // namespace velarin
