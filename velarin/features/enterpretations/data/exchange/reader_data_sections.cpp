#include "reader_data_sections.h"

#include "core/services/key_value_store.h"
#include "core/services/storage_service.h"
#include "features/enterpretations/data/bookmarks/bookmark_store.h"
#include "features/enterpretations/data/memorisation/learnt_range_store.h"
#include "features/enterpretations/data/models/reading_place.h"
#include "features/enterpretations/data/notes/note_merge.h"
#include "features/enterpretations/data/notes/note_store.h"
#include "features/enterpretations/data/notes/tag_list.h"
#include "features/enterpretations/data/plans/reading_plan_store.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace velarin {
namespace {

const QString pageKey = QStringLiteral("page");
const QString chapterKey = QStringLiteral("chapter");
const QString verseKey = QStringLiteral("verse");
const QString lastVerseKey = QStringLiteral("last");

bool inQuran(int chapter, int firstVerse, int lastVerse) {
    return NotePlace{chapter, firstVerse, std::max(firstVerse, lastVerse), false}.isInQuran();
}

QList<Bookmark> bookmarksFrom(const QJsonValue &value) {
    QList<Bookmark> bookmarks;
    for (const QJsonValue &entry : value.toArray()) {
        if (std::optional<Bookmark> bookmark = bookmark_json::fromJson(entry))
            bookmarks.append(std::move(*bookmark));
    }
    return bookmarks;
}

QList<Note> notesFrom(const QJsonValue &value) {
    QList<Note> notes;
    for (const QJsonValue &entry : value.toArray()) {
        if (std::optional<Note> note = note_json::fromJson(entry))
            notes.append(std::move(*note));
    }
    return notes;
}

std::optional<ReadingPlace> placeFrom(const QJsonValue &value) {
    const QJsonObject entry = value.toObject();
    const QString page = entry.value(pageKey).toString();
    if (page != QLatin1String("chapter") && page != QLatin1String("range"))
        return std::nullopt;
    return ReadingPlace{page == QLatin1String("range") ? ReadingPlace::Page::Range
                                                       : ReadingPlace::Page::Chapter,
                        entry.value(chapterKey).toInt(), entry.value(verseKey).toInt(),
                        entry.value(lastVerseKey).toInt()};
}

// A list of entries placed by chapter, verse and last verse: refused for its first place outside
// the Quran or entry that does not decode.
std::optional<ImportRefusal>
checkPlacedEntries(const QJsonValue &value,
                   const std::function<bool(const QJsonValue &)> &decodes) {
    if (!value.isArray())
        return ImportRefusal::Damaged;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject fields = entry.toObject();
        if (!inQuran(fields.value(chapterKey).toInt(), fields.value(verseKey).toInt(),
                     fields.value(lastVerseKey).toInt()))
            return ImportRefusal::PlaceOutsideQuran;
        if (!decodes(entry))
            return ImportRefusal::Damaged;
    }
    return std::nullopt;
}

} // namespace

QJsonValue BookmarksSection::exported() const {
    QJsonArray entries;
    for (const Bookmark &bookmark : m_store.bookmarks())
        entries.append(bookmark_json::toJson(bookmark));
    return entries;
}

std::optional<ImportRefusal> BookmarksSection::check(const QJsonValue &value) const {
    return checkPlacedEntries(value, [](const QJsonValue &entry) {
        return bookmark_json::fromJson(entry) &&
               tag_list::isValidJson(entry.toObject().value("tags"));
    });
}

void BookmarksSection::merge(const QJsonValue &value) {
    m_store.replaceAll(mergeBookmarks(m_store.bookmarks(), bookmarksFrom(value)));
}

QJsonValue NotesSection::exported() const {
    QJsonArray entries;
    for (const Note &note : m_store.notes())
        entries.append(note_json::toJson(note));
    return entries;
}

std::optional<ImportRefusal> NotesSection::check(const QJsonValue &value) const {
    if (!value.isArray())
        return ImportRefusal::Damaged;
    for (const QJsonValue &entry : value.toArray()) {
        note_json::Fault fault = note_json::Fault::Damaged;
        if (note_json::fromJson(entry, &fault))
            continue;
        switch (fault) {
        case note_json::Fault::PlaceOutsideQuran:
            return ImportRefusal::PlaceOutsideQuran;
        case note_json::Fault::TooLong:
            return ImportRefusal::NoteTooLong;
        case note_json::Fault::Damaged:
            return ImportRefusal::Damaged;
        }
    }
    return std::nullopt;
}

void NotesSection::merge(const QJsonValue &value) {
    m_store.replaceAll(mergeNotes(m_store.notes(), notesFrom(value)), m_store.tags());
}

QJsonValue TagsSection::exported() const {
    QStringList tags = m_store.tags();
    for (const Bookmark &bookmark : m_bookmarks.bookmarks())
        tag_list::unite(tags, bookmark.tags);
    return tag_list::toJson(tags);
}

std::optional<ImportRefusal> TagsSection::check(const QJsonValue &value) const {
    if (!tag_list::isValidJson(value))
        return ImportRefusal::Damaged;
    return std::nullopt;
}

