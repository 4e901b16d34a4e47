#include "log_capture.h"

#include <QMutex>

namespace velarin::testing {
namespace {

QMutex linesMutex;
QStringList capturedLines;

void capture(QtMsgType, const QMessageLogContext &, const QString &message) {
    QMutexLocker lock(&linesMutex);
    capturedLines.append(message);
}

} // namespace

QRegularExpression logLineWith(const QStringList &keyWords) {
    QStringList parts;
    for (const QString &word : keyWords)
        parts << QStringLiteral("(?<!\\w)") + QRegularExpression::escape(word) +
                     QStringLiteral("(?!\\w)");
    return QRegularExpression(parts.join(QStringLiteral(".*")));
}

LogCapture::LogCapture() {
    QMutexLocker lock(&linesMutex);
    capturedLines.clear();
    m_previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&linesMutex);
    return capturedLines;
}

bool LogCapture::contains(const QString &text) const {
    const QStringList all = lines();
    return std::any_of(all.cbegin(), all.cend(),
                       [&text](const QString &line) { return line.contains(text); });
}

bool LogCapture::contains(const QRegularExpression &pattern) const {
    const QStringList all = lines();
    return std::any_of(all.cbegin(), all.cend(), [&pattern](const QString &line) {
        return pattern.match(line).hasMatch();
    });
}

} // namespace velarin::testing
