#pragma once

#include "features/enterpretations/data/models/range.h"

namespace velarin {

// A row of "ranges" is read straight into the Range the views show.
using RangeEntity = Range;

} // namespace velarin
