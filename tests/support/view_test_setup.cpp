/*
 * Builds the installation that QML view tests drive through the `testApp` context property. A
 * RecordedApp's provider container gets its platform service, audio player and HTTP client
 * replaced by recording or scripted objects, with the client aimed at a loopback TestHttpServer.
 * The getters return what the repositories, the platform and the backend recorded, and the
 * invokables script their next answers. ViewTestSetup's hooks make one ViewTestApp per test file
 * and register its container with AppProviders before QML runs. The database can be held by a
 * detached coroutine that parks the worker on a shared semaphore, which the destructor always
 * releases.
 */
#include "view_test_setup.h"

#include "app_providers.h"
#include "await_task.h"
#include "core/async/detached_task.h"
#include "core/platform/audio_player.h"
#include "core/services/database_service.h"
#include "core/services/database_updater.h"
#include "core/services/dio_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "core/utils/platform_service.h"
#include "fake_audio_player.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/chapter_provider.h"
#include "features/enterpretations/presentation/providers/range_provider.h"
#include "features/enterpretations/presentation/providers/range_reporter_provider.h"
#include "features/enterpretations/presentation/providers/reading_place_keeper.h"
#include "features/enterpretations/presentation/providers/search_provider.h"
#include "features/enterpretations/presentation/providers/verses_provider.h"
#include "recorded_app.h"
#include "recording_platform_service.h"
#include "test_http_server.h"
#include "themes/app_fonts.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSemaphore>

