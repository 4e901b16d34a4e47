#pragma once

#include "platform_service.h"
#include "text_helpers.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace velarin {

// The thin calls into the platform for links, mail and sharing, with the text transformations
// of TextHelpers under the same name.
class Helpers final : public TextHelpers {
public:
    Helpers() = delete;

    // Opens `url` in the system's handler for its scheme; throws FormatError for a text that is
    // not a valid URL, before anything is opened.
    static QCoro::Task<bool> openUrl(PlatformService &platform, QString url);
    // Starts a blank message to the publisher; a failure to launch is ignored.
    static QCoro::Task<> sendEmail(PlatformService &platform);
    // Shares `text`, anchoring a share picker on a one-unit strip along the top of `size`.
    static QCoro::Task<ShareOutcome> shareText(PlatformService &platform, QSize size, QString text);
};

} // namespace velarin
