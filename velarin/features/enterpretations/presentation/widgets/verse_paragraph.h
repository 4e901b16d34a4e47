#pragma once

#include "themes/mark_colors.h"

#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/presentation/memorisation/word_reveal.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

namespace velarin {

// Which words of a paragraph are hidden, and how they are drawn; no reveal state shows every word.
struct HiddenWords {
    const WordReveal *reveal = nullptr;
    // Shows the first letter of each hidden word.
    bool hintsFirstLetters = false;
};

// The Arabic text of one range as one right-to-left rich-text paragraph: each verse followed by
// its number in Arabic-Indic digits, the verse being recited on yellow and the verse the reader
// chose (to copy it) on pale blue, and in a search result what the search matched on the mark
// colour; each verse, with its number, is a link to it. While the reader recites from memory
// (with a reveal state) each word is a link of its own ("verse:word", both from 1), so that a
// click reaches one word, and hidden words keep their place and shape but are drawn as a faint
// line. The plain text is the same paragraph, for screen readers and copying.
class VerseParagraph {
public:
    // A search's query and the simple spelling of each verse, by verse number, for its marks.
    struct SearchMatch {
        QString query;
        QHash<qint64, QString> simpleTexts;
    };

    static QString paragraphHtml(const QList<Verse> &verses, qint64 highlightedVerse, int pixelSize,
                                 qint64 selectedVerse = 0, const QColor &textColor = Qt::black,
                                 const SearchMatch &match = {},
                                 const MarkColors &marks = MarkColors::of(Palette::light()),
                                 const HiddenWords &hidden = {});
    static QString paragraphText(const QList<Verse> &verses);
    // The opening formula stands above a range that starts a chapter, except the first chapter
    // (which opens with it as its first verse) and the ninth (which has none).
    static bool opensWithFormula(const QList<Verse> &verses);
};

} // namespace velarin
