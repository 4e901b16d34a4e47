#pragma once

#include "core/providers/provider.h"

#include <QObject>

namespace velarin {

class ContextService;
class KeyValueStore;
class LocalizationService;

// Tells the reader, once per run, that settings cannot be saved: the data folder refused the
// content database, or a store's file could not be written (another running copy holds it, or
// the disk refused it).
class UnsavedSettingsNotice : public QObject {
    Q_OBJECT
public:
    UnsavedSettingsNotice(KeyValueStore &settings, ContextService &context,
                          const LocalizationService &localization);

    // Reports every failed save of `store` (a store with a saveFailed signal).
    template <class Store> void follow(Store &store) {
        connect(&store, &Store::saveFailed, this, &UnsavedSettingsNotice::report);
    }
    // Shows the toast the first time; later reports change nothing.
    void report();
    bool reported() const { return m_reported; }

private:
    ContextService &m_context;
    const LocalizationService &m_localization;
    bool m_reported = false;
};

extern const ServiceProvider<UnsavedSettingsNotice> unsavedSettingsNoticeProvider;

} // namespace velarin
