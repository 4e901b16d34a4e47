/*
 * Builds the progress value with its display text, and derives a fraction clamped to 0 to 1.
 */
#include "download_progress.h"

#include <algorithm>

namespace velarin {

DownloadProgress DownloadProgress::of(const QString &label, qint64 received, qint64 total) {
    QString text = label + QLatin1Char(' ') + formatBytes(received);
    // A total of 0 or -1 is treated as unknown and left out of the text.
    if (total > 0)
        text += QStringLiteral(" / ") + formatBytes(total);
    return {.active = true, .received = received, .total = total, .text = text};
}

double DownloadProgress::fraction() const {
    if (total <= 0)
        return 0;
    return std::clamp(double(received) / double(total), 0.0, 1.0);
}

QString DownloadProgress::formatBytes(qint64 bytes) {
    static const char *const units[] = {"B", "KB", "MB", "GB"};
    double value = double(std::max<qint64>(bytes, 0));
    int unit = 0;
    // Stops at GB. For example, 1,258,291 bytes divide once to 1228.8 KB and again to 1.2 MB.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    // Plain bytes print as a whole number, so 512 gives "512 B"; negative counts were clamped to 0
    // above.
    const QString number =
        unit == 0 ? QString::number(qint64(value)) : QString::number(value, 'f', 1);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

} // namespace velarin
