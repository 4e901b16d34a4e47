#pragma once

#include <QtGlobal>

namespace velarin::testing {

// The bytes the calling thread has handed to write calls so far (Linux's per-thread I/O count),
// or -1 where the count cannot be read.
qint64 bytesWrittenByThisThread();

} // namespace velarin::testing
