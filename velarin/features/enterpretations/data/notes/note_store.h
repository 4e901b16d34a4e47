#pragma once

#include "core/services/store_file_writer.h"
#include "features/enterpretations/data/notes/note.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velarin {

// The reader's notes and the tags they have used, kept in one JSON file that every change
// replaces atomically on the file worker, in the order of the changes. A file that cannot be read
// back is set aside under a new name, never overwritten, and the notes that could be read are
// kept. Only the running copy that holds the file's lock writes it or sets it aside.
class NoteStore : public QObject {
    Q_OBJECT
public:
    NoteStore(QString filePath, WorkerThread &fileWorker, QObject *parent = nullptr);
    // Waits until the changes are on disk.
    ~NoteStore() override;

    // Takes the file's lock and reads the file.
    void load();

    const QList<Note> &notes() const { return m_notes; }
    // The note at `place` (not a copy kept from before an import), or null.
    const Note *noteAt(const NotePlace &place) const;
    // Whether some note is written on this verse alone.
    bool hasVerseNote(int chapterNumber, int verse) const;
    // Every tag used so far, in the order first used.
    const QStringList &tags() const { return m_tags; }

    // Writes the note's text, making the note when there is none; text beyond the limit is cut.
    // An empty text on a note without tags removes it.
    void setText(const NotePlace &place, const QString &text,
                 const QDateTime &at = QDateTime::currentDateTimeUtc());
    void setTags(const NotePlace &place, const QStringList &tags,
                 const QDateTime &at = QDateTime::currentDateTimeUtc());
    void remove(const NotePlace &place);
    // Drops one note kept from before an import.
    void removeCopy(const NotePlace &place, const QString &text);
    // Writes the tag `from` as `to` on every note, or drops it everywhere when `to` is empty.
    void renameTag(const QString &from, const QString &to);
    // Puts `notes` and `tags` in place (what an import merged).
    void replaceAll(QList<Note> notes, const QStringList &tags);

    QString filePath() const { return m_filePath; }
    // Waits until the changes made so far are on disk (or failed to be).
    void flush();

signals:
    void changed();
    // The file could not be written; the notes stay in memory.
    void saveFailed();
    // The file could not be read and was set aside; what could be read is kept.
    void fileSetAside();

private:
    Note *findNote(const NotePlace &place);
    Note &noteToChange(const NotePlace &place, const QDateTime &at);
    void dropIfEmpty(const NotePlace &place);
    void readFrom(const QJsonObject &stored);
    bool setFileAside(const QString &why);
    void changedNow();
    void save();
    void onWritten(quint64 generation, bool saved);

    QString m_filePath;
    QList<Note> m_notes;
    QStringList m_tags;
    // A damaged file that could not be set aside is never written over.
    bool m_fileHeldBack = false;
    quint64 m_generation = 0;
    StoreFileWriter m_writer;
};

} // namespace velarin
