/*
 * Cuts a verse into the words the memorisation mode hides and reveals, and measures the hint each
 * hidden word keeps. A piece without a letter is joined to a neighbouring word. As a result, every
 * word holds a letter unless the whole text has none.
 */
#include "verse_words.h"

#include <algorithm>

namespace velarin {
namespace {

bool hasLetter(const QString &piece) {
    return std::ranges::any_of(piece, [](QChar unit) { return unit.isLetter(); });
}

} // namespace

QStringList VerseWords::split(const QString &text) {
    QStringList words;
    QString pending;
    for (const QString &piece : text.split(QLatin1Char(' '))) {
        // Pieces "x", "A", "y", "B", where x and y have no letter, give the words "x A y" and "B".
        // Empty pieces from doubled spaces join the same way, so the spaces survive the round
        // trip.
        if (!hasLetter(piece)) {
            if (words.isEmpty())
                pending += piece + QLatin1Char(' ');
            else
                words.last() += QLatin1Char(' ') + piece;
            continue;
        }
        words.append(pending + piece);
        pending.clear();
    }
    if (!pending.isEmpty()) {
        // No letter at all: the text is one word, or none when it is empty.
        pending.chop(1);
        if (!pending.isEmpty())
            words.append(pending);
    }
    return words;
}

qsizetype VerseWords::firstLetterLength(const QString &word) {
    const auto letter = std::ranges::find_if(word, [](QChar unit) { return unit.isLetter(); });
    if (letter == word.end())
        return 0;
    auto end = letter + 1;
    // Non-spacing marks written on the letter count with it. The length runs from the word's
    // start, so any sign before the letter is kept in the hint too.
    while (end != word.end() && (end->category() == QChar::Mark_NonSpacing))
        ++end;
    return end - word.begin();
}

} // namespace velarin
