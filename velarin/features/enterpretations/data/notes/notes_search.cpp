/*
 * Folds each note's text once so that its spellings and script variants meet, and keeps the folds
 * keyed by the original text so a later setNotes can reuse them instead of folding again. find
 * folds the query in the same way and scans the folded texts in order for it as a substring.
 */
#include "notes_search.h"

#include "core/utils/helpers.h"
#include "features/enterpretations/data/search/search_query.h"

namespace velarin {

QString NotesSearch::folded(const QString &text) {
    return Helpers::foldForMatching(SearchQuery::of(text).simplified).toCaseFolded();
}

void NotesSearch::setNotes(const QList<Note> &notes, const NotesSearch *earlier) {
    m_foldedTexts.clear();
    m_foldedTexts.reserve(notes.size());
    QHash<QString, QString> foldedByText;
    for (const Note &note : notes) {
        // A text missing from the earlier map gives a null QString from value(), and that is what
        // makes it be folded anew below.
        QString text = earlier ? earlier->m_foldedByText.value(note.text) : QString();
        if (text.isNull())
            text = folded(note.text);
        foldedByText.insert(note.text, text);
        m_foldedTexts.append(std::move(text));
    }
    // Only the texts of this call are kept, so a text dropped from the notes is folded again if it
    // comes back later.
    m_foldedByText = std::move(foldedByText);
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
