#pragma once

#include <QString>

namespace velarin {

// The text of a chapter's row in the chapters menu, as rich text: the chapter's number, ". ", its
// Chinese title with its spacing kept, " - ", then its Arabic name as a run of its own in
// `arabicFamily` (the only run in that font). Empty for a number outside 1 to 114.
QString chapterRowText(int chapterNumber, const QString &arabicFamily);
// The same row as plain text, the name a screen reader announces.
QString chapterRowName(int chapterNumber);

} // namespace velarin
