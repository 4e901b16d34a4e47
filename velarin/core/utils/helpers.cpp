/*
 * Thin wrappers over PlatformService. A URL is checked before it is opened, mail is a mailto link
 * to the configured contact address, and sharing is anchored to the top edge of the given size.
 */
#include "helpers.h"

#include "app_config.h"
#include "core/errors/failure.h"

namespace velarin {

QCoro::Task<bool> Helpers::openUrl(PlatformService &platform, QString url) {
    // In StrictMode a malformed text makes the URL invalid instead of being corrected, so the
    // throw comes before the platform is reached.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        throw FormatError(QStringLiteral("Not a valid URL: %1").arg(url));
    co_return co_await platform.openUrl(parsed);
}

QCoro::Task<> Helpers::sendEmail(PlatformService &platform) {
    QUrl message;
    message.setScheme(QStringLiteral("mailto"));
    message.setPath(QString::fromUtf8(config::contactEmail));
    try {
        co_await platform.openUrl(message);
    } catch (const std::exception &) {
        // No mail handler or a refusing platform: there is nothing to tell the reader.
    }
}

QCoro::Task<ShareOutcome> Helpers::shareText(PlatformService &platform, QSize size, QString text) {
    co_return co_await platform.share(text, QRect(0, 0, size.width(), 1));
}

} // namespace velarin
