#include "loader.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/services/facebook_analytics_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "features/settings/presentation/providers/theme_mode_provider.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QTimer>

#include <exception>

namespace velarin {
namespace {

void logStartUpFailure(const char *what) {
    qWarning().noquote() << "Start-up failed, starting the UI anyway:" << what;
}

} // namespace

QCoro::Task<> Loader::initialize(std::function<void()> servicesReady) {
    // A precise timer: a coarse one may fire up to 5 % early, and the UI must never start early.
    QTimer pause;
    pause.setTimerType(Qt::PreciseTimer);
    pause.setSingleShot(true);
    pause.start(m_pause);
    co_await m_container.read(localizationServiceProvider).initialize();
    co_await m_container.read(storageServiceProvider).initialize();
    // From here on the splash, and then every view, shows the reader's colours.
    m_container.read(themeModeProvider);
    co_await m_container.read(databaseServiceProvider).initialize();
    if (servicesReady)
        servicesReady();
    if (pause.isActive())
        co_await qCoro(pause).waitForTimeout();
}

void Loader::reportActivation() {
    startDetached(m_container.read(facebookAnalyticsServiceProvider).initialize(),
                  QStringLiteral("Reporting the activation"));
}

QCoro::Task<> startUiAfter(QCoro::Task<> startUp, std::function<void()> startUi) {
    try {
        co_await startUp;
    } catch (const std::exception &error) {
        logStartUpFailure(error.what());
    } catch (...) {
        logStartUpFailure("unknown error");
    }
    startUi();
}

} // namespace velarin
