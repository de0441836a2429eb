#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <coroutine>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumora {

namespace detail {
// Resumes a suspended coroutine from the event loop rather than from inside the call that woke it,
// so wake-ups never nest in the waker's stack frame.
inline void resumeLater(std::coroutine_handle<> handle) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}
} // namespace detail

// Raised into work that outlived its owner (a QObject destroyed while the work waited): the work
// ends there and touches nothing of the owner.
class OwnerGone : public std::exception {
public:
    const char* what() const noexcept override {
        return "Pekerjaan dihentikan karena pemiliknya sudah ditutup.";
    }
};

template <typename T> void ensureAlive(const QPointer<T>& owner) {
    if (!owner)
        throw OwnerGone();
}

// A first-come, first-served turn for coroutines on one thread: `co_await turn.acquire()` waits
// until every earlier holder has called release(). Waiters are served in the order they arrived.
class SerialTurn {
public:
    class Awaiter {
    public:
        explicit Awaiter(SerialTurn& turn) : turn_(turn) {}
        bool await_ready() noexcept {
            if (turn_.busy_)
                return false;
            turn_.busy_ = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> handle) { turn_.waiters_.push_back(handle); }
        void await_resume() noexcept {}

    private:
        SerialTurn& turn_;
    };

    SerialTurn() = default;
    SerialTurn(const SerialTurn&) = delete;
    SerialTurn& operator=(const SerialTurn&) = delete;
    // Waiters are let go when the turn goes with its owner: each resumes, finds its owner gone and
    // ends, instead of staying suspended for ever.
    ~SerialTurn() {
        for (auto handle : waiters_)
            detail::resumeLater(handle);
    }

    Awaiter acquire() { return Awaiter(*this); }
    // Hands the turn to the next waiter (which then holds it) or frees it.
    void release() {
        if (waiters_.empty()) {
            busy_ = false;
            return;
        }
        auto next = waiters_.front();
        waiters_.pop_front();
        detail::resumeLater(next);
    }

private:
    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiters_;
};

// The outcome of one operation, shared by everyone who awaits it: each awaiter gets a copy of the
// value or the same exception. Awaiting after completion answers at once.
template <typename T> class SharedOutcome {
public:
    void setValue(T value) { finish(std::move(value), nullptr); }
    void setError(std::exception_ptr error) { finish(std::nullopt, std::move(error)); }
    bool isDone() const { return done_; }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<SharedOutcome> outcome) : outcome_(std::move(outcome)) {}
        bool await_ready() const noexcept { return outcome_->done_; }
        void await_suspend(std::coroutine_handle<> handle) { outcome_->waiters_.push_back(handle); }
        T await_resume() const {
            if (outcome_->error_)
                std::rethrow_exception(outcome_->error_);
            return *outcome_->value_;
        }

    private:
        std::shared_ptr<SharedOutcome> outcome_;
    };

    // The awaiter keeps the outcome alive until it has been read.
    static Awaiter wait(std::shared_ptr<SharedOutcome> outcome) { return Awaiter(std::move(outcome)); }

private:
    void finish(std::optional<T> value, std::exception_ptr error) {
        if (done_)
            return;
        done_ = true;
        value_ = std::move(value);
        error_ = std::move(error);
        for (auto handle : std::exchange(waiters_, {}))
            detail::resumeLater(handle);
    }

    bool done_ = false;
    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace lumora
