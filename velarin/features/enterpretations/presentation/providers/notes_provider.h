#pragma once

#include "core/providers/provider.h"
#include "features/enterpretations/data/notes/note_store.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class BookmarkStore;

// The reader's notes and tags as the views use them: whether a verse or a range has a note (for
// its mark), the tags used so far on notes and bookmarks, and a tag renamed or deleted on every
// note and bookmark at once.
class NotesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    // Moves on at every change of a note or a tag, so that bindings on the marks run again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
public:
    NotesModel(NoteStore &notes, BookmarkStore &bookmarks, QObject *parent = nullptr);

    int revision() const { return m_revision; }
    // The tags of the notes and of the bookmarks, in the order first used.
    QStringList tags() const;

    Q_INVOKABLE bool hasVerseNote(int chapterNumber, int verse) const;
    Q_INVOKABLE bool hasRangeNote(int chapterNumber, int firstVerse) const;
    Q_INVOKABLE QStringList bookmarkTags(int chapterNumber, int firstVerse) const;
    Q_INVOKABLE void setBookmarkTags(int chapterNumber, int firstVerse, const QStringList &tags);
    // On every note and bookmark; an empty `to` deletes the tag.
    Q_INVOKABLE void renameTag(const QString &from, const QString &to);
    Q_INVOKABLE void deleteTag(const QString &tag) { renameTag(tag, {}); }

    NoteStore &notes() { return m_notes; }
    BookmarkStore &bookmarks() { return m_bookmarks; }

signals:
    void changed();

private:
    void bump();

    NoteStore &m_notes;
    BookmarkStore &m_bookmarks;
    int m_revision = 0;
};

extern const ServiceProvider<NoteStore> noteStoreProvider;
extern const ServiceProvider<NotesModel> notesProvider;

} // namespace velarin
