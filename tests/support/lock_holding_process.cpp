#include "lock_holding_process.h"

namespace velarin::testing {

LockHoldingProcess::LockHoldingProcess(const QString &lockPath) {
    m_process.start(QStringLiteral(VELARIN_STORE_LOCK_HOLDER), {lockPath});
    if (!m_process.waitForStarted())
        return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead()) {
    }
    m_holds = m_process.readLine().trimmed() == "locked";
}

LockHoldingProcess::~LockHoldingProcess() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished())
        kill();
}

void LockHoldingProcess::kill() {
    m_process.kill();
    m_process.waitForFinished();
}

} // namespace velarin::testing
