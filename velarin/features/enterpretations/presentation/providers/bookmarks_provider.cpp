/*
 * Exposes the stored bookmarks as a flat list model. The provider opens the `bookmarks.json` store
 * in the documents path and puts it under the unsaved-settings notice. It loads the store and
 * wraps it in a model that owns it. Each store change resets the whole model, increments
 * `m_revision` and emits `changed`. Opening a bookmark looks up the range holding its first verse
 * and pushes the range page only while the navigation ticket taken before the lookup is still
 * valid.
 */
#include "bookmarks_provider.h"

#include "core/async/detached_task.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "core/services/path_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/constants/range_label.h"

#include <QDebug>

namespace velarin {
namespace {

// The owner of the store the model reads: the model and its store live and go together.
class StoredBookmarksModel : public BookmarksModel {
public:
    // The base class receives a reference to `*store` before the pointer moves into `m_store`. The
    // object itself does not move, so the reference stays good for the model's lifetime.
    StoredBookmarksModel(std::unique_ptr<BookmarkStore> store, RangeRepository &ranges,
                         NavigationService &navigation)
        : BookmarksModel(*store, ranges, navigation), m_store(std::move(store)) {}

private:
    std::unique_ptr<BookmarkStore> m_store;
};

} // namespace

const ServiceProvider<BookmarksModel> bookmarksProvider{
    "bookmarksProvider", [](ProviderContainer &container) -> std::unique_ptr<BookmarksModel> {
        auto store = std::make_unique<BookmarkStore>(
            container.read(pathServiceProvider).documentPath(QStringLiteral("bookmarks.json")),
            container.read(storeFileWorkerProvider));
        container.read(unsavedSettingsNoticeProvider).follow(*store);
        // The store is loaded before the model exists, so the model's first `rowCount` already
        // sees the saved bookmarks.
        store->load();
        return std::make_unique<StoredBookmarksModel>(std::move(store),
                                                      container.read(rangeRepositoryProvider),
                                                      container.read(navigationServiceProvider));
    }};

BookmarksModel::BookmarksModel(BookmarkStore &store, RangeRepository &ranges,
                               NavigationService &navigation, QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_ranges(ranges), m_navigation(navigation) {
    connect(&m_store, &BookmarkStore::changed, this, &BookmarksModel::reset);
}

int BookmarksModel::rowCount(const QModelIndex &parent) const {
    // The list is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_store.bookmarks().size());
}

QVariant BookmarksModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Bookmark &bookmark = m_store.bookmarks().at(index.row());
    switch (role) {
    case ChapterNumberRole:
        return bookmark.chapterNumber;
    case FirstVerseRole:
        return bookmark.firstVerse;
    case LabelRole:
        return label(bookmark);
    case DateRole:
        // The time added is shown as a local calendar date in ISO form, without the time.
        return bookmark.addedAt.toLocalTime().date().toString(Qt::ISODate);
    default:
        return {};
    }
}

QHash<int, QByteArray> BookmarksModel::roleNames() const {
    return {{ChapterNumberRole, QByteArrayLiteral("chapterNumber")},
            {FirstVerseRole, QByteArrayLiteral("firstVerse")},
            {LabelRole, QByteArrayLiteral("label")},
            {DateRole, QByteArrayLiteral("date")}};
}

bool BookmarksModel::isMarked(int chapterNumber, int firstVerse) const {
    return m_store.contains(chapterNumber, firstVerse);
}

// Bookmarks are keyed by chapter and first verse. `lastVerse` is only used when adding.
void BookmarksModel::toggle(int chapterNumber, int firstVerse, int lastVerse) {
    if (m_store.contains(chapterNumber, firstVerse))
        m_store.remove(chapterNumber, firstVerse);
    else
        m_store.add(chapterNumber, firstVerse, lastVerse);
}

void BookmarksModel::remove(int chapterNumber, int firstVerse) {
    m_store.remove(chapterNumber, firstVerse);
}

void BookmarksModel::open(int chapterNumber, int firstVerse) {
    startDetached(openRange(chapterNumber, firstVerse), QStringLiteral("Opening a bookmark"));
}

QCoro::Task<> BookmarksModel::openRange(int chapterNumber, int firstVerse) {
    // The ticket is taken before the await. If `isValid(ticket)` no longer holds after the lookup,
    // nothing is pushed.
    const quint64 ticket = m_navigation.takeTicket();
    qint64 rangeId = 0;
    try {
        rangeId = co_await m_ranges.getVerseRangeId(chapterNumber, firstVerse);
    } catch (const NoElementError &) {
        qWarning() << "A bookmark names a verse the content does not have:" << chapterNumber
                   << firstVerse;
        co_return;
    }
    if (m_navigation.isValid(ticket))
        m_navigation.pushNamed(QStringLiteral("/range"), rangeId);
}

QString BookmarksModel::label(const Bookmark &bookmark) {
    return rangeLabel(bookmark.chapterNumber, bookmark.firstVerse, bookmark.lastVerse);
}

void BookmarksModel::reset() {
    // The store reports no row detail, so the whole model is reset. `m_revision` is incremented
    // inside the reset.
    beginResetModel();
    ++m_revision;
    endResetModel();
    emit changed();
}

} // namespace velarin
