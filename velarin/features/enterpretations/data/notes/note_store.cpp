/*
 * Keeps the notes and tags in memory and rewrites the whole JSON file after every change through a
 * StoreFileWriter, numbering each write with a generation. load comes first: it fills the lists
 * from the file, sets a damaged file aside, and holds back every later save when that fails. Each
 * change edits m_notes and then calls changedNow, which saves and emits changed; failed writes
 * come back through onWritten as saveFailed.
 */
#include "note_store.h"

#include "core/utils/json_file.h"
#include "features/enterpretations/data/notes/tag_list.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace velarin {
namespace {

const QString notesKey = QStringLiteral("notes");
const QString tagsKey = QStringLiteral("tags");

} // namespace

NoteStore::NoteStore(QString filePath, WorkerThread &fileWorker, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_writer(m_filePath, fileWorker) {
    connect(&m_writer, &StoreFileWriter::written, this, &NoteStore::onWritten);
}

NoteStore::~NoteStore() {
    flush();
}

void NoteStore::flush() {
    m_writer.waitForWrites();
}

void NoteStore::load() {
    // Resets everything first, so a second load never mixes old notes with the file's, and a
    // missing or empty file leaves an empty store.
    m_notes.clear();
    m_tags.clear();
    m_fileHeldBack = false;
    m_writer.holdsLock();
    QJsonObject stored;
    const JsonFileState state = readJsonObject(m_filePath, stored);
    if (state == JsonFileState::Missing || state == JsonFileState::Empty)
        return;
    // A file that parses but has no notes array counts as damaged too, so its content is set aside
    // instead of being written over by the next save.
    if (state == JsonFileState::Damaged || !stored.value(notesKey).isArray()) {
        setFileAside(QStringLiteral("it does not decode"));
        return;
    }
    readFrom(stored);
}

void NoteStore::readFrom(const QJsonObject &stored) {
    const QJsonArray entries = stored.value(notesKey).toArray();
    for (const QJsonValue &entry : entries) {
        if (std::optional<Note> note = note_json::fromJson(entry))
            m_notes.append(std::move(*note));
    }
    m_tags = tag_list::fromJson(stored.value(tagsKey));
    // The stored tag list is widened with every note's tags, so a tag used on a note is listed
    // even when the stored list lacks it.
    for (const Note &note : std::as_const(m_notes))
        tag_list::unite(m_tags, note.tags);
    // Only when some entries failed to decode: the file is set aside and, if that worked, the
    // readable notes are saved in its place at once.
    if (m_notes.size() == entries.size())
        return;
    if (setFileAside(QStringLiteral("some of its entries do not decode")))
        save();
}

bool NoteStore::setFileAside(const QString &why) {
    // A damaged file that stays where it is must not be written over: it would lose what it holds.
    m_fileHeldBack = m_writer.setFileAside(QStringLiteral("notes"), why).isEmpty();
    if (!m_fileHeldBack)
        emit fileSetAside();
    return !m_fileHeldBack;
}

const Note *NoteStore::noteAt(const NotePlace &place) const {
    return const_cast<NoteStore *>(this)->findNote(place);
}

Note *NoteStore::findNote(const NotePlace &place) {
    const auto found = std::ranges::find_if(
        m_notes, [&](const Note &note) { return !note.beforeImport && note.place.sameAs(place); });
    return found == m_notes.end() ? nullptr : &*found;
}

bool NoteStore::hasVerseNote(int chapterNumber, int verse) const {
    return noteAt(NotePlace{chapterNumber, verse, verse, false}) != nullptr;
}

Note &NoteStore::noteToChange(const NotePlace &place, const QDateTime &at) {
    if (Note *note = findNote(place))
        return *note;
    // A new note starts with empty text and tags and both dates at `at`; the caller fills it, and
    // dropIfEmpty removes it again if it stays empty.
    m_notes.append(Note{place, {}, {}, at, at});
    return m_notes.last();
}

void NoteStore::setText(const NotePlace &place, const QString &text, const QDateTime &at) {
    const QString kept = text.left(Note::maxTextLength);
    const Note *existing = noteAt(place);
    // Nothing to do when the text is unchanged, or when there is no note and the new text is
    // empty, so no empty note is created or saved.
    if (existing ? existing->text == kept : kept.isEmpty())
        return;
    Note &note = noteToChange(place, at);
    note.text = kept;
    note.changedAt = at;
    dropIfEmpty(place);
    changedNow();
}

void NoteStore::setTags(const NotePlace &place, const QStringList &tags, const QDateTime &at) {
    const QStringList kept = tag_list::cleaned(tags);
    const Note *existing = noteAt(place);
    if (existing ? existing->tags == kept : kept.isEmpty())
        return;
    Note &note = noteToChange(place, at);
    note.tags = kept;
    note.changedAt = at;
    // Tags are added to the store's list but never removed here, so a tag taken off a note stays
    // in the list.
    tag_list::unite(m_tags, kept);
    dropIfEmpty(place);
    changedNow();
}

void NoteStore::dropIfEmpty(const NotePlace &place) {
    m_notes.removeIf([&](const Note &note) {
        return !note.beforeImport && note.place.sameAs(place) && note.text.isEmpty() &&
               note.tags.isEmpty();
    });
}

void NoteStore::remove(const NotePlace &place) {
    if (m_notes.removeIf(
            [&](const Note &note) { return !note.beforeImport && note.place.sameAs(place); }) > 0)
        changedNow();
}

void NoteStore::removeCopy(const NotePlace &place, const QString &text) {
    if (m_notes.removeIf([&](const Note &note) {
            return note.beforeImport && note.place.sameAs(place) && note.text == text;
        }) > 0)
        changedNow();
}

void NoteStore::renameTag(const QString &from, const QString &to) {
    bool renamed = tag_list::rename(m_tags, from, to);
    for (Note &note : m_notes)
        renamed = tag_list::rename(note.tags, from, to) || renamed;
    if (!renamed)
        return;
    // A note that held nothing but the deleted tag is gone with it.
    m_notes.removeIf([](const Note &note) {
        return !note.beforeImport && note.text.isEmpty() && note.tags.isEmpty();
    });
    changedNow();
}

void NoteStore::replaceAll(QList<Note> notes, const QStringList &tags) {
    m_notes = std::move(notes);
    m_tags = tag_list::cleaned(tags);
    for (const Note &note : std::as_const(m_notes))
        tag_list::unite(m_tags, note.tags);
    changedNow();
}

void NoteStore::changedNow() {
    save();
    emit changed();
}

void NoteStore::save() {
    // A held-back file is never written; the change stays in memory and each save reports the
    // failure.
    if (m_fileHeldBack) {
        emit saveFailed();
        return;
    }
    QJsonArray entries;
    for (const Note &note : std::as_const(m_notes))
        entries.append(note_json::toJson(note));
    const QJsonObject stored{{notesKey, entries}, {tagsKey, tag_list::toJson(m_tags)}};
    // Each save takes the next generation; if the writer refuses at once, the failure goes through
    // onWritten just as a later one would.
    if (!m_writer.write({{m_filePath, QJsonDocument(stored).toJson()}}, ++m_generation))
        onWritten(m_generation, false);
}

void NoteStore::onWritten(quint64, bool saved) {
    if (saved)
        return;
    // Every save writes every note: the next change writes this one's too.
    qWarning() << "Cannot write the notes file" << m_filePath;
    emit saveFailed();
}

} // namespace velarin
