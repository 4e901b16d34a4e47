#pragma once

#include "features/enterpretations/data/models/range_translation.h"

namespace velarin {

// A row of "language_range" is read straight into the RangeTranslation the views show.
using RangeTranslationEntity = RangeTranslation;

} // namespace velarin
