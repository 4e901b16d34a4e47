#pragma once

#include "features/enterpretations/data/models/verse.h"
#include "word_reveal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// A verses panel's memorisation mode ("背诵"): the reader recites the range from memory and brings
// its words back one by one. Turned on, every word of the range is hidden; words come back by a
// click (revealAt), by the keys (revealNext, revealRestOfVerse, hideLast) and all at once. The
// words are counted once, when the mode is turned on or the verses arrive, so that revealing one
// costs only the paragraph's new layout. Optionally the first letter of each hidden word stays,
// the translation is hidden too, and the verse being recited comes back as it is heard.
class RangeMemorisation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RangeVerses")
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool hintsFirstLetters READ hintsFirstLetters WRITE setHintsFirstLetters NOTIFY
                   hintsFirstLettersChanged)
    Q_PROPERTY(bool hidesTranslation READ hidesTranslation WRITE setHidesTranslation NOTIFY
                   hidesTranslationChanged)
    Q_PROPERTY(bool revealsWhileListening READ revealsWhileListening WRITE setRevealsWhileListening
                   NOTIFY revealsWhileListeningChanged)
    Q_PROPERTY(int revealedCount READ revealedCount NOTIFY revealChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY revealChanged)
public:
    explicit RangeMemorisation(QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    bool hintsFirstLetters() const { return m_hintsFirstLetters; }
    void setHintsFirstLetters(bool hints);
    bool hidesTranslation() const { return m_hidesTranslation; }
    void setHidesTranslation(bool hides);
    bool revealsWhileListening() const { return m_revealsWhileListening; }
    void setRevealsWhileListening(bool reveals);

    int revealedCount() const { return m_reveal.revealedCount(); }
    int wordCount() const { return m_reveal.wordCount(); }
    // What is hidden, while the mode is on; null when every word is shown.
    const WordReveal *reveal() const { return m_active ? &m_reveal : nullptr; }

    // The verses of the range; new verses hide every word again.
    void setVerses(const QList<Verse> &verses);
    // The recitation has reached this verse of the range.
    void verseHeard(qint64 verseNumber);

    // `link` is a word's address in the paragraph, "verse:word"; other links do nothing.
    Q_INVOKABLE bool revealAt(const QString &link);
    Q_INVOKABLE bool revealNext();
    Q_INVOKABLE bool revealRestOfVerse();
    Q_INVOKABLE bool hideLast();
    Q_INVOKABLE bool revealAll();
    Q_INVOKABLE bool hideAll();

    // The paragraph as a screen reader reads it: the words shown, and for each verse with
    // hidden words `hiddenVerse` with the verse number in place of %1 rather than its number.
    QString spokenText(const QString &hiddenVerse) const;

signals:
    void activeChanged();
    void hintsFirstLettersChanged();
    void hidesTranslationChanged();
    void revealsWhileListeningChanged();
    // Which words are shown has changed (or how hidden ones are drawn).
    void revealChanged();

private:
    bool changed(bool changed);
    void countWords();

    QList<Verse> m_verses;
    QList<QStringList> m_words;
    WordReveal m_reveal;
    bool m_active = false;
    bool m_hintsFirstLetters = false;
    bool m_hidesTranslation = false;
    bool m_revealsWhileListening = false;
};

} // namespace velarin
