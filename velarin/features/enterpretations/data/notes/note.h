#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

// What a note is written on: one verse, or a whole range named by its first verse. Named by
// chapter and verse rather than by row id, so that it outlives a content update.
struct NotePlace {
    int chapterNumber = 0;
    int firstVerse = 0;
    // The range's last verse for a note on a range (for its label); the verse for a verse.
    int lastVerse = 0;
    bool wholeRange = false;

    // The same place: a range is known by its first verse alone.
    bool sameAs(const NotePlace &other) const {
        return chapterNumber == other.chapterNumber && firstVerse == other.firstVerse &&
               wholeRange == other.wholeRange;
    }
    // Whether the chapter and verses are in the Quran.
    bool isInQuran() const;
    friend bool operator==(const NotePlace &, const NotePlace &) = default;
};

// The reader's own text on a verse or a range, with its tags.
struct Note {
    static constexpr qsizetype maxTextLength = 10000;

    NotePlace place;
    QString text;
    QStringList tags;
    QDateTime createdAt;
    QDateTime changedAt;
    // The text this copy had before an import brought a newer one for the same note: shown
    // marked "(导入前)" beside it.
    bool beforeImport = false;

    friend bool operator==(const Note &, const Note &) = default;
};

namespace note_json {

// What keeps an entry from being a note.
enum class Fault { Damaged, PlaceOutsideQuran, TooLong };

QJsonObject toJson(const Note &note);
// Nothing for an entry that is not a note: `fault` then says what is wrong with it.
std::optional<Note> fromJson(const QJsonValue &value, Fault *fault = nullptr);

} // namespace note_json
} // namespace velarin
