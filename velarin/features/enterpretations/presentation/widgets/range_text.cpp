#include "range_text.h"

#include "app_config.h"
#include "core/utils/helpers.h"
#include "core/utils/sanitized_html.h"
#include "features/enterpretations/data/models/range_translation.h"
#include "search_marks.h"

#include <QTextDocumentFragment>

#include <array>
#include <cmath>
#include <optional>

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

using Texts = std::array<std::optional<QString>, 3>;

// The translation, the explanation and the meaning, in the order they are shown.
Texts shownTexts(const QVariant &translation) {
    if (translation.metaType() == QMetaType::fromType<RangeTranslation>()) {
        const auto typed = translation.value<RangeTranslation>();
        return {typed.translation, typed.explanation, typed.meaning};
    }
    const QVariantMap texts = translation.toMap();
    const auto text = [&texts](const char *field) -> std::optional<QString> {
        const QVariant value = texts.value(QLatin1String(field));
        return value.isNull() ? std::nullopt : std::optional(value.toString());
    };
    return {text("translation"), text("explanation"), text("meaning")};
}

} // namespace

QString RangeText::subject(const QString &storedSubject) {
    return Helpers::removeHtmlTags(storedSubject.toUpper());
}

QVariantList RangeText::sections(const QVariant &translation) {
    static const std::array<const char *, 3> titles{"【译文】", "【注释】", ""};
    static const std::array<const char *, 3> keys{"translation", "explanation", "meaning"};
    const Texts texts = shownTexts(translation);
    QVariantList sections;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index])
            sections.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(titles[index])},
                                        {QStringLiteral("content"), *texts[index]},
                                        {QStringLiteral("key"), QString::fromUtf8(keys[index])}});
    }
    return sections;
}

QString RangeText::sectionHtml(const QString &storedContent, const QStringList &searchTerms,
                               const QColor &markColor) {
    // A downloaded text may hold any markup: only what a reading text needs is shown.
    const QString html = sanitizedHtml(escapesToLineBreaks(storedContent));
    // Qt ignores CSS text-align: the view justifies the text itself.
    return QStringLiteral("<div>") +
           (searchTerms.isEmpty() ? html : SearchMarks::markHtml(html, searchTerms, markColor)) +
           QStringLiteral("</div>");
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
