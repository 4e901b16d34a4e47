/*
 * Tests NotesModel over a NoteStore and a BookmarkStore that share one file worker thread, with
 * the model built only after both stores have loaded. Each test first wipes the shared temporary
 * folder so the stores begin without files. One test renames or deletes a tag through the model
 * and checks it on the note, on the bookmark and in the model's tag list. The other checks that a
 * note on one verse and a note on a span of verses are told apart.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/data/bookmarks/bookmark_store.h"
#include "features/enterpretations/data/notes/note_store.h"
#include "features/enterpretations/presentation/providers/notes_provider.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velarin;

namespace {
// A one-verse place, chapter 2 from verse 255 to 255, not a range note; marksFollowTheNotes finds
// it through hasVerseNote(2, 255).
const NotePlace verse255{2, 255, 255, false};
} // namespace

// A tag is the reader's word on notes and bookmarks alike: renamed or deleted, it changes on both.
class TestNotesModel : public QObject {
    Q_OBJECT

private:
    // One folder serves every test function, so each test removes it first and what an earlier row
    // wrote is not loaded again.
    QTemporaryDir m_folder;
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

private slots:
    // The tag 耐心 starts on the note and on bookmark 36:1. Row two renames it onto 祈祷, which the
    // note already has, and expects it once, not twice. An empty target deletes the tag.
    void aTagChangesOnNotesAndBookmarksAtOnce_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("noteTags");
        QTest::addColumn<QStringList>("bookmarkTags");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("renamed") << "忍耐" << QStringList{"忍耐", "祈祷"} << QStringList{"忍耐"}
                                 << QStringList{"忍耐", "祈祷"};
        QTest::newRow("renamed to one already used")
            << "祈祷" << QStringList{"祈祷"} << QStringList{"祈祷"} << QStringList{"祈祷"};
        QTest::newRow("deleted") << "" << QStringList{"祈祷"} << QStringList{}
                                 << QStringList{"祈祷"};
    }
    void aTagChangesOnNotesAndBookmarksAtOnce() {
        QFETCH(QString, to);
        QFETCH(QStringList, noteTags);
        QFETCH(QStringList, bookmarkTags);
        QFETCH(QStringList, tags);
        QDir(m_folder.path()).removeRecursively();
        NoteStore notes(m_folder.filePath(QStringLiteral("notes.json")), m_fileWorker);
        BookmarkStore bookmarks(m_folder.filePath(QStringLiteral("bookmarks.json")), m_fileWorker);
        notes.load();
        bookmarks.load();
        // The model takes both stores, so its tag list gathers tags from notes and bookmarks
        // alike.
        NotesModel model(notes, bookmarks);
        notes.setText(verse255, QStringLiteral("宝座经文"));
        notes.setTags(verse255, {QStringLiteral("耐心"), QStringLiteral("祈祷")});
        bookmarks.add(36, 1, 12);
        model.setBookmarkTags(36, 1, {QStringLiteral("耐心")});
        // 耐心 is on both the note and the bookmark but is listed once.
        QCOMPARE(model.tags(), (QStringList{"耐心", "祈祷"}));
        // Made after the setup, so only signals from the rename are counted.
        QSignalSpy changes(&model, &NotesModel::changed);

        model.renameTag(QStringLiteral("耐心"), to);
        QCOMPARE(notes.noteAt(verse255)->tags, noteTags);
        QCOMPARE(model.bookmarkTags(36, 1), bookmarkTags);
        QCOMPARE(model.tags(), tags);
        // At least one: how many signals a rename sends is left open.
        QVERIFY(changes.size() >= 1);
    }

    void marksFollowTheNotes() {
        QDir(m_folder.path()).removeRecursively();
        NoteStore notes(m_folder.filePath(QStringLiteral("notes.json")), m_fileWorker);
        BookmarkStore bookmarks(m_folder.filePath(QStringLiteral("bookmarks.json")), m_fileWorker);
        notes.load();
        bookmarks.load();
        NotesModel model(notes, bookmarks);
        notes.setText(verse255, QStringLiteral("一节"));
        notes.setText(NotePlace{2, 254, 257, true}, QStringLiteral("一段"));
        QVERIFY(model.hasVerseNote(2, 255));
        QVERIFY(!model.hasVerseNote(2, 254)); // the range's note is no note on its first verse
        QVERIFY(model.hasRangeNote(2, 254));
        QVERIFY(!model.hasRangeNote(2, 255));
    }
};

QTEST_GUILESS_MAIN(TestNotesModel)
#include "tst_notes_model.moc"
