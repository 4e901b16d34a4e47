#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// Where the sending of a correction note stands. The message of a failed send stays until
// another failure replaces it.
class RangeReporterState {
    Q_GADGET
    QML_VALUE_TYPE(rangeReporterState)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool sent MEMBER sent)
    Q_PROPERTY(QString errorMessage READ errorMessageForView)
    Q_PROPERTY(bool hasError READ hasError)
public:
    bool loading = false;
    bool sent = false;
    std::optional<QString> errorMessage;

    // Sets `loading` and `sent`; `errorMessage` only when one is given.
    RangeReporterState copyWith(bool loading, bool sent,
                                std::optional<QString> errorMessage = std::nullopt) const {
        return {loading, sent, errorMessage ? errorMessage : this->errorMessage};
    }
    bool operator==(const RangeReporterState &other) const = default;

    QString errorMessageForView() const { return errorMessage.value_or(QString()); }
    bool hasError() const { return errorMessage.has_value(); }
};

} // namespace velarin
