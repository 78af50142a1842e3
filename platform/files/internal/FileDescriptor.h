// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

namespace wexo::internal {

// Closes its descriptor on every way out of a scope.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~TFileDescriptor() { Reset(-1); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    void Reset(int descriptor) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = descriptor;
    }
    int Get() const { return descriptor_; }
    // Hands the descriptor on: it is no longer closed here.
    int Release() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor;
    }
    bool IsOpen() const { return descriptor_ >= 0; }
    // Closes now, for callers that must know whether closing succeeded.
    bool Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

} // namespace wexo::internal
