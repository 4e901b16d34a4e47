#include "notes_search.h"

#include "core/utils/helpers.h"
#include "features/enterpretations/data/search/search_query.h"

namespace velarin {

QString NotesSearch::folded(const QString &text) {
    return Helpers::foldForMatching(SearchQuery::of(text).simplified).toCaseFolded();
}

void NotesSearch::setNotes(const QList<Note> &notes) {
    m_foldedTexts.clear();
    m_foldedTexts.reserve(notes.size());
    for (const Note &note : notes)
        m_foldedTexts.append(folded(note.text));
}

QList<qsizetype> NotesSearch::find(const QString &query) const {
    const QString needle = folded(query.trimmed());
    QList<qsizetype> found;
    for (qsizetype index = 0; index < m_foldedTexts.size(); ++index) {
        if (m_foldedTexts.at(index).contains(needle))
            found.append(index);
    }
    return found;
}

} // namespace velarin
