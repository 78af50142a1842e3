// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <wexo/Export.h>

/// \file
/// TComponent, the owner relation of the store's components.

namespace wexo {

/// \brief A named object with an owner; the owner destroys what it owns.
///
/// A component created with an owner belongs to it and is destroyed with it, so it
/// is created with `new`; one created without an owner belongs to its creator.
/// \code
/// wexo::TComponent window(nullptr);
/// auto* settings = new wexo::TParameter(&window); // destroyed with window
/// settings->SetName("Parameter1");
/// \endcode
class WEXO_EXPORT TComponent {
public:
    /// Creates the component and, when `owner` is not null, hands it to the owner.
    explicit TComponent(TComponent* owner);
    /// Destroys every component that this one owns, the newest first, and leaves its
    /// own owner.
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    /// The owner, or null for a component without one.
    TComponent* Owner() const { return owner_; }
    /// The component's name; empty unless set.
    const std::string& Name() const { return name_; }
    /// Sets the component's name; any text, unchecked.
    void SetName(std::string name) { name_ = std::move(name); }
    /// The number of components that this one owns.
    int ComponentCount() const { return static_cast<int>(components_.size()); }

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};

} // namespace wexo
