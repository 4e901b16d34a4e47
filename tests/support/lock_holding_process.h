#pragma once

#include <QProcess>
#include <QString>

namespace velarin::testing {

// Another running copy of the application, as far as a store's lock goes: a process of its own
// that holds the lock file at `lockPath` from construction until it lets go or is killed.
class LockHoldingProcess {
public:
    // Returns once the process holds the lock, or has failed to.
    explicit LockHoldingProcess(const QString &lockPath);
    // Lets go of the lock and waits for the process to end.
    ~LockHoldingProcess();
    LockHoldingProcess(const LockHoldingProcess &) = delete;
    LockHoldingProcess &operator=(const LockHoldingProcess &) = delete;

    bool holds() const { return m_holds; }
    // Ends the process as a crash would: its lock file stays behind.
    void kill();

private:
    QProcess m_process;
    bool m_holds = false;
};

} // namespace velarin::testing
