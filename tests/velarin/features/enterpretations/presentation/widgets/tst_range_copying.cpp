/*
 * Checks how RangeCopying builds clipboard text for a range or for one of its verses, and how
 * copyFromRange delivers that text. The pure cases build Verse and Range values by hand and pass
 * them to reference, rangeText and verseText. The end-to-end case runs over a TemporaryApp with
 * the bundled database. Its platform service is replaced by a recording one, so each copied string
 * can be read back, and a signal spy counts the toasts. The fixture initialises localisation
 * before any copy runs.
 */
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/utils/platform_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/widgets/range_copying.h"
#include "support/await_task.h"
#include "support/recording_platform_service.h"
#include "support/temporary_app.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// Every verse is put in chapter 2, the same chapter as the ranges built below, so each expected
// reference names chapter 2.
Verse verse(qint64 order, const QString &content) {
    Verse verse;
    verse.order = order;
    verse.chapterNumber = 2;
    verse.content = content;
    return verse;
}

// The id (3) and the chapter (2) are fixed, and only the verse bounds and translation vary. A null
// optional leaves the range with no translation text, as in the "no translation" row.
Range rangeWithTranslation(qint64 from, qint64 to, std::optional<QString> translation) {
    Range range;
    range.id = 3;
    range.chapterNumber = 2;
    range.fromVerseNumber = from;
    range.toVerseNumber = to;
    RangeTranslation texts;
    texts.translation = std::move(translation);
    range.setTranslation(texts);
    return range;
}

// An installation over the shipped content whose platform records what lands on the clipboard.
struct CopyFixture {
    TemporaryApp app;
    RecordingPlatformService *platform = nullptr;

    // Order matters here. The database is installed first. The raw pointer is taken before the
    // unique_ptr is moved into the container, which then owns the object, so platform is only
    // valid while app lives. The override is in place before localisation or any copy reads the
    // platform.
    CopyFixture() {
        app.installBundledDatabase();
        auto recording = std::make_unique<RecordingPlatformService>();
        platform = recording.get();
        app.container().overrideWith(platformServiceProvider,
                                     std::unique_ptr<PlatformService>(std::move(recording)));
        awaitTask(app.container().read(localizationServiceProvider).initialize());
    }

    // Blocks until the repository returns the id of the range that holds the given chapter and
    // verse.
    qint64 rangeOf(qint64 chapter, qint64 verse) {
        return awaitTask(
            app.container().read(rangeRepositoryProvider).getVerseRangeId(chapter, verse));
    }
};

} // namespace

class TestRangeCopying : public QObject {
    Q_OBJECT

private slots:
    void reference_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QString>("expected");
        // When from equals to, the reference has a single verse number. When from is 1 and to is
        // 7, it uses the "1至7" from-to form.
        QTest::newRow("one verse") << qint64(7) << qint64(7) << QStringLiteral("（第2章 第7节）");
        QTest::newRow("several") << qint64(1) << qint64(7) << QStringLiteral("（第2章 第1至7节）");
    }

    void reference() {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QString, expected);
        QCOMPARE(RangeCopying::reference(2, from, to), expected);
    }

    void texts_data() {
        QTest::addColumn<std::optional<QString>>("translation");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<QString>("verseTwelveText");
        const QString arabic = QStringLiteral("عَظِيم\u08F1 ١١ رِزۡق\u08F2 ١٢");
        // The stored translation holds literal backslash escapes, not control characters. Each
        // escaped \r\n starts a new line, and tags are dropped. verseText keeps only the line
        // labelled (12).
        QTest::newRow("a line per verse, open tanween as shown")
            << std::optional<QString>(QStringLiteral("(11) 甲。\\r\\n(12) 乙<b>丙</b>。"))
            << arabic + QStringLiteral("\n(11) 甲。\n(12) 乙丙。\n（第2章 第11至12节）")
            << QStringLiteral("رِزۡق\u08F2 ١٢\n(12) 乙丙。\n（第2章 第12节）");
        // A line labelled (11-12) names no single verse, so verseText gives only the Arabic text
        // and the reference.
        QTest::newRow("no line for the verse")
            << std::optional<QString>(QStringLiteral("(11-12) 甲。"))
            << arabic + QStringLiteral("\n(11-12) 甲。\n（第2章 第11至12节）")
            << QStringLiteral("رِزۡق\u08F2 ١٢\n（第2章 第12节）");
        QTest::newRow("no translation")
            << std::optional<QString>() << arabic + QStringLiteral("\n（第2章 第11至12节）")
            << QStringLiteral("رِزۡق\u08F2 ١٢\n（第2章 第12节）");
    }

    void texts() {
        QFETCH(std::optional<QString>, translation);
        QFETCH(QString, rangeText);
        QFETCH(QString, verseTwelveText);
        const Range range = rangeWithTranslation(11, 12, translation);
        const QList<Verse> verses{verse(11, QStringLiteral("عَظِيم\u065E")),
                                  verse(12, QStringLiteral("رِزۡق\u0656"))};
        // rangeText joins all the verses, then the translation lines, then the from-to reference.
        // verseText takes one verse and gives a reference to that verse alone, here verse 12.
        QCOMPARE(RangeCopying::rangeText(range, verses), rangeText);
        QCOMPARE(RangeCopying::verseText(range, verses[1]), verseTwelveText);
    }

    void copiesFromTheShippedContentAndSaysSo() {
        CopyFixture fixture;
        QSignalSpy toasts(&fixture.app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        const qint64 firstRange = fixture.rangeOf(2, 7);

        // Verse 0 copies the whole range, and 7 copies only verse 7. Each successful copy adds one
        // clipboard text and one toast.
        awaitTask(RangeCopying::copyFromRange(fixture.app.container(), firstRange, 0));
        awaitTask(RangeCopying::copyFromRange(fixture.app.container(), firstRange, 7));
        QCOMPARE(fixture.platform->copiedTexts.size(), 2);
        const QString range = fixture.platform->copiedTexts[0];
        // The shipped range that holds 2:7 starts at verse 1, as the 第1至7节 reference at the end of
        // the text confirms.
        QVERIFY(range.startsWith(QStringLiteral("الٓمٓ ١ ")));
        QVERIFY(range.contains(QStringLiteral("عَظِيم\u08F1 ٧\n(1) 艾列弗，俩目，米目。\n")));
        QVERIFY(range.endsWith(QStringLiteral("他们将受重大的刑罚。\n（第2章 第1至7节）")));
        QVERIFY(!range.contains(QChar(u'\u065E')));
        const QString verse = fixture.platform->copiedTexts[1];
        QVERIFY(verse.endsWith(QStringLiteral(
            "عَظِيم\u08F1 ٧\n(7) 安拉已封闭了他们的心和耳，他们的眼上有翳膜；他们将受重大的刑罚。"
            "\n（第2章 第7节）")));
        QCOMPARE(toasts.size(), 2);
        // Both copies raise the same localised toast, whose text is the first signal argument.
        QCOMPARE(toasts[0][0].toString(), QStringLiteral("已复制到剪贴板"));

        // A verse the range does not hold copies nothing.
        awaitTask(RangeCopying::copyFromRange(fixture.app.container(), firstRange, 8));
        // Verse 8 lies outside range 1–7, so neither the clipboard list nor the toast count grows.
        QCOMPARE(fixture.platform->copiedTexts.size(), 2);
        QCOMPARE(toasts.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRangeCopying)
#include "tst_range_copying.moc"
