#pragma once

#include <QList>
#include <QString>

namespace velarin {

// Text transformations used by search and the reading views. Text is handled as UTF-16 code
// units.
class TextHelpers {
public:
    TextHelpers() = delete;

    // Drops the Arabic vowel and annotation marks U+0610–U+061A, U+064B–U+065F and U+0670.
    static QString removeTashkeel(const QString &text);
    // Spells a query as the stored search text of a verse is spelled: removeTashkeel, and also
    // drops the Quranic annotation signs U+06D6–U+06ED and the tatweel U+0640 and turns alef
    // wasla U+0671 into alef U+0627. A word copied from a verse as shown then finds that verse.
    static QString foldForSearch(const QString &text);
    // foldForSearch, then one spelling for letters written several ways, so that the standard
    // spelling and the Quran's own meet: alef with hamza or madda and alef wasla → alef, alef
    // maksura → yeh, teh marbuta → heh, waw and yeh with hamza → waw and yeh; the bidirectional
    // marks U+200B–U+200F are dropped too.
    static QString foldForMatching(const QString &text);
    // What foldForMatching makes of one unit: a letter, or a null QChar when it is dropped.
    static QChar foldUnitForMatching(QChar unit);
    // A verse as stored writes the open tanween with the code points U+0657 (fathatan), U+065E
    // (dammatan) and U+0656 (kasratan), which standard fonts draw as other marks or not at all;
    // shown, copied, shared or read aloud it uses Unicode's open tanween U+08F0–U+08F2 instead.
    static QString standardArabic(const QString &text);
    // Drops every "<…>" run, line breaks included; a "<" with no later ">" stays.
    static QString removeHtmlTags(const QString &text);
    // ASCII digits to Arabic-Indic digits (U+0660–U+0669), and back.
    static QString convertToArabicNumbers(const QString &text);
    static QString convertToEnglishNumbers(const QString &text);
    // Every run of ASCII digits as a number, in order; throws FormatError when one does not fit
    // in 64 bits.
    static QList<qint64> extractNumbersFromString(const QString &text);
};

} // namespace velarin
