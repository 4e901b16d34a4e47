#include "verse_paragraph.h"

#include "core/utils/helpers.h"
#include "features/enterpretations/presentation/memorisation/verse_words.h"
#include "search_marks.h"

namespace velarin {
namespace {

constexpr qint64 openingChapter = 1;
constexpr qint64 chapterWithoutFormula = 9;
// How strongly a hidden word's line and its hinted letter show the text colour.
constexpr double hiddenLineStrength = 0.4;
constexpr double hintStrength = 0.6;

QString span(const QString &style, const QString &text) {
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

QString verseNumber(const Verse &verse) {
    return Helpers::convertToArabicNumbers(QString::number(verse.order));
}

QColor faded(QColor color, double strength) {
    color.setAlphaF(float(strength));
    return color;
}

// The search marks of one word: the verse's marks that fall in it, counted from its start.
QList<TextSpan> spansIn(const QList<TextSpan> &spans, qsizetype start, qsizetype end) {
    QList<TextSpan> inWord;
    for (const TextSpan &span : spans) {
        const qsizetype from = std::max(span.start, start);
        const qsizetype to = std::min(span.end, end);
        if (from < to)
            inWord.append({from - start, to - start});
    }
    return inWord;
}

// How one paragraph draws its words: the link style of a shown word and of a hidden one, whose
// letters are transparent over a faint line, and the style of a hinted first letter.
struct WordStyles {
    QString shown;
    QString hidden;
    QString hint;
    const HiddenWords &concealed;
};

// With the hint, every word, shown or hidden, is cut after its first letter, so that revealing a
// word does not change how the line is shaped; joiners on both sides of the cut keep the letters
// in their joined forms. A hidden word shows only that first letter.
QString wordHtml(const QString &word, const QList<TextSpan> &marks, const QColor &markColor,
                 bool hidden, const WordStyles &styles) {
    if (!styles.concealed.hintsFirstLetters)
        return SearchMarks::markedHtml(word, marks, markColor);
    const QChar joiner(0x200D);
    const qsizetype first = VerseWords::firstLetterLength(word);
    return span(hidden ? styles.hint : QString(), word.left(first).toHtmlEscaped() + joiner) +
           joiner + word.mid(first).toHtmlEscaped();
}

QList<TextSpan> searchMarksIn(const QString &shown, const Verse &verse,
                              const VerseParagraph::SearchMatch &match) {
    if (match.query.isEmpty())
        return {};
    return SearchMarks::inVerse(shown, match.simpleTexts.value(verse.order), match.query);
}

QString verseWordsHtml(const Verse &verse, int verseIndex, const VerseParagraph::SearchMatch &match,
                       const QColor &markColor, const WordStyles &styles) {
    const QString shown = Helpers::standardArabic(verse.content);
    const QList<TextSpan> marks = searchMarksIn(shown, verse, match);
    const QString address = QStringLiteral("<a href=\"%1:%2\" style=\"%3\">");
    const WordReveal *reveal = styles.concealed.reveal;
    QString html;
    qsizetype start = 0;
    int index = 0;
    for (const QString &word : VerseWords::split(shown)) {
        const bool hidden = reveal && !reveal->isRevealed({verseIndex, index});
        if (index > 0)
            html += QLatin1Char(' ');
        ++index;
        html += address.arg(verse.order).arg(index).arg(hidden ? styles.hidden : styles.shown);
        html +=
            wordHtml(word, spansIn(marks, start, start + word.size()), markColor, hidden, styles);
        html += QStringLiteral("</a>");
        start += word.size() + 1;
    }
    return html;
}

} // namespace

QString VerseParagraph::paragraphHtml(const QList<Verse> &verses, qint64 highlightedVerse,
                                      int pixelSize, qint64 selectedVerse, const QColor &textColor,
                                      const SearchMatch &match, const MarkColors &marks,
                                      const HiddenWords &hidden) {
    // Rich text draws links in the palette's link colour unless told otherwise.
    const QString shownLink =
        QStringLiteral("text-decoration:none;color:") + textColor.name(QColor::HexArgb);
    const QString hiddenLink =
        QStringLiteral("text-decoration:underline;text-decoration-color:%1;color:#00000000")
            .arg(faded(textColor, hiddenLineStrength).name(QColor::HexArgb));
    const QString hint =
        QStringLiteral("color:") + faded(textColor, hintStrength).name(QColor::HexArgb);
    const WordStyles styles{shownLink, hiddenLink, hint, hidden};
    const QString numberLink = QStringLiteral("<a href=\"%1\" style=\"%2\">");
    const QString sized = QStringLiteral("font-size:%1px").arg(pixelSize);
    const QString background = QStringLiteral(";background-color:");
    const QString highlighted = sized + background + marks.recitation.name();
    const QString selected = sized + background + marks.selection.name();
    QString html = QStringLiteral("<p dir=\"rtl\">");
    for (int index = 0; index < verses.size(); ++index) {
        const Verse &verse = verses[index];
        const QString style = verse.order == highlightedVerse ? highlighted
                              : verse.order == selectedVerse  ? selected
                                                              : sized;
        const QString number =
            span(sized, QLatin1Char(' ') + verseNumber(verse) + QLatin1Char(' ')) +
            QStringLiteral("</a>");
        // Word links cost the layout as much again: they are there only while words can be
        // hidden, and a verse is one link the rest of the time.
        if (!hidden.reveal) {
            const QString shown = Helpers::standardArabic(verse.content);
            html += numberLink.arg(verse.order).arg(shownLink);
            html += span(style, SearchMarks::markedHtml(shown, searchMarksIn(shown, verse, match),
                                                        marks.search));
            html += number;
            continue;
        }
        html += span(style, verseWordsHtml(verse, index, match, marks.search, styles));
        html += numberLink.arg(verse.order).arg(shownLink) + number;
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
