#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class ProviderContainer;

// Opens the range that holds the first verse of part `part` (1 to 30) as the content navigator's
// only page. Fails, without navigating, when the range cannot be found or the part does not exist;
// opens nothing when the reader has moved to another page, or chosen again, before the answer.
QCoro::Task<> openPart(ProviderContainer &container, int part);

// The parts list's action: starts `openPart` on the application's container and lets a failure go
// no further than the log.
class PartOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    Q_INVOKABLE void open(int part);
};

} // namespace velarin
