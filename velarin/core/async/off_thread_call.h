#pragma once

#include "core/errors/failure.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace velarin {

// Awaiting it runs `work` on another thread, through `executor.start(job)` (a QThreadPool or a
// WorkerThread); the awaiting coroutine is resumed on its own thread, with the result or the
// exception, by one event posted to that thread's event loop.
// Await it as a named variable: it lives in the coroutine's frame, so when the coroutine is
// destroyed before the answer comes, the answer is dropped instead of resuming freed memory. The
// awaiting thread must keep its event loop until then.
template <class T, class Executor> class OffThreadCall {
public:
    OffThreadCall(Executor &executor, std::function<T()> work)
        : m_executor(executor), m_work(std::move(work)), m_state(std::make_shared<State>()) {}
    ~OffThreadCall() { m_state->awaiting = nullptr; }
    OffThreadCall(const OffThreadCall &) = delete;
    OffThreadCall &operator=(const OffThreadCall &) = delete;

    // What the coroutine machinery holds while suspended; copying it is harmless, so the
    // awaiter temporaries GCC 12 copies and destroys twice do no damage.
    struct Awaiter {
        OffThreadCall *call;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting) { call->start(awaiting); }
        T await_resume() { return call->m_state->take(); }
    };
    Awaiter operator co_await() & { return Awaiter{this}; }
    Awaiter operator co_await() && = delete;

private:
    void start(std::coroutine_handle<> awaiting) {
        QObject *awaitingLoop = QAbstractEventDispatcher::instance();
        if (!awaitingLoop)
            throw UsageError(
                QStringLiteral("Work for another thread awaited without an event loop"));
        m_state->awaiting = awaiting;
        m_executor.start([state = m_state, work = std::move(m_work), awaitingLoop] {
            state->run(work);
            QMetaObject::invokeMethod(
                awaitingLoop, [state] { state->resume(); }, Qt::QueuedConnection);
        });
    }

    // Shared by the awaiter and the work: the work writes the outcome on the executor's thread, and
    // the posted event hands it over on the awaiting thread, which alone touches `awaiting`.
    struct State {
        std::coroutine_handle<> awaiting;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
        std::exception_ptr failure;

        void run(const std::function<T()> &work) {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                } else {
                    result.emplace(work());
                }
            } catch (...) {
                failure = std::current_exception();
            }
        }
        void resume() {
            if (awaiting)
                std::exchange(awaiting, nullptr).resume();
        }
        T take() {
            if (failure)
                std::rethrow_exception(failure);
            if constexpr (!std::is_void_v<T>)
                return std::move(*result);
        }
    };

    Executor &m_executor;
    std::function<T()> m_work;
    std::shared_ptr<State> m_state;
};

} // namespace velarin
