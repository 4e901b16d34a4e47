/*
 * A list model of the reader's notes, and of bookmarks when they are included, filtered by a tag
 * and a text query and sorted newest first. Notes are read once QML has handed over the providers.
 * Each change in the notes store copies the notes and folds their texts for search on the thread
 * pool. A generation number keeps only the latest fold. Until that fold arrives, a query searches
 * the previous index, or finds nothing before the first one. refilter rebuilds every row and
 * resets the model; open finds a row's range through the range repository and navigates there.
 */
#include "my_notes_list.h"

#include "core/async/detached_task.h"
#include "core/async/run_in_thread_pool.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/constants/range_label.h"
#include "features/enterpretations/presentation/providers/bookmarks_provider.h"
#include "features/enterpretations/presentation/providers/notes_provider.h"

#include <QDebug>
#include <QThreadPool>
#include <QVariantMap>

#include <algorithm>
#include <functional>

namespace velarin {

// One row; a bookmark has empty text, beforeImport false and noteIndex -1.
struct MyNotesList::Entry {
    bool isNote = true;
    QString label;
    QString text;
    QStringList tags;
    QDateTime at;
    int chapterNumber = 0;
    int verse = 0;
    bool beforeImport = false;
    // The note's position among the store's notes, -1 for a bookmark.
    qsizetype noteIndex = -1;
};

MyNotesList::MyNotesList(QObject *parent) : QAbstractListModel(parent) {}

MyNotesList::~MyNotesList() = default;

void MyNotesList::componentComplete() {
    // Without providers m_notes stays null, and refilter returns at once, leaving the list empty.
    if (!wasHandedProviders(this, m_providers))
        return;
    m_notes = &m_providers->read(notesProvider);
    connect(m_notes, &NotesModel::changed, this, &MyNotesList::rebuildIndex);
    rebuildIndex();
}

QString MyNotesList::excerpt(const QString &text) {
    // At most two non-empty lines and 120 characters; cutting either adds an ellipsis. Three short
    // lines give the first two, trimmed, then "…".
    constexpr int maxLines = 2;
    constexpr int maxLength = 120;
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString shown = lines.mid(0, maxLines).join(QLatin1Char('\n'));
    if (shown.size() > maxLength || lines.size() > maxLines)
        shown = shown.left(maxLength).trimmed() + QStringLiteral("…");
    return shown;
}

void MyNotesList::setTag(const QString &tag) {
    if (tag == m_tag)
        return;
    m_tag = tag;
    emit filterChanged();
    // The current index is reused: a new tag or query needs no new fold.
    refilter();
}

void MyNotesList::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    emit filterChanged();
    refilter();
}

void MyNotesList::rebuildIndex() {
    // Rows are built from this copy, the same list handed to the fold, not from the store as it
    // changes later.
    const QList<Note> notes = m_notes->notes().notes();
    m_indexedNotes = notes;
    m_searching = true;
    emit searchingChanged();
    // The incremented generation marks this fold as the latest; an earlier fold still running
    // finishes but its result is dropped.
    startDetached(foldTexts(++m_indexGeneration, notes), QStringLiteral("Folding the notes"));
    // Rows follow the store at once, without waiting for the fold.
    refilter();
}

QCoro::Task<> MyNotesList::foldTexts(quint64 generation, QList<Note> notes) {
    // Lets the coroutine see whether the list was destroyed while the fold ran.
    QPointer<MyNotesList> self(this);
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice.
    // The texts folded before are taken from the last index: one note changed folds one text.
    std::function<std::shared_ptr<const NotesSearch>()> fold = [notes, earlier = m_search] {
        auto folded = std::make_shared<NotesSearch>();
        folded->setNotes(notes, earlier.get());
        return std::shared_ptr<const NotesSearch>(std::move(folded));
    };
    std::shared_ptr<const NotesSearch> search =
        co_await runInThreadPool<std::shared_ptr<const NotesSearch>>(*QThreadPool::globalInstance(),
                                                                     std::move(fold));
    // With folds of generations 1 and 2 in flight, only generation 2's result is stored.
    if (!self || generation != m_indexGeneration)
        co_return;
    m_search = std::move(search);
    m_searching = false;
    emit searchingChanged();
    refilter();
}

