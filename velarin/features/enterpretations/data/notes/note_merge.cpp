/*
 * Merges imported notes and bookmarks into the ones here, one incoming entry at a time in import
 * order. Live notes are matched by place, and a losing text is kept as a before-import copy unless
 * a note at that place already holds the same text; bookmarks are matched by chapter and first
 * verse.
 */
#include "note_merge.h"

#include "features/enterpretations/data/notes/tag_list.h"

#include <algorithm>

namespace velarin {
namespace {

// Copies from before an import are skipped, so only the live note at a place is matched.
qsizetype indexOfNote(const QList<Note> &notes, const NotePlace &place) {
    const auto found = std::ranges::find_if(
        notes, [&](const Note &note) { return !note.beforeImport && note.place.sameAs(place); });
    return found == notes.end() ? -1 : found - notes.begin();
}

// Looks at live notes and copies alike, so a text already present anywhere at that place is not
// copied again.
bool holdsText(const QList<Note> &notes, const NotePlace &place, const QString &text) {
    return std::ranges::any_of(
        notes, [&](const Note &note) { return note.place.sameAs(place) && note.text == text; });
}

void keepCopy(QList<Note> &notes, Note older) {
    if (holdsText(notes, older.place, older.text))
        return;
    older.beforeImport = true;
    notes.append(std::move(older));
}

void mergeNote(QList<Note> &notes, const Note &incoming) {
    if (incoming.beforeImport) {
        keepCopy(notes, incoming);
        return;
    }
    const qsizetype at = indexOfNote(notes, incoming.place);
    if (at < 0) {
        notes.append(incoming);
        return;
    }
    Note &here = notes[at];
    // Taken before any change, so when the incoming text wins, the kept copy has the old text,
    // tags and dates.
    const Note hereBefore = here;
    tag_list::unite(here.tags, incoming.tags);
    here.createdAt = std::min(here.createdAt, incoming.createdAt);
    if (here.text == incoming.text) {
        here.changedAt = std::max(here.changedAt, incoming.changedAt);
        return;
    }
    // On equal change times the note here wins and the incoming text becomes the copy.
    if (incoming.changedAt > here.changedAt) {
        here.text = incoming.text;
        here.changedAt = incoming.changedAt;
        keepCopy(notes, hereBefore);
    } else {
        keepCopy(notes, incoming);
    }
}

} // namespace

QList<Note> mergeNotes(QList<Note> here, const QList<Note> &incoming) {
    for (const Note &note : incoming)
        mergeNote(here, note);
    return here;
}

QList<Bookmark> mergeBookmarks(QList<Bookmark> here, const QList<Bookmark> &incoming) {
    for (const Bookmark &bookmark : incoming) {
        const auto found = std::ranges::find_if(here, [&](const Bookmark &mine) {
            return mine.isAt(bookmark.chapterNumber, bookmark.firstVerse);
        });
        if (found == here.end()) {
            here.append(bookmark);
            continue;
        }
        tag_list::unite(found->tags, bookmark.tags);
        // Only a bookmark with lastVerse 0 takes the incoming value; a nonzero value here is kept.
        if (found->lastVerse == 0)
            found->lastVerse = bookmark.lastVerse;
    }
    std::ranges::stable_sort(here, std::greater{}, &Bookmark::addedAt);
    return here;
}

} // namespace velarin
