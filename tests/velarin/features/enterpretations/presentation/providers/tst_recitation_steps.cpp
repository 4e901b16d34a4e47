/*
 * Table tests for RecitationSteps, whose static functions decide what plays after a verse has been
 * heard, how long the silence before it lasts, and where manual next and previous lead. A position
 * holds the chapter, the verse, the range's first and last verse, and how often the verse and the
 * range have been heard. Rules hold continuous play, verse and range repeat counts and a pause
 * multiplier; a repeat count of 0 means without end. Each expected result is an optional
 * RecitationStep whose kind says whether it stays on the verse, moves inside the range, restarts
 * the range or leaves it. An empty optional means nothing plays.
 */
#include "features/enterpretations/presentation/providers/recitation_steps.h"

#include <QTest>

using namespace velarin;

using Kind = RecitationStep::Kind;
using MaybeStep = std::optional<RecitationStep>;
// QTest columns carry these types through QVariant, so each needs a declared metatype.
Q_DECLARE_METATYPE(velarin::RecitationPosition)
Q_DECLARE_METATYPE(velarin::RecitationRules)
Q_DECLARE_METATYPE(MaybeStep)

namespace {

// Chapter 2 verses 21 to 29 heard at `verse`, the verse and the range each heard once so far.
RecitationPosition inRange(qint64 verse, int verseHearings = 1, int rangeHearings = 1) {
    // The fields in order are chapter, verse, range first verse, range last verse, verse hearings
    // and range hearings.
    return {2, verse, 21, 29, verseHearings, rangeHearings};
}

// Wraps the step in an optional so a row compares directly with the function's result.
MaybeStep step(Kind kind, qint64 chapter, qint64 verse) {
    return RecitationStep{kind, chapter, verse};
}

} // namespace

class TestRecitationSteps : public QObject {
    Q_OBJECT

private slots:
    void afterHearing_data() {
        QTest::addColumn<RecitationPosition>("position");
        QTest::addColumn<RecitationRules>("rules");
        QTest::addColumn<MaybeStep>("expected");
        // With default rules each verse and range plays once without continuous play, so the row
        // at verse 29 expects nothing.
        const RecitationRules once{};
        const RecitationRules onAndOn{.continuous = true};
        QTest::newRow("next verse") << inRange(25) << once << step(Kind::InRange, 2, 26);
        QTest::newRow("end of the range") << inRange(29) << once << MaybeStep();
        // verseRepeat counts total hearings. With 2 and one hearing so far the verse plays again;
        // after two hearings it moves on to verse 26.
        QTest::newRow("each verse twice, first time")
            << inRange(25) << RecitationRules{.verseRepeat = 2} << step(Kind::SameVerse, 2, 25);
        QTest::newRow("each verse twice, second time")
            << inRange(25, 2) << RecitationRules{.verseRepeat = 2} << step(Kind::InRange, 2, 26);
        // A verseRepeat of 0 repeats without end, even after 40 hearings.
        QTest::newRow("each verse without end")
            << inRange(25, 40) << RecitationRules{.verseRepeat = 0} << step(Kind::SameVerse, 2, 25);
        // At the range's last verse with rangeRepeat 3, one range hearing sends it back to verse
        // 21, and three hearings end it.
        QTest::newRow("range three times, after the first")
            << inRange(29, 1, 1) << RecitationRules{.rangeRepeat = 3}
            << step(Kind::RangeAgain, 2, 21);
        QTest::newRow("range three times, after the third")
            << inRange(29, 1, 3) << RecitationRules{.rangeRepeat = 3} << MaybeStep();
        QTest::newRow("range without end") << inRange(29, 1, 9) << RecitationRules{.rangeRepeat = 0}
                                           << step(Kind::RangeAgain, 2, 21);
        // Verse repetition is checked first: at verse 29 with both repeats at 2, the verse plays
        // again before the range restarts.
        QTest::newRow("the verse's repeats come before the range's")
            << inRange(29, 1, 1) << RecitationRules{.verseRepeat = 2, .rangeRepeat = 2}
            << step(Kind::SameVerse, 2, 29);
        QTest::newRow("playing on into the next range")
            << inRange(29) << onAndOn << step(Kind::OtherRange, 2, 30);
        // Continuous play leaves the range only once its repeats are spent: a range heard twice
        // under rangeRepeat 2 leads on to verse 30.
        QTest::newRow("playing on after the range's repeats")
            << inRange(29, 1, 2) << RecitationRules{.continuous = true, .rangeRepeat = 2}
            << step(Kind::OtherRange, 2, 30);
        // Chapter 1 ends at verse 7 here, so playing on leads to chapter 2, verse 1.
        QTest::newRow("playing on into the next chapter")
            << RecitationPosition{1, 7, 1, 7} << onAndOn << step(Kind::OtherRange, 2, 1);
        // The code knows chapter lengths: verse 286 ends chapter 2, so the next range opens
        // chapter 3 at verse 1.
        QTest::newRow("the last verse of chapter 2 is 286")
            << RecitationPosition{2, 286, 284, 286} << onAndOn << step(Kind::OtherRange, 3, 1);
        // Chapter 114, verse 6 is the final verse, and even continuous play has nothing after it.
        QTest::newRow("the end of the Quran")
            << RecitationPosition{114, 6, 1, 6} << onAndOn << MaybeStep();
    }
    void afterHearing() {
        QFETCH(RecitationPosition, position);
        QFETCH(RecitationRules, rules);
        QFETCH(MaybeStep, expected);
        QCOMPARE(RecitationSteps::afterHearing(position, rules), expected);
    }

