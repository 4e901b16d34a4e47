/*
 * Loads each bundled font file from the resources and points the views' family aliases at the
 * loaded families, collecting the files that failed.
 */
#include "app_fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace velarin {
namespace {

struct BundledFamily {
    const char *alias;
    const char *family;
};

const char *const fontFiles[] = {
    "AmiriQuran.ttf",           "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf",
    "DejaVuSans.ttf",           "DejaVuSans-Bold.ttf",        "LiberationSerif-Regular.ttf",
    "LiberationSerif-Bold.ttf", "MaterialIcons-Regular.ttf",
};

const BundledFamily aliases[] = {
    {"hafs", "Amiri Quran"},
    {"dubai", "Noto Sans Arabic"},
    {"tahoma", "DejaVu Sans"},
    {"times_new_roman", "Liberation Serif"},
};

// Without it Qt picks the Japanese forms of the shared CJK glyphs.
const QString chineseFamily = QStringLiteral("Noto Sans CJK SC");

} // namespace

QStringList registerApplicationFonts() {
    QStringList missing;
    for (const char *file : fontFiles) {
        const QString path = QStringLiteral(":/assets/fonts/") + QLatin1String(file);
        // A negative id means the file did not load; its file name, not a family name, goes into
        // the returned list.
        if (QFontDatabase::addApplicationFont(path) < 0)
            missing << QLatin1String(file);
    }
    // Each alias gets two substitutes: its bundled family first, then the Chinese family for
    // glyphs the first lacks.
    for (const BundledFamily &entry : aliases)
        QFont::insertSubstitutions(QLatin1String(entry.alias),
                                   {QLatin1String(entry.family), chineseFamily});
    return missing;
}

} // namespace velarin
