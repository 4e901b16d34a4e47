#include "unsaved_settings_notice.h"

#include "context_service.h"
#include "core/providers/provider_container.h"
#include "key_value_store.h"
#include "localization_service.h"
#include "storage_service.h"

namespace velarin {

const ServiceProvider<UnsavedSettingsNotice> unsavedSettingsNoticeProvider{
    "unsavedSettingsNoticeProvider", [](ProviderContainer &container) {
        auto notice = std::make_unique<UnsavedSettingsNotice>(
            container.read(keyValueStoreProvider), container.read(contextServiceProvider),
            container.read(localizationServiceProvider));
        notice->follow(container.read(userDefaultsProvider));
        return notice;
    }};

UnsavedSettingsNotice::UnsavedSettingsNotice(KeyValueStore &settings, ContextService &context,
                                             const LocalizationService &localization)
    : m_context(context), m_localization(localization) {
    follow(settings);
}

void UnsavedSettingsNotice::report() {
    if (m_reported)
        return;
    m_reported = true;
    m_context.showToast(m_localization.text(QStringLiteral("Settings_not_saved")));
}

} // namespace velarin
