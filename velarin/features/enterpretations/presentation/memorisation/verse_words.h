#pragma once

#include <QString>
#include <QStringList>

namespace velarin {

// The words of a verse as a reader sees them. The text is cut at its spaces; a piece without a
// letter (a pause mark or another sign written apart) belongs to the word before it, or to the
// next word when it opens the verse. Joined with single spaces, the words give the text back.
class VerseWords {
public:
    VerseWords() = delete;

    static QStringList split(const QString &text);
    // The word's first letter with the marks written on it: what the memorisation hint shows.
    static qsizetype firstLetterLength(const QString &word);
};

} // namespace velarin
