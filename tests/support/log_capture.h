#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

namespace velarin::testing {

// A log line that holds `keyWords` in this order, each standing as a whole, whatever wording
// surrounds them: tests name what a line must tell, not how it is phrased.
QRegularExpression logLineWith(const QStringList &keyWords);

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
    // Whether any line matches `pattern` somewhere.
    bool contains(const QRegularExpression &pattern) const;

private:
    QtMessageHandler m_previous;
};

} // namespace velarin::testing
