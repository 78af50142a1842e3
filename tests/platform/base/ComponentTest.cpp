// SPDX-License-Identifier: MIT
#include <wexo/Component.h>

#include <gtest/gtest.h>

using namespace wexo;

namespace {

// Logs its name in its destructor, so the tests can read the order of destruction from a shared
// list. That list is held by reference and must outlive each tracked component.
class TTracked : public TComponent {
public:
    TTracked(TComponent* owner, std::vector<std::string>& destroyed, std::string name)
        : TComponent(owner), destroyed_(destroyed) {
        SetName(std::move(name));
    }
    ~TTracked() override { destroyed_.push_back(Name()); }

private:
    std::vector<std::string>& destroyed_;
};

// Each destructor body runs before the owned components go, newest first.
TEST(ComponentTest, OwnerDestroysWhatItOwnsNewestFirst) {
    std::vector<std::string> destroyed;
    auto* owner = new TTracked(nullptr, destroyed, "Owner");
    auto* first = new TTracked(owner, destroyed, "First");
    new TTracked(first, destroyed, "Grandchild");
    new TTracked(owner, destroyed, "Second");
    EXPECT_EQ(owner->ComponentCount(), 2);
    delete owner;
    // Second is newer than First and goes before it; Grandchild belongs to First, so it follows
    // First's own entry.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Owner", "Second", "First", "Grandchild"}));
}

TEST(ComponentTest, DestroyingAnOwnedComponentLeavesItsOwner) {
    std::vector<std::string> destroyed;
    TTracked owner(nullptr, destroyed, "Owner");
    auto* child = new TTracked(&owner, destroyed, "Child");
    EXPECT_EQ(child->Owner(), &owner);
    // The child must leave the owner's list here, or the owner's destructor would delete it again.
    delete child;
    EXPECT_EQ(owner.ComponentCount(), 0);
}

} // namespace
