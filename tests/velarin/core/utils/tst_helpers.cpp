/*
 * Tests the Helpers text functions for Arabic marks, digits, HTML tags and number extraction, and
 * the platform helpers for opening links, email and sharing. The text tests are data driven. Each
 * row gives an input and the expected output, and many rows sit just inside or just outside the
 * Unicode ranges a function strips or maps. The platform tests pass FakePlatform, which records
 * opened URLs and shared text and answers with a set result or a thrown Failure. The last test
 * uses the real DesktopPlatformService and the system clipboard.
 */
#include "app_config.h"
#include "core/errors/failure.h"
#include "core/utils/desktop_platform_service.h"
#include "core/utils/helpers.h"
#include "support/await_task.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// Records what the helpers ask of the platform and answers as told.
class FakePlatform final : public PlatformService {
public:
    // Every URL the helpers asked to open, in order, including one whose open then throws.
    QList<QUrl> opened;
    bool opens = true;
    bool throwsOnOpen = false;
    QString sharedText;
    QRect shareAnchor;

    // The URL is recorded before the throw, so tests can see that an attempt was made even when it
    // fails.
    QCoro::Task<bool> openUrl(QUrl url) override {
        opened.append(url);
        if (throwsOnOpen)
            throw Failure(QStringLiteral("no handler for this scheme"));
        co_return opens;
    }

    QCoro::Task<ShareOutcome> share(QString text, QRect anchor) override {
        sharedText = text;
        shareAnchor = anchor;
        co_return ShareOutcome::Shared;
    }

    // Ignores the text; no test here reads the fake's clipboard.
    void copyToClipboard(const QString &) override {}
};

} // namespace

