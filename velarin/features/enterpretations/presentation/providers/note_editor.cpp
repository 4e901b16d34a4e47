/*
 * Keeps one note's text and tags in step between a QML editor and the NoteStore. componentComplete
 * reads the store from the provider container and calls open, which copies the place fields and
 * loads the stored text and tags. After that, each text change restarts a single-shot timer whose
 * timeout calls save, while tag changes are written to the store at once. Pending text is also
 * written on quit, on destruction or by an explicit save; removeNote drops the pending save along
 * with the note.
 */
#include "note_editor.h"

#include "core/providers/provider_container.h"
#include "features/enterpretations/data/notes/note_store.h"
#include "features/enterpretations/data/notes/tag_list.h"
#include "features/enterpretations/presentation/constants/range_label.h"
#include "features/enterpretations/presentation/providers/notes_provider.h"

#include <QCoreApplication>

namespace velarin {

NoteEditor::NoteEditor(QObject *parent) : QObject(parent) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(defaultSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &NoteEditor::save);
    // The window may close mid-edit: the text goes to the store before the stores write out.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // Writes only when text is waiting on the timer; otherwise the store already holds the
        // current text.
        if (m_saveTimer.isActive())
            save();
    });
}

NoteEditor::~NoteEditor() {
    // A pending save is written here, so an editor closed within the delay still keeps its last
    // keystrokes.
    if (m_saveTimer.isActive())
        save();
}

void NoteEditor::componentComplete() {
    if (wasHandedProviders(this, m_providers))
        open(m_providers->read(noteStoreProvider), place(), defaultSaveDelayMs);
}

void NoteEditor::open(NoteStore &store, const NotePlace &place, int saveDelayMs) {
    m_store = &store;
    m_chapterNumber = place.chapterNumber;
    m_firstVerse = place.firstVerse;
    m_lastVerse = place.lastVerse;
    m_wholeRange = place.wholeRange;
    m_saveTimer.setInterval(saveDelayMs);
    // Looked up with this->place(), not the argument, so the lastVerse rule of place() applies: a
    // verse note given firstVerse 4 and lastVerse 7 is read at 4..4.
    const Note *note = store.noteAt(this->place());
    m_text = note ? note->text : QString();
    m_tags = note ? note->tags : QStringList();
    emit loaded();
    emit textChanged();
    emit tagsChanged();
}

NotePlace NoteEditor::place() const {
    // A verse note always ends at its first verse, and a whole-range note never ends before it:
    // firstVerse 5 with lastVerse 3 gives 5..5, and with lastVerse 9 gives 5..9.
    const int lastVerse = m_wholeRange ? std::max(m_firstVerse, m_lastVerse) : m_firstVerse;
    return NotePlace{m_chapterNumber, m_firstVerse, lastVerse, m_wholeRange};
}

QString NoteEditor::label() const {
    const NotePlace where = place();
    return rangeLabel(where.chapterNumber, where.firstVerse, where.lastVerse);
}

void NoteEditor::setText(const QString &text) {
    // Text past Note::maxTextLength is cut before the comparison, so an edit that changes only the
    // cut-off part neither restarts the timer nor notifies.
    const QString kept = text.left(Note::maxTextLength);
    if (kept == m_text)
        return;
    m_text = kept;
    m_saveTimer.start();
    emit textChanged();
}

void NoteEditor::setTags(const QStringList &tags) {
    const QStringList kept = tag_list::cleaned(tags);
    if (kept == m_tags)
        return;
    m_tags = kept;
    // Unlike text, tags are stored at once; nothing is written while no store is open.
    if (m_store)
        m_store->setTags(place(), m_tags);
    emit tagsChanged();
}

void NoteEditor::save() {
    m_saveTimer.stop();
    if (m_store)
        m_store->setText(place(), m_text);
}

void NoteEditor::removeNote() {
    // The timer is stopped first so that it cannot write the text back after the note is removed.
    m_saveTimer.stop();
    m_text.clear();
    m_tags.clear();
    if (m_store)
        m_store->remove(place());
    emit textChanged();
    emit tagsChanged();
}

} // namespace velarin
