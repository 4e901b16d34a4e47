#pragma once

#include "content_fixture.h"
#include "recording_repositories.h"

#include <memory>

namespace velarin::testing {

// An installation whose repositories record their requests. Declare it before the holders it
// serves. When it goes, it first lets every held answer through and waits for all requests to
// be answered, so that no answer arrives after its database is gone.
class RecordedApp {
public:
    explicit RecordedApp(Content content);
    ~RecordedApp();
    RecordedApp(const RecordedApp &) = delete;
    RecordedApp &operator=(const RecordedApp &) = delete;

    ProviderContainer &container() { return m_app->container(); }
    TemporaryApp &installation() { return *m_app; }
    // What each repository was asked, and the gate of its answers.
    RepositoryProbe &chapters() { return m_repositories.chapters.probe; }
    RepositoryProbe &ranges() { return m_repositories.ranges.probe; }
    RepositoryProbe &verses() { return m_repositories.verses.probe; }

private:
    QList<RepositoryProbe *> probes() { return {&chapters(), &ranges(), &verses()}; }
    bool everyRequestAnswered();

    std::unique_ptr<TemporaryApp> m_app;
    RecordingRepositories m_repositories;
};

} // namespace velarin::testing
