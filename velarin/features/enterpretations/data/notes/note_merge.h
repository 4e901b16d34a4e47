#pragma once

#include "features/enterpretations/data/bookmarks/bookmark_store.h"
#include "features/enterpretations/data/notes/note.h"

#include <QList>

namespace velarin {

// How what an import brings joins what is here, so that nothing here is lost.
//
// A note at a place where there is none is added. For the same note (the same place) with the
// same text, the tags of both are kept. With different texts, the note changed last wins, with
// the tags of both, and the other text is kept as a copy marked as from before the import. A copy
// that is already here, text for text, is not added again.
QList<Note> mergeNotes(QList<Note> here, const QList<Note> &incoming);

// A bookmark of a range not marked here is added; for a range marked on both sides, the tags of
// both are kept. Newest first.
QList<Bookmark> mergeBookmarks(QList<Bookmark> here, const QList<Bookmark> &incoming);

} // namespace velarin
