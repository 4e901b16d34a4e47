/*
 * Tests BookmarkStore, which holds bookmarks in memory and saves them as JSON to one file through
 * a worker thread. Each test builds a store on a path in a temporary folder, calls load, makes
 * changes and calls flush, then often reopens a second store on the same file to see what was
 * kept. The cases cover order and repeats, files that do not read and are set aside under a
 * damaged- name, files that cannot be written, a lock held by another process, and which thread
 * does the writing.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/data/bookmarks/bookmark_store.h"
#include "support/lock_holding_process.h"
#include "support/thread_writes.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velarin;
using namespace velarin::testing;

class TestBookmarkStore : public QObject {
    Q_OBJECT

private:
    // Lives for the whole test object; init empties it before each test, so no file from one test
    // reaches the next.
    QTemporaryDir m_folder;
    // One worker for every store built in these tests, the reopened ones included.
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

    QString filePath() const { return m_folder.filePath(QStringLiteral("bookmarks.json")); }

    // UTC times that differ only by day, so the order of the added times is known.
    static QDateTime at(int day) { return QDateTime(QDate(2026, 12, day), QTime(8, 30), Qt::UTC); }

    // A failing QVERIFY here returns from this helper, not from the calling test.
    void writeFile(const QByteArray &bytes) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList filesSetAside() const {
        // Set-aside copies are found by name pattern alone, so the count shows how many were made
        // whatever their suffix.
        return QDir(m_folder.path()).entryList({QStringLiteral("bookmarks.json.damaged-*")});
    }

    static QByteArray readAll(const QString &path) {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Removing and recreating the folder keeps the same path for every test while leaving it
    // empty.
    void init() {
        QDir folder(m_folder.path());
        QVERIFY(folder.removeRecursively());
        QVERIFY(folder.mkpath(m_folder.path()));
    }

    void bookmarksOutliveTheStoreNewestFirst() {
        BookmarkStore store(filePath(), m_fileWorker);
        // Loading a missing file gives no bookmarks and creates no file.
        store.load();
        QVERIFY(store.bookmarks().isEmpty());
        QVERIFY(!QFile::exists(filePath()));

        store.add(2, 21, 29, at(1));
        store.add(36, 1, 12, at(2));
        store.add(1, 1, 7, at(3));
        store.add(2, 21, 29, at(4)); // again: moves to the front
        store.remove(36, 1);
        store.remove(7, 7); // never added
        store.flush();

        BookmarkStore reopened(filePath(), m_fileWorker);
        reopened.load();
        // Newest first: 2:21-29 leads with its later time, then 1:1-7; 36:1 is gone and the
        // earlier time of 2:21 is not kept.
        const QList<Bookmark> expected{{2, 21, 29, at(4)}, {1, 1, 7, at(3)}};
        QCOMPARE(reopened.bookmarks(), expected);
        QVERIFY(reopened.contains(1, 1));
        QVERIFY(!reopened.contains(36, 1));
        QVERIFY(filesSetAside().isEmpty());
    }

    void aFileThatCannotBeReadIsSetAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("entriesKept");

        // A well-formed entry before the bad one shows that what reads is kept although the file
        // is still set aside.
        const QByteArray good = R"({"chapter":2,"verse":21,"added":"2026-12-01T08:30:00Z"})";
        QTest::newRow("not JSON") << QByteArray("{\"bookmarks\": [") << 0;
        QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << 0;
        QTest::newRow("no list of bookmarks") << QByteArray(R"({"bookmarks": 3})") << 0;
        QTest::newRow("an entry without its verse")
            << QByteArray(R"({"bookmarks": [)" + good +
                          R"(, {"chapter": 3, "added": "2026-12-02T08:30:00Z"}]})")
            << 1;
        QTest::newRow("an entry with a date that does not read")
            << QByteArray(R"({"bookmarks": [)" + good +
                          R"(, {"chapter": 3, "verse": 1, "added": "soon"}]})")
            << 1;
    }
    void aFileThatCannotBeReadIsSetAside() {
        QFETCH(QByteArray, content);
        QFETCH(int, entriesKept);
        writeFile(content);

        BookmarkStore store(filePath(), m_fileWorker);
        // ignoreMessage also fails the test if this warning is never printed, so setting the file
        // aside must be reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bookmarks file was set aside"));
        store.load();

        QCOMPARE(store.bookmarks().size(), entriesKept);
        const QStringList aside = filesSetAside();
        QCOMPARE(aside.size(), 1);
        // The set-aside copy holds the bytes exactly as they were written.
        QCOMPARE(readAll(m_folder.filePath(aside.first())), content);

        // What could be read is saved again; new bookmarks go into a fresh file.
        store.add(1, 1, 7, at(5));
        store.flush();
        BookmarkStore reopened(filePath(), m_fileWorker);
        reopened.load();
        // The rewritten file holds the kept entries plus the new one, and no second copy is set
        // aside because the file now reads.
        QCOMPARE(reopened.bookmarks().size(), entriesKept + 1);
        QCOMPARE(filesSetAside().size(), 1);
    }

    void anEmptyFileHoldsNoBookmarks() {
        // Whitespace alone counts as an empty file, not a damaged one.
        writeFile("  \n");
        BookmarkStore store(filePath(), m_fileWorker);
        store.load();
        QVERIFY(store.bookmarks().isEmpty());
        QVERIFY(filesSetAside().isEmpty());
    }

    void aFileThatCannotBeWrittenKeepsTheBookmarksInMemory_data() {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("its folder is a file") << true;
        QTest::newRow("a folder where the file goes") << false;
    }
    void aFileThatCannotBeWrittenKeepsTheBookmarksInMemory() {
        QFETCH(bool, folderIsAFile);
        QString path = filePath();
        if (folderIsAFile) {
            const QString blocker = m_folder.filePath(QStringLiteral("not-a-folder"));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A path under a plain file cannot be created, so every write to it fails.
            path = blocker + QStringLiteral("/bookmarks.json");
        }
        BookmarkStore store(path, m_fileWorker);
        store.load();
        if (!folderIsAFile)
            QVERIFY(QDir().mkpath(path)); // after the start, as a disk that fills would
        QSignalSpy failures(&store, &BookmarkStore::saveFailed);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the bookmarks file"));
        store.add(2, 21, 29, at(1));
        store.flush();

        // One add and one flush give one failure signal, and the bookmark is still held in memory.
        QCOMPARE(failures.size(), 1);
        QVERIFY(store.contains(2, 21));
    }

    // Another running copy of the application holds the file: this copy reads it and keeps its
    // changes in memory, but never writes the file nor sets a damaged one aside.
    void aSecondRunningCopyNeverTouchesTheFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("entriesRead");
        QTest::newRow("a good file")
            << QByteArray(
                   R"({"bookmarks": [{"chapter":2,"verse":21,"added":"2026-12-01T08:30:00Z"}]})")
            << 1;
        QTest::newRow("a damaged file") << QByteArray("{\"bookmarks\": [") << 0;
    }
    void aSecondRunningCopyNeverTouchesTheFile() {
        QFETCH(QByteArray, content);
        QFETCH(int, entriesRead);
        writeFile(content);
        // A separate process holds the lock file beside the data file for the rest of the test.
        LockHoldingProcess otherCopy(filePath() + QStringLiteral(".lock"));
        QVERIFY(otherCopy.holds());

        BookmarkStore store(filePath(), m_fileWorker);
        store.load();
        QCOMPARE(store.bookmarks().size(), entriesRead);
        QSignalSpy failures(&store, &BookmarkStore::saveFailed);
        store.add(1, 1, 7, at(2));
        store.add(36, 1, 12, at(3));
        store.flush();

        // Each change tries to save and fails, so two adds give two signals; the file stays byte
        // for byte as written.
        QCOMPARE(failures.size(), 2);
        QCOMPARE(store.bookmarks().size(), entriesRead + 2);
        QCOMPARE(readAll(filePath()), content);
        QVERIFY(filesSetAside().isEmpty());
    }

    // The file is written on the file worker, in the order of the changes: the thread that
    // marks writes nothing, and the last list is the one kept.
    void savesWriteNothingOnTheCallingThread() {
        BookmarkStore store(filePath(), m_fileWorker);
        store.load();
        const qint64 before = bytesWrittenByThisThread();
        // The count must be a real figure, not negative, before the difference means anything.
        QVERIFY(before >= 0);
        constexpr int marks = 300;
        for (int verse = 1; verse <= marks; ++verse)
            store.add(2, verse, verse, at(1));
        store.flush();

        const qint64 written = bytesWrittenByThisThread() - before;
        // The bound leaves room for small incidental writes but not for the saved lists
        // themselves.
        QVERIFY2(written < 64 * 1024, qPrintable(QString::number(written)));
        BookmarkStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.bookmarks().size(), marks);
        // All 300 share one time; the last added, verse 300, comes first, so the list on disk is
        // the last one written.
        QCOMPARE(reopened.bookmarks().first().firstVerse, marks);
        QCOMPARE(reopened.bookmarks().last().firstVerse, 1);
    }
};

QTEST_GUILESS_MAIN(TestBookmarkStore)
#include "tst_bookmark_store.moc"
