/*
 * Builds the note store and the notes model as container services, and joins notes with bookmarks
 * for the views. noteStoreProvider makes a NoteStore over notes.json, has the unsaved-settings
 * notice follow it, turns its fileSetAside signal into a localized toast, and loads it before
 * handing it out. NotesModel holds the note store and the bookmark store by reference and raises
 * its revision on either store's changed signal, so QML bindings on marks and tags run again. Tag
 * renames and deletions go to both stores.
 */
#include "notes_provider.h"

#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/services/path_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "features/enterpretations/data/notes/tag_list.h"
#include "features/enterpretations/presentation/providers/bookmarks_provider.h"

namespace velarin {

const ServiceProvider<NoteStore> noteStoreProvider{
    "noteStoreProvider", [](ProviderContainer &container) {
        auto store = std::make_unique<NoteStore>(
            container.read(pathServiceProvider).documentPath(QStringLiteral("notes.json")),
            container.read(storeFileWorkerProvider));
        container.read(unsavedSettingsNoticeProvider).follow(*store);
        ContextService &context = container.read(contextServiceProvider);
        // The toast text is looked up once, when the store is made, and copied into the lambda.
        const QString setAside = container.read(localizationServiceProvider)
                                     .text(QStringLiteral("Notes_file_set_aside"));
        // The context service is the connection's context object, so the toast connection ends
        // when either the store or the context is destroyed.
        QObject::connect(store.get(), &NoteStore::fileSetAside, &context,
                         [&context, setAside] { context.showToast(setAside); });
        // Loading runs after the connections are made, so a file set aside during this load is
        // already reported.
        store->load();
        return store;
    }};

const ServiceProvider<NotesModel> notesProvider{"notesProvider", [](ProviderContainer &container) {
                                                    return std::make_unique<NotesModel>(
                                                        container.read(noteStoreProvider),
                                                        container.read(bookmarksProvider).store());
                                                }};

NotesModel::NotesModel(NoteStore &notes, BookmarkStore &bookmarks, QObject *parent)
    : QObject(parent), m_notes(notes), m_bookmarks(bookmarks) {
    connect(&m_notes, &NoteStore::changed, this, &NotesModel::bump);
    connect(&m_bookmarks, &BookmarkStore::changed, this, &NotesModel::bump);
}

QStringList NotesModel::tags() const {
    // Note tags come first; each bookmark's tags are then united into the list in bookmark order.
    QStringList tags = m_notes.tags();
    for (const Bookmark &bookmark : m_bookmarks.bookmarks())
        tag_list::unite(tags, bookmark.tags);
    return tags;
}

bool NotesModel::hasVerseNote(int chapterNumber, int verse) const {
    return m_notes.hasVerseNote(chapterNumber, verse);
}

bool NotesModel::hasRangeNote(int chapterNumber, int firstVerse) const {
    // The place is built with firstVerse as its last verse too and wholeRange set, and noteAt
    // decides whether a note matches it.
    return m_notes.noteAt(NotePlace{chapterNumber, firstVerse, firstVerse, true}) != nullptr;
}

QStringList NotesModel::bookmarkTags(int chapterNumber, int firstVerse) const {
    // The first bookmark at this place wins; when there is none, the list is empty.
    for (const Bookmark &bookmark : m_bookmarks.bookmarks()) {
        if (bookmark.isAt(chapterNumber, firstVerse))
            return bookmark.tags;
    }
    return {};
}

void NotesModel::setBookmarkTags(int chapterNumber, int firstVerse, const QStringList &tags) {
    m_bookmarks.setTags(chapterNumber, firstVerse, tags);
}

void NotesModel::renameTag(const QString &from, const QString &to) {
    // `to` is trimmed for both stores, so a name of only spaces becomes empty and deletes the tag;
    // `from` is passed as given.
    m_notes.renameTag(from, to.trimmed());
    m_bookmarks.renameTag(from, to.trimmed());
}

void NotesModel::bump() {
    ++m_revision;
    emit changed();
}

} // namespace velarin
