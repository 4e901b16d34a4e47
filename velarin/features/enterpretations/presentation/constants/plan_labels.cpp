/*
 * Turns reading-plan values into the Chinese labels the plan views show. Verse spans are named
 * through PlanText::positionOf, the pace reads as days behind or ahead, and dates as year, month
 * and day.
 */
#include "plan_labels.h"

namespace velarin {
namespace {

QString verseLabel(int index) {
    const VersePosition position = PlanText::positionOf(index);
    return QStringLiteral("第%1章 第%2节").arg(position.chapter).arg(position.verse);
}

} // namespace

QString portionLabel(VerseSpan portion) {
    // A span of one verse names that verse once, rather than "X 至 X".
    if (portion.first == portion.last)
        return verseLabel(portion.first);
    return QStringLiteral("%1 至 %2").arg(verseLabel(portion.first), verseLabel(portion.last));
}

QString paceLabel(int daysAhead) {
    if (daysAhead < 0)
        return QStringLiteral("落后 %1 天").arg(-daysAhead);
    if (daysAhead > 0)
        return QStringLiteral("领先 %1 天").arg(daysAhead);
    // Zero days ahead gives an empty label, so nothing is shown while the reading keeps to the
    // plan.
    return {};
}

QString planDateLabel(QDate date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace velarin
