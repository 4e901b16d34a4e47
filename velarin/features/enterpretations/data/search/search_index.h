#pragma once

#include "core/sql/table_descriptor.h"

namespace velarin {

class SimpleTexts;
class SqliteConnection;
class Verses;

// The temporary table that the search matches the forgiving way: for each verse of the open
// content file, its simple spelling and its own search text, both folded with
// Helpers::foldForMatching. Keyed by chapter and verse like the verses.
class SearchTexts final : public TableDescriptor {
public:
    SearchTexts();

    const ColumnDescriptor chapterNumber;
    const ColumnDescriptor verseNumber;
    const ColumnDescriptor simpleText;
    const ColumnDescriptor cleanText;
};

// Builds the table in a connection, on the thread that owns it. The table lives as long as the
// connection: a new content file is read through a new connection, which builds it anew.
class SearchIndex {
public:
    SearchIndex() = delete;

    static const SearchTexts &table();
    // Builds the table unless the connection has it already.
    static void ensureIn(SqliteConnection &connection, const Verses &verses,
                         const SimpleTexts &texts);
    // Builds the table, one row per verse of `verses`, in one transaction.
    static void build(SqliteConnection &connection, const Verses &verses, const SimpleTexts &texts);
};

} // namespace velarin
