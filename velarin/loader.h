#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace velarin {

class ProviderContainer;

// The start-up sequence run before the UI: localization, settings and the content database,
// strictly one after another, during a fixed pause that the UI waits out. Once the services are
// ready the UI may be built behind the splash, so that it shows at once when the pause ends.
// The activation event goes to analytics after that, and nothing waits for it.
class Loader {
public:
    static constexpr std::chrono::milliseconds startupPause{2500};

    explicit Loader(ProviderContainer &container, std::chrono::milliseconds pause = startupPause)
        : m_container(container), m_pause(pause) {}

    // `servicesReady` is called when the services have started, before the pause may be over.
    QCoro::Task<> initialize(std::function<void()> servicesReady = {});
    // Sends the activation event in the background, once the UI has started; nothing waits
    // for it.
    void reportActivation();

private:
    ProviderContainer &m_container;
    std::chrono::milliseconds m_pause;
};

// Waits for `startUp`, then calls `startUi`. A failed step leaves its service in its earlier
// state, so the UI starts all the same; the failure is written to the log.
QCoro::Task<> startUiAfter(QCoro::Task<> startUp, std::function<void()> startUi);

} // namespace velarin
