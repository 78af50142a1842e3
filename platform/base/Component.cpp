// SPDX-License-Identifier: MIT
#include <wexo/Component.h>

#include <algorithm>

namespace wexo {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr) {
        owner_->components_.push_back(this);
    }
}

TComponent::~TComponent() {
    // Newest first, so that a component never outlives what it was created after.
    while (!components_.empty()) {
        TComponent* owned = components_.back();
        components_.pop_back();
        owned->owner_ = nullptr;
        delete owned;
    }
    if (owner_ != nullptr) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

} // namespace wexo
