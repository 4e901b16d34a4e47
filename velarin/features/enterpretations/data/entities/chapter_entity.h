#pragma once

#include "features/enterpretations/data/models/chapter.h"

namespace velarin {

// A row of "suras" is read straight into the Chapter the views show.
using ChapterEntity = Chapter;

} // namespace velarin
