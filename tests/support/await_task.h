#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>

namespace velarin::testing {

namespace detail {

template <class T>
QCoro::Task<std::optional<T>> keepFailure(QCoro::Task<T> task, std::exception_ptr *failure) {
    try {
        co_return co_await task;
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> keepFailure(QCoro::Task<> task, std::exception_ptr *failure) {
    try {
        co_await task;
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return true;
}

} // namespace detail

// Runs the event loop until `task` completes and returns its value or rethrows its failure.
// QCoro::waitFor never returns when the task fails, so tests that expect failures await here.
template <class T> T awaitTask(QCoro::Task<T> task) {
    std::exception_ptr failure;
    auto result = QCoro::waitFor(detail::keepFailure(std::move(task), &failure));
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The message `task` fails with, or an empty text when it succeeds.
template <class T> QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

} // namespace velarin::testing
