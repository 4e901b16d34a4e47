#pragma once

#include <array>

namespace velarin {

// A verse named by its chapter and its number within the chapter.
struct VersePosition {
    int chapter;
    int verse;

    bool operator==(const VersePosition &) const = default;
};

// Where each of the thirty parts (juz) of the Quran begins, as the Tanzil quran-data juz table
// gives it: entry j is the first verse of part j. Entry 0 is empty and entry 31 marks the end
// (chapter 115, verse 1); only entries 1 to 30 name a verse.
extern const std::array<VersePosition, 32> juzStarts;

} // namespace velarin
