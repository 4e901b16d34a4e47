/*
 * Checks DrawerValues, which supplies the drawer's counts, chapter row labels and scroll
 * positions. Chapter row HTML is parsed back with QTextDocument, so the tests see text runs and
 * their font families rather than raw markup. chapterRowName must equal the same text with the
 * markup dropped.
 */
#include "features/enterpretations/presentation/widgets/drawer_values.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace velarin;

namespace {

// Any family name serves; the tests only check that the one passed in lands on the Arabic run and
// nowhere else.
const QString arabicFamily = QStringLiteral("dubai");

// The runs of `html` as Qt's rich text reads it, with the families each run is set in.
QList<QPair<QString, QStringList>> runsOf(const QString &html) {
    QTextDocument document;
    document.setHtml(html);
    QList<QPair<QString, QStringList>> runs;
    // A new fragment starts wherever the character format changes, such as the font family, so
    // fragments are the runs the reader sees styled differently.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            runs.append({fragment.fragment().text(),
                         fragment.fragment().charFormat().fontFamilies().toStringList()});
    return runs;
}

} // namespace

class TestDrawerValues : public QObject {
    Q_OBJECT

private slots:
    void countsComeFromTheTables() {
        QCOMPARE(DrawerValues::chapterCount(), 114);
        QCOMPARE(DrawerValues::partCount(), 30);
    }

    // Number, title with its spacing as written, then the Arabic name as a run of its own, the
    // only one in the Arabic font.
    void chapterRowReadsNumberTitleAndArabicName_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("arabicName");
        QTest::newRow("1, four spaces")
            << 1 << QStringLiteral("1. 第一章    开端章 - ") << QStringLiteral("الفاتحة");
        QTest::newRow("6, no ordinal")
            << 6 << QStringLiteral("6. 牲畜(艾奈阿姆） - ") << QStringLiteral("الأنعام");
        QTest::newRow("12, title marks")
            << 12 << QStringLiteral("12. 《优素福章》 - ") << QStringLiteral("يوسف");
        QTest::newRow("77, two spaces")
            << 77 << QStringLiteral("77. 第七十七章  受遣者(穆尔赛拉特) - ")
            << QStringLiteral("المرسلات");
        QTest::newRow("114") << 114 << QStringLiteral("114. 第一百一十四章 世人(拿斯) - ")
                             << QStringLiteral("الناس");
    }

    void chapterRowReadsNumberTitleAndArabicName() {
        QFETCH(int, chapter);
        QFETCH(QString, lead);
        QFETCH(QString, arabicName);
        const auto runs = runsOf(DrawerValues::chapterRowText(chapter, arabicFamily));
        // Two runs means the lead text has no format change inside it and the Arabic name sits in
        // one span.
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].first, lead);
        QVERIFY(!runs[0].second.contains(arabicFamily));
        QCOMPARE(runs[1].first, arabicName);
        QCOMPARE(runs[1].second, QStringList{arabicFamily});
        QCOMPARE(DrawerValues::chapterRowName(chapter), lead + arabicName);
    }

    void chapterRowOutsideTheChaptersIsEmpty_data() {
        QTest::addColumn<int>("chapter");
        QTest::newRow("0") << 0;
        QTest::newRow("115") << 115;
    }

    // Chapters are numbered 1 to 114, so 0 and 115 sit just outside and give a null QString in
    // both forms.
    void chapterRowOutsideTheChaptersIsEmpty() {
        QFETCH(int, chapter);
        QCOMPARE(DrawerValues::chapterRowText(chapter, arabicFamily), QString());
        QCOMPARE(DrawerValues::chapterRowName(chapter), QString());
    }

    // The offset is rowTop clamped to 0 through contentHeight − viewportHeight. With 6000 and 700
    // the most is 5300, so a row at 5864 scrolls to 5300. When the list is shorter than the view
    // the upper bound is negative and 0 wins.
    void scrollOffsetStopsAtTheEndsOfTheList_data() {
        QTest::addColumn<double>("rowTop");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("viewportHeight");
        QTest::addColumn<double>("offset");
        QTest::newRow("row within reach") << 101.0 << 6000.0 << 700.0 << 101.0;
        QTest::newRow("row past the end") << 5864.0 << 6000.0 << 700.0 << 5300.0;
        QTest::newRow("row exactly at the end") << 5300.0 << 6000.0 << 700.0 << 5300.0;
        QTest::newRow("list shorter than the view") << 101.0 << 500.0 << 700.0 << 0.0;
        QTest::newRow("row above the content") << -10.0 << 6000.0 << 700.0 << 0.0;
    }

    void scrollOffsetStopsAtTheEndsOfTheList() {
        QFETCH(double, rowTop);
        QFETCH(double, contentHeight);
        QFETCH(double, viewportHeight);
        QFETCH(double, offset);
        QCOMPARE(DrawerValues::scrollOffset(rowTop, contentHeight, viewportHeight), offset);
    }
};

QTEST_MAIN(TestDrawerValues)
#include "tst_drawer_values.moc"
