#pragma once

#include "platform_service.h"

namespace velarin {

// The desktop host: URLs and mail through QDesktopServices; as Linux has no share sheet, sharing
// copies the text to the clipboard.
class DesktopPlatformService final : public PlatformService {
public:
    QCoro::Task<bool> openUrl(QUrl url) override;
    QCoro::Task<ShareOutcome> share(QString text, QRect anchor) override;
    void copyToClipboard(const QString &text) override;
};

} // namespace velarin
