#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace velarin {

// Starts `task` without waiting for it. A failure that escapes it is logged once and goes no
// further: the process never ends because of it, and whatever state it left stays as it is.
void startDetached(QCoro::Task<> task, const QString &what);

} // namespace velarin
