// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <new>
#include <tuple>
#include <utility>

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

namespace wexo {

using ULONG = std::uint32_t;

// The root of every interface: references and the question for another interface.
class IUnknown {
public:
    // On S_OK `*object` holds the interface asked for, with a reference of its own;
    // on any other result it holds null.
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    // Gives back one reference and returns how many are left; at 0 the object is gone.
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// An object offering `Interfaces`, each of which names its identifier as `Iid`.
// It starts with the one reference of its creator.
template <typename... Interfaces> class TComObject : public Interfaces... {
public:
    TComObject(const TComObject&) = delete;
    TComObject& operator=(const TComObject&) = delete;

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (iid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(static_cast<TFirstInterface*>(this));
        } else {
            (void)((iid == Interfaces::Iid && (*object = static_cast<Interfaces*>(this))) || ...);
        }
        if (*object == nullptr) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++references_; }

    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    TComObject() = default;
    virtual ~TComObject() = default;

private:
    using TFirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    ULONG references_ = 1;
};

// A class factory's work: a new T, handing out `iid`; the object is gone again when T lacks it.
template <typename T, typename... Arguments>
HRESULT CreateComObject(const IID& iid, void** object, Arguments&&... arguments) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    T* created = new (std::nothrow) T(std::forward<Arguments>(arguments)...);
    if (created == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
}

} // namespace wexo
