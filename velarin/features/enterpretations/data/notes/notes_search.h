#pragma once

#include "features/enterpretations/data/notes/note.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velarin {

// Finds notes by a word of their text with the folding of the main search: Arabic written with
// or without its marks and in its several spellings, and Chinese in traditional or simplified
// characters, meet. Each note's text is folded once, when the notes are given.
class NotesSearch {
public:
    // Folds the texts: converting the Chinese reads OpenCC's tables on the first call and takes
    // some 0.15 ms a note, so call it off the UI thread. The texts `earlier` folded already are
    // taken from it.
    void setNotes(const QList<Note> &notes, const NotesSearch *earlier = nullptr);
    // The positions in the notes given of those whose text holds `query`, in their order; every
    // note for an empty query.
    QList<qsizetype> find(const QString &query) const;

    static QString folded(const QString &text);

private:
    QList<QString> m_foldedTexts;
    // Each text given, folded.
    QHash<QString, QString> m_foldedByText;
};

} // namespace velarin
