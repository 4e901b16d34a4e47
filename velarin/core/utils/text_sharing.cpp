/*
 * Takes the platform service from the container and shares the text. When the platform fell back
 * to the clipboard, shows the given message as a toast.
 */
#include "text_sharing.h"

#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "helpers.h"

namespace velarin {

QCoro::Task<> TextSharing::share(ProviderContainer &container, QString text, QSize screenSize,
                                 QString copiedMessage) {
    PlatformService &platform = container.read(platformServiceProvider);
    const ShareOutcome outcome = co_await Helpers::shareText(platform, screenSize, text);
    if (outcome == ShareOutcome::CopiedToClipboard)
        container.read(contextServiceProvider).showToast(copiedMessage);
}

} // namespace velarin
