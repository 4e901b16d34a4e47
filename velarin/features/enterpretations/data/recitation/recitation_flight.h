#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <stop_token>

namespace velarin {

// One download of a recitation file, shared by every caller that asks for the file while it
// runs. It is aborted once every caller still waiting has asked to stop.
class RecitationFlight : public QObject {
    Q_OBJECT
public:
    explicit RecitationFlight(QString name) : name(std::move(name)) {}

    const QString name;
    std::stop_source stop;
    // Callers awaiting the landing that have not asked to stop.
    int waiting = 0;
    bool landed = false;
    // Once landed: the kept file, or why there is none.
    QString path;
    std::exception_ptr failure;

    void land() {
        landed = true;
        emit hasLanded();
    }

signals:
    void hasLanded();
};

} // namespace velarin
