#include "desktop_platform_service.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace velarin {

QCoro::Task<bool> DesktopPlatformService::openUrl(QUrl url) {
    co_return QDesktopServices::openUrl(url);
}

QCoro::Task<ShareOutcome> DesktopPlatformService::share(QString text, QRect) {
    QGuiApplication::clipboard()->setText(text);
    co_return ShareOutcome::CopiedToClipboard;
}

} // namespace velarin
