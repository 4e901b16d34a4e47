/*
 * Builds the label a range gets in lists from three parts: the chapter number, the chapter's
 * Chinese title with its ordinal cut off, and its verse or verses.
 */
#include "range_label.h"

#include "chapter_chinese_names.h"

#include <QRegularExpression>

namespace velarin {
namespace {

// "黄牛章" from "第二章 黄牛章": the drawer's title without its ordinal.
QString chapterTitle(int chapterNumber) {
    // A chapter number outside 1 to 114 gets an empty title instead of reading past the table.
    if (chapterNumber < 1 || chapterNumber > int(chapterChineseNames.size()))
        return {};
    static const QRegularExpression ordinal(QStringLiteral("^第[一二三四五六七八九十百〇零]+章"));
    // simplified() trims the spaces left where the ordinal was and collapses the irregular spacing
    // inside the title.
    return chapterChineseNames[chapterNumber - 1].toString().remove(ordinal).simplified();
}

} // namespace

QString rangeLabel(int chapterNumber, int firstVerse, int lastVerse) {
    // (2, 21, 29) gives "第21至29节". A last verse of 0, or one equal to the first, gives the
    // one-verse form, as in (2, 255, 0) giving "第255节".
    const QString verses = lastVerse > firstVerse
                               ? QStringLiteral("第%1至%2节").arg(firstVerse).arg(lastVerse)
                               : QStringLiteral("第%1节").arg(firstVerse);
    return QStringLiteral("第%1章 %2 %3")
        .arg(chapterNumber)
        .arg(chapterTitle(chapterNumber), verses);
}

} // namespace velarin
