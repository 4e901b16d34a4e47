#pragma once

#include <QStringList>
#include <QtGlobal>

namespace velarin::testing {

// Collects every line written to the Qt log while it lives, from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // Whether any line contains `text`.
    bool contains(const QString &text) const;

private:
    QtMessageHandler m_previous;
};

} // namespace velarin::testing
