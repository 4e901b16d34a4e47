/*
 * Checks ServerFailure's text form: the message goes in literally, code 0 appears, and a missing
 * status is written as null. It also checks that a ServerFailure made from a message alone can be
 * held and recovered through a Failure pointer.
 */
#include "core/errors/server_failure.h"

#include <QTest>

#include <memory>

using namespace velarin;

class TestServerFailure : public QObject {
    Q_OBJECT

private slots:
    void textForm_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("as every failure is made")
            << "x" << std::optional<int>() << "ServerFailure(message: x, code: 0, status: null)";
        // The expected text keeps "%1 %2" unfilled, so the message must come out exactly as given.
        QTest::newRow("placeholders stay text")
            << "%1 %2" << std::optional<int>()
            << "ServerFailure(message: %1 %2, code: 0, status: null)";
        QTest::newRow("with a status")
            << "x" << std::optional<int>(422) << "ServerFailure(message: x, code: 0, status: 422)";
    }

    void textForm() {
        QFETCH(QString, message);
        QFETCH(std::optional<int>, status);
        QFETCH(QString, expected);
        QCOMPARE(ServerFailure(message, 0, status).toString(), expected);
    }

    // Held as its base Failure it is still the whole ServerFailure, and is destroyed as one; made
    // from a message alone it has code 0 and no status.
    void isAFailure() {
        const std::unique_ptr<Failure> held = std::make_unique<ServerFailure>(QStringLiteral("x"));
        // dynamic_cast gives null unless the object's dynamic type is ServerFailure, and QVERIFY
        // then fails.
        const auto *failure = dynamic_cast<const ServerFailure *>(held.get());
        QVERIFY(failure);
        QCOMPARE(failure->message(), "x");
        QCOMPARE(failure->code(), 0);
        QCOMPARE(failure->status(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestServerFailure)
#include "tst_server_failure.moc"
