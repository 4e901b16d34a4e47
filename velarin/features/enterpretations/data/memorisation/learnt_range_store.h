#pragma once

#include "core/services/store_file_writer.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace velarin {

// A range the reader has learnt by heart, named by its chapter and the verse it begins with
// rather than by its id, so that it outlives a content update that numbers the ranges anew.
struct LearntRange {
    int chapterNumber = 0;
    int firstVerse = 0;
    // The range's last verse when it was marked; 0 when not known.
    int lastVerse = 0;
    QDateTime learntAt;

    bool isAt(int chapter, int verse) const {
        return chapterNumber == chapter && firstVerse == verse;
    }
    friend bool operator==(const LearntRange &, const LearntRange &) = default;
};

// A mark as the file (and the reader's data file) holds it.
namespace learnt_range_json {
QJsonObject toJson(const LearntRange &mark);
// Nothing for an entry without a chapter, a verse or a date.
std::optional<LearntRange> fromJson(const QJsonValue &value);
} // namespace learnt_range_json

// The ranges marked "已背会", in the order they were marked, kept in one JSON file that every
// change replaces atomically on the file worker. A file that cannot be read back is set aside
// under a new name, never overwritten, and the entries that could be read are kept. Only the
// running copy that holds the file's lock writes it or sets it aside.
class LearntRangeStore : public QObject {
    Q_OBJECT
public:
    LearntRangeStore(QString filePath, WorkerThread &fileWorker, QObject *parent = nullptr);
    // Waits until the changes are on disk.
    ~LearntRangeStore() override;

    // Takes the file's lock and reads the file.
    void load();

    // Every mark, oldest first.
    const QList<LearntRange> &marks() const { return m_marks; }
    bool contains(int chapterNumber, int firstVerse) const;
    int countInChapter(int chapterNumber) const;

    void mark(int chapterNumber, int firstVerse, int lastVerse,
              const QDateTime &learntAt = QDateTime::currentDateTimeUtc());
    void unmark(int chapterNumber, int firstVerse);
    // Adds the marks of ranges not marked yet, by chapter and first verse, in one write; a range
    // already marked keeps its own mark. Marks without a chapter, a verse or a date are skipped.
    void merge(const QList<LearntRange> &marks);

    QString filePath() const { return m_filePath; }
    // Waits until the changes made so far are on disk (or failed to be).
    void flush();

signals:
    void changed();
    // The file could not be written; the marks stay in memory.
    void saveFailed();

private:
    void save();
    void onWritten(quint64 generation, bool saved);
    bool setFileAside(const QString &why);

    QString m_filePath;
    QList<LearntRange> m_marks;
    // A damaged file that could not be set aside is never written over.
    bool m_fileHeldBack = false;
    quint64 m_generation = 0;
    StoreFileWriter m_writer;
};

} // namespace velarin
