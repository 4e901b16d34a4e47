/*
 * Checks the go-to-verse jump. verseNumberFromInput reads a number from what the reader typed, and
 * goToVerseRange asks the range repository which range holds that verse of the given chapter, then
 * pushes that range's page. A RecordedApp logs each repository request as a string and a
 * RecordingNavigator logs each navigation, so tests compare both lists. The last slot starts jumps
 * without awaiting them, then changes course, so a late answer must open nothing stale.
 */
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/widgets/go_to_verse.h"
#include "support/await_task.h"
#include "support/recorded_app.h"
#include "support/recording_navigator.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

using OptionalVerse = std::optional<qint64>;
// Registered so QTest can hold the optional in a data column and QFETCH can read it back.
Q_DECLARE_METATYPE(OptionalVerse)

namespace {
const QString thirtyDigits = QStringLiteral("123456789012345678901234567890");

// The shipped content with a recording navigator in place of the content navigator.
struct JumpFixture {
    RecordedApp app{Content::Shipped};
    RecordingNavigator navigator;
    // These references come from app's container; members initialise in declaration order, so app
    // must stay declared above them.
    NavigationService &navigation = app.container().read(navigationServiceProvider);
    RangeRepository &ranges = app.container().read(rangeRepositoryProvider);

    // The one recording navigator takes both slots, so every navigation lands in a single call
    // list.
    JumpFixture() { navigation.registerNavigators(&navigator, &navigator); }

    QCoro::Task<> jump(qint64 chapterNumber, const QString &text) {
        return goToVerseRange(ranges, navigation, chapterNumber, text);
    }
};
} // namespace

class TestGoToVerse : public QObject {
    Q_OBJECT

private slots:
    // Digits may be ASCII or Arabic-Indic but not extended Arabic-Indic. Signs and surrounding
    // words are ignored, and the first digit run becomes the number. A digit run too long for 64
    // bits anywhere in the input gives no number, even after a fitting one.
    void readsTheFirstNumberTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalVerse>("verse");
        QTest::newRow("ASCII digits") << "255" << OptionalVerse(255);
        QTest::newRow("Arabic-Indic digit") << "٥" << OptionalVerse(5);
        QTest::newRow("Arabic-Indic digits") << "٢٥٥" << OptionalVerse(255);
        QTest::newRow("only the first number counts") << "2:255" << OptionalVerse(2);
        QTest::newRow("words around it") << " verse 7 please" << OptionalVerse(7);
        QTest::newRow("leading zeros") << "007" << OptionalVerse(7);
        QTest::newRow("a sign is not part of it") << "-5" << OptionalVerse(5);
        QTest::newRow("zero is a number") << "0" << OptionalVerse(0);
        QTest::newRow("past any chapter") << "999" << OptionalVerse(999);
        QTest::newRow("largest 64-bit number")
            << "9223372036854775807" << OptionalVerse(9223372036854775807);
        QTest::newRow("empty") << "" << OptionalVerse();
        QTest::newRow("no digit") << "آية" << OptionalVerse();
        QTest::newRow("extended Arabic-Indic digits are no digits") << "۵" << OptionalVerse();
        QTest::newRow("too long for 64 bits") << thirtyDigits << OptionalVerse();
        QTest::newRow("one past the largest") << "9223372036854775808" << OptionalVerse();
        QTest::newRow("a fitting number before one too long")
            << "5 " + thirtyDigits << OptionalVerse();
    }
    void readsTheFirstNumberTyped() {
        QFETCH(QString, text);
        QFETCH(OptionalVerse, verse);
        QCOMPARE(verseNumberFromInput(text), verse);
    }

    // The chapter comes from the argument, never the text, so "2:255" in chapter 1 asks for verse
    // 2 of chapter 1. No number means no request. A number the chapter lacks, 0 included, is still
    // asked for, and the repository's failure passes through with no navigation.
    void opensTheRangeThatHoldsTheVerse_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("navigation");
        QTest::addColumn<QString>("failure");
        QTest::newRow("Arabic-Indic five in chapter 2")
            << qint64(2) << "٥" << QStringList{"getVerseRangeId 2 5"}
            << QStringList{"push /range 2"} << "";
        QTest::newRow("verse 255 of chapter 2")
            << qint64(2) << "255" << QStringList{"getVerseRangeId 2 255"}
            << QStringList{"push /range 35"} << "";
        QTest::newRow("2:255 in chapter 1 is verse 2 of chapter 1")
            << qint64(1) << "2:255" << QStringList{"getVerseRangeId 1 2"}
            << QStringList{"push /range 1"} << "";
        QTest::newRow("no digits: nothing asked")
            << qint64(2) << "abc" << QStringList{} << QStringList{} << "";
        QTest::newRow("too long: nothing asked")
            << qint64(2) << thirtyDigits << QStringList{} << QStringList{} << "";
        QTest::newRow("verse 0 does not exist")
            << qint64(2) << "0" << QStringList{"getVerseRangeId 2 0"} << QStringList{}
            << "No element";
        QTest::newRow("past the chapter's end")
            << qint64(1) << "8" << QStringList{"getVerseRangeId 1 8"} << QStringList{}
            << "No element";
    }
    void opensTheRangeThatHoldsTheVerse() {
        QFETCH(qint64, chapterNumber);
        QFETCH(QString, text);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, navigation);
        QFETCH(QString, failure);
        JumpFixture fixture;

        // Rows that navigate expect an empty failure.
        QCOMPARE(failureOf(fixture.jump(chapterNumber, text)), failure);

        QCOMPARE(fixture.app.ranges().requests, requests);
        QCOMPARE(fixture.navigator.calls, navigation);
    }

    // The answer comes from the database thread; the reader may have moved on before it.
    void opensNothingOnceTheReaderHasMovedOn_data() {
        QTest::addColumn<bool>("anotherPage");
        QTest::addColumn<QStringList>("navigation");
        QTest::newRow("another page came on top") << true << QStringList{"replace /chapter 5"};
        QTest::newRow("another verse asked for: the last one opens")
            << false << QStringList{"push /range 35"};
    }
    void opensNothingOnceTheReaderHasMovedOn() {
        QFETCH(bool, anotherPage);
        QFETCH(QStringList, navigation);
        JumpFixture fixture;

        // The jump is started but not awaited, so its answer is still pending when the page
        // changes or a second jump starts. With another page on top only that page's navigation is
        // recorded; between two jumps only the later verse's range opens.
        QCoro::Task<> first = fixture.jump(2, QStringLiteral("5"));
        if (anotherPage) {
            fixture.navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), qint64(5));
            awaitTask(std::move(first));
        } else {
            QCoro::Task<> second = fixture.jump(2, QStringLiteral("255"));
            awaitTask(std::move(first));
            awaitTask(std::move(second));
        }

        QCOMPARE(fixture.navigator.calls, navigation);
    }
};

QTEST_GUILESS_MAIN(TestGoToVerse)
#include "tst_go_to_verse.moc"
