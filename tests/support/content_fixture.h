#pragma once

#include "temporary_app.h"

#include <memory>

namespace velarin::testing {

// An installation whose content database is tests/fixtures/content.sql.
std::unique_ptr<TemporaryApp> appWithContentFixture();

// An installation whose database file claims a schema version the application refuses, so that
// every statement fails with DatabaseError.
std::unique_ptr<TemporaryApp> appWithRefusedDatabase();

} // namespace velarin::testing
