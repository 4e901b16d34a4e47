#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class ProviderContainer;

// The share button of a range card: hands the link to the range to the platform.
class RangeSharing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Shares the localized invitation with the link to `rangeId`, the share picker anchored along
    // the top of `screenSize`. Where there is no share sheet the text lands on the clipboard, and
    // a toast says so.
    static QCoro::Task<> shareRange(ProviderContainer &container, qint64 rangeId, QSize screenSize);
    // For views: the same without waiting.
    Q_INVOKABLE void share(double rangeId, QSizeF screenSize);
};

} // namespace velarin
