// SPDX-License-Identifier: MIT
// What CreateShortcutFile asks of the shell link object and what it does with each answer.
// The platform's own object always offers both interfaces and answers a save with the
// file system's verdict, so a scripted object of the test's own stands in for it here.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/com/Com.h"
#include "platform/shell/ShellLink.h"
#include "tests/platform/files/TempFolder.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

// The three answers to a request for an interface: a pointer with S_OK, E_NOINTERFACE, or S_OK
// with a null pointer.
enum class TOffer { Offered, Refused, NullOnSuccess };

// Each object takes a copy when it is made, so a change applies from the next creation on.
struct TScript {
    TOffer shellLink = TOffer::Offered;
    TOffer persistFile = TOffer::Offered;
    HRESULT saveResult = S_OK;
};

// What the object saw, kept by the test beyond the object's life.
struct TTranscript {
    std::vector<std::string> calls;
    // Set by the constructor and cleared by the destructor, so a test can ask whether the object
    // is gone without touching it. Objects refer to the transcript, which therefore has to outlive
    // them.
    bool alive = false;
};

// Plays the shell link as one object with two parts, one for each interface. The parts are members
// and share the object's reference count, and every release is written down under the name of the
// part it came through.
class TScriptedShellLink final : public IUnknown {
public:
    // The parts receive the object while it is still being built, which works because they only
    // store the reference.
    TScriptedShellLink(const TScript& script, TTranscript& transcript)
        : script_(script), transcript_(transcript), link_(*this), persist_(*this) {
        transcript_.alive = true;
    }
    ~TScriptedShellLink() { transcript_.alive = false; }

    HRESULT QueryInterface(const IID& iid, void** object) override {
        *object = nullptr;
        // The result is already null here, so a refusal or an unknown interface leaves no stale
        // pointer. IUnknown is given out whatever the script says.
        if (iid == IID_IUnknown) {
            return Hand(static_cast<IUnknown*>(this), TOffer::Offered, object);
        }
        if (iid == IShellLinkA::Iid) {
            return Hand(&link_, script_.shellLink, object);
        }
        if (iid == IPersistFile::Iid) {
            return Hand(&persist_, script_.persistFile, object);
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override { return Drop("release object"); }

private:
    // One interface of the object; its references are the object's.
    template <typename Interface> class TPart : public Interface {
    public:
        TPart(TScriptedShellLink& owner, const char* releaseCall)
            : owner_(owner), releaseCall_(releaseCall) {}
        HRESULT QueryInterface(const IID& iid, void** object) override {
            return owner_.QueryInterface(iid, object);
        }
        ULONG AddRef() override { return owner_.AddRef(); }
        // The count is shared, so the name is what lets a test tell the order in which the
        // interfaces were released.
        ULONG Release() override { return owner_.Drop(releaseCall_); }

    protected:
        void Record(std::string call) { owner_.transcript_.calls.push_back(std::move(call)); }

        TScriptedShellLink& owner_;

    private:
        const char* releaseCall_;
    };

    class TLinkPart final : public TPart<IShellLinkA> {
    public:
        explicit TLinkPart(TScriptedShellLink& owner) : TPart(owner, "release shell link") {}
        // The failure is deliberate. A creation whose save answers S_OK is still expected to
        // succeed, which shows that this result does not decide the outcome.
        HRESULT SetPath(std::string_view path) override {
            Record("SetPath " + std::string(path));
            return E_FAIL; // not looked at
        }
        HRESULT SetWorkingDirectory(std::string_view folder) override {
            Record("SetWorkingDirectory " + std::string(folder));
            return E_FAIL; // not looked at
        }
    };

    class TPersistPart final : public TPart<IPersistFile> {
    public:
        explicit TPersistPart(TScriptedShellLink& owner) : TPart(owner, "release persist file") {}
        HRESULT Save(std::u16string_view fileName, bool remember) override {
            // Records the length in UTF-16 units and adds a word when remember is true. The
            // expected step has no such word, so the client must pass false.
            Record("Save " + std::to_string(fileName.size()) + (remember ? " remember" : ""));
            return owner_.script_.saveResult;
        }
    };

    // A reference is counted only along with a pointer. With NullOnSuccess the client gets
    // neither, and has nothing to release for that interface.
    HRESULT Hand(IUnknown* part, TOffer offer, void** object) {
        switch (offer) {
        case TOffer::Offered:
            *object = part;
            AddRef();
            return S_OK;
        case TOffer::NullOnSuccess:
            return S_OK;
        case TOffer::Refused:
            break;
        }
        return E_NOINTERFACE;
    }

    ULONG Drop(const char* call) {
        transcript_.calls.push_back(call);
        // The count is kept in a local because delete destroys the object and its parts, after
        // which no member may be read. The call is recorded before that for the same reason.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    TScript script_;
    TTranscript& transcript_;
    TLinkPart link_;
    TPersistPart persist_;
    // The first reference belongs to whoever made the object; the factory gives it back once the
    // client has its own.
    ULONG references_ = 1;
};

class ShortcutObject : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        // The lambda reads script_ and factoryResult_ at each creation, so a test can change them
        // between calls without registering again.
        original_ = RegisterClassFactory(CLSID_ShellLink, [this](const IID& iid, void** object) {
            if (factoryResult_ != S_OK) {
                *object = nullptr;
                return factoryResult_;
            }
            auto* created = new TScriptedShellLink(script_, transcript_);
            // The count goes from 1 to 2 here and back to 1 with the release below, which leaves
            // the client as the sole owner. Had the request been refused, that release would
            // delete the object.
            const HRESULT result = created->QueryInterface(iid, object);
            created->Release();
            transcript_.calls.clear(); // the factory's own release is no client's
            return result;
        });
    }
    void TearDown() override {
        RegisterClassFactory(CLSID_ShellLink, std::move(original_));
        CoUninitialize();
        EXPECT_FALSE(transcript_.alive) << "a reference was kept";
    }

    // The folder is real, since a saved shortcut gets its launcher beside it.
    bool Create() { return CreateShortcutFile("/opt/ツール/Wexo", desktop_.Path(), "テスト"); }

    // The length of the shortcut's path in UTF-16 units, as the save is given it.
    std::size_t ShortcutPathUnits() const {
        // The file name counts 3 + 4 = 7 units here, though it takes 13 bytes in UTF-8, so a
        // length in bytes would not match.
        return (desktop_.Path() / "テスト.lnk").u16string().size();
    }

    TTempFolder desktop_;

    TClassFactory original_;
    TScript script_;
    TTranscript transcript_;
    HRESULT factoryResult_ = S_OK;
};

using TCalls = std::vector<std::string>;

// The reverse of the order in which they are obtained: the object, then the shell link, then the
// persist file.
const TCalls kReleasesInOrder = {"release persist file", "release shell link", "release object"};

TCalls WithReleases(TCalls calls) {
    calls.insert(calls.end(), kReleasesInOrder.begin(), kReleasesInOrder.end());
    return calls;
}

} // namespace

