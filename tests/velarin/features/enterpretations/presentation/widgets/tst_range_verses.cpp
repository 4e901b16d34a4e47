/*
 * Checks RangeVerses, the model of a panel that shows one range's verses. The tests cover which
 * verse it highlights for a player state, how panels load verses through versesProvider and share
 * or release that read, how they follow the recitation player, and when they signal changes.
 * Panels builds a RecordedApp over fixture content whose verse repository logs each request. It
 * replaces the audio player with one driving a FakeAudioPlayer: the fake records calls, and the
 * tests emit its signals by hand to stand for the platform. panel() blocks until verses arrive, so
 * every later check runs on loaded data.
 */
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/verses_provider.h"
#include "features/enterpretations/presentation/widgets/range_verses.h"
#include "features/enterpretations/presentation/widgets/verse_paragraph.h"
#include "support/fake_audio_player.h"
#include "support/recorded_app.h"
#include "support/verse_orders.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The fixture's content with recorded repositories and a recitation player over a fake platform
// player. Range 22 holds verses 2:4 to 2:6, range 10 verses 1:1 and 1:2.
struct Panels {
    // The unique_ptr hands the fake to the AudioPlayerProvider. The raw pointer is kept only so
    // tests can read its calls and emit its signals.
    Panels() : app(Content::Fixture), fake(new FakeAudioPlayer) {
        app.container().overrideWith(audioPlayerProvider,
                                     std::make_unique<AudioPlayerProvider>(
                                         app.container(), std::unique_ptr<AudioPlayer>(fake)));
    }

    // The panel model of `rangeId` once its verses are in.
    std::unique_ptr<RangeVerses> panel(qint64 rangeId) {
        auto verses = std::make_unique<RangeVerses>(app.container());
        // setRangeId takes a double, so the id is converted here.
        verses->setRangeId(double(rangeId));
        // qWaitFor runs the event loop until the asynchronous read fills the list or the wait
        // times out. qFatal then stops the whole run, so no test goes on with an empty panel.
        if (!QTest::qWaitFor([&] { return !verses->verses().isEmpty(); }))
            qFatal("the verses of range %lld never came", rangeId);
        return verses;
    }

    AudioPlayerProvider &player() { return app.container().read(audioPlayerProvider); }

    RecordedApp app;
    FakeAudioPlayer *fake; // owned by the player
};

// Builds a player state that sets only the three fields the panel rules read.
AudioPlayerState player(std::optional<qint64> rangeId, qint64 currentVerse, bool playing) {
    AudioPlayerState state;
    state.rangeId = rangeId;
    state.currentVerseNumber = currentVerse;
    state.isPlaying = playing;
    return state;
}

} // namespace

