#pragma once

#include "core/errors/failure.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace velarin {

// The platform side of a channel: answers the calls made on it, or throws to fail one.
class MethodCallHandler {
public:
    virtual ~MethodCallHandler() = default;
    virtual QCoro::Task<QVariant> handle(QString method, QVariantMap arguments) = 0;
};

// A call reached a channel that has no handler, or a method its handler does not know.
class MissingPluginError : public Failure {
public:
    using Failure::Failure;
};

// A named channel from the application to a platform plug-in: methods invoked with an argument
// map, answered asynchronously by the handler the host registered, if any.
class MethodChannel {
public:
    explicit MethodChannel(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    void setHandler(std::unique_ptr<MethodCallHandler> handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return m_handler != nullptr; }

    // The handler's answer; throws MissingPluginError when there is no handler.
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments = {}) {
        if (!m_handler)
            throw notImplemented(method, m_name);
        co_return co_await m_handler->handle(std::move(method), std::move(arguments));
    }

    static MissingPluginError notImplemented(const QString &method, const QString &channel) {
        return MissingPluginError(
            QStringLiteral("No implementation found for method %1 on channel %2")
                .arg(method, channel));
    }

private:
    QString m_name;
    std::unique_ptr<MethodCallHandler> m_handler;
};

} // namespace velarin
