/*
 * Keeps the shown or hidden state of every word of a range in one flat list, in reading order.
 * m_firstIndex holds each verse's first flat index plus the total at the end, so a (verse, word)
 * pair maps to a flat index and back. Every reveal goes through reveal(), the only place that
 * appends to m_order, so m_order lists the shown words in the order they appeared. hideLast and
 * hideAll undo from it, which keeps revealedCount equal to the number of shown words.
 */
#include "word_reveal.h"

#include <algorithm>

namespace velarin {

WordReveal::WordReveal(QList<int> wordCounts) {
    int total = 0;
    for (int count : wordCounts) {
        m_firstIndex.append(total);
        // Negative counts are taken as 0. Counts {3, 0, 2} give m_firstIndex {0, 3, 3, 5}, so
        // verse 1 owns no index.
        total += std::max(0, count);
    }
    m_firstIndex.append(total);
    m_revealed.fill(false, total);
}

int WordReveal::indexOf(Word word) const {
    // The verse must have a following start, and the word must fall before it. With {0, 3, 3, 5},
    // (0, 3) maps to 3, which is not below 3, so it gives -1.
    if (word.verse < 0 || word.verse + 1 >= m_firstIndex.size() || word.word < 0)
        return -1;
    const int index = m_firstIndex[word.verse] + word.word;
    return index < m_firstIndex[word.verse + 1] ? index : -1;
}

WordReveal::Word WordReveal::wordAt(int index) const {
    // upper_bound finds the first start above the index, and the verse is the one before it, which
    // skips empty verses. Index 3 in {0, 3, 3, 5} lands before 5, giving verse 2, word 0.
    const auto next = std::ranges::upper_bound(m_firstIndex, index);
    const int verse = int(next - m_firstIndex.begin()) - 1;
    return {verse, index - m_firstIndex[verse]};
}

bool WordReveal::isRevealed(Word word) const {
    const int index = indexOf(word);
    return index >= 0 && m_revealed[index];
}

bool WordReveal::hidesAnyOf(int verse) const {
    if (verse < 0 || verse + 1 >= m_firstIndex.size())
        return false;
    return std::any_of(m_revealed.begin() + m_firstIndex[verse],
                       m_revealed.begin() + m_firstIndex[verse + 1],
                       [](bool revealed) { return !revealed; });
}

bool WordReveal::nextHidden(Word &word) const {
    const auto hidden = std::ranges::find(m_revealed, false);
    if (hidden == m_revealed.end())
        return false;
    word = wordAt(int(hidden - m_revealed.begin()));
    return true;
}

bool WordReveal::reveal(Word word) {
    const int index = indexOf(word);
    if (index < 0 || m_revealed[index])
        return false;
    m_revealed[index] = true;
    m_order.append(index);
    return true;
}

bool WordReveal::revealNext() {
    Word word;
    return nextHidden(word) && reveal(word);
}

bool WordReveal::revealRestOfVerse() {
    Word word;
    return nextHidden(word) && revealVerse(word.verse);
}

bool WordReveal::revealVerse(int verse) {
    if (verse < 0 || verse + 1 >= m_firstIndex.size())
        return false;
    bool changed = false;
    for (int index = m_firstIndex[verse]; index < m_firstIndex[verse + 1]; ++index)
        changed = reveal(wordAt(index)) || changed;
    return changed;
}

bool WordReveal::revealAll() {
    bool changed = false;
    for (int index = 0; index < m_revealed.size(); ++index)
        changed = reveal(wordAt(index)) || changed;
    return changed;
}

bool WordReveal::hideLast() {
    if (m_order.isEmpty())
        return false;
    // Hides the most recent reveal; calling again walks further back through the order.
    m_revealed[m_order.takeLast()] = false;
    return true;
}

bool WordReveal::hideAll() {
    if (m_order.isEmpty())
        return false;
    m_order.clear();
    m_revealed.fill(false);
    return true;
}

} // namespace velarin
