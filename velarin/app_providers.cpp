#include "app_providers.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/database_updater.h"
#include "core/services/localization_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "features/enterpretations/data/repositories/range_repository_imp.h"

#include <QQmlEngine>
#include <QTimer>

namespace velarin {
namespace {
ProviderContainer *theContainer = nullptr;
AppProviders *theInstance = nullptr;
constexpr int searchPreparationDelayMs = 2000;
} // namespace

const ServiceProvider<IntegerState> chapterNumberProvider{
    "chapterNumberProvider", [](ProviderContainer &) { return std::make_unique<IntegerState>(1); }};

AppProviders::AppProviders(ProviderContainer &container) : m_container(container) {
    connect(&container.read(databaseUpdaterProvider), &DatabaseUpdater::downloadProgress, this,
            &AppProviders::onDownloadProgress);
    // From now on a settings file that cannot be written is told once in a toast.
    container.read(unsavedSettingsNoticeProvider);
}

void AppProviders::onDownloadProgress(qint64 received, qint64 total) {
    m_downloadProgress = DownloadProgress::of(
        localization()->text(QStringLiteral("Updating_content")), received, total);
    emit downloadProgressChanged();
}

void AppProviders::skipContentDownload() {
    m_container.read(databaseUpdaterProvider).skipDownload();
}

void AppProviders::setContainer(ProviderContainer *container) {
    if (container == theContainer)
        return;
    theContainer = container;
    // The next engine gets a facade over the new container.
    if (theInstance)
        theInstance->deleteLater();
    theInstance = nullptr;
}

AppProviders *AppProviders::create(QQmlEngine *, QJSEngine *) {
    if (!theContainer)
        throw UsageError(QStringLiteral("The provider container was not set"));
    if (!theInstance) {
        theInstance = new AppProviders(*theContainer);
        QQmlEngine::setObjectOwnership(theInstance, QQmlEngine::CppOwnership);
    }
    return theInstance;
}

void AppProviders::setServicesReady() {
    if (m_servicesReady)
        return;
    m_servicesReady = true;
    emit servicesReadyChanged();
}

void AppProviders::setStarted() {
    if (m_started)
        return;
    setServicesReady();
    m_started = true;
    m_downloadProgress = {};
    emit downloadProgressChanged();
    emit startedChanged();
    readingPlace()->openLastPlaceIfChosen();
    // Once the first screen has what it reads, so that the reader's first search does not wait.
    QTimer::singleShot(searchPreparationDelayMs, this, [this] {
        startDetached(prepareSearch(m_container), QStringLiteral("Preparing the search"));
    });
}

LocalizationService *AppProviders::localization() const {
    return &m_container.read(localizationServiceProvider);
}

IntegerState *AppProviders::chapterNumber() const {
    return &m_container.read(chapterNumberProvider);
}

FontSizeNotifier *AppProviders::fontSize() const {
    return &m_container.read(fontSizeProvider);
}

ThemeModeNotifier *AppProviders::themeMode() const {
    return &m_container.read(themeModeProvider);
}

BookmarksModel *AppProviders::bookmarks() const {
    return &m_container.read(bookmarksProvider);
}

NotesModel *AppProviders::notes() const {
    return &m_container.read(notesProvider);
}

LearntRangesModel *AppProviders::learntRanges() const {
    return &m_container.read(learntRangesProvider);
}

ReadingPlaceKeeper *AppProviders::readingPlace() const {
    return &m_container.read(readingPlaceProvider);
}

ReadingPlans *AppProviders::readingPlans() const {
    return &m_container.read(readingPlansProvider);
}

AudioPlayerProvider *AppProviders::audioPlayer() const {
    return &m_container.read(audioPlayerProvider);
}

RecitationOptions *AppProviders::recitationOptions() const {
    return &m_container.read(recitationOptionsProvider);
}

NavigationService *AppProviders::navigation() const {
    return &m_container.read(navigationServiceProvider);
}

ContextService *AppProviders::context() const {
    return &m_container.read(contextServiceProvider);
}

} // namespace velarin
