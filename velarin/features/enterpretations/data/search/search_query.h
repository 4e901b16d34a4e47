#pragma once

#include <QString>
#include <QStringList>

namespace velarin {

// A search text as the reader typed it and in simplified Chinese characters, the script the
// translation is written in. A text in simplified characters (or none) has one form.
struct SearchQuery {
    QString typed;
    QString simplified;

    // Converts the text with ChineseConverter: the first call reads OpenCC's tables, so call it
    // off the UI thread.
    static SearchQuery of(const QString &typed);
    // The typed text, then the simplified one when it differs.
    QStringList forms() const;
    // Whether the typed text holds an Arabic letter: only then can the verses' folded texts
    // find more than their own text does.
    bool hasArabicLetter() const { return containsArabicLetter(typed); }
    static bool containsArabicLetter(QStringView text);
};

} // namespace velarin
