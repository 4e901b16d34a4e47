#include "app_providers.h"

#include "core/providers/provider_container.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/presentation/providers/chapter_number_provider.h"

#include <QQmlEngine>

namespace velarin {
namespace {
ProviderContainer *theContainer = nullptr;
AppProviders *theInstance = nullptr;
} // namespace

void AppProviders::setContainer(ProviderContainer *container) {
    theContainer = container;
}

ProviderContainer &AppProviders::container() {
    if (!theContainer)
        throw UsageError(QStringLiteral("The provider container was not set"));
    return *theContainer;
}

AppProviders *AppProviders::create(QQmlEngine *, QJSEngine *) {
    if (!theInstance) {
        theInstance = new AppProviders(container());
        QQmlEngine::setObjectOwnership(theInstance, QQmlEngine::CppOwnership);
    }
    return theInstance;
}

void AppProviders::setStarted() {
    if (m_started)
        return;
    m_started = true;
    emit startedChanged();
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

AudioPlayerProvider *AppProviders::audioPlayer() const {
    return &m_container.read(audioPlayerProvider);
}

NavigationService *AppProviders::navigation() const {
    return &m_container.read(navigationServiceProvider);
}

ContextService *AppProviders::context() const {
    return &m_container.read(contextServiceProvider);
}

} // namespace velarin
