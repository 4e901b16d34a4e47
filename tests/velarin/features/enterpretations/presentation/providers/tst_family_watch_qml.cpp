/*
 * Prepares the engine for the QML FamilyWatch tests. Before the tests load, Setup builds a
 * temporary app with the bundled database, records its repositories and passes the container to
 * AppProviders. It also exposes a Requests object as the context property "requests", from which
 * the QML tests read the range requests of one chapter and the count of live chapter holders.
 */
#include "app_providers.h"
#include "features/enterpretations/presentation/providers/chapter_provider.h"
#include "support/recording_repositories.h"
#include "support/temporary_app.h"

#include <QRegularExpression>

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

using namespace velarin;

// What the QML tests can see of the installation behind the views.
class Requests : public QObject {
    Q_OBJECT
public:
    Requests(ProviderContainer &container, testing::RecordingRangeRepository &ranges)
        : m_container(container), m_ranges(ranges) {}
    // The page requests of the holders of one chapter, as "get chapter limit offset".
    Q_INVOKABLE QStringList chapterPages(int chapterNumber) const {
        // The trailing space in "^get N " keeps chapter 1 from matching "get 12 …" and leaves out
        // getFromVerse requests, whose first word differs.
        return m_ranges.probe.requests.filter(
            QRegularExpression(QStringLiteral("^get %1 ").arg(chapterNumber)));
    }
    Q_INVOKABLE int liveChapterHolders() const {
        return int(m_container.liveEntries(chapterProvider));
    }

private:
    ProviderContainer &m_container;
    testing::RecordingRangeRepository &m_ranges;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        // The app and Requests are kept in members, so they outlive this slot for the whole QML
        // run.
        m_app = std::make_unique<testing::TemporaryApp>();
        m_app->installBundledDatabase();
        ProviderContainer &container = m_app->container();
        const testing::RecordingRepositories recording = testing::recordRepositories(container);
        m_requests = std::make_unique<Requests>(container, recording.ranges);
        AppProviders::setContainer(&container);
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("requests"), m_requests.get());
    }

private:
    std::unique_ptr<testing::TemporaryApp> m_app;
    std::unique_ptr<Requests> m_requests;
};

QUICK_TEST_MAIN_WITH_SETUP(family_watch, Setup)
#include "tst_family_watch_qml.moc"
