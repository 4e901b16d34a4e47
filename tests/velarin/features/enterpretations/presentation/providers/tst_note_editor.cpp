/*
 * Checks NoteEditor against a NoteStore kept in a JSON file in a temporary folder, with file work
 * on one WorkerThread shared by every test. Each test opens a store, opens an editor on a place,
 * and then checks what the store signals or, after flush, what a second store reading the same
 * file finds. init deletes the file before each test, so no note carries over.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/data/notes/note_store.h"
#include "features/enterpretations/presentation/providers/note_editor.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velarin;

namespace {
// Two distinct places in chapter 2; the tests need only that they map to separate notes.
const NotePlace verse255{2, 255, 255, false};
const NotePlace range21{2, 21, 29, true};
} // namespace

class TestNoteEditor : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

    QString filePath() const { return m_folder.filePath(QStringLiteral("notes.json")); }

    QString storedText(const NotePlace &place) {
        NoteStore reopened(filePath(), m_fileWorker);
        reopened.load();
        const Note *note = reopened.noteAt(place);
        return note ? note->text : QStringLiteral("<none>");
    }

private slots:
    void init() { QFile::remove(filePath()); }

    void typingIsSavedOnceTheReaderPauses() {
        NoteStore store(filePath(), m_fileWorker);
        store.load();
        QSignalSpy changes(&store, &NoteStore::changed);
        NoteEditor editor;
        editor.open(store, verse255, 50);
        // Three quick edits emit no changed signal at first; a single save follows once typing
        // pauses, so changed fires once, not three times.
        for (const char *typed : {"耐", "耐心", "耐心地"})
            editor.setText(QString::fromUtf8(typed));
        QVERIFY(editor.hasUnsavedText());
        QCOMPARE(changes.size(), 0);
        QTRY_VERIFY(!editor.hasUnsavedText());
        QCOMPARE(changes.size(), 1);
        store.flush();
        QCOMPARE(storedText(verse255), QStringLiteral("耐心地"));
    }

    void textNotYetSavedIsKeptWhenTheEditorGoes() {
        NoteStore store(filePath(), m_fileWorker);
        store.load();
        auto editor = std::make_unique<NoteEditor>();
        // With 60000 as the third argument no save comes during the test, so only the editor's
        // destruction can hand the text over.
        editor->open(store, range21, 60000);
        editor->setText(QStringLiteral("窗口关闭时还在写"));
        // Destroying the editor with unsaved text must pass it to the store, and flush then writes
        // it to the file.
        editor.reset();
        store.flush();
        QCOMPARE(storedText(range21), QStringLiteral("窗口关闭时还在写"));
    }

    void anEditorOpensTheNoteOfItsPlace() {
        NoteStore store(filePath(), m_fileWorker);
        store.load();
        store.setText(verse255, QStringLiteral("已有"));
        store.setTags(verse255, {QStringLiteral("祈祷")});
        NoteEditor editor;
        editor.open(store, verse255, 50);
        QCOMPARE(editor.text(), QStringLiteral("已有"));
        QCOMPARE(editor.tags(), QStringList{QStringLiteral("祈祷")});
        QCOMPARE(editor.label(), QStringLiteral("第2章 黄牛章 第255节"));

        NoteEditor other;
        other.open(store, range21, 50);
        // The other place has no note, so its editor opens with empty text.
        QCOMPARE(other.text(), QString());
    }

    void textBeyondTheLimitIsCut() {
        NoteStore store(filePath(), m_fileWorker);
        store.load();
        NoteEditor editor;
        editor.open(store, verse255, 50);
        // Five characters over the limit are dropped, leaving exactly maxTextLength.
        editor.setText(QString(Note::maxTextLength + 5, QChar(u'字')));
        QCOMPARE(editor.text().size(), Note::maxTextLength);
    }
};

QTEST_GUILESS_MAIN(TestNoteEditor)
#include "tst_note_editor.moc"
