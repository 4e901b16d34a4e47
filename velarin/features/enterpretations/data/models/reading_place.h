#pragma once

#include <QString>

#include <optional>

namespace velarin {

// Where the reader last was: a chapter scrolled to one of its ranges, or a range on its own
// page. Named by chapter and verses rather than by range id, so that it outlives a content update
// that numbers the ranges anew.
struct ReadingPlace {
    enum class Page { Chapter, Range };

    Page page = Page::Chapter;
    int chapterNumber = 0;
    int firstVerse = 0;
    int lastVerse = 0;

    // The stored form: "chapter 2:21-29" or "range 2:21-29".
    QString toText() const;
    // Nothing for a text that is not a stored place.
    static std::optional<ReadingPlace> fromText(const QString &text);

    friend bool operator==(const ReadingPlace &, const ReadingPlace &) = default;
};

} // namespace velarin
