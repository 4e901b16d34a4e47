#include "detached_task.h"

#include <QDebug>

#include <exception>

namespace velarin {
namespace {

QCoro::Task<> runLogged(QCoro::Task<> task, QString what) {
    try {
        co_await task;
    } catch (const std::exception &error) {
        qDebug().noquote() << what << "failed:" << error.what();
    } catch (...) {
        qDebug().noquote() << what << "failed";
    }
}

} // namespace

void startDetached(QCoro::Task<> task, const QString &what) {
    // A task dropped while it runs keeps running and frees itself when done.
    runLogged(std::move(task), what);
}

} // namespace velarin