    // The silence for reciting a verse back follows the verse's own length, before whatever
    // plays next, and there is none once nothing follows.
    void pauseAfterHearing_data() {
        QTest::addColumn<RecitationPosition>("position");
        QTest::addColumn<RecitationRules>("rules");
        QTest::addColumn<qint64>("verseMilliseconds");
        QTest::addColumn<qint64>("pause");
        // Builds rules that set only repeatPause on top of any given rules, so each row names just
        // the fields it varies.
        const auto pausing = [](double times, RecitationRules rules = {}) {
            rules.repeatPause = times;
            return rules;
        };
        QTest::newRow("none chosen") << inRange(25) << pausing(0) << qint64(4000) << qint64(0);
        QTest::newRow("as long as the verse")
            << inRange(25) << pausing(1) << qint64(4000) << qint64(4000);
        // The pause is the verse length times repeatPause, rounded. For example, 3001 ms times 1.5
        // is 4501.5, expected as 4502.
        QTest::newRow("one and a half times")
            << inRange(25) << pausing(1.5) << qint64(3001) << qint64(4502);
        QTest::newRow("twice, a short verse")
            << inRange(25) << pausing(2) << qint64(850) << qint64(1700);
        QTest::newRow("before the same verse again")
            << inRange(25) << pausing(2, {.verseRepeat = 3}) << qint64(1000) << qint64(2000);
        QTest::newRow("before the range again")
            << inRange(29) << pausing(1, {.rangeRepeat = 2}) << qint64(1200) << qint64(1200);
        // When afterHearing gives nothing, as at the end of a range played once, the pause is zero
        // whatever the multiplier.
        QTest::newRow("none at the end of the range")
            << inRange(29) << pausing(2) << qint64(1000) << qint64(0);
        QTest::newRow("playing on into the next range")
            << inRange(29) << pausing(1.5, {.continuous = true}) << qint64(2000) << qint64(3000);
        QTest::newRow("playing on into the next chapter")
            << RecitationPosition{1, 7, 1, 7} << pausing(1, {.continuous = true}) << qint64(5000)
            << qint64(5000);
        QTest::newRow("none after the last verse of the Quran")
            << RecitationPosition{114, 6, 1, 6} << pausing(2, {.continuous = true}) << qint64(5000)
            << qint64(0);
        // A length of 0 ms means the length is not known and gives no pause.
        QTest::newRow("a verse whose length is not known")
            << inRange(25) << pausing(2) << qint64(0) << qint64(0);
    }
    void pauseAfterHearing() {
        QFETCH(RecitationPosition, position);
        QFETCH(RecitationRules, rules);
        QFETCH(qint64, verseMilliseconds);
        QFETCH(qint64, pause);
        QCOMPARE(RecitationSteps::pauseAfterHearing(position, rules, verseMilliseconds), pause);
    }

    // Next and previous ignore the repeat rules; only continuous decides whether they may leave
    // the range.
    void nextAndPrevious_data() {
        QTest::addColumn<RecitationPosition>("position");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<MaybeStep>("next");
        QTest::addColumn<MaybeStep>("previous");
        QTest::newRow("inside the range")
            << inRange(25) << false << step(Kind::InRange, 2, 26) << step(Kind::InRange, 2, 24);
        // A one-verse range has no neighbours inside it, so without continuous play both
        // directions give nothing.
        QTest::newRow("range's ends, one range only")
            << RecitationPosition{2, 29, 29, 29} << false << MaybeStep() << MaybeStep();
        QTest::newRow("range's ends, playing on")
            << RecitationPosition{2, 29, 29, 29} << true << step(Kind::OtherRange, 2, 30)
            << step(Kind::OtherRange, 2, 28);
        // Going back from chapter 2, verse 1 crosses into chapter 1 at its last verse, 7, while
        // going forward stays inside the range.
        QTest::newRow("across chapters")
            << RecitationPosition{2, 1, 1, 5} << true << step(Kind::InRange, 2, 2)
            << step(Kind::OtherRange, 1, 7);
        QTest::newRow("first verse of the Quran")
            << RecitationPosition{1, 1, 1, 7} << true << step(Kind::InRange, 1, 2) << MaybeStep();
        // Previous from the final verse stays inside its range at verse 5, and next has nowhere to
        // go.
        QTest::newRow("last verse of the Quran") << RecitationPosition{114, 6, 1, 6} << true
                                                 << MaybeStep() << step(Kind::InRange, 114, 5);
    }
    void nextAndPrevious() {
        QFETCH(RecitationPosition, position);
        QFETCH(bool, continuous);
        QFETCH(MaybeStep, next);
        QFETCH(MaybeStep, previous);
        QCOMPARE(RecitationSteps::next(position, continuous), next);
        QCOMPARE(RecitationSteps::previous(position, continuous), previous);
    }
};

// The functions need no application object, so the appless test main is enough.
QTEST_APPLESS_MAIN(TestRecitationSteps)
#include "tst_recitation_steps.moc"
