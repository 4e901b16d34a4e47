#pragma once

#include <QStringList>

namespace velarin {

// Registers the bundled fonts and maps the family names the views use ("hafs", "dubai", "tahoma",
// "times_new_roman") onto them, with Simplified Chinese glyphs as the fallback. Call once, before
// any view is loaded. Returns the families that could not be registered.
QStringList registerApplicationFonts();

} // namespace velarin
