#include "method_channel.h"

namespace velarin {

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariantMap arguments) {
    if (!m_handler)
        throw notImplemented(method, m_name);
    co_return co_await m_handler->handle(std::move(method), std::move(arguments));
}

MissingPluginError MethodChannel::notImplemented(const QString &method, const QString &channel) {
    return MissingPluginError(
        QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel));
}

} // namespace velarin
