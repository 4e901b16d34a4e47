#pragma once

#include "core/utils/platform_service.h"

#include <QStringList>

namespace velarin::testing {

// The host as tests see it: nothing is opened or shared for real; every call is recorded.
// Sharing answers as the desktop does, with the text copied to the clipboard.
class RecordingPlatformService final : public PlatformService {
public:
    QStringList openedUrls;
    QStringList sharedTexts;
    QStringList copiedTexts;

    QCoro::Task<bool> openUrl(QUrl url) override {
        openedUrls << url.toString();
        co_return true;
    }
    QCoro::Task<ShareOutcome> share(QString text, QRect) override {
        sharedTexts << text;
        co_return ShareOutcome::CopiedToClipboard;
    }
    void copyToClipboard(const QString &text) override { copiedTexts << text; }
};

} // namespace velarin::testing
