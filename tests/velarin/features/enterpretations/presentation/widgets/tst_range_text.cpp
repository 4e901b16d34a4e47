/*
 * Checks how RangeText turns the stored texts of a range into what is shown and shared. Stored
 * strings can carry tags, HTML entities, and line breaks written as literal backslash escapes. The
 * cases fix how each of these is treated for a title, for display HTML, for plain text and for a
 * share message. The sections cases feed the same data once as a typed RangeTranslation and once
 * as a QVariantMap, so both shapes have to give the same titles and contents.
 */
#include "app_config.h"
#include "features/enterpretations/data/models/range_translation.h"
#include "features/enterpretations/presentation/widgets/range_text.h"

#include <QTest>

using namespace velarin;

namespace {

// Fills each text separately, so a row can tell an absent text (nullopt) from an empty one.
RangeTranslation typedTranslation(std::optional<QString> translation,
                                  std::optional<QString> explanation,
                                  std::optional<QString> meaning) {
    RangeTranslation typed;
    typed.translation = std::move(translation);
    typed.explanation = std::move(explanation);
    typed.meaning = std::move(meaning);
    return typed;
}

} // namespace

class TestRangeText : public QObject {
    Q_OBJECT

private slots:
    void subject_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // Tags are removed and the text is upper-cased. Chinese characters have no case and pass
        // through unchanged.
        QTest::newRow("tags go, letters rise") << QStringLiteral("<p>第2章 <b>al-Baqarah</b></p>")
                                               << QStringLiteral("第2章 AL-BAQARAH");
        // A "<" with no closing ">" is not read as a tag and stays in the result.
        QTest::newRow("a lone < stays")
            << QStringLiteral("verses 1 < 7") << QStringLiteral("VERSES 1 < 7");
        QTest::newRow("empty") << QString() << QString();
    }

    void subject() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(RangeText::subject(stored), expected);
    }

    void sectionHtml_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // These strings hold a backslash followed by a letter. The pair \r\n counts as one break,
        // but \n followed by \r gives two, since only the r-then-n order is read as a pair.
        QTest::newRow("\\r\\n is one break")
            << QStringLiteral("一\\r\\n二") << QStringLiteral("<div>一<br />二</div>");
        QTest::newRow("\\r alone")
            << QStringLiteral("一\\r二") << QStringLiteral("<div>一<br />二</div>");
        QTest::newRow("\\n alone")
            << QStringLiteral("一\\n二") << QStringLiteral("<div>一<br />二</div>");
        QTest::newRow("\\n\\r is two breaks")
            << QStringLiteral("一\\n\\r二") << QStringLiteral("<div>一<br /><br />二</div>");
        // A backslash before any letter other than r or n, or at the very end, is simply dropped.
        QTest::newRow("a stray backslash goes")
            << QStringLiteral("a\\b\\") << QStringLiteral("<div>ab</div>");
        // In C++ this literal is a, two backslashes, n, b. The doubled backslash still escapes the
        // n and gives one break.
        QTest::newRow("a doubled backslash before n")
            << QStringLiteral("a\\\\nb") << QStringLiteral("<div>a<br />b</div>");
        // Only the escaped forms are rewritten, so real CR LF characters and stored tags pass into
        // the div unchanged.
        QTest::newRow("stored HTML and real line breaks stay")
            << QStringLiteral("<b>注</b>\r\n") << QStringLiteral("<div><b>注</b>\r\n</div>");
        // Empty input still produces an empty div.
        QTest::newRow("empty") << QString() << QStringLiteral("<div></div>");
    }

    void sectionHtml() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(RangeText::sectionHtml(stored), expected);
    }

    void sectionText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("escaped breaks are lines")
            << QStringLiteral("(1) 一\\r\\n(2) 二") << QStringLiteral("(1) 一\n(2) 二");
        // Tags are removed and entities decoded: &lt; becomes <, &amp; becomes &, and &nbsp; comes
        // out as a space.
        QTest::newRow("tags go, entities are read")
            << QStringLiteral("<b>注</b> a &lt; b&nbsp;&amp; c") << QStringLiteral("注 a < b & c");
        QTest::newRow("empty") << QString() << QString();
    }

    void sectionText() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(RangeText::sectionText(stored), expected);
    }

    // As a Range hands its translation over, or as a plain object of texts.
    void sections_data() {
        // A QVariant made from nullptr marks a key whose text is absent in the map form.
        const QVariant absent = QVariant::fromValue(nullptr);
        QTest::addColumn<QVariant>("translation");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("contents");
        // The map keys are given in any order, yet the sections come out as translation,
        // explanation, meaning, and the meaning has an empty title.
        QTest::newRow("all three in reading order")
            << QVariant(
                   QVariantMap{{"meaning", "意"}, {"explanation", "注"}, {"translation", "译"}})
            << QStringList{"【译文】", "【注释】", ""} << QStringList{"译", "注", "意"};
        QTest::newRow("no explanation")
            << QVariant(
                   QVariantMap{{"translation", "译"}, {"explanation", absent}, {"meaning", absent}})
            << QStringList{"【译文】"} << QStringList{"译"};
        QTest::newRow("only a meaning, untitled")
            << QVariant(
                   QVariantMap{{"translation", absent}, {"explanation", absent}, {"meaning", "意"}})
            << QStringList{""} << QStringList{"意"};
        // An empty string counts as present and gets its own titled section. Only null values and
        // missing keys are left out.
        QTest::newRow("an empty text is present") << QVariant(QVariantMap{{"translation", ""}})
                                                  << QStringList{"【译文】"} << QStringList{""};
        QTest::newRow("none") << QVariant(QVariantMap{}) << QStringList{} << QStringList{};
        // In the typed form, nullopt drops the translation, while an empty explanation keeps its
        // section and title.
        QTest::newRow("a translation, absent and empty texts kept apart")
            << QVariant::fromValue(typedTranslation(std::nullopt, QString(), QStringLiteral("意")))
            << QStringList{"【注释】", ""} << QStringList{"", "意"};
        QTest::newRow("a translation with every text")
            << QVariant::fromValue(typedTranslation(QStringLiteral("译"), QStringLiteral("注"),
                                                    QStringLiteral("意")))
            << QStringList{"【译文】", "【注释】", ""} << QStringList{"译", "注", "意"};
    }

    void sections() {
        QFETCH(QVariant, translation);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, contents);
        QStringList actualTitles;
        QStringList actualContents;
        // Each section is read as a map, and only its title and content keys are compared.
        for (const QVariant &section : RangeText::sections(translation)) {
            actualTitles << section.toMap().value("title").toString();
            actualContents << section.toMap().value("content").toString();
        }
        QCOMPARE(actualTitles, titles);
        QCOMPARE(actualContents, contents);
    }

    // The share text is the message, then CR LF, then the configured content site address followed
    // by /app/range/ and the range id.
    void shareTextLinksTheRange() {
        QCOMPARE(RangeText::rangeShareText(QStringLiteral("推荐阅读"), 15),
                 QStringLiteral("推荐阅读\r\n") + QString::fromUtf8(config::contentSiteUrl) +
                     QStringLiteral("/app/range/15"));
    }
};

QTEST_GUILESS_MAIN(TestRangeText)
#include "tst_range_text.moc"
