/*
 * Checks PortionSplitter and the division tables it uses. split() calls intoDays for a number of
 * days and byAmount for a DailyAmount. splitsAPlan then checks the portions: they run back to back
 * from plan.first to plan.last, none is empty, each ends on a range end except the last, and where
 * a row asks for it, no day's character count is more than a set ratio over the shortest. The last
 * case checks that one-part days end at the range edge nearest each part's start.
 */
#include "features/enterpretations/data/plans/portion_splitter.h"
#include "features/enterpretations/presentation/constants/mushaf_divisions.h"
#include "support/whole_plan_text.h"

#include <QTest>

#include <algorithm>
#include <variant>

using namespace velarin;

using Unit = DailyAmount::Unit;
// A number of days, or an amount a day.
using PlanLength = std::variant<int, DailyAmount>;

// Declaring the variant as a metatype lets it be a QTest data column.
Q_DECLARE_METATYPE(PlanLength)

namespace {

VerseSpan span(VersePosition from, VersePosition to) {
    return {PlanText::indexOf(from), PlanText::indexOf(to)};
}

const VerseSpan wholeText{0, PlanText::verseCount - 1};

QList<VerseSpan> split(VerseSpan plan, const PlanLength &length) {
    const PortionSplitter splitter(wholePlanText());
    if (const int *days = std::get_if<int>(&length))
        return splitter.intoDays(plan, *days);
    return splitter.byAmount(plan, std::get<DailyAmount>(length));
}

} // namespace

class TestPortionSplitter : public QObject {
    Q_OBJECT
private slots:
    void divisionsAgreeWithThePartTable();
    void splitsAPlan_data();
    void splitsAPlan();
    void partsEndNearTheirMushafPlace();
};

// The generated tables against the part starts the drawer has long used.
void TestPortionSplitter::divisionsAgreeWithThePartTable() {
    for (int part = 1; part <= 30; ++part) {
        // juzStarts is indexed from 1 and partStarts from 0. Each part starts on every eighth hizb
        // quarter, 8 to a part.
        QCOMPARE(partStarts[part - 1], PlanText::indexOf(juzStarts[part]));
        QCOMPARE(hizbQuarterStarts[(part - 1) * 8], partStarts[part - 1]);
    }
    // Each table ends with verseCount, one past the last verse, marking where the text ends.
    QCOMPARE(partStarts.back(), PlanText::verseCount);
    QCOMPARE(hizbQuarterStarts.back(), PlanText::verseCount);
    QCOMPARE(pageStarts.back(), PlanText::verseCount);
    QVERIFY(std::ranges::is_sorted(pageStarts));
    QCOMPARE(pageStarts[1], PlanText::indexOf({2, 1}));
}

void TestPortionSplitter::splitsAPlan_data() {
    QTest::addColumn<VerseSpan>("plan");
    QTest::addColumn<PlanLength>("length");
    QTest::addColumn<int>("days");
    // The most the longest day may hold over the shortest; 0 when days need not be even.
    QTest::addColumn<double>("evenness");

    QTest::newRow("whole text in 30 days") << wholeText << PlanLength(30) << 30 << 1.3;
    QTest::newRow("whole text in 7 days") << wholeText << PlanLength(7) << 7 << 1.3;
    QTest::newRow("whole text in 20 days") << wholeText << PlanLength(20) << 20 << 1.3;
    QTest::newRow("from 2:142 in 10 days")
        << span({2, 142}, {114, 6}) << PlanLength(10) << 10 << 1.3;
    // An evenness of 0 turns off the size check for this row.
    QTest::newRow("whole text in 365 days") << wholeText << PlanLength(365) << 365 << 0.0;
    QTest::newRow("more days than ranges")
        << span({112, 1}, {114, 6}) << PlanLength(30) << 3 << 0.0;
    QTest::newRow("start inside a range, 5 days")
        << span({2, 10}, {2, 286}) << PlanLength(5) << 5 << 0.0;
    QTest::newRow("one part a day")
        << wholeText << PlanLength(DailyAmount{Unit::Part, 1}) << 30 << 0.0;
    QTest::newRow("half a part a day")
        << wholeText << PlanLength(DailyAmount{Unit::HalfPart, 1}) << 60 << 0.0;
    QTest::newRow("a quarter of a hizb a day")
        << wholeText << PlanLength(DailyAmount{Unit::HizbQuarter, 1}) << 240 << 0.0;
    QTest::newRow("5 pages a day")
        << wholeText << PlanLength(DailyAmount{Unit::Page, 5}) << 121 << 0.0;
    QTest::newRow("3 ranges a day")
        << wholeText << PlanLength(DailyAmount{Unit::Range, 3}) << 186 << 0.0;
    QTest::newRow("start inside a range, one part a day")
        << span({2, 150}, {114, 6}) << PlanLength(DailyAmount{Unit::Part, 1}) << 29 << 0.0;
    QTest::newRow("end inside a range, 2 ranges a day")
        << span({1, 1}, {2, 25}) << PlanLength(DailyAmount{Unit::Range, 2}) << 2 << 0.0;
}

void TestPortionSplitter::splitsAPlan() {
    QFETCH(VerseSpan, plan);
    QFETCH(PlanLength, length);
    QFETCH(int, days);
    QFETCH(double, evenness);
    const PlanText &text = wholePlanText();

    const QList<VerseSpan> portions = split(plan, length);

    QCOMPARE(portions.size(), days);
    int next = plan.first;
    for (const VerseSpan &portion : portions) {
        QCOMPARE(portion.first, next);
        QVERIFY2(portion.last >= portion.first, "an empty day");
        // Comparing addresses picks out the last element of the list.
        const bool lastDay = &portion == &portions.back();
        // The last day is exempt because a plan may itself end inside a range, as in the last data
        // row.
        QVERIFY2(lastDay || text.endsRange(portion.last),
                 qPrintable(
                     QStringLiteral("a day ends inside the range of verse %1").arg(portion.last)));
        next = portion.last + 1;
    }
    QCOMPARE(next - 1, plan.last);

    if (evenness > 0) {
        QList<qint64> sizes;
        for (const VerseSpan &portion : portions)
            sizes.append(text.characters(portion));
        const auto [shortest, longest] = std::ranges::minmax(sizes);
        QVERIFY2(longest <= evenness * shortest,
                 qPrintable(QStringLiteral("%1 against %2").arg(longest).arg(shortest)));
    }
}

// A day of "one part a day" ends at the range end nearest the next part's start.
void TestPortionSplitter::partsEndNearTheirMushafPlace() {
    const PlanText &text = wholePlanText();
    const QList<VerseSpan> portions = split(wholeText, DailyAmount{Unit::Part, 1});
    QCOMPARE(portions.size(), 30);
    for (int day = 0; day < 29; ++day) {
        const int boundary = partStarts[day + 1];
        // around is the range holding the verse just before the next part's start. The day must
        // end at either edge of that range.
        const VerseSpan around = text.rangeOf(boundary - 1);
        const int chosen = portions[day].last + 1;
        QVERIFY2(chosen == around.first || chosen == around.last + 1,
                 qPrintable(QStringLiteral("day %1 ends at %2").arg(day + 1).arg(chosen)));
        const int other = chosen == around.first ? around.last + 1 : around.first;
        // Of the two edges, the one chosen must be no farther from the part's start than the
        // other.
        QVERIFY(std::abs(chosen - boundary) <= std::abs(other - boundary));
    }
}

QTEST_GUILESS_MAIN(TestPortionSplitter)
#include "tst_portion_splitter.moc"
