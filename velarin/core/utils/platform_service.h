#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>
#include <QUrl>

namespace velarin {

// What became of a text handed to the platform for sharing.
enum class ShareOutcome {
    Shared,            // the platform's share sheet took it
    CopiedToClipboard, // no share sheet here: the text is on the clipboard, and the UI says so
};

// The host facilities the helpers reach: launching a URL in its default handler, sharing a text
// and the clipboard. Behind an interface so that tests can use a fake and another platform its native picker.
class PlatformService {
public:
    virtual ~PlatformService() = default;

    // Opens `url` outside the application; whether the platform did.
    virtual QCoro::Task<bool> openUrl(QUrl url) = 0;
    // Offers `text` for sharing; `anchor` is where a share picker places itself.
    virtual QCoro::Task<ShareOutcome> share(QString text, QRect anchor) = 0;
    virtual void copyToClipboard(const QString &text) = 0;
};

extern const ServiceProvider<PlatformService> platformServiceProvider;

} // namespace velarin
