// A start of the application as far as keeping one copy goes, in a process of its own, as the
// application makes it: with the session bus its environment names (if any) and the socket given.
// Prints what it found; as the first copy it runs on and prints a line for each activation.
//
//   single_instance_start SOCKET_PATH
#include "core/platform/single_instance.h"

#include <QCoreApplication>
#include <QTextStream>

using velarin::SingleInstance;

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    SingleInstance instance(QDBusConnection::sessionBus(), QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    switch (instance.claim()) {
    case SingleInstance::Start::HandedOver:
        out << "handed over" << Qt::endl;
        return 0;
    case SingleInstance::Start::Unanswered:
        out << "unanswered" << Qt::endl;
        return 1;
    case SingleInstance::Start::First:
        break;
    }
    out << "first" << Qt::endl;
    QObject::connect(&instance, &SingleInstance::activationRequested,
                     [&out] { out << "activated" << Qt::endl; });
    return QCoreApplication::exec();
}
