/*
 * Checks the note store: notes and tags changed through setText, setTags, renameTag and remove
 * must read back the same from a second store on the same file. It also checks how stamps and the
 * text length limit are kept, and that a damaged file is set aside while its readable notes are
 * kept. Each test calls load before any change. The first test lets the store go out of scope
 * before reopening and relies on that writing what was pending, while the others call flush. Table
 * rows carry their changes as functions that run on the store.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/data/notes/note_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace velarin;

using NoteChanges = std::function<void(NoteStore &)>;
// Registers the function type so it can serve as a column of test data.
Q_DECLARE_METATYPE(NoteChanges)

namespace {

QDateTime at(int day) {
    return QDateTime(QDate(2026, 12, day), QTime(8, 30), Qt::UTC);
}

// A single verse, a whole range starting at verse 21, and verse 21 alone. The last two share
// chapter and first verse but are different places because of the range flag.
const NotePlace verse255{2, 255, 255, false};
const NotePlace range21{2, 21, 29, true};
const NotePlace verse21{2, 21, 21, false};

// "2:255 verse: text #tag #tag", in the store's order.
QStringList described(const QList<Note> &notes) {
    QStringList lines;
    for (const Note &note : notes) {
        // Two notes with the same chapter and first verse differ here only in the word range or
        // verse.
        QString line =
            QStringLiteral("%1:%2 %3: %4")
                .arg(note.place.chapterNumber)
                .arg(note.place.firstVerse)
                .arg(note.place.wholeRange ? QStringLiteral("range") : QStringLiteral("verse"))
                .arg(note.text);
        for (const QString &tag : note.tags)
            line += QStringLiteral(" #") + tag;
        lines << line;
    }
    return lines;
}

} // namespace

class TestNoteStore : public QObject {
    Q_OBJECT

private:
    // Emptied and made again by init before each test and each data row.
    QTemporaryDir m_folder;
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

    QString filePath() const { return m_folder.filePath(QStringLiteral("notes.json")); }

    void writeFile(const QByteArray &bytes) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList filesSetAside() const {
        return QDir(m_folder.path()).entryList({QStringLiteral("notes.json.damaged-*")});
    }

private slots:
    void init() {
        QDir folder(m_folder.path());
        QVERIFY(folder.removeRecursively());
        QVERIFY(folder.mkpath(m_folder.path()));
    }

    // Each row's changes, then what a store reading the file back holds, and the tags known.
    void changesOutliveTheStore_data() {
        QTest::addColumn<NoteChanges>("changes");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QStringList>("tags");

        QTest::newRow("a note on a verse and one on a range") << NoteChanges([](NoteStore &store) {
            store.setText(verse255, QStringLiteral("宝座经文"), at(1));
            store.setText(range21, QStringLiteral("崇拜"), at(2));
        }) << QStringList{"2:255 verse: 宝座经文", "2:21 range: 崇拜"}
                                                              << QStringList{};
        QTest::newRow("a verse and the range it begins are two places")
            << NoteChanges([](NoteStore &store) {
                   store.setText(verse21, QStringLiteral("一节"), at(1));
                   store.setText(range21, QStringLiteral("一段"), at(1));
               })
            << QStringList{"2:21 verse: 一节", "2:21 range: 一段"} << QStringList{};
        QTest::newRow("text written again replaces it") << NoteChanges([](NoteStore &store) {
            store.setText(verse255, QStringLiteral("初稿"), at(1));
            store.setText(verse255, QStringLiteral("定稿"), at(2));
        }) << QStringList{"2:255 verse: 定稿"} << QStringList{};
        // Emptying the text of a note that has no tags deletes the note.
        QTest::newRow("emptied text removes a note without tags")
            << NoteChanges([](NoteStore &store) {
                   store.setText(verse255, QStringLiteral("初稿"), at(1));
                   store.setText(verse255, QString(), at(2));
               })
            << QStringList{} << QStringList{};
        // With a tag, the note stays with empty text, which prints as two spaces before the tag.
        QTest::newRow("emptied text keeps a note with tags") << NoteChanges([](NoteStore &store) {
            store.setText(verse255, QStringLiteral("初稿"), at(1));
            store.setTags(verse255, {QStringLiteral("祈祷")}, at(1));
            store.setText(verse255, QString(), at(2));
        }) << QStringList{"2:255 verse:  #祈祷"} << QStringList{"祈祷"};
        // Tags are trimmed, repeats are dropped and the empty tag is left out, keeping the order
        // in which they were first given.
        QTest::newRow("tags are trimmed and kept once") << NoteChanges([](NoteStore &store) {
            store.setTags(verse255, {" 耐心 ", "祈祷", "耐心", ""}, at(1));
        }) << QStringList{"2:255 verse:  #耐心 #祈祷"} << QStringList{"耐心", "祈祷"};
        QTest::newRow("a tag renamed everywhere") << NoteChanges([](NoteStore &store) {
            store.setText(verse255, QStringLiteral("甲"), at(1));
            store.setTags(verse255, {"耐心", "祈祷"}, at(1));
            store.setText(range21, QStringLiteral("乙"), at(1));
            store.setTags(range21, {"耐心"}, at(1));
            // Renaming changes the tag in place on every note that has it, and in the list of
            // known tags.
            store.renameTag(QStringLiteral("耐心"), QStringLiteral("忍耐"));
        }) << QStringList{"2:255 verse: 甲 #忍耐 #祈祷", "2:21 range: 乙 #忍耐"}
                                                  << QStringList{"忍耐", "祈祷"};
        QTest::newRow("a tag renamed to one the note has is kept once")
            << NoteChanges([](NoteStore &store) {
                   store.setText(verse255, QStringLiteral("甲"), at(1));
                   store.setTags(verse255, {"耐心", "忍耐"}, at(1));
                   // Renaming onto a tag the note already has leaves one copy of it, not two.
                   store.renameTag(QStringLiteral("耐心"), QStringLiteral("忍耐"));
               })
            << QStringList{"2:255 verse: 甲 #忍耐"} << QStringList{"忍耐"};
        QTest::newRow("a tag deleted everywhere") << NoteChanges([](NoteStore &store) {
            store.setText(verse255, QStringLiteral("甲"), at(1));
            store.setTags(verse255, {"耐心", "祈祷"}, at(1));
            store.setText(range21, QStringLiteral("乙"), at(1));
            store.setTags(range21, {"耐心"}, at(1));
            // An empty new name deletes the tag from every note, and a note left with text stays.
            store.renameTag(QStringLiteral("耐心"), QString());
        }) << QStringList{"2:255 verse: 甲 #祈祷", "2:21 range: 乙"}
                                                  << QStringList{"祈祷"};
        QTest::newRow("a tag no note carries any longer is still offered")
            << NoteChanges([](NoteStore &store) {
                   store.setTags(verse255, {"耐心"}, at(1));
                   // Removing the only note that carried a tag keeps the tag in the known list,
                   // even after a reopen.
                   store.remove(verse255);
               })
            << QStringList{} << QStringList{"耐心"};
        QTest::newRow("every script the reader sees")
            << NoteChanges([](NoteStore &store) {
                   // Mixes several scripts, combining marks, a character outside the basic plane
                   // and a line break, and the text must read back unchanged.
                   store.setText(verse255,
                                 QStringLiteral("简体 繁體 اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ "
                                                "Latin é ١٢٣ 😀\n第二行"),
                                 at(1));
               })
            << QStringList{"2:255 verse: 简体 繁體 اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ Latin é "
                           "١٢٣ 😀\n第二行"}
            << QStringList{};
    }
    void changesOutliveTheStore() {
        QFETCH(NoteChanges, changes);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, tags);
        {
            NoteStore store(filePath(), m_fileWorker);
            store.load();
            changes(store);
            QCOMPARE(described(store.notes()), notes);
        }
        NoteStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(described(reopened.notes()), notes);
        QCOMPARE(reopened.tags(), tags);
        // A file the store wrote itself loads without being set aside.
        QVERIFY(filesSetAside().isEmpty());
    }

    void datesTellWhenANoteWasMadeAndLastChanged() {
        NoteStore store(filePath(), m_fileWorker);
        store.load();
        store.setText(verse255, QStringLiteral("初稿"), at(1));
        // Writing the text again moves only the change stamp, and the creation stamp stays at day
        // 1.
        store.setText(verse255, QStringLiteral("定稿"), at(3));
        store.flush();
        NoteStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.notes().size(), 1);
        QCOMPARE(reopened.notes().first().createdAt, at(1));
        QCOMPARE(reopened.notes().first().changedAt, at(3));
        QVERIFY(reopened.hasVerseNote(2, 255));
        // hasVerseNote matches the verse exactly, so the verse before it gives false.
        QVERIFY(!reopened.hasVerseNote(2, 254));
    }

    void aNoteHoldsTenThousandCharactersAndNoMore() {
        const QString full(Note::maxTextLength, QChar(u'注'));
        NoteStore store(filePath(), m_fileWorker);
        store.load();
        // One character past Note::maxTextLength is given. The reopened store shows the text cut
        // to the limit, not refused.
        store.setText(verse255, full + QStringLiteral("多"), at(1));
        store.flush();
        NoteStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.notes().size(), 1);
        QCOMPARE(reopened.notes().first().text, full);
    }

    void aDamagedFileIsSetAsideAndWhatReadsIsKept_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("kept");

        const QByteArray good =
            R"({"chapter":2,"verse":255,"text":"宝座","tags":["祈祷"],)"
            R"("created":"2026-12-01T08:30:00Z","changed":"2026-12-01T08:30:00Z"})";
        QTest::newRow("not JSON") << QByteArray("{\"notes\": [") << QStringList{};
        QTest::newRow("no list of notes") << QByteArray(R"({"notes": 3})") << QStringList{};
        // A note in chapter 115 and a note without dates are each dropped on their own, and the
        // good note in the same list is still read.
        QTest::newRow("a note outside the Quran beside a good one")
            << QByteArray(
                   R"({"notes": [)" + good +
                   R"(, {"chapter":115,"verse":1,"text":"x","created":"2026-12-01T08:30:00Z",)"
                   R"("changed":"2026-12-01T08:30:00Z"}]})")
            << QStringList{"2:255 verse: 宝座 #祈祷"};
        QTest::newRow("a note without dates beside a good one")
            << QByteArray(R"({"notes": [{"chapter":2,"verse":1,"text":"x"}, )" + good + "]}")
            << QStringList{"2:255 verse: 宝座 #祈祷"};
    }
    void aDamagedFileIsSetAsideAndWhatReadsIsKept() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, kept);
        writeFile(content);
        NoteStore store(filePath(), m_fileWorker);
        // Set up before load, which is where the damage is found.
        QSignalSpy setAside(&store, &NoteStore::fileSetAside);
        store.load();
        QCOMPARE(described(store.notes()), kept);
        // Exactly one signal and one copy come from the damaged file.
        QCOMPARE(setAside.size(), 1);
        const QStringList aside = filesSetAside();
        QCOMPARE(aside.size(), 1);
        QFile damaged(m_folder.filePath(aside.first()));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        // The copy keeps the damaged bytes as they were.
        QCOMPARE(damaged.readAll(), content);

        store.setText(verse21, QStringLiteral("新"), at(2));
        store.flush();
        NoteStore reopened(filePath(), m_fileWorker);
        reopened.load();
        // After the file is set aside, the next save writes a fresh file holding the kept notes
        // followed by the new one.
        QCOMPARE(described(reopened.notes()), kept + QStringList{"2:21 verse: 新"});
    }
};

QTEST_GUILESS_MAIN(TestNoteStore)
#include "tst_note_store.moc"
