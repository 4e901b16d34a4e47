#include "range_sharing.h"

#include "core/async/detached_task.h"
#include "app_providers.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/utils/helpers.h"
#include "range_text.h"

#include <cmath>

namespace velarin {

QCoro::Task<> RangeSharing::shareRange(ProviderContainer &container, qint64 rangeId,
                                       QSize screenSize) {
    const LocalizationService &localization = container.read(localizationServiceProvider);
    PlatformService &platform = container.read(platformServiceProvider);
    const QString text =
        RangeText::rangeShareText(localization.text(QStringLiteral("share_text")), rangeId);
    const ShareOutcome outcome = co_await Helpers::shareText(platform, screenSize, text);
    if (outcome == ShareOutcome::CopiedToClipboard)
        container.read(contextServiceProvider)
            .showToast(localization.text(QStringLiteral("Link_copied")));
}

void RangeSharing::share(double rangeId, QSizeF screenSize) {
    const qint64 id = std::llround(rangeId);
    startDetached(shareRange(AppProviders::container(), id, screenSize.toSize()),
                  QStringLiteral("Sharing range %1").arg(id));
}

} // namespace velarin