class TestHelpers : public QObject {
    Q_OBJECT

private slots:
    void removeTashkeel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Tanween, sukun, shadda and the short vowels are removed, and the letters and the space
        // stay.
        QTest::newRow("fatha, sukun, shadda, damma")
            << QStringLiteral("مُحَمَّدٌ يَكْتُبُ") << QStringLiteral("محمد يكتب");
        // U+0670 is removed, while tatweel and the other Quranic-script marks in this word stay.
        // foldForSearch below removes those as well.
        QTest::newRow("superscript alef goes, tatweel stays")
            << QStringLiteral("ٱلرَّحۡمَـٰنِ") << QStringLiteral("ٱلرحۡمـن");
        QTest::newRow("Quranic pause signs stay")
            << QStringLiteral("نَوۡمٞۚ قِيلَۖ") << QStringLiteral("نوۡمۚ قيلۖ");
        // This row puts U+0610, U+061A, U+064B, U+065F and U+0670 between two letters, and all are
        // removed. The next row shows that the code points just outside them stay.
        QTest::newRow("first and last of each range")
            << QStringLiteral("ب\u0610\u061A\u064B\u065F\u0670ت") << QStringLiteral("بت");
        QTest::newRow("neighbours of the ranges stay")
            << QStringLiteral("\u060F\u061B\u064A\u0660\u066F\u0671")
            << QStringLiteral("\u060F\u061B\u064A\u0660\u066F\u0671");
        QTest::newRow("no marks") << QStringLiteral("الحمد لله") << QStringLiteral("الحمد لله");
        QTest::newRow("Chinese and Latin")
            << QStringLiteral("黄牛 cow") << QStringLiteral("黄牛 cow");
        // Input made only of marks yields an empty string.
        QTest::newRow("only marks") << QStringLiteral("\u064E\u0651") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void removeTashkeel() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Helpers::removeTashkeel(text), expected);
    }

    void foldForSearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Alef wasla is folded to plain alef and every mark is dropped, so a word typed without
        // marks matches the verse text.
        QTest::newRow("a word as a verse shows it")
            << QStringLiteral("ٱلرَّحۡمَٰنِ") << QStringLiteral("الرحمن");
        QTest::newRow("tatweel and superscript alef")
            << QStringLiteral("ٱلرَّحۡمَـٰنِ") << QStringLiteral("الرحمن");
        // Unlike removeTashkeel, folding also removes the Quranic pause signs.
        QTest::newRow("Quranic pause signs go")
            << QStringLiteral("نَوۡمٞۚ قِيلَۖ") << QStringLiteral("نوم قيل");
        // Signs from U+06D6 to U+06ED are removed. U+06D5 and U+06EE just outside them stay, as do
        // U+063F and U+0641 on either side of tatweel.
        QTest::newRow("first and last Quranic sign")
            << QStringLiteral("ب\u06D6\u06EDت") << QStringLiteral("بت");
        QTest::newRow("neighbours of the signs and the tatweel stay")
            << QStringLiteral("\u06D5\u06EE\u063F\u0641")
            << QStringLiteral("\u06D5\u06EE\u063F\u0641");
        QTest::newRow("typed without marks")
            << QStringLiteral("الحمد لله") << QStringLiteral("الحمد لله");
        QTest::newRow("Chinese and Latin")
            << QStringLiteral("黄牛 cow") << QStringLiteral("黄牛 cow");
        QTest::newRow("only marks and signs")
            << QStringLiteral("\u064E\u06E1\u0640\u06DE") << QString();
        // The open tanween U+08F0 to U+08F2 is removed like ordinary tanween, so a word copied
        // from the display folds the same as its stored form.
        QTest::newRow("open tanween as shown: a copied word folds like the stored one")
            << QStringLiteral("عَظِيمٞ عَظِيم\u08F1 غِشَٰوَة\u08F0 رِزۡق\u08F2")
            << QStringLiteral("عظيم عظيم غشوة رزق");
        QTest::newRow("neighbours of the open tanween stay")
            << QStringLiteral("\u08EF\u08F3") << QStringLiteral("\u08EF\u08F3");
        QTest::newRow("empty") << QString() << QString();
    }

    void foldForSearch() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Helpers::foldForSearch(text), expected);
    }

    void standardArabic_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // U+0657, U+065E and U+0656 map to U+08F0, U+08F1 and U+08F2, in that order.
        QTest::newRow("open fathatan, dammatan, kasratan")
            << QStringLiteral("ب\u0657 ب\u065E ب\u0656")
            << QStringLiteral("ب\u08F0 ب\u08F1 ب\u08F2");
        QTest::newRow("2:7 ends with an open dammatan")
            << QStringLiteral("عَذَابٌ عَظِيم\u065E") << QStringLiteral("عَذَابٌ عَظِيم\u08F1");
        // Only those three code points change; ordinary tanween and the nearby marks pass through.
        QTest::newRow("the closed tanween and the other marks stay")
            << QStringLiteral("\u064B\u064C\u064D\u0655\u0658\u065D\u065F")
            << QStringLiteral("\u064B\u064C\u064D\u0655\u0658\u065D\u065F");
        QTest::newRow("already standard") << QStringLiteral("ب\u08F1") << QStringLiteral("ب\u08F1");
        QTest::newRow("Chinese") << QStringLiteral("黄牛") << QStringLiteral("黄牛");
        QTest::newRow("empty") << QString() << QString();
    }

    void standardArabic() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Helpers::standardArabic(text), expected);
    }

    void removeHtmlTags_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text between tags keeps its order")
            << QStringLiteral("<p>一<b>二</b>三</p>") << QStringLiteral("一二三");
        // A tag may span a newline.
        QTest::newRow("a tag across a line break")
            << QStringLiteral("前<span\nclass=\"x\">后") << QStringLiteral("前后");
        // A < with no closing > is left as text.
        QTest::newRow("a lone < stays") << QStringLiteral("5 < 6") << QStringLiteral("5 < 6");
        // Entities are not decoded; only the tags are stripped.
        QTest::newRow("references are not decoded")
            << QStringLiteral("<i>&amp;</i>") << QStringLiteral("&amp;");
        QTest::newRow("empty") << QString() << QString();
    }

    void removeHtmlTags() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Helpers::removeHtmlTags(text), expected);
    }

    void convertDigits_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("verse reference") << QStringLiteral("12:7a") << QStringLiteral("١٢:٧a");
        QTest::newRow("every digit")
            << QStringLiteral("0123456789") << QStringLiteral("٠١٢٣٤٥٦٧٨٩");
        QTest::newRow("no digits") << QStringLiteral("黄牛") << QStringLiteral("黄牛");
        QTest::newRow("empty") << QString() << QString();
    }

    void convertDigits() {
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QCOMPARE(Helpers::convertToArabicNumbers(english), arabic);
        // Each row is checked in both directions, so the two conversions must undo each other on
        // ASCII and Arabic-Indic digits.
        QCOMPARE(Helpers::convertToEnglishNumbers(arabic), english);
    }

    // Extended Arabic-Indic digits are not converted in either direction.
    void extendedArabicIndicDigitsAreNotConverted() {
        const QString extended = QStringLiteral("۱۲۳");
        QCOMPARE(Helpers::convertToEnglishNumbers(extended), extended);
        QCOMPARE(Helpers::convertToArabicNumbers(extended), extended);
    }

    void extractNumbersFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::newRow("words between") << "sura 2 verse 255" << QList<qint64>{2, 255};
        QTest::newRow("colon") << "2:255" << QList<qint64>{2, 255};
        // Each run of ASCII digits becomes one number. Leading zeros are dropped however many
        // there are, and a minus sign is not part of the number.
        QTest::newRow("leading zeros") << "007" << QList<qint64>{7};
        QTest::newRow("many leading zeros") << "000000000000000000000042" << QList<qint64>{42};
        QTest::newRow("sign is not part") << "-5" << QList<qint64>{5};
        // qint64's maximum is the largest value accepted; one more throws FormatError in the
        // overflow test below.
        QTest::newRow("largest 64-bit")
            << "9223372036854775807" << QList<qint64>{std::numeric_limits<qint64>::max()};
        QTest::newRow("no digits") << "no digits" << QList<qint64>{};
        // Digits in other scripts are not recognised, so these inputs give an empty list.
        QTest::newRow("Arabic-Indic digits") << "٢٥٥" << QList<qint64>{};
        QTest::newRow("full-width digits") << "２５５" << QList<qint64>{};
        QTest::newRow("empty") << "" << QList<qint64>{};
    }

    void extractNumbersFromString() {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, numbers);
        QCOMPARE(Helpers::extractNumbersFromString(text), numbers);
    }

    void extractNumbersAfterConversion() {
        const QString typed = QStringLiteral("٢:٢٥٥");
        // Arabic-Indic input must be converted first, because extraction alone finds no numbers in
        // it.
        QCOMPARE(Helpers::extractNumbersFromString(Helpers::convertToEnglishNumbers(typed)),
                 (QList<qint64>{2, 255}));
    }

    void extractNumbersFailsOnOverflow_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one past the largest") << "9223372036854775808";
        // An overflow anywhere throws, even after an earlier valid number.
        QTest::newRow("after a valid number") << "2:99999999999999999999";
    }

    void extractNumbersFailsOnOverflow() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(FormatError, Helpers::extractNumbersFromString(text));
    }

    void openUrlReturnsThePlatformsAnswer_data() {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << true;
        QTest::newRow("refused") << false;
    }

    void openUrlReturnsThePlatformsAnswer() {
        QFETCH(bool, opens);
        FakePlatform platform;
        platform.opens = opens;
        QCOMPARE(awaitTask(Helpers::openUrl(platform, QStringLiteral("https://example.org/a?b=c"))),
                 opens);
        // The URL reaches the platform unchanged, and the platform is asked exactly once.
        QCOMPARE(platform.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a?b=c"))});
    }

    void openUrlRejectsAnInvalidUrlBeforeOpening_data() {
        QTest::addColumn<QString>("url");
        // Each of these fails validation, so FormatError is thrown before the platform is asked
        // and opened stays empty.
        QTest::newRow("space in the host") << "https://exa mple.org";
        QTest::newRow("bad port") << "https://example.org:port/";
        QTest::newRow("empty") << "";
    }

    void openUrlRejectsAnInvalidUrlBeforeOpening() {
        QFETCH(QString, url);
        FakePlatform platform;
        QVERIFY_THROWS_EXCEPTION(FormatError, awaitTask(Helpers::openUrl(platform, url)));
        QVERIFY(platform.opened.isEmpty());
    }

    void openUrlPassesLaunchFailuresOn() {
        FakePlatform platform;
        platform.throwsOnOpen = true;
        // A Failure from the platform reaches the caller of openUrl.
        QVERIFY_THROWS_EXCEPTION(
            Failure, awaitTask(Helpers::openUrl(platform, QStringLiteral("https://example.org"))));
    }

    void sendEmailWritesToThePublisher() {
        FakePlatform platform;
        awaitTask(Helpers::sendEmail(platform));
        QCOMPARE(platform.opened.size(), 1);
        const QUrl message = platform.opened.first();
        QCOMPARE(message.scheme(), QStringLiteral("mailto"));
        // The mailto path is the configured contact address, with no subject or body query.
        QCOMPARE(message.path(), QString::fromUtf8(config::contactEmail));
        QVERIFY(!message.hasQuery());
    }

    void sendEmailCompletesWhenNoMailHandlerAnswers_data() {
        QTest::addColumn<bool>("throwsOnOpen");
        QTest::newRow("refused") << false;
        QTest::newRow("no handler") << true;
    }

    void sendEmailCompletesWhenNoMailHandlerAnswers() {
        QFETCH(bool, throwsOnOpen);
        FakePlatform platform;
        platform.opens = false;
        platform.throwsOnOpen = throwsOnOpen;
        // An empty failureOf result is expected whether the platform refuses or throws, and in
        // both rows the open is still attempted once.
        QCOMPARE(failureOf(Helpers::sendEmail(platform)), QString());
        QCOMPARE(platform.opened.size(), 1);
    }

    void shareTextAnchorsAlongTheTopEdge() {
        FakePlatform platform;
        const ShareOutcome outcome =
            awaitTask(Helpers::shareText(platform, QSize(1024, 768), QStringLiteral("分享的文字")));
        QCOMPARE(outcome, ShareOutcome::Shared);
        QCOMPARE(platform.sharedText, QStringLiteral("分享的文字"));
        // For a 1024 by 768 window, the share anchor is a strip one pixel high along the top:
        // QRect(0, 0, 1024, 1).
        QCOMPARE(platform.shareAnchor, QRect(0, 0, 1024, 1));
    }

    void desktopSharingCopiesToTheClipboard() {
        DesktopPlatformService desktop;
        // The clipboard is cleared first, so the text read back can only come from this share.
        QGuiApplication::clipboard()->clear();
        const ShareOutcome outcome = awaitTask(
            Helpers::shareText(desktop, QSize(800, 600), QStringLiteral("第2章 第255节")));
        QCOMPARE(outcome, ShareOutcome::CopiedToClipboard);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第2章 第255节"));
    }
};

// QTEST_MAIN creates a GUI application, which the clipboard test needs.
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
