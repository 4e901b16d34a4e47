#include "learnt_ranges_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/path_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

#include <QPointer>

#include <numeric>

namespace velarin {
namespace {

constexpr int chaptersInQuran = int(std::tuple_size_v<decltype(chapterMetadata)>);

// The owner of the store the model reads: the model and its store live and go together.
class StoredLearntRangesModel : public LearntRangesModel {
public:
    StoredLearntRangesModel(std::unique_ptr<LearntRangeStore> store, RangeRepository &ranges)
        : LearntRangesModel(*store, ranges), m_store(std::move(store)) {}

private:
    std::unique_ptr<LearntRangeStore> m_store;
};

} // namespace

const ServiceProvider<LearntRangesModel> learntRangesProvider{
    "learntRangesProvider", [](ProviderContainer &container) -> std::unique_ptr<LearntRangesModel> {
        auto store = std::make_unique<LearntRangeStore>(
            container.read(pathServiceProvider).documentPath(QStringLiteral("learnt_ranges.json")),
            container.read(storeFileWorkerProvider));
        container.read(unsavedSettingsNoticeProvider).follow(*store);
        store->load();
        return std::make_unique<StoredLearntRangesModel>(std::move(store),
                                                         container.read(rangeRepositoryProvider));
    }};

LearntRangesModel::LearntRangesModel(LearntRangeStore &store, RangeRepository &ranges,
                                     QObject *parent)
    : QObject(parent), m_store(store), m_ranges(ranges) {
    connect(&m_store, &LearntRangeStore::changed, this, [this] {
        countRangesOnce();
        bump();
    });
    countRangesOnce();
}

void LearntRangesModel::countRangesOnce() {
    if (m_counting || m_store.marks().isEmpty())
        return;
    m_counting = true;
    startDetached(countRanges(), QStringLiteral("Counting the ranges of the chapters"));
}

int LearntRangesModel::rangeCount() const {
    if (m_rangesInChapter.size() < chaptersInQuran)
        return 0;
    return std::accumulate(m_rangesInChapter.begin(), m_rangesInChapter.end(), 0);
}

bool LearntRangesModel::isLearnt(int chapterNumber, int firstVerse) const {
    return m_store.contains(chapterNumber, firstVerse);
}

void LearntRangesModel::toggle(int chapterNumber, int firstVerse, int lastVerse) {
    if (m_store.contains(chapterNumber, firstVerse))
        m_store.unmark(chapterNumber, firstVerse);
    else
        m_store.mark(chapterNumber, firstVerse, lastVerse);
}

int LearntRangesModel::learntInChapter(int chapterNumber) const {
    return m_store.countInChapter(chapterNumber);
}

QString LearntRangesModel::chapterCount(int chapterNumber) const {
    const int learnt = learntInChapter(chapterNumber);
    return learnt == 0 ? QString() : countText(learnt, m_rangesInChapter.value(chapterNumber));
}

QString LearntRangesModel::totalCount() const {
    return countText(learntCount(), rangeCount());
}

QString LearntRangesModel::countText(int learnt, int ranges) {
    return ranges > 0 ? QStringLiteral("%1/%2").arg(learnt).arg(ranges) : QString::number(learnt);
}

QCoro::Task<> LearntRangesModel::countRanges() {
    const QPointer<LearntRangesModel> self(this);
    for (int chapter = 1; chapter <= chaptersInQuran; ++chapter) {
        const QList<Range> ranges = co_await m_ranges.getChapterRanges(chapter);
        if (!self)
            co_return;
        m_rangesInChapter.insert(chapter, int(ranges.size()));
        if (m_store.countInChapter(chapter) > 0)
            bump();
    }
    bump();
}

void LearntRangesModel::bump() {
    ++m_revision;
    emit changed();
}

} // namespace velarin
