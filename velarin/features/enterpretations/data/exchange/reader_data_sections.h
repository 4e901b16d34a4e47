#pragma once

#include "features/enterpretations/data/exchange/reader_data_exchange.h"
#include "features/enterpretations/data/exchange/reader_data_section.h"

#include <QStringList>

namespace velarin {

class BookmarkStore;
class KeyValueStore;
class LearntRangeStore;
class NoteStore;
class ReadingPlanStore;
class StorageService;

// The sections of the reader's data this version exports: bookmarks, notes, the tags, the
// reading place, the settings, the reading plans and the learnt ranges (`ReaderDataSections`
// holds them all).

class BookmarksSection : public ReaderDataSection {
public:
    explicit BookmarksSection(BookmarkStore &store) : m_store(store) {}
    QString key() const override { return QStringLiteral("bookmarks"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    BookmarkStore &m_store;
};

class NotesSection : public ReaderDataSection {
public:
    explicit NotesSection(NoteStore &store) : m_store(store) {}
    QString key() const override { return QStringLiteral("notes"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    NoteStore &m_store;
};

// The tags used so far on notes and bookmarks, those none carries any longer included.
class TagsSection : public ReaderDataSection {
public:
    TagsSection(NoteStore &store, const BookmarkStore &bookmarks)
        : m_store(store), m_bookmarks(bookmarks) {}
    QString key() const override { return QStringLiteral("tags"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    NoteStore &m_store;
    const BookmarkStore &m_bookmarks;
};

// Where the reader was: taken from the file only when this copy has no place of its own.
class ReadingPlaceSection : public ReaderDataSection {
public:
    ReadingPlaceSection(KeyValueStore &store, const StorageService &storage);
    QString key() const override { return QStringLiteral("readingPlace"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    KeyValueStore &m_store;
    QString m_storedName;
};

// The reader's choices (reading size, theme, recitation): each taken from the file only when
// this copy has not made that choice; they take effect at the next start.
class SettingsSection : public ReaderDataSection {
public:
    // The keys the settings providers store their choices under.
    static const QStringList settingKeys;

    SettingsSection(KeyValueStore &store, const StorageService &storage)
        : m_store(store), m_storage(storage) {}
    QString key() const override { return QStringLiteral("settings"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    KeyValueStore &m_store;
    const StorageService &m_storage;
};

// Every plan with its days and what was read of it; a plan here gains what was read of it there.
class ReadingPlansSection : public ReaderDataSection {
public:
    explicit ReadingPlansSection(ReadingPlanStore &store) : m_store(store) {}
    QString key() const override { return QStringLiteral("readingPlans"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    ReadingPlanStore &m_store;
};

// The ranges marked 已背会; a range marked on either side stays marked, with this copy's date.
class LearntRangesSection : public ReaderDataSection {
public:
    explicit LearntRangesSection(LearntRangeStore &store) : m_store(store) {}
    QString key() const override { return QStringLiteral("learntRanges"); }
    QJsonValue exported() const override;
    std::optional<ImportRefusal> check(const QJsonValue &value) const override;
    void merge(const QJsonValue &value) override;

private:
    LearntRangeStore &m_store;
};

// The stores an export reads and an import merges into.
struct ReaderDataStores {
    BookmarkStore &bookmarks;
    NoteStore &notes;
    KeyValueStore &settings;
    const StorageService &storage;
    ReadingPlanStore &plans;
    LearntRangeStore &learnt;
};

// Every section of this version over one copy's stores, in the file's order.
class ReaderDataSections {
public:
    explicit ReaderDataSections(const ReaderDataStores &stores);
    ReaderDataExchange exchange();

private:
    BookmarksSection m_bookmarks;
    NotesSection m_notes;
    TagsSection m_tags;
    ReadingPlaceSection m_readingPlace;
    SettingsSection m_settings;
    ReadingPlansSection m_plans;
    LearntRangesSection m_learnt;
};

} // namespace velarin
