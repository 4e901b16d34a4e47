#pragma once

#include "temporary_app.h"

#include <QMetaType>

#include <memory>

namespace velarin::testing {

// An installation whose content database is tests/fixtures/content.sql.
std::unique_ptr<TemporaryApp> appWithContentFixture();

// Which content database an installation starts with: the SQL fixture, the shipped one, or the
// fixture claiming a version the application refuses.
enum class Content { Fixture, Shipped, Refused };
std::unique_ptr<TemporaryApp> appWithContent(Content content);

// An installation whose database file claims a schema version the application refuses, so that
// every statement fails with DatabaseError.
std::unique_ptr<TemporaryApp> appWithRefusedDatabase();

} // namespace velarin::testing

Q_DECLARE_METATYPE(velarin::testing::Content)
