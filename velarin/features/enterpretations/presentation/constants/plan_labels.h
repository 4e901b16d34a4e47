#pragma once

#include "features/enterpretations/data/plans/plan_text.h"

#include <QDate>
#include <QString>

namespace velarin {

// "第2章 第142节 至 第2章 第202节".
QString portionLabel(VerseSpan portion);
// "落后 2 天", "领先 1 天", or nothing when the reading keeps to the plan.
QString paceLabel(int daysAhead);
// "2026年12月18日".
QString planDateLabel(QDate date);

} // namespace velarin
