#pragma once

#include "core/services/store_file_writer.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

// A range the reader marked, named by its chapter and the verse it begins with rather than by
// its id, so that it outlives a content update that numbers the ranges anew.
struct Bookmark {
    int chapterNumber = 0;
    int firstVerse = 0;
    // The range's last verse when it was marked, for its label; 0 when not known.
    int lastVerse = 0;
    QDateTime addedAt;
    QStringList tags{};

    bool isAt(int chapter, int verse) const {
        return chapterNumber == chapter && firstVerse == verse;
    }
    friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

// A bookmark as its file and the reader's exported data write it.
namespace bookmark_json {
QJsonObject toJson(const Bookmark &bookmark);
// Nothing for an entry that is not a bookmark.
std::optional<Bookmark> fromJson(const QJsonValue &value);
} // namespace bookmark_json

// The reader's bookmarks, newest first, kept in one JSON file that every change replaces
// atomically on the file worker, in the order of the changes. A file that cannot be read back is
// set aside under a new name, never overwritten, and the entries that could be read are kept.
// Only the running copy that holds the file's lock writes it or sets it aside.
class BookmarkStore : public QObject {
    Q_OBJECT
public:
    BookmarkStore(QString filePath, WorkerThread &fileWorker, QObject *parent = nullptr);
    // Waits until the changes are on disk.
    ~BookmarkStore() override;

    // Takes the file's lock and reads the file.
    void load();

    const QList<Bookmark> &bookmarks() const { return m_bookmarks; }
    bool contains(int chapterNumber, int firstVerse) const;

    // Adds the bookmark first in the list; one already there moves to the front.
    void add(int chapterNumber, int firstVerse, int lastVerse,
             const QDateTime &addedAt = QDateTime::currentDateTimeUtc());
    void remove(int chapterNumber, int firstVerse);
    void setTags(int chapterNumber, int firstVerse, const QStringList &tags);
    // Writes the tag `from` as `to` on every bookmark, or drops it when `to` is empty.
    void renameTag(const QString &from, const QString &to);
    // Puts `bookmarks` in place of the list, newest first (what an import merged).
    void replaceAll(QList<Bookmark> bookmarks);

    QString filePath() const { return m_filePath; }
    // Waits until the changes made so far are on disk (or failed to be).
    void flush();

signals:
    void changed();
    // The file could not be written; the bookmarks stay in memory.
    void saveFailed();

private:
    void save();
    void onWritten(quint64 generation, bool saved);
    bool setFileAside(const QString &why);

    QString m_filePath;
    QList<Bookmark> m_bookmarks;
    // A damaged file that could not be set aside is never written over.
    bool m_fileHeldBack = false;
    quint64 m_generation = 0;
    StoreFileWriter m_writer;
};

} // namespace velarin
