/*
 * Checks that learnt-range marks survive a reopen, that imported marks merge in, that an
 * unreadable file is set aside and that a failed write keeps marks in memory. Each test calls load
 * on a store before changing it, and flush before a second store reads the same file. Saving runs
 * on a worker thread, so a failed write shows up only later, through a signal.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/data/bookmarks/bookmark_store.h"
#include "features/enterpretations/data/memorisation/learnt_range_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velarin;

class TestLearntRangeStore : public QObject {
    Q_OBJECT

private:
    // Emptied and made again by init before each test, so no test sees another's files.
    QTemporaryDir m_folder;
    // One worker shared by every store the tests create, the bookmark store included.
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

    QString filePath() const { return m_folder.filePath(QStringLiteral("learnt_ranges.json")); }

    // A fixed UTC time on the given day, so a stamp that is written and read back compares equal.
    static QDateTime at(int day) { return QDateTime(QDate(2026, 12, day), QTime(8, 30), Qt::UTC); }

    void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList filesSetAside() const {
        return QDir(m_folder.path()).entryList({QStringLiteral("learnt_ranges.json.damaged-*")});
    }

    static QByteArray readAll(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        QDir folder(m_folder.path());
        // removeRecursively deletes the folder itself, so it has to be made again before the test
        // runs.
        QVERIFY(folder.removeRecursively());
        QVERIFY(folder.mkpath(m_folder.path()));
    }

    void marksOutliveTheStoreByChapterAndFirstVerse() {
        LearntRangeStore store(filePath(), m_fileWorker);
        store.load();
        QVERIFY(store.marks().isEmpty());
        QSignalSpy changes(&store, &LearntRangeStore::changed);

        // Four of these six calls change the store. The repeated mark and the unmark of a range
        // never marked emit nothing, hence the count of four.
        store.mark(2, 1, 7, at(1));
        store.mark(2, 8, 20, at(2));
        store.mark(1, 1, 7, at(3));
        store.mark(2, 1, 7, at(4)); // again: keeps the first mark
        store.unmark(2, 8);
        store.unmark(7, 7); // never marked
        QCOMPARE(changes.count(), 4);
        store.flush();

        LearntRangeStore reopened(filePath(), m_fileWorker);
        reopened.load();
        // The list keeps the order of marking, not of chapter, and range 2:8 is gone after its
        // unmark.
        const QList<LearntRange> expected{{2, 1, 7, at(1)}, {1, 1, 7, at(3)}};
        QCOMPARE(reopened.marks(), expected);
        QCOMPARE(reopened.countInChapter(2), 1);
        QCOMPARE(reopened.countInChapter(3), 0);
        QVERIFY(reopened.contains(1, 1));
        QVERIFY(!reopened.contains(2, 8));
        QVERIFY(filesSetAside().isEmpty());
    }

    // An import brings marks in: the ranges not marked yet are added, in one write.
    void mergeAddsTheRangesNotMarkedYet() {
        LearntRangeStore store(filePath(), m_fileWorker);
        store.load();
        store.mark(2, 1, 7, at(1));
        QSignalSpy changes(&store, &LearntRangeStore::changed);

        // Only one of these five entries is new. The first is already marked and keeps its earlier
        // stamp, chapter 0 and the invalid date are dropped, and the last repeats a range from
        // earlier in this list, whose first stamp wins.
        store.merge({{2, 1, 7, at(9)},
                     {3, 1, 9, at(2)},
                     {0, 1, 1, at(2)},
                     {4, 1, 3, QDateTime()},
                     {3, 1, 9, at(3)}});
        const QList<LearntRange> expected{{2, 1, 7, at(1)}, {3, 1, 9, at(2)}};
        QCOMPARE(store.marks(), expected);
        // All additions from one merge come out as a single change.
        QCOMPARE(changes.count(), 1);
        // A merge that adds nothing emits no change.
        store.merge({{2, 1, 7, at(5)}});
        QCOMPARE(changes.count(), 1);
        store.flush();

        LearntRangeStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.marks(), expected);
    }

    void aFileThatCannotBeReadIsSetAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("entriesKept");

        const QByteArray good =
            R"({"chapter":2,"verse":1,"last":7,"learnt":"2026-12-01T08:30:00Z"})";
        QTest::newRow("not JSON") << QByteArray("{\"learnt\": [") << 0;
        QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << 0;
        QTest::newRow("no list of marks") << QByteArray(R"({"learnt": 3})") << 0;
        // In these last two rows the good entry is still read, so only the broken entry is lost.
        QTest::newRow("an entry without its verse")
            << QByteArray(R"({"learnt": [)" + good +
                          R"(, {"chapter": 3, "learnt": "2026-12-02T08:30:00Z"}]})")
            << 1;
        QTest::newRow("an entry with a date that does not read")
            << QByteArray(R"({"learnt": [)" + good +
                          R"(, {"chapter": 3, "verse": 1, "learnt": "soon"}]})")
            << 1;
    }

    // The damaged file is kept aside as it was; nothing else in the folder is touched.
    void aFileThatCannotBeReadIsSetAside() {
        QFETCH(QByteArray, content);
        QFETCH(int, entriesKept);
        writeFile(filePath(), content);
        const QString bookmarksPath = m_folder.filePath(QStringLiteral("bookmarks.json"));
        {
            // A second store in the same folder, ended before its file is read, shows that setting
            // aside touches only the learnt ranges file.
            BookmarkStore bookmarks(bookmarksPath, m_fileWorker);
            bookmarks.load();
            bookmarks.add(2, 1, 7, at(1));
        }
        const QByteArray bookmarksBefore = readAll(bookmarksPath);

        LearntRangeStore store(filePath(), m_fileWorker);
        // The warning is expected, and the test fails if load does not print it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("learnt ranges file was set aside"));
        store.load();

        QCOMPARE(store.marks().size(), entriesKept);
        const QStringList aside = filesSetAside();
        QCOMPARE(aside.size(), 1);
        // The set-aside copy holds the original bytes unchanged.
        QCOMPARE(readAll(m_folder.filePath(aside.first())), content);
        QCOMPARE(readAll(bookmarksPath), bookmarksBefore);

        // What could be read is saved again; new marks go into a fresh file.
        store.mark(1, 1, 7, at(5));
        store.flush();
        LearntRangeStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.marks().size(), entriesKept + 1);
        // Saving the readable entries again does not make a second set-aside copy.
        QCOMPARE(filesSetAside().size(), 1);
    }

    void aFileThatCannotBeWrittenKeepsTheMarksInMemory() {
        const QString path = filePath();
        LearntRangeStore store(path, m_fileWorker);
        store.load();
        // A folder at the file's own path makes every later write to it fail.
        QVERIFY(QDir().mkpath(path)); // after the start, as a disk that fills would
        QSignalSpy failures(&store, &LearntRangeStore::saveFailed);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Cannot write the learnt ranges file"));
        store.mark(2, 1, 7, at(1));
        // The failure is reported from the worker thread, so the count is polled until it reaches
        // one.
        QTRY_COMPARE(failures.count(), 1);
        // The mark stays in memory even though it never reached the disk.
        QVERIFY(store.contains(2, 1));
    }
};

QTEST_GUILESS_MAIN(TestLearntRangeStore)
#include "tst_learnt_range_store.moc"
