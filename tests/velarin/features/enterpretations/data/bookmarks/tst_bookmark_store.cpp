#include "features/enterpretations/data/bookmarks/bookmark_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velarin;

class TestBookmarkStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString filePath() const { return m_folder.filePath(QStringLiteral("bookmarks.json")); }

    static QDateTime at(int day) { return QDateTime(QDate(2026, 12, day), QTime(8, 30), Qt::UTC); }

    void writeFile(const QByteArray &bytes) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList filesSetAside() const {
        return QDir(m_folder.path()).entryList({QStringLiteral("bookmarks.json.damaged-*")});
    }

    static QByteArray readAll(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        QDir folder(m_folder.path());
        for (const QString &name : folder.entryList(QDir::Files))
            folder.remove(name);
    }

    void bookmarksOutliveTheStoreNewestFirst() {
        BookmarkStore store(filePath());
        store.load();
        QVERIFY(store.bookmarks().isEmpty());
        QVERIFY(!QFile::exists(filePath()));

        store.add(2, 21, 29, at(1));
        store.add(36, 1, 12, at(2));
        store.add(1, 1, 7, at(3));
        store.add(2, 21, 29, at(4)); // again: moves to the front
        store.remove(36, 1);
        store.remove(7, 7); // never added

        BookmarkStore reopened(filePath());
        reopened.load();
        const QList<Bookmark> expected{{2, 21, 29, at(4)}, {1, 1, 7, at(3)}};
        QCOMPARE(reopened.bookmarks(), expected);
        QVERIFY(reopened.contains(1, 1));
        QVERIFY(!reopened.contains(36, 1));
        QVERIFY(filesSetAside().isEmpty());
    }

    void aFileThatCannotBeReadIsSetAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("entriesKept");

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

        BookmarkStore store(filePath());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bookmarks file was set aside"));
        store.load();

        QCOMPARE(store.bookmarks().size(), entriesKept);
        const QStringList aside = filesSetAside();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(m_folder.filePath(aside.first())), content);

        // What could be read is saved again; new bookmarks go into a fresh file.
        store.add(1, 1, 7, at(5));
        BookmarkStore reopened(filePath());
        reopened.load();
        QCOMPARE(reopened.bookmarks().size(), entriesKept + 1);
        QCOMPARE(filesSetAside().size(), 1);
    }

    void anEmptyFileHoldsNoBookmarks() {
        writeFile("  \n");
        BookmarkStore store(filePath());
        store.load();
        QVERIFY(store.bookmarks().isEmpty());
        QVERIFY(filesSetAside().isEmpty());
    }

    void aFileThatCannotBeWrittenKeepsTheBookmarksInMemory() {
        const QString blocker = m_folder.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        BookmarkStore store(blocker + QStringLiteral("/bookmarks.json"));
        store.load();
        QSignalSpy failures(&store, &BookmarkStore::saveFailed);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the bookmarks file"));
        store.add(2, 21, 29, at(1));

        QCOMPARE(failures.size(), 1);
        QVERIFY(store.contains(2, 21));
    }
};

QTEST_GUILESS_MAIN(TestBookmarkStore)
#include "tst_bookmark_store.moc"
