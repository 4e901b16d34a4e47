#pragma once

#include "features/enterpretations/data/models/verse.h"

namespace velarin {

// A row of "ayas" is read straight into the Verse the views show.
using VerseEntity = Verse;

} // namespace velarin
