#include "verse_paragraph.h"

#include "core/utils/helpers.h"

namespace velarin {
namespace {

constexpr qint64 openingChapter = 1;
constexpr qint64 chapterWithoutFormula = 9;

QString span(const QString &style, const QString &text) {
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

QString verseNumber(const Verse &verse) {
    return Helpers::convertToArabicNumbers(QString::number(verse.order));
}

} // namespace

QString VerseParagraph::paragraphHtml(const QList<Verse> &verses, qint64 highlightedVerse,
                                      int pixelSize, qint64 selectedVerse,
                                      const QColor &textColor) {
    // Rich text draws links in the palette's link colour unless told otherwise.
    const QString link = QStringLiteral("<a href=\"%1\" style=\"text-decoration:none;color:%2\">");
    const QString color = textColor.name(QColor::HexArgb);
    const QString sized = QStringLiteral("font-size:%1px").arg(pixelSize);
    const QString highlighted = sized + QStringLiteral(";background-color:#ffff00");
    const QString selected = sized + QStringLiteral(";background-color:#d6e6f7");
    QString html = QStringLiteral("<p dir=\"rtl\">");
    for (const Verse &verse : verses) {
        const QString style = verse.order == highlightedVerse ? highlighted
                              : verse.order == selectedVerse  ? selected
                                                              : sized;
        // A link per verse, its number as address, tells the view which verse was clicked.
        html += link.arg(verse.order).arg(color);
        html += span(style, Helpers::standardArabic(verse.content).toHtmlEscaped());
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

void VerseParagraph::setVerses(VersesWatch *verses) {
    if (verses == m_verses)
        return;
    if (m_verses)
        disconnect(m_verses, nullptr, this, nullptr);
    m_verses = verses;
    if (m_verses)
        connect(m_verses, &VersesWatch::stateChanged, this, &VerseParagraph::rebuild);
    emit versesChanged();
    rebuild();
}

void VerseParagraph::setHighlightedVerse(int verse) {
    if (verse == m_highlightedVerse)
        return;
    m_highlightedVerse = verse;
    emit highlightedVerseChanged();
    rebuild();
}

void VerseParagraph::setVerseStyle(const TextStyle &style) {
    if (style == m_verseStyle)
        return;
    m_verseStyle = style;
    emit verseStyleChanged();
    emit pixelSizeChanged();
    rebuild();
}

void VerseParagraph::setMultiplier(double multiplier) {
    if (multiplier == m_multiplier)
        return;
    m_multiplier = multiplier;
    emit multiplierChanged();
    emit pixelSizeChanged();
    rebuild();
}

void VerseParagraph::setTextColor(const QColor &color) {
    if (color == m_textColor)
        return;
    m_textColor = color;
    emit textColorChanged();
    rebuild();
}

void VerseParagraph::setSelectedVerse(int verse) {
    if (verse == m_selectedVerse)
        return;
    m_selectedVerse = verse;
    emit selectedVerseChanged();
    rebuild();
}

QList<int> VerseParagraph::verseNumbers() const {
    QList<int> numbers;
    for (const Verse &verse : currentVerses())
        numbers.append(int(verse.order));
    return numbers;
}

QList<Verse> VerseParagraph::currentVerses() const {
    return m_verses ? m_verses->state().verses : QList<Verse>();
}

void VerseParagraph::rebuild() {
    const QList<Verse> verses = currentVerses();
    const QString html =
        paragraphHtml(verses, m_highlightedVerse, pixelSize(), m_selectedVerse, m_textColor);
    if (html != m_html) {
        m_html = html;
        emit htmlChanged();
    }
    const QString text = paragraphText(verses);
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
    const bool showsFormula = opensWithFormula(verses);
    if (showsFormula != m_showsOpeningFormula) {
        m_showsOpeningFormula = showsFormula;
        emit showsOpeningFormulaChanged();
    }
}

} // namespace velarin
