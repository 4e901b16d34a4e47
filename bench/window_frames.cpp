#include "window_frames.h"

#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <algorithm>

namespace velarin::bench {
namespace {

constexpr int patienceMs = 60000;

} // namespace

void runEventLoopOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void waitUntilPainted(QQuickWindow &window, const std::function<bool()> &done) {
    QElapsedTimer patience;
    patience.start();
    while (!done()) {
        if (patience.elapsed() > patienceMs)
            qFatal("timed out waiting for the screen");
        runEventLoopOnce();
    }
    bool swapped = false;
    const auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    while (!swapped)
        runEventLoopOnce();
    QObject::disconnect(connection);
}

double millisecondsSince(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void startServices(ProviderContainer &container) {
    testing::awaitTask(container.read(localizationServiceProvider).initialize());
    testing::awaitTask(container.read(storageServiceProvider).initialize());
    testing::awaitTask(container.read(databaseServiceProvider).initialize());
}

} // namespace velarin::bench
