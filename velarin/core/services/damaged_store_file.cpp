#include "damaged_store_file.h"

#include "store_file_writer.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>

namespace velarin {

bool setDamagedFileAside(StoreFileWriter &writer, const QString &path, const QString &what,
                         const QString &why) {
    if (!writer.holdsLock()) {
        // Another running copy's file: not this copy's to move.
        qWarning().noquote() << what << path << "cannot be read, because"
                             << why + QStringLiteral(", and another running copy holds it");
        return false;
    }
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QString aside = path + QStringLiteral(".damaged-") + stamp;
    if (QFile::rename(path, aside)) {
        qWarning().noquote() << what << "was set aside as" << aside << "because" << why;
        return true;
    }
    // Writing over it would lose what it holds.
    qWarning().noquote() << what << path << "cannot be read, because" << why
                         << ", nor set aside: it is not saved";
    return false;
}

} // namespace velarin
