/*
 * Checks how mergeNotes and mergeBookmarks join the notes and bookmarks already held with those
 * from an imported file. Each case gives both sides and the expected result as lines built by a
 * helper, so a lost note, a lost tag or a wrong order shows up as a differing line.
 */
#include "features/enterpretations/data/notes/note_merge.h"

#include <QtTest>

using namespace velarin;

namespace {

QDateTime at(int day) {
    return QDateTime(QDate(2026, 12, day), QTime(8, 30), Qt::UTC);
}

// "2:255 text #tag (导入前)" for a note changed on `changedDay`.
Note note(int verse, const QString &text, int changedDay, const QStringList &tags = {},
          bool beforeImport = false) {
    // Every note sits on one verse of chapter 2 and was made on day 1, so notes differ only in
    // verse, text, change day, tags and the import flag.
    return Note{NotePlace{2, verse, verse, false}, text, tags, at(1), at(changedDay), beforeImport};
}

QStringList described(const QList<Note> &notes) {
    QStringList lines;
    for (const Note &entry : notes) {
        QString line = QStringLiteral("2:%1 %2 @%3")
                           .arg(entry.place.firstVerse)
                           .arg(entry.text)
                           .arg(entry.changedAt.date().day());
        for (const QString &tag : entry.tags)
            line += QStringLiteral(" #") + tag;
        // The marker is added for a note flagged beforeImport, which is the copy kept of a losing
        // text.
        if (entry.beforeImport)
            line += QStringLiteral(" (导入前)");
        lines << line;
    }
    return lines;
}

} // namespace

class TestNoteMerge : public QObject {
    Q_OBJECT

private slots:
    void notesJoinWithoutLosingAny_data() {
        QTest::addColumn<QList<Note>>("here");
        QTest::addColumn<QList<Note>>("incoming");
        QTest::addColumn<QStringList>("merged");

        QTest::newRow("a new note is added")
            << QList<Note>{note(255, "甲", 2)} << QList<Note>{note(256, "乙", 3)}
            << QStringList{"2:255 甲 @2", "2:256 乙 @3"};
        QTest::newRow("the same note is kept once")
            << QList<Note>{note(255, "甲", 2, {"祈祷"})}
            << QList<Note>{note(255, "甲", 2, {"祈祷"})} << QStringList{"2:255 甲 @2 #祈祷"};
        // When the texts at one place differ, the newer text stays as the note and the older one
        // follows it as a flagged copy, whichever side held it, as the next row shows.
        QTest::newRow("newer in the file: its text wins, ours is kept as a copy")
            << QList<Note>{note(255, "旧", 2)} << QList<Note>{note(255, "新", 5)}
            << QStringList{"2:255 新 @5", "2:255 旧 @2 (导入前)"};
        QTest::newRow("newer here: our text stays, the file's is kept as a copy")
            << QList<Note>{note(255, "新", 5)} << QList<Note>{note(255, "旧", 2)}
            << QStringList{"2:255 新 @5", "2:255 旧 @2 (导入前)"};
        // The same text at one place gives one note with the tags of both sides, ours first.
        QTest::newRow("a tag renamed on one side: both names stay")
            << QList<Note>{note(255, "甲", 2, {"忍耐"})}
            << QList<Note>{note(255, "甲", 2, {"耐心"})} << QStringList{"2:255 甲 @2 #忍耐 #耐心"};
        // The winning note gets the tags of both sides, while the copy keeps only the tags that
        // went with its own text.
        QTest::newRow("the tags of both sides stay when the texts differ")
            << QList<Note>{note(255, "旧", 2, {"祈祷"})}
            << QList<Note>{note(255, "新", 5, {"耐心"})}
            << QStringList{"2:255 新 @5 #祈祷 #耐心", "2:255 旧 @2 #祈祷 (导入前)"};
        // A flagged copy is matched like any other note, so importing the same file again leaves
        // the list as it was.
        QTest::newRow("importing the same file twice adds no second copy")
            << QList<Note>{note(255, "新", 5), note(255, "旧", 2, {}, true)}
            << QList<Note>{note(255, "新", 5), note(255, "旧", 2, {}, true)}
            << QStringList{"2:255 新 @5", "2:255 旧 @2 (导入前)"};
        QTest::newRow("an older text already kept is not kept again")
            << QList<Note>{note(255, "新", 5), note(255, "旧", 2, {}, true)}
            << QList<Note>{note(255, "旧", 2)}
            << QStringList{"2:255 新 @5", "2:255 旧 @2 (导入前)"};
        QTest::newRow("into nothing")
            << QList<Note>{} << QList<Note>{note(1, "甲", 2)} << QStringList{"2:1 甲 @2"};
    }
    void notesJoinWithoutLosingAny() {
        QFETCH(QList<Note>, here);
        QFETCH(QList<Note>, incoming);
        QFETCH(QStringList, merged);
        QCOMPARE(described(mergeNotes(here, incoming)), merged);
    }

    void bookmarksJoinWithTheirTags() {
        const QList<Bookmark> here{{2, 21, 29, at(3), {"祈祷"}}, {1, 1, 7, at(1), {}}};
        // The incoming bookmark at 2:21 has last verse 0, yet it matches ours by chapter and first
        // verse. It comes out once, with our last verse and stamp and the tags of both sides. The
        // expected list runs from the newest stamp to the oldest.
        const QList<Bookmark> incoming{{2, 21, 0, at(2), {"耐心"}}, {36, 1, 12, at(2), {}}};
        const QList<Bookmark> expected{
            {2, 21, 29, at(3), {"祈祷", "耐心"}}, {36, 1, 12, at(2), {}}, {1, 1, 7, at(1), {}}};
        QCOMPARE(mergeBookmarks(here, incoming), expected);
    }
};

QTEST_GUILESS_MAIN(TestNoteMerge)
#include "tst_note_merge.moc"
