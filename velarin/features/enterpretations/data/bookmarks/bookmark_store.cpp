/*
 * Keeps the bookmark list in memory and in one JSON file. load reads the file and skips entries
 * that do not decode. Each change serializes the whole list and hands it to StoreFileWriter with a
 * rising generation number; a failed write, or saving while held back, emits saveFailed. A damaged
 * file is moved aside before anything is written over it, and if that cannot be done, saving stays
 * off until the next load. flush, which the destructor also runs, waits for pending writes.
 */
#include "bookmark_store.h"

#include "core/utils/json_file.h"
#include "features/enterpretations/data/notes/tag_list.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <optional>

namespace velarin {
namespace {

const QString listKey = QStringLiteral("bookmarks");
const QString chapterKey = QStringLiteral("chapter");
const QString verseKey = QStringLiteral("verse");
const QString lastVerseKey = QStringLiteral("last");
const QString addedKey = QStringLiteral("added");
const QString tagsKey = QStringLiteral("tags");

std::optional<Bookmark> bookmarkFrom(const QJsonValue &value) {
    const QJsonObject entry = value.toObject();
    const int chapter = entry.value(chapterKey).toInt();
    const int verse = entry.value(verseKey).toInt();
    const QDateTime added = QDateTime::fromString(entry.value(addedKey).toString(), Qt::ISODate);
    // A missing key reads as 0 or as an invalid date, so an entry lacking one fails here and is
    // skipped.
    if (chapter <= 0 || verse <= 0 || !added.isValid())
        return std::nullopt;
    // A missing or negative last verse becomes 0.
    const int lastVerse = std::max(0, entry.value(lastVerseKey).toInt());
    return Bookmark{chapter, verse, lastVerse, added, tag_list::fromJson(entry.value(tagsKey))};
}

} // namespace

namespace bookmark_json {

QJsonObject toJson(const Bookmark &bookmark) {
    // Dates are written in UTC ISO form, which bookmarkFrom reads back with Qt::ISODate.
    QJsonObject entry{{chapterKey, bookmark.chapterNumber},
                      {verseKey, bookmark.firstVerse},
                      {lastVerseKey, bookmark.lastVerse},
                      {addedKey, bookmark.addedAt.toUTC().toString(Qt::ISODate)}};
    // Tags are written only when there are some, so an untagged entry has no tags key.
    if (!bookmark.tags.isEmpty())
        entry.insert(tagsKey, tag_list::toJson(bookmark.tags));
    return entry;
}

std::optional<Bookmark> fromJson(const QJsonValue &value) {
    return bookmarkFrom(value);
}

} // namespace bookmark_json

BookmarkStore::BookmarkStore(QString filePath, WorkerThread &fileWorker, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_writer(m_filePath, fileWorker) {
    connect(&m_writer, &StoreFileWriter::written, this, &BookmarkStore::onWritten);
}

BookmarkStore::~BookmarkStore() {
    flush();
}

void BookmarkStore::flush() {
    m_writer.waitForWrites();
}

void BookmarkStore::load() {
    m_bookmarks.clear();
    m_fileHeldBack = false;
    m_writer.holdsLock();
    QJsonObject stored;
    const JsonFileState state = readJsonObject(m_filePath, stored);
    // A missing or blank file means an empty list, and saving stays allowed.
    if (state == JsonFileState::Missing || state == JsonFileState::Empty)
        return;
    // A file that parses but has no bookmarks array is set aside as well.
    if (state == JsonFileState::Damaged || !stored.value(listKey).isArray()) {
        setFileAside(QStringLiteral("it does not decode"));
        return;
    }
    const QJsonArray entries = stored.value(listKey).toArray();
    for (const QJsonValue &entry : entries) {
        if (const std::optional<Bookmark> bookmark = bookmark_json::fromJson(entry))
            m_bookmarks.append(*bookmark);
    }
    // When some entries were dropped, the file is rewritten with the decoded ones only if setting
    // it aside succeeded.
    if (m_bookmarks.size() < entries.size() &&
        setFileAside(QStringLiteral("some of its entries do not decode")))
        save();
}

bool BookmarkStore::contains(int chapterNumber, int firstVerse) const {
    return std::ranges::any_of(m_bookmarks, [&](const Bookmark &bookmark) {
        return bookmark.isAt(chapterNumber, firstVerse);
    });
}

void BookmarkStore::add(int chapterNumber, int firstVerse, int lastVerse,
                        const QDateTime &addedAt) {
    QStringList tags;
    // Marking a position again removes the old entry, keeping its tags, and puts the new one
    // first. This keeps one entry per chapter and first verse, with the latest addition at the
    // front.
    m_bookmarks.removeIf([&](const Bookmark &bookmark) {
        if (!bookmark.isAt(chapterNumber, firstVerse))
            return false;
        tags = bookmark.tags; // marked again: its tags stay
        return true;
    });
    m_bookmarks.prepend(Bookmark{chapterNumber, firstVerse, lastVerse, addedAt, tags});
    save();
    emit changed();
}

void BookmarkStore::remove(int chapterNumber, int firstVerse) {
    // Nothing is saved or signalled when no bookmark matched.
    const qsizetype removed = m_bookmarks.removeIf(
        [&](const Bookmark &bookmark) { return bookmark.isAt(chapterNumber, firstVerse); });
    if (removed == 0)
        return;
    save();
    emit changed();
}

void BookmarkStore::setTags(int chapterNumber, int firstVerse, const QStringList &tags) {
    // Only the first match is changed, since add keeps positions unique; the tags are cleaned
    // before storing.
    for (Bookmark &bookmark : m_bookmarks) {
        if (bookmark.isAt(chapterNumber, firstVerse)) {
            bookmark.tags = tag_list::cleaned(tags);
            save();
            emit changed();
            return;
        }
    }
}

void BookmarkStore::renameTag(const QString &from, const QString &to) {
    bool renamed = false;
    for (Bookmark &bookmark : m_bookmarks)
        renamed = tag_list::rename(bookmark.tags, from, to) || renamed;
    if (!renamed)
        return;
    save();
    emit changed();
}

void BookmarkStore::replaceAll(QList<Bookmark> bookmarks) {
    m_bookmarks = std::move(bookmarks);
    save();
    emit changed();
}

void BookmarkStore::save() {
    // While a damaged file stays in place, nothing is written, and callers learn this through
    // saveFailed.
    if (m_fileHeldBack) {
        emit saveFailed();
        return;
    }
    QJsonArray entries;
    for (const Bookmark &bookmark : std::as_const(m_bookmarks))
        entries.append(bookmark_json::toJson(bookmark));
    const QByteArray bytes = QJsonDocument(QJsonObject{{listKey, entries}}).toJson();
    // Each save takes the next generation. A write the writer refuses at once is reported through
    // onWritten right away.
    if (!m_writer.write({{m_filePath, bytes}}, ++m_generation))
        onWritten(m_generation, false);
}

void BookmarkStore::onWritten(quint64, bool saved) {
    if (saved)
        return;
    // Every save writes the whole list: the next change writes this one's too.
    qWarning() << "Cannot write the bookmarks file" << m_filePath;
    emit saveFailed();
}

bool BookmarkStore::setFileAside(const QString &why) {
    // A damaged file that stays where it is must not be written over: it would lose what it holds.
    m_fileHeldBack = m_writer.setFileAside(QStringLiteral("bookmarks"), why).isEmpty();
    return !m_fileHeldBack;
}

} // namespace velarin
