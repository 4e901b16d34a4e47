/*
 * Table-driven check of RangeRecitation's two pure rules for the panel of range 5: which verse the
 * panel highlights, and whether it counts as reciting, for a given AudioPlayerState. Only a state
 * whose rangeId is 5 affects the panel. Reciting also needs isPlaying. A pause on range 5 keeps
 * its current verse highlighted. A null rangeId, another range, or rangeId 0 after a stop all give
 * verse 0 and no reciting.
 */
#include "features/enterpretations/presentation/widgets/range_recitation.h"

#include <QTest>

using namespace velarin;

namespace {

// Builds a player state that sets only the three fields the rules read.
AudioPlayerState player(std::optional<qint64> rangeId, qint64 currentVerse, bool playing) {
    AudioPlayerState state;
    state.rangeId = rangeId;
    state.currentVerseNumber = currentVerse;
    state.isPlaying = playing;
    return state;
}

} // namespace

class TestRangeRecitation : public QObject {
    Q_OBJECT

private slots:
    void panelFollowsThePlayer_data() {
        QTest::addColumn<AudioPlayerState>("player");
        QTest::addColumn<qint64>("highlighted");
        QTest::addColumn<bool>("reciting");
        QTest::newRow("nothing chosen yet") << player(std::nullopt, 0, false) << qint64(0) << false;
        QTest::newRow("playing this range") << player(5, 3, true) << qint64(3) << true;
        QTest::newRow("paused on this range keeps its verse")
            << player(5, 3, false) << qint64(3) << false;
        QTest::newRow("reading this range's verses") << player(5, 0, false) << qint64(0) << false;
        // Range 6 is playing verse 3, yet the panel of range 5 shows nothing, because the verse
        // number belongs to another range.
        QTest::newRow("playing another range") << player(6, 3, true) << qint64(0) << false;
        QTest::newRow("after a stop") << player(0, 0, false) << qint64(0) << false;
    }

    // For the panel of range 5.
    void panelFollowsThePlayer() {
        QFETCH(AudioPlayerState, player);
        QFETCH(qint64, highlighted);
        QFETCH(bool, reciting);
        QCOMPARE(RangeRecitation::highlightedVerseOf(player, 5), highlighted);
        QCOMPARE(RangeRecitation::isReciting(player, 5), reciting);
    }
};

QTEST_GUILESS_MAIN(TestRangeRecitation)
#include "tst_range_recitation.moc"
