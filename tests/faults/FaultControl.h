// SPDX-License-Identifier: MIT
#pragma once

// The test side of the preloaded fault library: arm it for one fault, disarm it, read
// what it counted and in which order the calls came.

#include <dlfcn.h>
#include <string>

enum class TFaultKind : int {
    None,                // count only
    Error,               // the call fails with the errno value given
    OneByte,             // a read or write moves one byte
    Half,                // a read or write moves half of what was asked
    Endless,             // a read fills the buffer, again and again
    InterruptFirstTries, // every call of every name fails with EINTR, its retry passes
};

class TFaults {
public:
    // Whether the library is preloaded into this process.
    static bool Present() { return Find<void*>("wexo_faults_arm") != nullptr; }

    // Faults the `at`-th call of `call` (every call when 0; of every name for "*") while
    // armed.
    static void Arm(const std::string& call = "", long at = 0, TFaultKind kind = TFaultKind::None,
                    int error = 0, bool withoutUnnamedFiles = false) {
        Find<void (*)(const char*, long, TFaultKind, int, bool)>("wexo_faults_arm")(
            call.c_str(), at, kind, error, withoutUnnamedFiles);
    }
    static void Disarm() { Find<void (*)()>("wexo_faults_disarm")(); }
    // Calls of that name seen while armed.
    static long Count(const std::string& call) {
        return Find<long (*)(const char*)>("wexo_faults_count")(call.c_str());
    }
    // "name=count" pairs, blank-separated.
    static std::string Counts() { return Find<const char* (*)()>("wexo_faults_counts")(); }
    // The names of the calls seen while armed, in their order, blank-separated.
    static std::string Sequence() { return Find<const char* (*)()>("wexo_faults_sequence")(); }
    // Every permission bit that a call creating a file asked for while armed; -1 for none.
    static long CreationModes() { return Find<long (*)()>("wexo_faults_creation_modes")(); }

private:
    template <typename Function> static Function Find(const char* name) {
        return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
    }
};
