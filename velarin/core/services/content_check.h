#pragma once

namespace velarin {

class SqliteConnection;

// What the screens rely on in a content database beyond its tables and columns: every chapter
// and verse there, each chapter's ranges covering its verses from the first to the last, each
// verse read with the range that holds it, and a Chinese translation of every range. Throws
// DatabaseError naming the first thing that is not so. Expects the columns to hold values of
// their types.
void checkContent(SqliteConnection &connection);

} // namespace velarin
