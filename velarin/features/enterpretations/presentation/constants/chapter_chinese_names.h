#pragma once

#include <QStringView>

#include <array>

namespace velarin {

// The Chinese title of every chapter as the drawer shows it, exactly as written: most begin with
// the chapter's ordinal, a few do not, and the spacing inside them is irregular on purpose.
// Entry 0 is chapter 1.
extern const std::array<QStringView, 114> chapterChineseNames;

} // namespace velarin
