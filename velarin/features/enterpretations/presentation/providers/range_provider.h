#pragma once

#include "core/providers/family_entry.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/states/range_state.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

class ProviderContainer;

// The state of one range: the range itself, then the ranges of its chapter, from which its
// neighbours within the chapter are found. A failed read of the range ends its wait as failed;
// `retry` reads again.
class RangeProvider : public FamilyEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Watched through FamilyWatch")
    Q_PROPERTY(velarin::RangeState state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 rangeId READ rangeId CONSTANT)
public:
    RangeProvider(ProviderContainer &container, qint64 rangeId);

    const RangeState &state() const { return m_state; }
    qint64 rangeId() const { return m_rangeId; }

    QCoro::Task<> load();
    // For views: reads the range again after a failed read.
    Q_INVOKABLE void retry();

    Q_INVOKABLE bool hasPrevRange() const;
    Q_INVOKABLE bool hasNextRange() const;
    std::optional<qint64> getPrevRangeId() const;
    std::optional<qint64> getNextRangeId() const;
    // For views: the neighbour's id, or 0 when there is none.
    Q_INVOKABLE qint64 prevRangeId() const { return getPrevRangeId().value_or(0); }
    Q_INVOKABLE qint64 nextRangeId() const { return getNextRangeId().value_or(0); }

private:
    void setState(RangeState state);
    void startLoading();
    // Position of the current range among its chapter's ranges, or -1.
    qsizetype currentPosition() const;

    ProviderContainer &m_container;
    const qint64 m_rangeId;
    RangeState m_state;
};

extern const FamilyProvider<qint64, RangeProvider> rangeProvider;

} // namespace velarin
