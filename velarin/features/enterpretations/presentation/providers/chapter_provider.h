#pragma once

#include "core/providers/family_entry.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/providers/range_list_source.h"
#include "features/enterpretations/presentation/states/chapter_State.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

class ProviderContainer;

// The state of one chapter: loads the chapter and its introduction at creation, then one
// range per `loadNextRange` until a request returns none. Opened at a verse instead
// (`loadFromVerse`), the ranges start at the one holding it, and `loadEarlierRange` puts the
// ranges before it in front, one per request. A failed read ends its wait as failed; `retry`
// reads again what failed.
class ChapterProvider : public FamilyEntry, public RangeListSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Watched through FamilyWatch")
    Q_PROPERTY(velarin::ChapterState state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 chapterNumber READ chapterNumber CONSTANT)
public:
    ChapterProvider(ProviderContainer &container, qint64 chapterNumber);

    const ChapterState &state() const { return m_state; }
    qint64 chapterNumber() const { return m_chapterNumber; }
    const QList<Range> &loadedRanges() const override { return m_state.ranges; }

    QCoro::Task<> load();
    QCoro::Task<> loadNextRange();
    // Before any range has been fetched: the ranges start at the one holding `verse` (at the
    // first when no range holds it).
    QCoro::Task<> loadFromVerse(qint64 verse);
    QCoro::Task<> loadEarlierRange();
    // For views: asks for the next range without waiting.
    Q_INVOKABLE void requestNextRange();
    // For views: the same for `loadFromVerse` and `loadEarlierRange`.
    Q_INVOKABLE void requestRangesFromVerse(int verse);
    Q_INVOKABLE void requestEarlierRange();
    // For views: reads again the chapter and its introduction, or the next range, whichever
    // failed.
    Q_INVOKABLE void retry();

private:
    void setState(ChapterState state);
    void setFlags(bool ChapterState::*loading, bool loadingValue, bool ChapterState::*failed,
                  bool failedValue);
    void startLoading();
    // Awaits `read` with the state's `loading` flag up. A failure lowers it, raises `failed` and
    // goes on to the caller; nothing is returned when the provider has gone meanwhile.
    template <typename T>
    QCoro::Task<std::optional<T>> readRanges(QCoro::Task<T> read, bool ChapterState::*loading,
                                             bool ChapterState::*failed);

    ProviderContainer &m_container;
    const qint64 m_chapterNumber;
    // The verse the ranges were asked to start at, 0 for the chapter's start.
    qint64 m_startVerse = 0;
    ChapterState m_state;
};

extern const FamilyProvider<qint64, ChapterProvider> chapterProvider;

} // namespace velarin
