// Measures memorisation on chapter 2's longest range page (range 26, verses 197 to 210) in the
// real window:
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build-release/bench/memorisation_benchmark
//
// Prints `memorise_toggle_ms` (the median, over several turns, of the 背诵 switch turned on until
// the next frame, the range's words hidden) and `memorise_reveal_ms` (the median of one word
// revealed until the next frame), with the longest of each turn as `..._max_ms`.

#include "app_providers.h"
#include "core/services/navigation_service.h"
#include "features/enterpretations/presentation/memorisation/range_memorisation.h"
#include "support/temporary_app.h"
#include "themes/app_fonts.h"
#include "window_frames.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace velarin;
using namespace velarin::testing;
using namespace velarin::bench;

namespace {

constexpr double longestRangeOfChapterTwo = 26;
constexpr int turns = 15;
constexpr int revealsPerTurn = 20;

// From `change` until the window has shown it.
double frameAfter(QQuickWindow &window, const std::function<void()> &change) {
    QElapsedTimer clock;
    clock.start();
    change();
    waitUntilPainted(window, [] { return true; });
    return millisecondsSince(clock);
}

// The verses panel of the range page on top, once its verses are shown.
QQuickItem *rangePagePanel() {
    QObject *navigator = AppProviders::create(nullptr, nullptr)->navigation()->contentNavigator();
    auto *page = navigator ? navigator->property("currentItem").value<QQuickItem *>() : nullptr;
    auto *panel = page ? page->findChild<QQuickItem *>(QStringLiteral("versesPanel")) : nullptr;
    auto *paragraph = panel ? panel->findChild<QQuickItem *>(QStringLiteral("paragraph")) : nullptr;
    if (!paragraph ||
        !paragraph->property("text").toString().contains(QStringLiteral("href=\"197\"")))
        return nullptr;
    return panel;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerApplicationFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("times_new_roman")));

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
    AppProviders &providers = *AppProviders::create(&engine, &engine);
    providers.setServicesReady();
    providers.setStarted();
    providers.navigation()->pushNamed(QStringLiteral("/range"), longestRangeOfChapterTwo);
    waitUntilPainted(*window, [] { return rangePagePanel() != nullptr; });
    auto *memorisation = rangePagePanel()->property("memorisation").value<RangeMemorisation *>();
    if (!memorisation)
        qFatal("the verses panel has no memorisation");

    QList<double> toggles;
    QList<double> reveals;
    for (int turn = 0; turn < turns; ++turn) {
        toggles << frameAfter(*window, [&] { memorisation->setActive(true); });
        for (int reveal = 0; reveal < revealsPerTurn; ++reveal)
            reveals << frameAfter(*window, [&] { memorisation->revealNext(); });
        frameAfter(*window, [&] { memorisation->setActive(false); });
    }

    std::printf("memorise_words: %d words\n", memorisation->wordCount());
    std::printf("memorise_toggle_ms: %.1f ms\n", median(toggles));
    std::printf("memorise_toggle_max_ms: %.1f ms\n",
                *std::max_element(toggles.begin(), toggles.end()));
    std::printf("memorise_reveal_ms: %.1f ms\n", median(reveals));
    std::printf("memorise_reveal_max_ms: %.1f ms\n",
                *std::max_element(reveals.begin(), reveals.end()));
    return 0;
}
