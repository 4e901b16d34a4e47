/*
 * Turns a reading place into one line of text and back, with fromText accepting only that exact
 * form and rejecting places that cannot exist.
 */
#include "reading_place.h"

#include <QRegularExpression>

namespace velarin {
namespace {
constexpr int chapterCount = 114;
}

QString ReadingPlace::toText() const {
    return QStringLiteral("%1 %2:%3-%4")
        .arg(page == Page::Range ? QStringLiteral("range") : QStringLiteral("chapter"))
        .arg(chapterNumber)
        .arg(firstVerse)
        .arg(lastVerse);
}

std::optional<ReadingPlace> ReadingPlace::fromText(const QString &text) {
    // Each number is one to three digits, so toInt cannot overflow; "chapter 2:21-29" yields
    // Chapter, 2, 21, 29.
    static const QRegularExpression form(
        QStringLiteral("^(chapter|range) ([0-9]{1,3}):([0-9]{1,3})-([0-9]{1,3})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    ReadingPlace place{
        .page = match.captured(1) == QLatin1String("range") ? Page::Range : Page::Chapter,
        .chapterNumber = match.captured(2).toInt(),
        .firstVerse = match.captured(3).toInt(),
        .lastVerse = match.captured(4).toInt(),
    };
    // Checks the chapter against 114 and the verse order only, not each chapter's verse count;
    // "2:29-21" and "115:1-1" both give nothing.
    if (place.chapterNumber < 1 || place.chapterNumber > chapterCount || place.firstVerse < 1 ||
        place.lastVerse < place.firstVerse)
        return std::nullopt;
    return place;
}

} // namespace velarin
