// SPDX-License-Identifier: MIT
#pragma once

namespace wexo {

// Holds one reference to an interface and gives it back when it goes.
template <typename Interface> class TComPtr {
public:
    TComPtr() = default;
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;
    ~TComPtr() { Reset(); }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    void Reset() {
        if (pointer_ != nullptr) {
            Interface* released = pointer_;
            pointer_ = nullptr;
            released->Release();
        }
    }

    // The out-parameter of a creation or a query; the reference is taken over when the call
    // that fills it returns.
    class TReceiver {
    public:
        explicit TReceiver(TComPtr& owner) : owner_(owner) {}
        TReceiver(const TReceiver&) = delete;
        TReceiver& operator=(const TReceiver&) = delete;
        ~TReceiver() { owner_.pointer_ = static_cast<Interface*>(received_); }
        operator void**() { return &received_; }

    private:
        TComPtr& owner_;
        void* received_ = nullptr;
    };

    TReceiver Put() {
        Reset();
        return TReceiver(*this);
    }

private:
    Interface* pointer_ = nullptr;
};

} // namespace wexo
