// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// The variables that decide the user's folders, cleared for one test and put back after it.
class TUserEnvironment {
public:
    // Values are saved in the order of `kNames`, so one index serves both. Each is copied before
    // the variable is unset, and an unset variable is kept apart from an empty one.
    TUserEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~TUserEnvironment() {
        for (std::size_t index = 0; index < std::size(kNames); ++index) {
            if (saved_[index]) {
                ::setenv(kNames[index], saved_[index]->c_str(), 1);
            } else {
                ::unsetenv(kNames[index]);
            }
        }
    }
    // A copy would put the old values back a second time, possibly in the middle of a later test.
    TUserEnvironment(const TUserEnvironment&) = delete;
    TUserEnvironment& operator=(const TUserEnvironment&) = delete;

    // Only the names in `kNames` are put back; any other would stay set after the test.
    void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                             "XDG_CACHE_HOME", "XDG_STATE_HOME"};
    std::vector<std::optional<std::string>> saved_;
};
