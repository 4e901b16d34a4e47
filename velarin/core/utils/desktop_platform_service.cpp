/*
 * Supplies the desktop PlatformService through platformServiceProvider. URLs open through
 * QDesktopServices. Sharing puts the text on the clipboard and reports CopiedToClipboard, so the
 * caller can tell the reader where the text went.
 */
#include "desktop_platform_service.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace velarin {

const ServiceProvider<PlatformService> platformServiceProvider{
    "platformServiceProvider", [](ProviderContainer &) -> std::unique_ptr<PlatformService> {
        return std::make_unique<DesktopPlatformService>();
    }};

QCoro::Task<bool> DesktopPlatformService::openUrl(QUrl url) {
    co_return QDesktopServices::openUrl(url);
}

QCoro::Task<ShareOutcome> DesktopPlatformService::share(QString text, QRect) {
    copyToClipboard(text);
    co_return ShareOutcome::CopiedToClipboard;
}

void DesktopPlatformService::copyToClipboard(const QString &text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace velarin