void TagsSection::merge(const QJsonValue &value) {
    QStringList tags = m_store.tags();
    if (tag_list::unite(tags, tag_list::fromJson(value)))
        m_store.replaceAll(m_store.notes(), tags);
}

ReadingPlaceSection::ReadingPlaceSection(KeyValueStore &store, const StorageService &storage)
    : m_store(store), m_storedName(storage.storedName(QStringLiteral("last_reading_place"))) {}

QJsonValue ReadingPlaceSection::exported() const {
    const std::optional<QJsonValue> stored = m_store.value(m_storedName);
    const std::optional<ReadingPlace> place =
        stored ? ReadingPlace::fromText(stored->toString()) : std::nullopt;
    if (!place)
        return QJsonValue::Null;
    return QJsonObject{{pageKey, place->page == ReadingPlace::Page::Range
                                     ? QStringLiteral("range")
                                     : QStringLiteral("chapter")},
                       {chapterKey, place->chapterNumber},
                       {verseKey, place->firstVerse},
                       {lastVerseKey, place->lastVerse}};
}

std::optional<ImportRefusal> ReadingPlaceSection::check(const QJsonValue &value) const {
    if (value.isNull())
        return std::nullopt;
    const std::optional<ReadingPlace> place = placeFrom(value);
    if (!place)
        return ImportRefusal::Damaged;
    if (!inQuran(place->chapterNumber, place->firstVerse, place->lastVerse))
        return ImportRefusal::PlaceOutsideQuran;
    return std::nullopt;
}

void ReadingPlaceSection::merge(const QJsonValue &value) {
    const std::optional<ReadingPlace> place = placeFrom(value);
    if (place && !m_store.value(m_storedName))
        m_store.setValue(m_storedName, place->toText());
}

const QStringList SettingsSection::settingKeys{
    QStringLiteral("font_size_multiplier"),     QStringLiteral("theme_mode"),
    QStringLiteral("recitation_continuous"),    QStringLiteral("recitation_verse_repeat"),
    QStringLiteral("recitation_range_repeat"),  QStringLiteral("recitation_speed_percent"),
    QStringLiteral("open_last_place_at_start"),
};

QJsonValue SettingsSection::exported() const {
    QJsonObject settings;
    for (const QString &key : settingKeys) {
        if (const std::optional<QJsonValue> value = m_store.value(m_storage.storedName(key)))
            settings.insert(key, *value);
    }
    return settings;
}

std::optional<ImportRefusal> SettingsSection::check(const QJsonValue &value) const {
    if (!value.isObject())
        return ImportRefusal::Damaged;
    const QJsonObject settings = value.toObject();
    for (auto setting = settings.begin(); setting != settings.end(); ++setting) {
        if (!setting->isString() && !setting->isDouble())
            return ImportRefusal::Damaged;
    }
    return std::nullopt;
}

void SettingsSection::merge(const QJsonValue &value) {
    const QJsonObject settings = value.toObject();
    for (const QString &key : settingKeys) {
        const QString storedName = m_storage.storedName(key);
        if (settings.contains(key) && !m_store.value(storedName))
            m_store.setValue(storedName, settings.value(key));
    }
}

QJsonValue ReadingPlansSection::exported() const {
    return m_store.plansAsJson();
}

std::optional<ImportRefusal> ReadingPlansSection::check(const QJsonValue &value) const {
    if (!value.isArray())
        return ImportRefusal::Damaged;
    for (const QJsonValue &entry : value.toArray()) {
        if (!ReadingPlan::fromJson(entry.toObject()))
            return ImportRefusal::Damaged;
    }
    return std::nullopt;
}

void ReadingPlansSection::merge(const QJsonValue &value) {
    m_store.merge(value.toArray());
}

QJsonValue LearntRangesSection::exported() const {
    QJsonArray entries;
    for (const LearntRange &mark : m_store.marks())
        entries.append(learnt_range_json::toJson(mark));
    return entries;
}

std::optional<ImportRefusal> LearntRangesSection::check(const QJsonValue &value) const {
    return checkPlacedEntries(value, [](const QJsonValue &entry) {
        return learnt_range_json::fromJson(entry).has_value();
    });
}

void LearntRangesSection::merge(const QJsonValue &value) {
    QList<LearntRange> marks;
    for (const QJsonValue &entry : value.toArray()) {
        if (std::optional<LearntRange> mark = learnt_range_json::fromJson(entry))
            marks.append(*mark);
    }
    m_store.merge(marks);
}

ReaderDataSections::ReaderDataSections(const ReaderDataStores &stores)
    : m_bookmarks(stores.bookmarks), m_notes(stores.notes), m_tags(stores.notes, stores.bookmarks),
      m_readingPlace(stores.settings, stores.storage), m_settings(stores.settings, stores.storage),
      m_plans(stores.plans), m_learnt(stores.learnt) {}

ReaderDataExchange ReaderDataSections::exchange() {
    return ReaderDataExchange(
        {&m_bookmarks, &m_notes, &m_tags, &m_readingPlace, &m_settings, &m_plans, &m_learnt});
}

} // namespace velarin
