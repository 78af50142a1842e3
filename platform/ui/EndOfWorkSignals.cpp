// SPDX-License-Identifier: MIT
#include "internal/EndOfWorkSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace wexo::internal {

namespace {

constexpr std::array kEndOfWorkSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe that the handler writes one byte into for each signal. It lives as long as
// the process: a handler may run on any thread at any moment, so its descriptor must
// never be closed and reused under it.
struct TSignalPipe {
    int readEnd = -1;
    int writeEnd = -1;
};

TSignalPipe signalPipe;

extern "C" void NoteEndOfWorkSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a pending request; one more byte would add nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe.writeEnd, &byte, 1);
    errno = savedErrno;
}

TSignalPipe CatchSignalsOnce() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    signalPipe = {ends[0], ends[1]};
    struct sigaction action {};
    action.sa_handler = NoteEndOfWorkSignal;
    sigemptyset(&action.sa_mask);
    // A save under way is not cut short by a signal: its calls resume.
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndOfWorkSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
    return signalPipe;
}

int SignalReadEnd() {
    static const TSignalPipe caught = CatchSignalsOnce();
    return caught.readEnd;
}

void DrainSignals() {
    std::array<char, 64> bytes{};
    while (::read(SignalReadEnd(), bytes.data(), bytes.size()) > 0) {
    }
}

} // namespace

TEndOfWorkSignals::TEndOfWorkSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)),
      notifier_(std::make_unique<QSocketNotifier>(SignalReadEnd(), QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Arrived(); });
}

TEndOfWorkSignals::~TEndOfWorkSignals() = default;

void TEndOfWorkSignals::Arrived() {
    DrainSignals();
    if (answering_) {
        return;
    }
    answering_ = true;
    onSignal_();
    // What arrived while the request was answered belongs to that request.
    DrainSignals();
    answering_ = false;
}

} // namespace wexo::internal
