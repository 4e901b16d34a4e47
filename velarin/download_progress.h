#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// How far a content download has come, as the splash shows it.
class DownloadProgress {
    Q_GADGET
    QML_VALUE_TYPE(downloadProgress)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(qint64 received MEMBER received)
    Q_PROPERTY(qint64 total MEMBER total)
    Q_PROPERTY(double fraction READ fraction)
    Q_PROPERTY(QString text MEMBER text)
public:
    bool active = false;
    qint64 received = 0;
    qint64 total = -1; // unknown
    QString text;

    // `label` followed by the bytes so far and, when known, the total: "… 1.2 MB / 3.9 MB".
    static DownloadProgress of(const QString &label, qint64 received, qint64 total);
    // 0 to 1; 0 while the total is unknown.
    double fraction() const;
    // Bytes in the largest unit that keeps the number at least 1, one decimal: "3.9 MB".
    static QString formatBytes(qint64 bytes);

    bool operator==(const DownloadProgress &other) const = default;
};

} // namespace velarin
