#pragma once

#include <QString>

#include <stdexcept>

namespace velarin {

// Base of every failure, with the message that says what went wrong: the failures thrown out of
// a coroutine below, RequestError, and ServerFailure, the value a screen shows to the reader.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// An exactly-one-row read found no row.
class NoElementError : public AppError {
public:
    NoElementError() : AppError(QStringLiteral("No element")) {}
};

// An exactly-one-row read found more than one row.
class TooManyElementsError : public AppError {
public:
    TooManyElementsError() : AppError(QStringLiteral("Too many elements")) {}
};

// SQLite refused a statement, the connection could not open, or a row did not map.
class DatabaseError : public AppError {
public:
    using AppError::AppError;
};

// A stored setting was read as a type it does not hold.
class StorageTypeError : public AppError {
public:
    using AppError::AppError;
};

// A text that should hold a number or an address does not, or holds one out of range.
class FormatError : public AppError {
public:
    using AppError::AppError;
};

// The caller asked for the work to stop before it finished.
class StoppedError : public AppError {
public:
    using AppError::AppError;
};

// A value that must be set once was read before it was set, or set twice.
class UsageError : public AppError {
public:
    using AppError::AppError;
};

} // namespace velarin
