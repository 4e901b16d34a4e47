/*
 * Declares the family entry, keyed by range id, that sends a range's report and holds its
 * RangeReporterState; rangeReporterProvider makes one entry for each id.
 */
#pragma once

#include "core/providers/family_entry.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/states/range_reporter_state.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class ProviderContainer;

// Sends the correction notes of one range's report dialog, one at a time.
class RangeReporterProvider : public FamilyEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Watched through FamilyWatch")
    Q_PROPERTY(velarin::RangeReporterState state READ state NOTIFY stateChanged)
public:
    RangeReporterProvider(ProviderContainer &container, qint64 rangeId);

    const RangeReporterState &state() const { return m_state; }
    qint64 rangeId() const { return m_rangeId; }

    // Awaitable from C++; it writes state only while the entry is still alive.
    QCoro::Task<> send(QString email, QString name, QString note);
    // For views: the same without waiting.
    Q_INVOKABLE void submit(const QString &email, const QString &name, const QString &note);

private:
    void setState(RangeReporterState state);

    // Held by reference; the range repository is read from it only when a report is sent.
    ProviderContainer &m_container;
    const qint64 m_rangeId;
    RangeReporterState m_state;
};

extern const FamilyProvider<qint64, RangeReporterProvider> rangeReporterProvider;

} // namespace velarin
