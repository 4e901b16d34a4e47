#include "content_fixture.h"

namespace velarin::testing {

std::unique_ptr<TemporaryApp> appWithContentFixture() {
    auto app = std::make_unique<TemporaryApp>();
    app->installDatabaseFromSql(fixturePath(QStringLiteral("content.sql")));
    return app;
}

std::unique_ptr<TemporaryApp> appWithContent(Content content) {
    switch (content) {
    case Content::Fixture:
        return appWithContentFixture();
    case Content::Refused:
        return appWithRefusedDatabase();
    case Content::Shipped:
        break;
    }
    auto app = std::make_unique<TemporaryApp>();
    app->installBundledDatabase();
    return app;
}

std::unique_ptr<TemporaryApp> appWithRefusedDatabase() {
    auto app = appWithContentFixture();
    executeSql(app->documentPath(QStringLiteral("main.db")),
               QStringLiteral("PRAGMA user_version = 7;"));
    return app;
}

} // namespace velarin::testing
