#include "router.h"

#include <QTest>

using namespace velarin;
using Transition = AppRouter::Transition;

class TestRouter : public QObject {
    Q_OBJECT
private slots:
    void mapsRoutesToScreens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Transition>("transition");
        QTest::newRow("home") << "/" << QVariant() << "ChapterScreen.qml"
                              << "chapterNumber" << QVariant(1) << Transition::Platform;
        QTest::newRow("chapter") << "/chapter" << QVariant(2) << "ChapterScreen.qml"
                                 << "chapterNumber" << QVariant(qint64(2)) << Transition::None;
        QTest::newRow("range") << "/range" << QVariant(qint64(15)) << "RangeNavigatorScreen.qml"
                               << "rangeId" << QVariant(qint64(15)) << Transition::Platform;
        QTest::newRow("search") << "/search" << QVariant("真主") << "SearchScreen.qml"
                                << "query" << QVariant("真主") << Transition::FullScreenDialog;
        QTest::newRow("search, two spaces")
            << "/search" << QVariant("  ") << "SearchScreen.qml"
            << "query" << QVariant("  ") << Transition::FullScreenDialog;
        QTest::newRow("unknown") << "/nowhere" << QVariant(3) << "NoRouteScreen.qml"
                                 << "routeName" << QVariant("/nowhere") << Transition::Platform;
    }
    void mapsRoutesToScreens() {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QString, screen);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(Transition, transition);
        const AppRouter::Route route = AppRouter::route(name, argument);
        QCOMPARE(route.name, name);
        QCOMPARE(route.screen.fileName(), screen);
        QCOMPARE(route.properties.value(property), value);
        QCOMPARE(route.transition, transition);
    }
};

QTEST_APPLESS_MAIN(TestRouter)
#include "tst_router.moc"
