// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace wexo::internal {

// SIGTERM, SIGHUP and SIGINT: a logout, a closed terminal, a kill or Ctrl+C ends the
// user's work. While an object of this class lives, each of them that arrives calls
// onSignal from the event loop, never inside the signal handler. Signals that arrive
// while onSignal runs (it may run nested event loops) are dropped: the request is
// already being answered, and it must not be interrupted.
//
// Once caught, the signals stay caught for the rest of the process, so one that
// arrives after the object has gone (during the exit sequence) does nothing. A signal
// that the process was started with ignored (nohup) stays ignored.
class TEndOfWorkSignals {
public:
    explicit TEndOfWorkSignals(std::function<void()> onSignal);
    ~TEndOfWorkSignals();
    TEndOfWorkSignals(const TEndOfWorkSignals&) = delete;
    TEndOfWorkSignals& operator=(const TEndOfWorkSignals&) = delete;

private:
    void Arrived();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool answering_ = false;
};

} // namespace wexo::internal
