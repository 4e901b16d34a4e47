#pragma once

#include "features/enterpretations/data/models/chapter_introduction.h"

namespace velarin {

// A row of "introductions" is read straight into the ChapterIntroduction the views show.
using ChapterIntroductionEntity = ChapterIntroduction;

} // namespace velarin
