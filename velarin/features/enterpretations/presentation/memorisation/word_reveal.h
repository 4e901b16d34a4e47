#pragma once

#include <QList>

namespace velarin {

// Which words of a range are shown while the reader recites it from memory. The words are
// numbered in reading order, verse by verse; all start hidden. The words revealed are kept in
// the order they were revealed, so that the last one can be hidden again.
class WordReveal {
public:
    // A word by the position of its verse in the range and its own position in the verse, both
    // from 0.
    struct Word {
        int verse = 0;
        int word = 0;
        friend bool operator==(const Word &, const Word &) = default;
    };

    WordReveal() = default;
    // The number of words of each verse, in order.
    explicit WordReveal(QList<int> wordCounts);

    bool isRevealed(Word word) const;
    int revealedCount() const { return int(m_order.size()); }
    int wordCount() const { return int(m_revealed.size()); }
    // Whether any word of the verse at `verse` is still hidden.
    bool hidesAnyOf(int verse) const;
    // The first hidden word in reading order, or none when every word is shown.
    bool nextHidden(Word &word) const;

    // Each returns whether anything changed.
    bool reveal(Word word);
    bool revealNext();
    // The next hidden word and every other hidden word of its verse.
    bool revealRestOfVerse();
    bool revealVerse(int verse);
    bool revealAll();
    bool hideLast();
    bool hideAll();

private:
    int indexOf(Word word) const;
    Word wordAt(int index) const;

    QList<int> m_firstIndex;
    QList<bool> m_revealed;
    QList<int> m_order;
};

} // namespace velarin
