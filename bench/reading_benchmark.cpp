// Measures the reading screens in the real window, against a bare Qt Quick window drawn by the
// same renderer in the same process:
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build-release/bench/reading_benchmark
//
// Prints `floor_first_frame_ms` (a bare window from creation to its first frame), `floor_rss_mib`
// (resident memory then), `ui_first_card_ms` (from the UI's start after the loader to chapter 1's
// first range card painted), `chapter_open_ms` (median over several chapters, from asking for
// "/chapter" to its first range card painted), `chapter2_scroll_ms` (scrolling chapter 2 from its
// top to its end, all 40 ranges painted) and `chapter2_rss_mib` (resident memory then).

#include "app_providers.h"
#include "core/services/database_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "themes/app_fonts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelarinPlugin)

using namespace velarin;
using namespace velarin::testing;

namespace {

constexpr int patienceMs = 60000;

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

double millisecondsSince(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs the event loop until `done` holds, then until the window has shown it in a frame.
void waitUntilPainted(QQuickWindow &window, const std::function<bool()> &done) {
    QElapsedTimer patience;
    patience.start();
    while (!done()) {
        if (patience.elapsed() > patienceMs)
            qFatal("timed out waiting for the screen");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    bool swapped = false;
    const auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
}

double bareWindowFirstFrameMs(QQmlEngine &engine) {
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 1024; height: 768; visible: true\n"
                      "Rectangle { anchors.fill: parent; color: \"#EEF2F6\" } }",
                      QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window)
        qFatal("the bare window did not load: %s", qPrintable(component.errorString()));
    waitUntilPainted(*window, [] { return true; });
    return millisecondsSince(clock);
}

// The chapter screen shown in the content area, and its range cards.
QQuickItem *currentScreen() {
    QObject *navigator = AppProviders::create(nullptr, nullptr)->navigation()->contentNavigator();
    if (!navigator)
        return nullptr;
    auto *page = navigator->property("currentItem").value<QQuickItem *>();
    return page ? page->property("child").value<QQuickItem *>() : nullptr;
}

int cardCount(QQuickItem *screen) {
    auto *cards = screen ? screen->findChild<QQuickItem *>(QStringLiteral("rangeCards")) : nullptr;
    return cards ? int(cards->childItems().size()) - 1 : 0; // the Repeater is a child too
}

bool showsChapter(int chapterNumber) {
    QQuickItem *screen = currentScreen();
    return screen && screen->property("chapterNumber").toInt() == chapterNumber &&
           cardCount(screen) > 0;
}

void startServices(ProviderContainer &container) {
    awaitTask(container.read(localizationServiceProvider).initialize());
    awaitTask(container.read(storageServiceProvider).initialize());
    awaitTask(container.read(databaseServiceProvider).initialize());
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerApplicationFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("times_new_roman")));

    QQmlEngine floorEngine;
    const double floorFirstFrame = bareWindowFirstFrameMs(floorEngine);
    const double floorRss = residentMiB();

    TemporaryApp installation;
    installation.installBundledDatabase();
    AppProviders::setContainer(&installation.container());
    startServices(installation.container());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Velarin/DesktopApp.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        qFatal("the application window did not load");
    window->show();
    waitUntilPainted(*window, [] { return true; });

    QElapsedTimer clock;
    clock.start();
    AppProviders::create(&engine, &engine)->setStarted();
    waitUntilPainted(*window, [] { return showsChapter(1); });
    const double firstCard = millisecondsSince(clock);

    NavigationService &navigation = *AppProviders::create(&engine, &engine)->navigation();
    QList<double> openings;
    for (const int chapter : {3, 18, 36, 55, 67, 78, 112, 2}) {
        clock.restart();
        navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), chapter);
        waitUntilPainted(*window, [chapter] { return showsChapter(chapter); });
        openings << millisecondsSince(clock);
    }

    // Chapter 2 is on screen: scroll to the end again and again until its 40 ranges are in.
    constexpr int chapterTwoRanges = 40;
    QQuickItem *screen = currentScreen();
    auto *list = screen->findChild<QQuickItem *>(QStringLiteral("chapterList"));
    auto *arrows = screen->findChild<QQuickItem *>(QStringLiteral("chapterArrows"));
    clock.restart();
    waitUntilPainted(*window, [&] {
        const double end = list->property("contentHeight").toDouble() - list->height();
        list->setProperty("contentY", std::max(0.0, end));
        return cardCount(screen) == chapterTwoRanges && arrows->isVisible();
    });
    const double scrolled = millisecondsSince(clock);

    std::printf("floor_first_frame_ms: %.1f ms\n", floorFirstFrame);
    std::printf("ui_first_card_ms: %.1f ms\n", firstCard);
    std::printf("chapter_open_ms: %.1f ms\n", median(openings));
    std::printf("chapter2_scroll_ms: %.1f ms\n", scrolled);
    std::printf("chapter2_rss_mib: %.1f MiB\n", residentMiB());
    std::printf("floor_rss_mib: %.1f MiB\n", floorRss);
    return 0;
}