class TestRangeVerses : public QObject {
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
        QTest::newRow("playing another range") << player(6, 3, true) << qint64(0) << false;
        // A rangeId of 0 after a stop is treated like having no range.
        QTest::newRow("after a stop") << player(0, 0, false) << qint64(0) << false;
    }

    // For the panel of range 5.
    void panelFollowsThePlayer() {
        QFETCH(AudioPlayerState, player);
        QFETCH(qint64, highlighted);
        QFETCH(bool, reciting);
        QCOMPARE(RangeVerses::highlightedVerseOf(player, 5), highlighted);
        QCOMPARE(RangeVerses::isReciting(player, 5), reciting);
    }

    void twoPanelsOfOneRangeShareOneRead() {
        Panels panels;
        // Both panels end with the same verses, while the repository logs a single "get 22". The
        // second panel is served from the shared provider entry rather than a second read. Range
        // 22 starts at 2:4, not at verse 1, so the opening formula is not shown.
        const auto first = panels.panel(22);
        const auto second = panels.panel(22);

        QCOMPARE(ordersOf(first->verses()), (QList<qint64>{4, 5, 6}));
        QCOMPARE(second->verses(), first->verses());
        QCOMPARE(first->verseNumbers(), (QList<int>{4, 5, 6}));
        QCOMPARE(first->text(), VerseParagraph::paragraphText(first->verses()));
        QVERIFY(!first->showsOpeningFormula());
        QCOMPARE(panels.app.verses().requests, QStringList{"get 22"});
    }

    void anotherRangeLetsGoOfTheFirst() {
        Panels panels;
        const auto panel = panels.panel(22);
        QSignalSpy versesChanged(panel.get(), &RangeVerses::versesChanged);

        // Switching to range 10 releases the entry for 22, leaving one live entry. Range 0 empties
        // the panel at once and leaves no entry at all.
        panel->setRangeId(10);
        QTRY_COMPARE(ordersOf(panel->verses()), (QList<qint64>{1, 2}));
        QCOMPARE(panels.app.container().liveEntries(versesProvider), std::size_t(1));
        panel->setRangeId(0);
        QVERIFY(panel->verses().isEmpty());
        QCOMPARE(panels.app.container().liveEntries(versesProvider), std::size_t(0));
        QCOMPARE(versesChanged.count(), 3); // emptied, range 10's verses, emptied
    }

    // The player starts with the verses the panel has read: nothing is read again, and only the
    // panel of the range heard marks its verse.
    void highlightFollowsTheRecitationOfItsOwnRange() {
        Panels panels;
        const auto heard = panels.panel(22);
        const auto other = panels.panel(10);
        QSignalSpy otherHtml(other.get(), &RangeVerses::htmlChanged);
        QSignalSpy reciting(heard.get(), &RangeVerses::recitingChanged);

        // The toggle releases the player and plays the first loaded verse: 002004.mp3 for 2:4,
        // taken from the verses the panel already holds.
        heard->toggle();
        QTRY_COMPARE(panels.fake->calls, QStringList({"release", "play 002004.mp3"}));
        // The highlight moves to verse 4 as soon as play is asked for. reciting stays false until
        // the platform reports the Playing state.
        QCOMPARE(heard->highlightedVerse(), 4);
        QCOMPARE(heard->html(),
                 VerseParagraph::paragraphHtml(heard->verses(), 4, heard->pixelSize()));
        QVERIFY(!heard->reciting());
        emit panels.fake->stateChanged(PlayerState::Playing);
        QVERIFY(heard->reciting());
        // A completed signal from the platform moves the recitation to the next verse, 5.
        emit panels.fake->completed();
        QTRY_COMPARE(heard->highlightedVerse(), 5);

        // Toggling the same range again pauses playback instead of starting it over.
        heard->toggle();
        QTRY_COMPARE(panels.fake->calls.last(), "pause");
        emit panels.fake->stateChanged(PlayerState::Paused);
        QVERIFY(!heard->reciting());
        QCOMPARE(heard->highlightedVerse(), 5); // a pause keeps the verse marked
        // reciting changed twice, once on Playing and once on Paused.
        QCOMPARE(reciting.count(), 2);

        // The other panel never re-rendered, because a recitation of range 22 leaves range 10's
        // html untouched.
        QCOMPARE(other->highlightedVerse(), 0);
        QCOMPARE(otherHtml.count(), 0);
        QCOMPARE(panels.app.verses().requests, QStringList({"get 22", "get 10"}));

        // Playing range 10 moves the highlight to its verse 1 and clears range 22's highlight,
        // still without a new repository read.
        other->toggle();
        QTRY_COMPARE(other->highlightedVerse(), 1);
        QCOMPARE(heard->highlightedVerse(), 0);
        QCOMPARE(panels.app.verses().requests, QStringList({"get 22", "get 10"}));
    }

    void aChosenVerseIsMarkedOnce() {
        Panels panels;
        const auto panel = panels.panel(22);
        QSignalSpy html(panel.get(), &RangeVerses::htmlChanged);
        QSignalSpy selected(panel.get(), &RangeVerses::selectedVerseChanged);

        // Setting the same verse twice signals once and renders once, with highlight 0 and
        // selection 5.
        panel->setSelectedVerse(5);
        panel->setSelectedVerse(5);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(html.count(), 1);
        QCOMPARE(panel->html(),
                 VerseParagraph::paragraphHtml(panel->verses(), 0, panel->pixelSize(), 5));
        // Clearing the selection changes the markup, so it renders again.
        panel->setSelectedVerse(0);
        QCOMPARE(html.count(), 2);
    }

    void sizesFollowTheMultiplier() {
        Panels panels;
        const auto panel = panels.panel(22);
        QSignalSpy html(panel.get(), &RangeVerses::htmlChanged);
        // The style and the multiplier each re-render the panel. 19 × 1.4 = 26.6, which rounds to
        // 27 px, and the line height of 54 is twice that.
        panel->setVerseStyle(TextStyle{.size = 19});
        panel->setMultiplier(1.4);
        QCOMPARE(panel->pixelSize(), 27); // 26.6 in whole pixels
        QCOMPARE(panel->lineHeight(), 54);
        QVERIFY(panel->html().contains(QStringLiteral("font-size:27px")));
        QCOMPARE(html.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRangeVerses)
#include "tst_range_verses.moc"
