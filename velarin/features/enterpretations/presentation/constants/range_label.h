#pragma once

#include <QString>

namespace velarin {

// How a range is named in lists: "第2章 黄牛章 第21至29节", or "第2章 黄牛章 第255节" for one verse
// or when the last verse is not known (0).
QString rangeLabel(int chapterNumber, int firstVerse, int lastVerse);

} // namespace velarin
