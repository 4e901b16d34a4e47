/*
 * Holds the memorisation mode of a range's verses: its switches, the verses cut into words, and a
 * WordReveal that records which words are shown. Words are cut and counted only while the mode is
 * on, at setActive(true) or at setVerses while active. Each count builds a fresh WordReveal, so
 * every word starts hidden. The reveal and hide calls reach WordReveal only while active, and
 * revealChanged is emitted only when it reports a change. spokenText reads the same words back to
 * rebuild the paragraph for screen readers.
 */
#include "range_memorisation.h"

#include "core/utils/helpers.h"
#include "verse_words.h"

namespace velarin {

RangeMemorisation::RangeMemorisation(QObject *parent) : QObject(parent) {}

void RangeMemorisation::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        countWords();
    emit activeChanged();
    // Also emitted because reveal() switches between null and the WordReveal with the mode.
    emit revealChanged();
}

void RangeMemorisation::setHintsFirstLetters(bool hints) {
    if (hints == m_hintsFirstLetters)
        return;
    m_hintsFirstLetters = hints;
    emit hintsFirstLettersChanged();
    // Hints only change how hidden words are drawn, and words are hidden only while the mode is
    // on.
    if (m_active)
        emit revealChanged();
}

void RangeMemorisation::setHidesTranslation(bool hides) {
    if (hides == m_hidesTranslation)
        return;
    m_hidesTranslation = hides;
    emit hidesTranslationChanged();
}

void RangeMemorisation::setRevealsWhileListening(bool reveals) {
    if (reveals == m_revealsWhileListening)
        return;
    m_revealsWhileListening = reveals;
    emit revealsWhileListeningChanged();
}

void RangeMemorisation::setVerses(const QList<Verse> &verses) {
    if (verses == m_verses)
        return;
    m_verses = verses;
    // While inactive the words stay empty until setActive counts them; while active, counting
    // replaces the WordReveal, which hides every word again.
    m_words.clear();
    if (m_active) {
        countWords();
        emit revealChanged();
    }
}

void RangeMemorisation::countWords() {
    m_words.clear();
    QList<int> counts;
    for (const Verse &verse : std::as_const(m_verses)) {
        m_words.append(VerseWords::split(Helpers::standardArabic(verse.content)));
        // One count per verse, in the verses' order, so verse i of the WordReveal is m_verses[i]
        // and m_words[i].
        counts.append(int(m_words.last().size()));
    }
    m_reveal = WordReveal(counts);
}

void RangeMemorisation::verseHeard(qint64 verseNumber) {
    if (!m_active || !m_revealsWhileListening)
        return;
    for (int index = 0; index < m_verses.size(); ++index) {
        // Matched by the verse's number in its chapter (order), not its position in the range; a
        // matching verse is revealed whole.
        if (m_verses[index].order == verseNumber)
            changed(m_reveal.revealVerse(index));
    }
}

bool RangeMemorisation::changed(bool changed) {
    if (changed)
        emit revealChanged();
    return changed;
}

bool RangeMemorisation::revealAt(const QString &link) {
    const QStringList parts = link.split(QLatin1Char(':'));
    if (!m_active || parts.size() != 2)
        return false;
    // The link "3:2" gives verse number 3 and word index 1, since the paragraph numbers words from
    // 1. A part that is not a number reads as 0, so its word becomes -1, which reveal rejects.
    const qint64 verseNumber = parts[0].toLongLong();
    const int word = parts[1].toInt() - 1;
    for (int index = 0; index < m_verses.size(); ++index) {
        if (m_verses[index].order == verseNumber)
            return changed(m_reveal.reveal({index, word}));
    }
    return false;
}

bool RangeMemorisation::revealNext() {
    // Short-circuits: nothing is revealed or signalled while the mode is off.
    return m_active && changed(m_reveal.revealNext());
}

bool RangeMemorisation::revealRestOfVerse() {
    return m_active && changed(m_reveal.revealRestOfVerse());
}

bool RangeMemorisation::hideLast() {
    return m_active && changed(m_reveal.hideLast());
}

bool RangeMemorisation::revealAll() {
    return m_active && changed(m_reveal.revealAll());
}

bool RangeMemorisation::hideAll() {
    return m_active && changed(m_reveal.hideAll());
}

QString RangeMemorisation::spokenText(const QString &hiddenVerse) const {
    QStringList parts;
    for (int index = 0; index < m_words.size(); ++index) {
        const QStringList &words = m_words[index];
        for (int word = 0; word < words.size(); ++word) {
            if (m_reveal.isRevealed({index, word}))
                parts << words[word];
        }
        // After a verse's shown words comes its number: in Arabic digits when all its words are
        // shown, or hiddenVerse filled with the number while any word is hidden.
        const QString number = QString::number(m_verses[index].order);
        parts << (m_reveal.hidesAnyOf(index) ? hiddenVerse.arg(number)
                                             : Helpers::convertToArabicNumbers(number));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace velarin
