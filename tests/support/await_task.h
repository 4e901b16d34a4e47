#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace velarin::testing {

namespace detail {

// Settle `task` without throwing, so that the nested event loop of QCoro::waitFor always ends.
template <class T>
requires(!std::is_void_v<T>) QCoro::Task<std::optional<T>> settle(QCoro::Task<T> task,
                                                                  std::exception_ptr &error) {
    try {
        co_return co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> settle(QCoro::Task<> task, std::exception_ptr &error) {
    try {
        co_await task;
        co_return true;
    } catch (...) {
        error = std::current_exception();
    }
    co_return false;
}

} // namespace detail

// Runs an event loop until `task` has finished, then returns its result or rethrows its
// exception. (QCoro 0.8's waitFor never returns when the task throws.)
template <class T> T awaitTask(QCoro::Task<T> task) {
    std::exception_ptr error;
    auto result = QCoro::waitFor(detail::settle(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace velarin::testing
