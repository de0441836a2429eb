#pragma once

#include "services/async_primitives.h"

#include <QThreadPool>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace lumora {

// `co_await offThread(work)` runs `work()` on Qt's global thread pool and resumes the awaiting
// coroutine from its event loop with the result, or rethrows what `work` threw. For pure work on
// data nobody else touches meanwhile (parsing an answer, reading records out of it), so that the
// user interface keeps drawing while it runs.
//
// The awaiter lives in the suspended coroutine's frame, which stays until it is resumed; `work`
// must not refer to anything that could go before then. Name it before awaiting it
// (`auto reading = offThread(...); co_await reading;`): GCC 12 mishandles a temporary awaiter whose
// work holds objects with destructors across the suspension, and frees them twice.
template <typename Work> class OffThread {
public:
    using Result = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<Result>, "off-thread work hands back its result");

    explicit OffThread(Work work) : work_(std::move(work)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        QThreadPool::globalInstance()->start([this, handle] {
            try {
                result_.emplace(work_());
            } catch (...) {
                error_ = std::current_exception();
            }
            // Queued to the application object, which lives on the thread that awaited.
            detail::resumeLater(handle);
        });
    }
    Result await_resume() {
        if (error_)
            std::rethrow_exception(error_);
        return std::move(*result_);
    }

private:
    Work work_;
    std::optional<Result> result_;
    std::exception_ptr error_;
};

template <typename Work> OffThread<Work> offThread(Work work) {
    return OffThread<Work>(std::move(work));
}

} // namespace lumora
