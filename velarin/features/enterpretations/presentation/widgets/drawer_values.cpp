#include "drawer_values.h"

#include "chapter_row_text.h"
#include "core/presentation/widgets/scroll_steps.h"
#include "features/enterpretations/presentation/constants/chapter_chinese_names.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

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

QString DrawerValues::chapterRowName(int chapterNumber) {
    return velarin::chapterRowName(chapterNumber);
}

double DrawerValues::scrollOffset(double rowTop, double contentHeight, double viewportHeight) {
    return std::clamp(rowTop, 0.0, ScrollSteps::endOffset(0, contentHeight, viewportHeight));
}

} // namespace velarin