namespace velarin::testing {
namespace {
// Both answerNotesWith and stallNotes replace the reply at this one path, so the latest call
// decides how the next note is answered.
const QString notePath = QStringLiteral("/api/note");

// Keeps the database worker busy until `gate` is released.
QCoro::Task<> occupy(DatabaseWorker &worker, std::shared_ptr<QSemaphore> gate) {
    // The job keeps the worker's connection while it blocks on the semaphore, and withConnection
    // finishes only once the gate opens. The lambda holds its own shared_ptr, so the semaphore
    // outlives the reset in releaseDatabase while the job is still acquiring.
    std::function<bool(SqliteConnection &)> waitForTheGate = [gate](SqliteConnection &) {
        gate->acquire();
        return true;
    };
    co_await worker.withConnection(waitForTheGate);
}
} // namespace

ViewTestApp::ViewTestApp(Content content)
    : m_app(std::make_unique<RecordedApp>(content)), m_backend(std::make_unique<TestHttpServer>()) {
    ProviderContainer &container = m_app->container();
    auto platform = std::make_unique<RecordingPlatformService>();
    m_platform = platform.get();
    container.overrideWith(platformServiceProvider,
                           std::unique_ptr<PlatformService>(std::move(platform)));
    auto player = std::make_unique<FakeAudioPlayer>();
    m_player = player.get();
    container.overrideWith(audioPlayerProvider,
                           std::make_unique<AudioPlayerProvider>(container, std::move(player)));
    // The client's base is the loopback server's "/api", so the app's backend calls reach
    // m_backend and are recorded there.
    container.overrideWith(
        dioServiceProvider,
        std::make_unique<DioService>(m_backend->url(QStringLiteral("/api")).toString()));
    // Gives a 200 "{}" default, so a note posted before a test scripts anything still gets an
    // answer.
    answerNotesWith(200, QStringLiteral("{}"));
    // The views show their texts, as after start-up.
    awaitTask(container.read(localizationServiceProvider).initialize());
}

ViewTestApp::~ViewTestApp() {
    releaseDatabase(); // or the worker, waiting at the gate, could never end
}

ProviderContainer &ViewTestApp::container() {
    return m_app->container();
}

QStringList ViewTestApp::chapterRequests() const {
    return m_app->chapters().requests;
}
QStringList ViewTestApp::rangeRequests() const {
    return m_app->ranges().requests;
}
QStringList ViewTestApp::verseRequests() const {
    return m_app->verses().requests;
}
QStringList ViewTestApp::openedUrls() const {
    return m_platform->openedUrls;
}
QStringList ViewTestApp::sharedTexts() const {
    return m_platform->sharedTexts;
}

QStringList ViewTestApp::copiedTexts() const {
    return m_platform->copiedTexts;
}
QStringList ViewTestApp::playerCalls() const {
    return m_player->calls;
}

// Each request reads "METHOD target body"; a POST of "{}" to /api/note gives "POST /api/note {}".
QStringList ViewTestApp::backendRequests() const {
    QStringList requests;
    for (const RecordedRequest &request : m_backend->requests())
        requests << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.target +
                        QLatin1Char(' ') + QString::fromUtf8(request.body);
    return requests;
}

// Only the three repositories' logs are cleared; the platform, player and backend records keep
// growing.
void ViewTestApp::clearRequests() {
    m_app->chapters().forgetRequests();
    m_app->ranges().forgetRequests();
    m_app->verses().forgetRequests();
}

// An unknown family name returns -1 rather than 0, so a misspelt name in QML fails the test's
// comparison instead of passing it.
int ViewTestApp::liveEntries(const QString &family) const {
    ProviderContainer &container = m_app->container();
    if (family == QLatin1String("chapter"))
        return int(container.liveEntries(chapterProvider));
    if (family == QLatin1String("range"))
        return int(container.liveEntries(rangeProvider));
    if (family == QLatin1String("search"))
        return int(container.liveEntries(searchProvider));
    if (family == QLatin1String("verses"))
        return int(container.liveEntries(versesProvider));
    if (family == QLatin1String("rangeReporter"))
        return int(container.liveEntries(rangeReporterProvider));
    return -1;
}

void ViewTestApp::holdRangeAnswersTo(const QString &operation) {
    m_app->ranges().holdAnswersTo(operation);
}

void ViewTestApp::releaseRangeAnswers() {
    m_app->ranges().release();
}

void ViewTestApp::failRangeAnswersTo(const QString &operation) {
    m_app->ranges().failAnswersTo(operation);
}

void ViewTestApp::failChapterAnswersTo(const QString &operation) {
    m_app->chapters().failAnswersTo(operation);
}

void ViewTestApp::failVerseAnswersTo(const QString &operation) {
    m_app->verses().failAnswersTo(operation);
}

void ViewTestApp::stopFailing() {
    m_app->chapters().stopFailing();
    m_app->ranges().stopFailing();
    m_app->verses().stopFailing();
}

// A second hold while one is in place does nothing, so only one gate job sits on the worker at a
// time.
void ViewTestApp::holdDatabase() {
    if (m_databaseGate)
        return;
    m_databaseGate = std::make_shared<QSemaphore>();
    // The coroutine runs detached and queues a job that blocks on the worker, so statements asked
    // for afterwards queue behind it.
    startDetached(occupy(container().read(databaseServiceProvider).worker(), m_databaseGate),
                  QStringLiteral("Holding the database"));
}

// Releases the gate once and drops this object's reference. With no hold it only resets an empty
// pointer, which the destructor relies on.
void ViewTestApp::releaseDatabase() {
    if (m_databaseGate)
        m_databaseGate->release();
    m_databaseGate.reset();
}

// Emitting the fake player's own signals makes AudioPlayerProvider react as it would to a real
// player's events.
void ViewTestApp::finishCurrentVerse() {
    emit m_player->completed();
}

void ViewTestApp::reportPlaying(bool playing) {
    emit m_player->stateChanged(playing ? PlayerState::Playing : PlayerState::Paused);
}

void ViewTestApp::answerNotesWith(int status, const QString &body) {
    m_backend->serve(notePath, TestReply::json(body.toUtf8(), status));
}

void ViewTestApp::stallNotes() {
    m_backend->serve(notePath,
                     TestReply::json("{}").withFault(TestReply::Fault::StallBeforeHeaders));
}

void ViewTestApp::storeSetting(const QString &key, const QString &text) {
    awaitTask(m_app->container().read(storageServiceProvider).write(key, text));
}

QString ViewTestApp::storedSetting(const QString &key) const {
    return m_app->container().read(storageServiceProvider).read<QString>(key, QString());
}

void ViewTestApp::offerReadingPlace(const QString &text) {
    m_app->container().read(readingPlaceProvider).offer(ReadingPlace::fromText(text).value());
}

// Serves 100000 bytes with a trickle fault, and the update check points at that URL with version
// "3", so the download stays in progress while the view is inspected.
void ViewTestApp::startCrawlingContentUpdate() {
    const QUrl link = m_backend->url(QStringLiteral("/content/main.db"));
    m_backend->serve(QStringLiteral("/content/main.db"),
                     TestReply::bytes(QByteArray(100000, 'x'), "application/octet-stream")
                         .withFault(TestReply::Fault::Trickle));
    m_backend->serve(
        QStringLiteral("/api/offline/check-database-updates"),
        TestReply::json(R"({"download_link":")" + link.toEncoded() + R"(","version":"3"})"));
    // The flag goes up before the task starts. QCoro::connect runs the continuation on this object
    // when runContentUpdate ends, and that lowers it again.
    m_contentUpdateRunning = true;
    emit contentUpdateRunningChanged();
    QCoro::connect(runContentUpdate(), this, [this] {
        m_contentUpdateRunning = false;
        emit contentUpdateRunningChanged();
    });
}

// Exceptions from the update are swallowed here, so the task always completes normally and the
// continuation still clears the flag.
QCoro::Task<> ViewTestApp::runContentUpdate() {
    try {
        co_await container()
            .read(databaseUpdaterProvider)
            .update(DatabaseService::bundledContentVersion);
    } catch (const std::exception &) {
        // skipped, as the test means it to be
    }
}

// Fonts are registered once the application object exists, before any view is loaded.
void ViewTestSetup::applicationAvailable() {
    registerApplicationFonts();
}

void ViewTestSetup::qmlEngineAvailable(QQmlEngine *engine) {
    // The previous test file's installation goes before the next one starts, and its facade
    // with it: the next container may be made at the same address.
    AppProviders::setContainer(nullptr);
    m_app.reset();
    // The context property and the container facade both point at this file's new app before any
    // view is created.
    m_app = std::make_unique<ViewTestApp>(m_content);
    AppProviders::setContainer(&m_app->container());
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->rootContext()->setContextProperty(QStringLiteral("testApp"), m_app.get());
}

// Destroying the app here also releases any database hold through its destructor.
void ViewTestSetup::cleanupTestCase() {
    m_app.reset();
}

} // namespace velarin::testing
