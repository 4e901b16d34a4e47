#pragma once

#include "core/providers/family_entry.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/providers/range_list_source.h"
#include "features/enterpretations/presentation/states/search_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <exception>

namespace velarin {

class ProviderContainer;

// The results of one search text: the count once, before the first match, then one matching
// range per `load` until a request returns none. A failed request ends the search as failed.
class SearchProvider : public FamilyEntry, public RangeListSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Watched through FamilyWatch")
    Q_PROPERTY(velarin::SearchState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString query READ query CONSTANT)
public:
    SearchProvider(ProviderContainer &container, QString query);

    const SearchState &state() const { return m_state; }
    const QString &query() const { return m_query; }
    const QList<Range> &loadedRanges() const override { return m_state.ranges; }

    QCoro::Task<> load();
    // For views: asks for the next match without waiting.
    Q_INVOKABLE void requestMore();

private:
    void setState(SearchState state);
    QCoro::Task<> loadNextPage(const EntryAlive &alive);
    void fail(const std::exception &error);

    ProviderContainer &m_container;
    const QString m_query;
    SearchState m_state;
};

extern const FamilyProvider<QString, SearchProvider> searchProvider;

} // namespace velarin
