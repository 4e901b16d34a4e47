#pragma once

#include "core/providers/integer_state.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/services/navigation_service.h"
#include "download_progress.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/bookmarks_provider.h"
#include "features/enterpretations/presentation/providers/learnt_ranges_provider.h"
#include "features/enterpretations/presentation/providers/notes_provider.h"
#include "features/enterpretations/presentation/providers/reading_place_keeper.h"
#include "features/enterpretations/presentation/providers/reading_plans_provider.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "features/settings/presentation/providers/font_size_provider.h"
#include "features/settings/presentation/providers/theme_mode_provider.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velarin {

// The number of the chapter on screen, which the drawer marks; starts at 1.
extern const ServiceProvider<IntegerState> chapterNumberProvider;

// The provider container as QML sees it: the application-wide services and states, whether the
// services have started so the UI may be built (behind the splash), and whether start-up has
// finished so the UI may show.
//
// It is the only way from QML to the container. A C++ object that a view creates and that needs
// services is handed the container once, by the view, through its required `providers` property:
//
//     PartOpener { providers: AppProviders.providers }
//     FamilyWatch { providers: AppProviders.providers; family: FamilyWatch.Range; key: 12 }
//
// and reads the services it uses from it. Without providers it holds nothing and does nothing; an
// action asked to run without them says so in the log. Such an object never looks the container
// up itself, so a test hands it its own container, with fakes put in place by `overrideWith`,
// through the same property or the object's constructor.
class AppProviders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool servicesReady READ servicesReady NOTIFY servicesReadyChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(velarin::LocalizationService *localization READ localization CONSTANT)
    Q_PROPERTY(velarin::IntegerState *chapterNumber READ chapterNumber CONSTANT)
    Q_PROPERTY(velarin::FontSizeNotifier *fontSize READ fontSize CONSTANT)
    Q_PROPERTY(velarin::ThemeModeNotifier *themeMode READ themeMode CONSTANT)
    Q_PROPERTY(velarin::AudioPlayerProvider *audioPlayer READ audioPlayer CONSTANT)
    Q_PROPERTY(velarin::RecitationOptions *recitationOptions READ recitationOptions CONSTANT)
    Q_PROPERTY(velarin::BookmarksModel *bookmarks READ bookmarks CONSTANT)
    Q_PROPERTY(velarin::NotesModel *notes READ notes CONSTANT)
    Q_PROPERTY(velarin::LearntRangesModel *learntRanges READ learntRanges CONSTANT)
    Q_PROPERTY(velarin::ReadingPlaceKeeper *readingPlace READ readingPlace CONSTANT)
    Q_PROPERTY(velarin::ReadingPlans *readingPlans READ readingPlans CONSTANT)
    Q_PROPERTY(velarin::NavigationService *navigation READ navigation CONSTANT)
    Q_PROPERTY(velarin::ContextService *context READ context CONSTANT)
    Q_PROPERTY(velarin::ProviderContainer *providers READ providers CONSTANT)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(velarin::DownloadProgress downloadProgress READ downloadProgress NOTIFY
                   downloadProgressChanged)
public:
    // The one container of the run; set before the QML engine loads anything.
    static void setContainer(ProviderContainer *container);
    // The facade over that container; fails when none was set.
    static AppProviders *create(QQmlEngine *, QJSEngine *);

    bool servicesReady() const { return m_servicesReady; }
    void setServicesReady();
    bool started() const { return m_started; }
    // Also sets the services ready, when start-up failed before they were. Opens the last run's
    // place when the reader chose to start there.
    void setStarted();

    LocalizationService *localization() const;
    IntegerState *chapterNumber() const;
    FontSizeNotifier *fontSize() const;
    ThemeModeNotifier *themeMode() const;
    AudioPlayerProvider *audioPlayer() const;
    RecitationOptions *recitationOptions() const;
    BookmarksModel *bookmarks() const;
    NotesModel *notes() const;
    LearntRangesModel *learntRanges() const;
    ReadingPlaceKeeper *readingPlace() const;
    ReadingPlans *readingPlans() const;
    NavigationService *navigation() const;
    ContextService *context() const;
    ProviderContainer *providers() const { return &m_container; }
    static QString productName() { return QStringLiteral("Velarin"); }
    DownloadProgress downloadProgress() const { return m_downloadProgress; }
    // Stops the content download the splash shows and starts with the content in place.
    Q_INVOKABLE void skipContentDownload();

signals:
    void servicesReadyChanged();
    void startedChanged();
    void downloadProgressChanged();

private:
    explicit AppProviders(ProviderContainer &container);
    void onDownloadProgress(qint64 received, qint64 total);

    ProviderContainer &m_container;
    bool m_servicesReady = false;
    bool m_started = false;
    DownloadProgress m_downloadProgress;
};

} // namespace velarin
