#pragma once

#include "core/providers/provider.h"

#include <QObject>

namespace velarin {

class ContextService;
class KeyValueStore;
class LocalizationService;

// Tells the reader, once per run, that settings cannot be saved: the data folder refused the
// content database or the settings file could not be written.
class UnsavedSettingsNotice : public QObject {
    Q_OBJECT
public:
    UnsavedSettingsNotice(KeyValueStore &settings, ContextService &context,
                          const LocalizationService &localization);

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
