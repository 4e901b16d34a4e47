/*
 * Checks SearchField::isBlank, which decides whether typed text is worth searching. By these rows,
 * text is blank when it is empty or holds only Arabic vowel and Quranic marks, tatweel, or
 * invisible direction and width characters. Any letter, digit, space or wildcard makes it a
 * search. Only a core application is created, since no widget is built.
 */
#include "core/presentation/widgets/search_field.h"

#include <QTest>

using namespace velarin;

class TestSearchField : public QObject {
    Q_OBJECT

private slots:
    void blankTextsSearchNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << QString() << true;
        // A space is not dropped, so two spaces are searched, and so is a space between two marks.
        QTest::newRow("spaces are searched") << QStringLiteral("  ") << false;
        QTest::newRow("vowel marks") << QStringLiteral("\u064E\u0651\u064B\u0652") << true;
        QTest::newRow("tatweel") << QStringLiteral("\u0640\u0640\u0640") << true;
        QTest::newRow("marks and tatweel") << QStringLiteral("\u064F\u0640\u0650") << true;
        QTest::newRow("marks around a space") << QStringLiteral("\u064F \u0650") << false;
        QTest::newRow("Quranic signs and superscript alef")
            << QStringLiteral("\u06D6\u06E1\u0670") << true;
        QTest::newRow("stored open tanween") << QStringLiteral("\u0657\u065E\u0656") << true;
        QTest::newRow("bidirectional marks") << QStringLiteral("\u200F\u200B") << true;
        QTest::newRow("a letter with its marks") << QStringLiteral("\u0631\u064E") << false;
        QTest::newRow("a mark beside a letter") << QStringLiteral("\u064E \u0644") << false;
        QTest::newRow("Chinese") << QStringLiteral("光") << false;
        QTest::newRow("a digit") << QStringLiteral("7") << false;
        QTest::newRow("a wildcard is a search") << QStringLiteral("%") << false;
    }

    void blankTextsSearchNothing() {
        QFETCH(QString, text);
        QFETCH(bool, blank);
        QCOMPARE(SearchField::isBlank(text), blank);
    }
};

QTEST_GUILESS_MAIN(TestSearchField)
#include "tst_search_field.moc"
