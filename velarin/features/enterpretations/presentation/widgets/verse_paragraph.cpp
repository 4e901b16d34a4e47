#include "verse_paragraph.h"

#include "core/utils/helpers.h"
#include "search_marks.h"

namespace velarin {
namespace {

constexpr qint64 openingChapter = 1;
constexpr qint64 chapterWithoutFormula = 9;

QString span(const QString &style, const QString &text) {
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

QString verseHtml(const Verse &verse, const VerseParagraph::SearchMatch &match,
                  const QColor &markColor) {
    const QString shown = Helpers::standardArabic(verse.content);
    if (match.query.isEmpty())
        return shown.toHtmlEscaped();
    const QString simple = match.simpleTexts.value(verse.order);
    return SearchMarks::markedHtml(shown, SearchMarks::inVerse(shown, simple, match.query),
                                   markColor);
}

QString verseNumber(const Verse &verse) {
    return Helpers::convertToArabicNumbers(QString::number(verse.order));
}

} // namespace

QString VerseParagraph::paragraphHtml(const QList<Verse> &verses, qint64 highlightedVerse,
                                      int pixelSize, qint64 selectedVerse, const QColor &textColor,
                                      const SearchMatch &match, const MarkColors &marks) {
    // Rich text draws links in the palette's link colour unless told otherwise.
    const QString link = QStringLiteral("<a href=\"%1\" style=\"text-decoration:none;color:%2\">");
    const QString color = textColor.name(QColor::HexArgb);
    const QString sized = QStringLiteral("font-size:%1px").arg(pixelSize);
    const QString background = QStringLiteral(";background-color:");
    const QString highlighted = sized + background + marks.recitation.name();
    const QString selected = sized + background + marks.selection.name();
    QString html = QStringLiteral("<p dir=\"rtl\">");
    for (const Verse &verse : verses) {
        const QString style = verse.order == highlightedVerse ? highlighted
                              : verse.order == selectedVerse  ? selected
                                                              : sized;
        // A link per verse, its number as address, tells the view which verse was clicked.
        html += link.arg(verse.order).arg(color);
        html += span(style, verseHtml(verse, match, marks.search));
        html += span(sized, QLatin1Char(' ') + verseNumber(verse) + QLatin1Char(' ')) +
                QStringLiteral("</a>");
    }
    return html + QStringLiteral("</p>");
}

QString VerseParagraph::paragraphText(const QList<Verse> &verses) {
    QStringList parts;
    for (const Verse &verse : verses)
        parts << Helpers::standardArabic(verse.content) << verseNumber(verse);
    return parts.join(QLatin1Char(' '));
}

bool VerseParagraph::opensWithFormula(const QList<Verse> &verses) {
    if (verses.isEmpty())
        return false;
    const Verse &first = verses.first();
    return first.order == 1 && first.chapterNumber != openingChapter &&
           first.chapterNumber != chapterWithoutFormula;
}

} // namespace velarin
