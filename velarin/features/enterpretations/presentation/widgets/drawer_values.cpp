#include "drawer_values.h"

#include "chapter_row_text.h"
#include "features/enterpretations/presentation/constants/chapter_chinese_names.h"
#include "features/enterpretations/presentation/constants/juz_starts.h"

#include <algorithm>

namespace velarin {

int DrawerValues::chapterCount() {
    return int(chapterChineseNames.size());
}

int DrawerValues::partCount() {
    return int(juzStarts.size()) - 2; // without the empty first entry and the end marker
}

QString DrawerValues::chapterRowText(int chapterNumber, const QString &arabicFamily) {
    return velarin::chapterRowText(chapterNumber, arabicFamily);
}

double DrawerValues::scrollOffset(double rowTop, double contentHeight, double viewportHeight) {
    const double end = std::max(0.0, contentHeight - viewportHeight);
    return std::clamp(rowTop, 0.0, end);
}

} // namespace velarin
