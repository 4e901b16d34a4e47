#pragma once

#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/presentation/providers/family_watch.h"
#include "themes/text_style.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The Arabic text of one range as one right-to-left rich-text paragraph: each verse followed by
// its number in Arabic-Indic digits, the verse being recited on yellow and the verse the reader
// chose (to copy it) on pale blue. Verses and numbers are drawn at the verse style's size times
// the reader's multiplier. `text` is the same paragraph as plain text, for screen readers.
class VerseParagraph : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velarin::VersesWatch *verses READ verses WRITE setVerses NOTIFY versesChanged)
    Q_PROPERTY(int highlightedVerse READ highlightedVerse WRITE setHighlightedVerse NOTIFY
                   highlightedVerseChanged)
    Q_PROPERTY(
        velarin::TextStyle verseStyle READ verseStyle WRITE setVerseStyle NOTIFY verseStyleChanged)
    Q_PROPERTY(double multiplier READ multiplier WRITE setMultiplier NOTIFY multiplierChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(
        int selectedVerse READ selectedVerse WRITE setSelectedVerse NOTIFY selectedVerseChanged)
    Q_PROPERTY(QList<int> verseNumbers READ verseNumbers NOTIFY htmlChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool showsOpeningFormula READ showsOpeningFormula NOTIFY showsOpeningFormulaChanged)
    Q_PROPERTY(int pixelSize READ pixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(int lineHeight READ lineHeight NOTIFY pixelSizeChanged)
public:
    using QObject::QObject;

    static QString paragraphHtml(const QList<Verse> &verses, qint64 highlightedVerse, int pixelSize,
                                 qint64 selectedVerse = 0, const QColor &textColor = Qt::black);
    static QString paragraphText(const QList<Verse> &verses);
    // The opening formula stands above a range that starts a chapter, except the first chapter
    // (which opens with it as its first verse) and the ninth (which has none).
    static bool opensWithFormula(const QList<Verse> &verses);

    VersesWatch *verses() const { return m_verses; }
    void setVerses(VersesWatch *verses);
    int highlightedVerse() const { return m_highlightedVerse; }
    void setHighlightedVerse(int verse);
    TextStyle verseStyle() const { return m_verseStyle; }
    void setVerseStyle(const TextStyle &style);
    double multiplier() const { return m_multiplier; }
    void setMultiplier(double multiplier);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    int selectedVerse() const { return m_selectedVerse; }
    void setSelectedVerse(int verse);
    QList<int> verseNumbers() const;

    QString html() const { return m_html; }
    QString text() const { return m_text; }
    bool showsOpeningFormula() const { return m_showsOpeningFormula; }
    int pixelSize() const { return m_verseStyle.scaled(m_multiplier); }
    // Lines are twice the verse size apart.
    int lineHeight() const { return 2 * pixelSize(); }

signals:
    void versesChanged();
    void highlightedVerseChanged();
    void verseStyleChanged();
    void multiplierChanged();
    void textColorChanged();
    void selectedVerseChanged();
    void pixelSizeChanged();
    void htmlChanged();
    void textChanged();
    void showsOpeningFormulaChanged();

private:
    QList<Verse> currentVerses() const;
    void rebuild();

    QPointer<VersesWatch> m_verses;
    int m_highlightedVerse = 0;
    int m_selectedVerse = 0;
    QColor m_textColor = Qt::black;
    TextStyle m_verseStyle;
    double m_multiplier = 1.0;
    QString m_html;
    QString m_text;
    bool m_showsOpeningFormula = false;
};

} // namespace velarin
