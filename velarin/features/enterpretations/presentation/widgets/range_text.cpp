#include "range_text.h"

#include "app_config.h"
#include "core/utils/helpers.h"

#include <QTextDocumentFragment>

#include <array>
#include <cmath>
#include <utility>

namespace velarin {
namespace {

constexpr double sectionTitlePillHeight = 28;
constexpr double sectionTitleLineHeight = 1.5;

// The stored texts write line breaks as backslash escapes; the longest escape goes first so that
// "\r\n" makes one break, not two, and a backslash left over is dropped.
QString escapesToLineBreaks(QString content) {
    const QString lineBreak = QStringLiteral("<br />");
    content.replace(QLatin1String("\\r\\n"), lineBreak);
    content.replace(QLatin1String("\\r"), lineBreak);
    content.replace(QLatin1String("\\n"), lineBreak);
    content.remove(QLatin1Char('\\'));
    return content;
}

} // namespace

QString RangeText::subject(const QString &storedSubject) {
    return Helpers::removeHtmlTags(storedSubject.toUpper());
}

QVariantList RangeText::sections(const QVariantMap &translation) {
    static const std::array<std::pair<const char *, QLatin1String>, 3> titledTexts{{
        {"【译文】", QLatin1String("translation")},
        {"【注释】", QLatin1String("explanation")},
        {"", QLatin1String("meaning")},
    }};
    QVariantList sections;
    for (const auto &[title, field] : titledTexts) {
        const QVariant content = translation.value(field);
        if (!content.isNull())
            sections.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                                        {QStringLiteral("content"), content.toString()}});
    }
    return sections;
}

QString RangeText::sectionHtml(const QString &storedContent) {
    // Qt ignores CSS text-align: the view justifies the text itself.
    return QStringLiteral("<div>") + escapesToLineBreaks(storedContent) + QStringLiteral("</div>");
}

QString RangeText::sectionText(const QString &storedContent) {
    return QTextDocumentFragment::fromHtml(sectionHtml(storedContent)).toPlainText();
}

QString RangeText::rangeShareText(const QString &invitation, qint64 rangeId) {
    return invitation + QStringLiteral("\r\n") + QString::fromUtf8(config::contentSiteUrl) +
           QStringLiteral("/app/range/") + QString::number(rangeId);
}

int RangeText::sectionTitlePixelSize() {
    return int(std::lround(sectionTitlePillHeight / sectionTitleLineHeight));
}

} // namespace velarin
