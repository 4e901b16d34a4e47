#pragma once

#include <QString>

#include <stdexcept>

namespace velarin {

// Base of every failure, with the message that says what went wrong: the failures thrown out of
// a coroutine below, RequestError, and ServerFailure, the value a screen shows to the reader.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// An exactly-one-row read found no row.
class NoElementError : public Failure {
public:
    NoElementError() : Failure(QStringLiteral("No element")) {}
};

// An exactly-one-row read found more than one row.
class TooManyElementsError : public Failure {
public:
    TooManyElementsError() : Failure(QStringLiteral("Too many elements")) {}
};

// SQLite refused a statement, the connection could not open, or a row did not map.
class DatabaseError : public Failure {
public:
    using Failure::Failure;
};

// A stored setting was read as a type it does not hold.
class StorageTypeError : public Failure {
public:
    using Failure::Failure;
};

// A text that should hold a number or an address does not, or holds one out of range.
class FormatError : public Failure {
public:
    using Failure::Failure;
};

// The caller asked for the work to stop before it finished.
class StoppedError : public Failure {
public:
    using Failure::Failure;
};

// A value that must be set once was read before it was set, or set twice.
class UsageError : public Failure {
public:
    using Failure::Failure;
};

} // namespace velarin