TEST_F(ShortcutObject, StepsAndReleasesInOrder) {
    const TCalls steps = {"SetPath /opt/ツール/Wexo", "SetWorkingDirectory /opt/ツール/",
                          "Save " + std::to_string(ShortcutPathUnits())};
    struct TCase {
        HRESULT saveResult;
        bool expected;
    };
    // S_FALSE is a success code by COM's rules, yet the creation counts as failed: S_OK alone
    // gives true.
    for (const TCase& each : {TCase{S_OK, true}, TCase{S_FALSE, false},
                              TCase{STG_E_CANTSAVE, false}, TCase{E_FAIL, false}}) {
        script_.saveResult = each.saveResult;
        EXPECT_EQ(Create(), each.expected) << std::hex << each.saveResult;
        EXPECT_EQ(transcript_.calls, WithReleases(steps));
        EXPECT_FALSE(transcript_.alive);
        transcript_.calls.clear();
    }
}

TEST_F(ShortcutObject, MissingInterfaceRaisesIntfCastError) {
    struct TCase {
        TOffer shellLink;
        TOffer persistFile;
        TCalls releases;
    };
    // Neither row contains a SetPath, so both interfaces are obtained before the first step. When
    // the shell link is refused, only the object is there to release; when the persist file is
    // refused, the shell link goes first.
    const TCase cases[] = {
        {TOffer::Refused, TOffer::Offered, {"release object"}},
        {TOffer::Offered, TOffer::Refused, {"release shell link", "release object"}},
    };
    for (const TCase& each : cases) {
        script_.shellLink = each.shellLink;
        script_.persistFile = each.persistFile;
        try {
            Create();
            ADD_FAILURE() << "no error raised";
        } catch (const EIntfCastError& error) {
            EXPECT_EQ(error.Message(), "Interface はサポートされていません");
        }
        EXPECT_EQ(transcript_.calls, each.releases);
        EXPECT_FALSE(transcript_.alive);
        transcript_.calls.clear();
    }
}

TEST_F(ShortcutObject, SuccessWithoutInterfaceGivesFalse) {
    // A success code with a null pointer is no error to raise: the result is false, and what was
    // obtained until then is still released, the object last.
    for (const auto& [shellLink, persistFile] :
         {std::pair{TOffer::NullOnSuccess, TOffer::Offered},
          std::pair{TOffer::Offered, TOffer::NullOnSuccess}}) {
        script_.shellLink = shellLink;
        script_.persistFile = persistFile;
        EXPECT_FALSE(Create());
        EXPECT_EQ(transcript_.calls.back(), "release object");
        EXPECT_FALSE(transcript_.alive);
        transcript_.calls.clear();
    }
}

TEST_F(ShortcutObject, FailedCreationRaisesOleSysErrorWithItsCode) {
    struct TCase {
        HRESULT code;
        const char* message;
    };
    // The first code has a message of its own. The second has none and is shown as eight
    // hexadecimal digits; it needs the cast because it lies above the positive range of a signed
    // 32-bit value.
    const TCase cases[] = {
        {E_OUTOFMEMORY, "メモリが足りません"},
        {static_cast<HRESULT>(0x8004BEEFu), "OLE エラー 8004BEEF"},
    };
    for (const TCase& each : cases) {
        // Any code but S_OK makes the factory return before it builds an object, so there are no
        // releases to compare.
        factoryResult_ = each.code;
        try {
            Create();
            ADD_FAILURE() << "no error raised";
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.ErrorCode(), each.code);
            EXPECT_EQ(error.Message(), each.message);
        }
    }
}

TEST_F(ShortcutObject, CreationSuccessWithoutObjectGivesFalse) {
    // Takes the place of the fixture's factory. The returned one is not kept, since TearDown
    // registers the original again in any case.
    RegisterClassFactory(CLSID_ShellLink, [](const IID&, void** object) {
        *object = nullptr;
        return S_FALSE;
    });
    EXPECT_FALSE(Create());
}
