#pragma once

#include "features/enterpretations/data/plans/plan_text.h"

namespace velarin {

// The whole text as the shipped content draws its ranges, measured by the shipped simple texts:
// what the reading plans of the app cut into days. Read once.
const PlanText &wholePlanText();

} // namespace velarin
