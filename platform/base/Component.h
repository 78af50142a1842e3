// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <wexo/Export.h>

namespace wexo {

// A named object with an owner; the owner destroys what it owns.
class WEXO_EXPORT TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int ComponentCount() const { return static_cast<int>(components_.size()); }

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};

} // namespace wexo
