#include "recorded_app.h"

#include <QTest>

namespace velarin::testing {

RecordedApp::RecordedApp(Content content)
    : m_app(appWithContent(content)), m_repositories(recordRepositories(m_app->container())) {}

RecordedApp::~RecordedApp() {
    constexpr int patienceMs = 10000;
    for (RepositoryProbe *probe : probes())
        probe->release();
    if (!QTest::qWaitFor([this] { return everyRequestAnswered(); }, patienceMs))
        qFatal("A repository request was never answered");
}

bool RecordedApp::everyRequestAnswered() {
    for (const RepositoryProbe *probe : probes())
        if (probe->finished != probe->requests.size())
            return false;
    return true;
}

} // namespace velarin::testing
