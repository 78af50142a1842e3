// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

// Runs `action` and gives the message of the error it raises, checked for its class.
template <class Error, class Action> std::string MessageOf(Action action) {
    try {
        action();
    } catch (const Error& error) {
        return error.Message();
    } catch (const std::exception& other) {
        return std::string("another error: ") + other.what();
    }
    return "no error";
}
