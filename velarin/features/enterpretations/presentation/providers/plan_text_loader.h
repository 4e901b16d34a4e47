#pragma once

#include "features/enterpretations/data/plans/plan_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

namespace velarin {

class ProviderContainer;

// The whole text as reading plans measure it: the content's ranges, in one statement, and the
// length of each verse's simple text, read off the UI thread. Nothing once `owner` is gone: the
// container it reads from may be gone with it.
QCoro::Task<std::optional<PlanText>> loadPlanText(ProviderContainer &container,
                                                  QPointer<QObject> owner);

} // namespace velarin
