/*
 * Builds the share text for a range from the localized invitation and hands it to TextSharing,
 * together with the localized notice shown when the text is copied instead; share starts this from
 * QML without waiting.
 */
#include "range_sharing.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/localization_service.h"
#include "core/utils/text_sharing.h"
#include "range_text.h"

#include <cmath>

namespace velarin {

QCoro::Task<> RangeSharing::shareRange(ProviderContainer &container, qint64 rangeId,
                                       QSize screenSize) {
    const LocalizationService &localization = container.read(localizationServiceProvider);
    QString text =
        RangeText::rangeShareText(localization.text(QStringLiteral("share_text")), rangeId);
    QString copied = localization.text(QStringLiteral("Link_copied"));
    co_await TextSharing::share(container, std::move(text), screenSize, std::move(copied));
}

void RangeSharing::share(double rangeId, QSizeF screenSize) {
    if (!wasHandedProviders(this, m_providers))
        return;
    // The QML number is rounded to the id and the size to whole pixels before the task starts.
    const qint64 id = std::llround(rangeId);
    startDetached(shareRange(*m_providers, id, screenSize.toSize()),
                  QStringLiteral("Sharing range %1").arg(id));
}

} // namespace velarin
