/*
 * Checks that NotesSearch finds a note in either Chinese script, in Arabic with or without marks
 * and hamza spellings, and in Latin in any case. Each case sets two notes, an unrelated one first
 * and then the case text, and compares the indexes that find returns for a query. The second case
 * builds one search from another by passing the earlier search to setNotes, then checks which
 * texts the later search matches.
 */
#include "features/enterpretations/data/notes/notes_search.h"

#include <QtTest>

using namespace velarin;

namespace {

// Every note gets the same place and the same time in both date fields, so notes differ only in
// their text.
Note note(const QString &text) {
    const QDateTime day(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);
    return Note{NotePlace{2, 255, 255, false}, text, {}, day, day};
}

} // namespace

class TestNotesSearch : public QObject {
    Q_OBJECT

private slots:
    void foldsAsTheMainSearchFolds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");

        QTest::newRow("simplified text, traditional query") << "要有耐心地祈祷"
                                                            << "耐心地祈禱" << true;
        QTest::newRow("traditional text, simplified query") << "寶座經文"
                                                            << "宝座经文" << true;
        QTest::newRow("Arabic with marks, query without") << "آيَةُ الْكُرْسِيِّ"
                                                          << "الكرسي" << true;
        QTest::newRow("Arabic hamza spellings meet") << "أحد"
                                                     << "احد" << true;
        QTest::newRow("Latin in any case") << "Ayat al-Kursi"
                                           << "KURSI" << true;
        QTest::newRow("a word the text lacks") << "要有耐心"
                                               << "宝座" << false;
        QTest::newRow("an empty query finds every note") << "要有耐心"
                                                         << "  " << true;
    }
    void foldsAsTheMainSearchFolds() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, found);
        NotesSearch search;
        // The unrelated note sits at index 0, so a match on the case text is reported as index 1.
        search.setNotes({note(QStringLiteral("无关")), note(text)});
        const QList<qsizetype> expected = found ? QList<qsizetype>{1} : QList<qsizetype>{};
        QList<qsizetype> matches = search.find(query);
        // A blank query returns every index, so both notes come back whatever the found column
        // says.
        if (query.trimmed().isEmpty())
            QCOMPARE(matches, (QList<qsizetype>{0, 1}));
        else
            QCOMPARE(matches, expected);
    }

    // Texts folded before are taken from the earlier search; a changed text is folded anew.
    void foldsAgainOnlyWhatChanged() {
        NotesSearch earlier;
        earlier.setNotes({note(QStringLiteral("耐心")), note(QStringLiteral("宝座"))});
        NotesSearch later;
        later.setNotes({note(QStringLiteral("宝座")), note(QStringLiteral("祈禱"))}, &earlier);
        QCOMPARE(later.find(QStringLiteral("寶座")), (QList<qsizetype>{0}));
        QCOMPARE(later.find(QStringLiteral("祈祷")), (QList<qsizetype>{1}));
        // 耐心 was only in the earlier list, so the later search must match its own notes and not
        // the texts it borrowed.
        QCOMPARE(later.find(QStringLiteral("耐心")), (QList<qsizetype>{}));
    }
};

QTEST_GUILESS_MAIN(TestNotesSearch)
#include "tst_notes_search.moc"
