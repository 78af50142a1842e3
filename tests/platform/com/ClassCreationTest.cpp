// SPDX-License-Identifier: MIT
#include "platform/com/Com.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>
#include <thread>

using namespace wexo;

namespace {

// Creates a small COM object through a registered class factory and checks its lifetime, its
// interfaces and the ways creation can fail. The fixture initialises COM on the test thread and
// registers the factory, and each test then asks CoCreateInstance for an object. One class
// implements both test interfaces, so references taken through either count towards the same
// object. A global counter, raised in the constructor and lowered in the destructor, shows when
// that object is really gone.
class IGreeting : public IUnknown {
public:
    static constexpr IID Iid = {0x6D1E0A01, 0x1111, 0x4C2B, {0x9A, 1, 2, 3, 4, 5, 6, 7}};
    virtual const char* Greet() = 0;
};

class ICounter : public IUnknown {
public:
    static constexpr IID Iid = {0x6D1E0A02, 0x1111, 0x4C2B, {0x9A, 1, 2, 3, 4, 5, 6, 7}};
    virtual int Next() = 0;
};

constexpr CLSID CLSID_Greeter = {0x6D1E0A03, 0x1111, 0x4C2B, {0x9A, 1, 2, 3, 4, 5, 6, 7}};
constexpr CLSID CLSID_Unregistered = {0x6D1E0A04, 0x1111, 0x4C2B, {0x9A, 1, 2, 3, 4, 5, 6, 7}};
constexpr IID IID_Unoffered = {0x6D1E0A05, 0x1111, 0x4C2B, {0x9A, 1, 2, 3, 4, 5, 6, 7}};

int greetersAlive = 0;

class TGreeter final : public TComObject<IGreeting, ICounter> {
public:
    TGreeter() { ++greetersAlive; }
    ~TGreeter() override { --greetersAlive; }
    const char* Greet() override { return "hello"; }
    int Next() override { return ++count_; }

private:
    int count_ = 0;
};

class ComClassCreation : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        RegisterClassFactory(CLSID_Greeter, [](const IID& iid, void** object) {
            return CreateComObject<TGreeter>(iid, object);
        });
    }
    void TearDown() override {
        // An empty factory takes the place of the greeter's, so no later test finds this one still
        // registered.
        RegisterClassFactory(CLSID_Greeter, {});
        CoUninitialize();
        // The test body has ended by now and its smart pointers have released, so a count above 0
        // means a leaked reference.
        EXPECT_EQ(greetersAlive, 0);
    }
};

} // namespace

TEST_F(ComClassCreation, ObjectLivesWhileAnyReferenceIsHeld) {
    TComPtr<IUnknown> object;
    ASSERT_EQ(
        CoCreateInstance(CLSID_Greeter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.Put()),
        S_OK);
    TComPtr<IGreeting> greeting;
    TComPtr<ICounter> counter;
    ASSERT_EQ(object->QueryInterface(IGreeting::Iid, greeting.Put()), S_OK);
    ASSERT_EQ(object->QueryInterface(ICounter::Iid, counter.Put()), S_OK);
    EXPECT_STREQ(greeting->Greet(), "hello");
    EXPECT_EQ(counter->Next(), 1);

    // Every interface leads back to the same object.
    TComPtr<IUnknown> identity;
    ASSERT_EQ(counter->QueryInterface(IID_IUnknown, identity.Put()), S_OK);
    EXPECT_EQ(identity.Get(), object.Get());

    // Four pointers hold the object here: object, greeting, counter and identity. AddRef therefore
    // returns 5 and the matching Release 4.
    EXPECT_EQ(object->AddRef(), 5u);
    EXPECT_EQ(object->Release(), 4u);
    identity.Reset();
    object.Reset();
    greeting.Reset();
    // The counter pointer alone keeps the object alive, though it was not the pointer the object
    // was created through.
    EXPECT_EQ(greetersAlive, 1);
    EXPECT_EQ(counter->AddRef(), 2u);
    EXPECT_EQ(counter->Release(), 1u);
    counter.Reset();
    EXPECT_EQ(greetersAlive, 0);
}

TEST_F(ComClassCreation, RefusedQueryLeavesNullAndNoReference) {
    TComPtr<IUnknown> object;
    ASSERT_EQ(
        CoCreateInstance(CLSID_Greeter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.Put()),
        S_OK);
    // Starts as a non-null address, so the check for null proves that the refused query cleared
    // it.
    void* unoffered = &unoffered;
    EXPECT_EQ(object->QueryInterface(IID_Unoffered, &unoffered), E_NOINTERFACE);
    EXPECT_EQ(unoffered, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_Unoffered, nullptr), E_POINTER);
    // Only the first pointer holds a reference; had a refused query kept one, this would return 3.
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
}

TEST_F(ComClassCreation, CreationFailures) {
    struct TCase {
        const char* situation;
        CLSID clsid;
        IUnknown* outer;
        std::uint32_t context;
        IID iid;
        HRESULT expected;
    };
    // A live object is needed to pass as the outer one. Creating it also shows that the local
    // server context is accepted.
    TComPtr<IUnknown> outer;
    ASSERT_EQ(
        CoCreateInstance(CLSID_Greeter, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, outer.Put()),
        S_OK);
    const TCase cases[] = {
        {"unknown class", CLSID_Unregistered, nullptr, 5, IID_IUnknown, REGDB_E_CLASSNOTREG},
        {"no server context", CLSID_Greeter, nullptr, 0, IID_IUnknown, REGDB_E_CLASSNOTREG},
        {"outer object", CLSID_Greeter, outer.Get(), 5, IID_IUnknown, CLASS_E_NOAGGREGATION},
        {"interface not offered", CLSID_Greeter, nullptr, 5, IID_Unoffered, E_NOINTERFACE},
    };
    for (const TCase& each : cases) {
        // Reset to a non-null address for each case, so every failure has to clear the result
        // itself.
        void* object = &object;
        EXPECT_EQ(CoCreateInstance(each.clsid, each.outer, each.context, each.iid, &object),
                  each.expected)
            << each.situation;
        EXPECT_EQ(object, nullptr) << each.situation;
    }
    // The outer object must go first, as it is itself a greeter and would keep the count at 1.
    outer.Reset();
    EXPECT_EQ(greetersAlive, 0);
}

TEST_F(ComClassCreation, ThreadWithoutApartmentIsRefused) {
    HRESULT result = S_OK;
    void* object = &object;
    // The apartment made in SetUp belongs to the test thread, so this new thread has none.
    std::thread([&] {
        result = CoCreateInstance(CLSID_Greeter, nullptr, 5, IID_IUnknown, &object);
    }).join();
    EXPECT_EQ(result, CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComClassCreation, RegisteringReturnsTheReplacedFactory) {
    TClassFactory original = RegisterClassFactory(CLSID_Greeter, [](const IID&, void** object) {
        *object = nullptr;
        return E_FAIL;
    });
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Greeter, nullptr, 5, IID_IUnknown, &object), E_FAIL);

    // The factory handed back here is the failing one, so it must not be empty. With the original
    // in place again, creation succeeds.
    EXPECT_TRUE(RegisterClassFactory(CLSID_Greeter, std::move(original)));
    TComPtr<IGreeting> greeting;
    EXPECT_EQ(CoCreateInstance(CLSID_Greeter, nullptr, 5, IGreeting::Iid, greeting.Put()), S_OK);
}
