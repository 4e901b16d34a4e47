#pragma once

#include "core/providers/family_entry.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/states/verses_state.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class ProviderContainer;

// The Arabic verses of one range, read once at creation; after a failed read, `retry` reads
// again.
class VersesProvider : public FamilyEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Watched through FamilyWatch")
    Q_PROPERTY(velarin::VersesState state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 rangeId READ rangeId CONSTANT)
public:
    VersesProvider(ProviderContainer &container, qint64 rangeId);

    const VersesState &state() const { return m_state; }
    qint64 rangeId() const { return m_rangeId; }

    QCoro::Task<> load();
    void retry();

private:
    void startLoading();
    void setState(VersesState state);

    ProviderContainer &m_container;
    const qint64 m_rangeId;
    VersesState m_state;
};

extern const FamilyProvider<qint64, VersesProvider> versesProvider;

} // namespace velarin