QList<MyNotesList::Entry> MyNotesList::allEntries() const {
    QList<Entry> entries;
    const QList<Note> &notes = m_indexedNotes;
    for (qsizetype index = 0; index < notes.size(); ++index) {
        const Note &note = notes.at(index);
        entries.append(Entry{
            true, rangeLabel(note.place.chapterNumber, note.place.firstVerse, note.place.lastVerse),
            note.text, note.tags, note.changedAt, note.place.chapterNumber, note.place.firstVerse,
            note.beforeImport, index});
    }
    // Bookmarks have no text to search, so any non-blank query leaves them out.
    if (m_includeBookmarks && m_query.trimmed().isEmpty()) {
        for (const Bookmark &bookmark : m_notes->bookmarks().bookmarks())
            entries.append(Entry{false,
                                 BookmarksModel::label(bookmark),
                                 {},
                                 bookmark.tags,
                                 bookmark.addedAt,
                                 bookmark.chapterNumber,
                                 bookmark.firstVerse});
    }
    return entries;
}

void MyNotesList::refilter() {
    if (!m_notes)
        return;
    QList<Entry> entries = allEntries();
    if (!m_tag.isEmpty())
        entries.removeIf([&](const Entry &entry) { return !entry.tags.contains(m_tag); });
    if (!m_query.trimmed().isEmpty()) {
        // With no index yet, a query keeps no rows.
        const QList<qsizetype> found = m_search ? m_search->find(m_query) : QList<qsizetype>();
        entries.removeIf([&](const Entry &entry) { return !found.contains(entry.noteIndex); });
    }
    // Newest first; entries with the same time keep the order allEntries gave them.
    std::ranges::stable_sort(entries, std::greater{}, &Entry::at);
    // A full reset: the rows are rebuilt from scratch on every change.
    beginResetModel();
    m_rows = std::move(entries);
    endResetModel();
    emit countChanged();
}

int MyNotesList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MyNotesList::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry &entry = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return entry.isNote ? QStringLiteral("note") : QStringLiteral("bookmark");
    case LabelRole:
        return entry.label;
    case ExcerptRole:
        return excerpt(entry.text);
    case TagsRole:
        return entry.tags;
    case DateRole:
        // The local calendar date as a yyyy-MM-dd string.
        return entry.at.toLocalTime().date().toString(Qt::ISODate);
    case ChapterNumberRole:
        return entry.chapterNumber;
    case VerseRole:
        return entry.verse;
    case BeforeImportRole:
        return entry.beforeImport;
    case AccessibleTextRole:
        // Label, excerpt and tags joined with full-width punctuation for screen readers; an empty
        // excerpt still leaves its separator.
        return QStringList{entry.label, excerpt(entry.text), entry.tags.join(QStringLiteral("，"))}
            .join(QStringLiteral("；"));
    default:
        return {};
    }
}

QHash<int, QByteArray> MyNotesList::roleNames() const {
    return {{KindRole, "kind"},
            {LabelRole, "label"},
            {ExcerptRole, "excerpt"},
            {TagsRole, "tags"},
            {DateRole, "date"},
            {ChapterNumberRole, "chapterNumber"},
            {VerseRole, "verse"},
            {BeforeImportRole, "beforeImport"},
            {AccessibleTextRole, "accessibleText"}};
}

void MyNotesList::open(int row) {
    if (row < 0 || row >= m_rows.size() || !m_providers)
        return;
    const Entry &entry = m_rows.at(row);
    // Chapter and verse go into the coroutine by value, so a model reset during the lookup does
    // not reach the row.
    startDetached(openVerse(entry.chapterNumber, entry.verse),
                  QStringLiteral("Opening a note's verse"));
}

QCoro::Task<> MyNotesList::openVerse(int chapterNumber, int verse) {
    ProviderContainer &container = *m_providers;
    NavigationService &navigation = container.read(navigationServiceProvider);
    // Taken before the await and checked after it; the push happens only if the ticket is still
    // valid by then.
    const quint64 ticket = navigation.takeTicket();
    qint64 rangeId = 0;
    try {
        rangeId =
            co_await container.read(rangeRepositoryProvider).getVerseRangeId(chapterNumber, verse);
    } catch (const NoElementError &) {
        qWarning() << "A note names a verse the content does not have:" << chapterNumber << verse;
        co_return;
    }
    if (navigation.isValid(ticket))
        navigation.pushNamed(
            QStringLiteral("/range"),
            QVariantMap{{QStringLiteral("range"), rangeId}, {QStringLiteral("verse"), verse}});
}

} // namespace velarin
