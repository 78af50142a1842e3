// SPDX-License-Identifier: MIT
// Preloaded into a test process, this library stands between the program and the C
// library's file calls. While armed it counts every call by name, records their order, and
// makes one of them fail as the kernel would: the N-th call of a name with an errno value, a short
// read or write, a read that never ends, or every first try interrupted. Tests reach it through
// TFaults in FaultControl.h, which finds these functions with dlsym.
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/faults/FaultControl.h"

namespace {

// One arming's settings and everything recorded under it. Disarming clears only the armed flag, so
// the counts, the sequence and the creation modes stay readable until the next arming replaces the
// whole state.
struct TFaultState {
    bool armed = false;
    std::string call;
    // Counted from 1 for each name; 0 makes every call of the name match.
    long at = 0;
    TFaultKind kind = TFaultKind::None;
    int error = 0;
    bool withoutUnnamedFiles = false;
    // Keyed by the name a wrapper passes to Judge, not by the symbol called, so variants such as
    // stat and stat64 share one count.
    std::map<std::string, long> counts;
    std::string sequence; // the names in the order of the calls
    // Whether the latest call of a name was interrupted; Judge flips it at each call.
    std::map<std::string, bool> interrupted;
    // The modes of all creating opens ORed together; -1 as long as none was seen.
    long creationModes = -1;
};

// Built at its first use, because a wrapper can be called from another library's start-up code
// before this library's own globals would be constructed.
TFaultState& State() {
    static TFaultState state;
    return state;
}

// RTLD_NEXT searches the libraries loaded after this one. Calling the function by its plain name
// would lead back into the wrapper here and recurse. Callers keep the result in a static, so each
// wrapper looks its function up once.
template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// What the call at hand is to do.
struct TVerdict {
    int error = 0;         // fail with this errno value
    std::size_t limit = 0; // move at most this many bytes (0: all)
    bool endless = false;  // a read that fills the buffer and never ends
};

// Every wrapper asks here first. The call is counted and recorded before the fault is chosen, so a
// call that is made to fail counts as well. An empty verdict, as given while unarmed, sends the
// wrapper on to the real function. Only read and write pass a size.
TVerdict Judge(const char* name, std::size_t size = 0) {
    TFaultState& state = State();
    if (!state.armed) {
        return {};
    }
    const long count = ++state.counts[name];
    state.sequence += (state.sequence.empty() ? "" : " ") + std::string(name);
    // This kind ignores the chosen name and number. Each name alternates on its own: the first
    // read gets EINTR, the second goes through, the third gets EINTR again. A caller that repeats
    // an interrupted call thus succeeds at its second try.
    if (state.kind == TFaultKind::InterruptFirstTries) {
        bool& interrupted = state.interrupted[name];
        interrupted = !interrupted;
        return {.error = interrupted ? EINTR : 0};
    }
    // "*" matches every name, but the number is still compared with the count of the name at hand:
    // "*" with 2 hits the second open, the second read and so on, not the second call overall.
    if ((state.call != "*" && state.call != name) || (state.at != 0 && count != state.at)) {
        return {};
    }
    switch (state.kind) {
    case TFaultKind::Error:
        return {.error = state.error};
    case TFaultKind::OneByte:
        return {.limit = 1};
    case TFaultKind::Half:
        // Half of 4096 is 2048 and half of 5 is 2. Sizes 0 and 1 give 1, because a limit of 0
        // would mean no limit.
        return {.limit = size > 1 ? size / 2 : 1};
    case TFaultKind::Endless:
        return {.endless = true};
    // TFaultKind::None ends here: calls are counted but none fails, which is how a clean round
    // learns how many points there are.
    default:
        return {};
    }
}

// Follows the C library's convention of -1 with the reason in errno; the -1 also serves the
// wrappers that return ssize_t.
int Fail(int error) {
    errno = error;
    return -1;
}

// O_TMPFILE contains the bit of O_DIRECTORY, so it must be compared as a whole; a test for any
// common bit would take the plain opening of a folder for a creation.
bool Creates(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

void NoteCreation(int flags, mode_t mode) {
    if (State().armed && Creates(flags)) {
        // The -1 has to become 0 first, since all its bits are set and would swallow every mode.
        // Creations with 0600 and then 0644 leave 0644, so a bit that any one of them asked for
        // shows.
        State().creationModes = (State().creationModes < 0 ? 0 : State().creationModes) | mode;
    }
}

// The mode is an optional argument that callers pass only when the flags create a file; fetching
// it otherwise would be undefined behaviour.
mode_t ModeArgument(int flags, va_list arguments) {
    return Creates(flags) ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

int OpenAt(const char* name, int folder, const char* path, int flags, mode_t mode) {
    // Noted before the verdict, so the mode of a creation that is then made to fail is kept too.
    NoteCreation(flags, mode);
    if (const TVerdict verdict = Judge(name); verdict.error != 0) {
        return Fail(verdict.error);
    }
    // Stands in for a file system without unnamed files, whatever fault is chosen. It comes after
    // Judge, so the refused open is counted and can itself be the call that gets another error.
    if (State().armed && State().withoutUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        return Fail(EOPNOTSUPP);
    }
    using TOpenAt = int (*)(int, const char*, int, ...);
    // All open variants end in the real openat; the name argument only decides what the call is
    // counted as.
    static const auto real = Next<TOpenAt>("openat");
    return real(folder, path, flags, mode);
}

// A call that strace shows, so that a trace can tell where the armed stretch begins and ends.
void Mark(const char* name) {
    static const auto real = Next<int (*)(const char*, int)>("access");
    real(name, F_OK);
}

// A call that only succeeds or fails: the verdict's errno value, or the real call.
#define WEXO_FAULT_PASS_OR_FAIL(Name, Counted, Parameters, Arguments)                              \
    extern "C" int Name Parameters {                                                               \
        if (const TVerdict verdict = Judge(Counted); verdict.error != 0) {                         \
            return Fail(verdict.error);                                                            \
        }                                                                                          \
        using TReal = int(*) Parameters;                                                           \
        static const auto real = Next<TReal>(#Name);                                               \
        return real Arguments;                                                                     \
    }

} // namespace

extern "C" {

void wexo_faults_arm(const char* call, long at, TFaultKind kind, int error,
                     bool withoutUnnamedFiles) {
    TFaultState& state = State();
    // Starts from nothing, so that the next call of any name is number 1 again. The fresh state is
    // unarmed, and nothing is counted until the last line arms it.
    state = TFaultState{};
    state.call = call;
    state.at = at;
    state.kind = kind;
    state.error = error;
    state.withoutUnnamedFiles = withoutUnnamedFiles;
    // The mark comes before arming, and at disarming after the flag is cleared. Every counted call
    // therefore lies between the two marks in a trace.
    Mark("/wexo-faults-armed");
    state.armed = true;
}

void wexo_faults_disarm() {
    State().armed = false;
    Mark("/wexo-faults-disarmed");
}

long wexo_faults_count(const char* call) {
    // Uses find, because indexing would add a zero entry that wexo_faults_counts would then list.
    const auto found = State().counts.find(call);
    return found == State().counts.end() ? 0 : found->second;
}

// "name=count" pairs, blank-separated, of every call seen while armed.
const char* wexo_faults_counts() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    // The map keeps names sorted, as in "close=2 open=1 read=3".
    static std::string text;
    text.clear();
    for (const auto& [name, count] : State().counts) {
        text += (text.empty() ? "" : " ") + name + "=" + std::to_string(count);
    }
    return text.c_str();
}

const char* wexo_faults_sequence() {
    // Points into the live state, so a caller has to copy the text before another call is recorded
    // or the library is armed again.
    return State().sequence.c_str();
}

long wexo_faults_creation_modes() {
    return State().creationModes;
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    // AT_FDCWD makes openat resolve a relative path against the working directory, just as open
    // does.
    return OpenAt("open", AT_FDCWD, path, flags, mode);
}

// The alias makes both names one function, so programs built for 64-bit file offsets are counted
// and failed alike.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

// The entry that glibc's fortified headers use for an open without a mode, hence the 0.
int __open_2(const char* path, int flags) {
    return OpenAt("open", AT_FDCWD, path, flags, 0);
}

int __openat_2(int folder, const char* path, int flags) {
    return OpenAt("openat", folder, path, flags, 0);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

ssize_t read(int descriptor, void* buffer, std::size_t size) {
    const TVerdict verdict = Judge("read", size);
    if (verdict.error != 0) {
        return Fail(verdict.error);
    }
    if (verdict.endless) {
        // The real read is skipped, so the file position stays put and the caller never gets the 0
        // that marks the end of a file.
        std::memset(buffer, 'x', size);
        return static_cast<ssize_t>(size);
    }
    static const auto real = Next<ssize_t (*)(int, void*, std::size_t)>("read");
    // A short read is a real read of fewer bytes: the returned count is true and the position
    // moves only that far, so a caller that goes on reading loses nothing.
    return real(descriptor, buffer,
                verdict.limit != 0 && verdict.limit < size ? verdict.limit : size);
}

ssize_t write(int descriptor, const void* buffer, std::size_t size) {
    const TVerdict verdict = Judge("write", size);
    if (verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(int, const void*, std::size_t)>("write");
    // The bytes within the limit really are written, so a caller that ignores the returned count
    // leaves a truncated file. The endless kind has no effect here.
    return real(descriptor, buffer,
                verdict.limit != 0 && verdict.limit < size ? verdict.limit : size);
}

// Linux closes the descriptor whatever close reports, so the real close always runs.
int close(int descriptor) {
    const TVerdict verdict = Judge("close");
    static const auto real = Next<int (*)(int)>("close");
    const int result = real(descriptor);
    // The errno value is set after the real close, which could otherwise overwrite it. Without a
    // fault, the real result and its errno pass through.
    return verdict.error != 0 ? Fail(verdict.error) : result;
}

ssize_t getrandom(void* buffer, std::size_t size, unsigned flags) {
    // No size is handed over and only the error is looked at, so the short and endless kinds leave
    // this call whole.
    if (const TVerdict verdict = Judge("getrandom"); verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(void*, std::size_t, unsigned)>("getrandom");
    return real(buffer, size, flags);
}

ssize_t getdents64(int folder, void* buffer, std::size_t size) {
    // Counted as "getdents", without the 64; a fault must be aimed at that name.
    if (const TVerdict verdict = Judge("getdents"); verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(int, void*, std::size_t)>("getdents64");
    return real(folder, buffer, size);
}

ssize_t flistxattr(int descriptor, char* names, std::size_t size) {
    if (const TVerdict verdict = Judge("flistxattr"); verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(int, char*, std::size_t)>("flistxattr");
    return real(descriptor, names, size);
}

ssize_t fgetxattr(int descriptor, const char* name, void* value, std::size_t size) {
    if (const TVerdict verdict = Judge("fgetxattr"); verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(int, const char*, void*, std::size_t)>("fgetxattr");
    return real(descriptor, name, value, size);
}

ssize_t readlink(const char* path, char* buffer, std::size_t size) {
    if (const TVerdict verdict = Judge("readlink"); verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(const char*, char*, std::size_t)>("readlink");
    return real(path, buffer, size);
}

ssize_t readlinkat(int folder, const char* path, char* buffer, std::size_t size) {
    if (const TVerdict verdict = Judge("readlinkat"); verdict.error != 0) {
        return Fail(verdict.error);
    }
    static const auto real = Next<ssize_t (*)(int, const char*, char*, std::size_t)>("readlinkat");
    return real(folder, path, buffer, size);
}

} // extern "C"

// Each use names the real function and the name it is counted under. Variants share a count, as
// fdatasync does with fsync and renameat2 with renameat, yet each looks up its own real function
// because the parameters differ. An injected error returns before the real call: a failed rename
// has moved nothing and a failed unlink has removed nothing.
WEXO_FAULT_PASS_OR_FAIL(stat, "stat", (const char* path, struct stat* status), (path, status))
WEXO_FAULT_PASS_OR_FAIL(stat64, "stat", (const char* path, struct stat64* status), (path, status))
WEXO_FAULT_PASS_OR_FAIL(lstat, "lstat", (const char* path, struct stat* status), (path, status))
WEXO_FAULT_PASS_OR_FAIL(lstat64, "lstat", (const char* path, struct stat64* status), (path, status))
WEXO_FAULT_PASS_OR_FAIL(fstat, "fstat", (int descriptor, struct stat* status), (descriptor, status))
WEXO_FAULT_PASS_OR_FAIL(fstat64, "fstat", (int descriptor, struct stat64* status),
                        (descriptor, status))
WEXO_FAULT_PASS_OR_FAIL(fstatat, "fstatat",
                        (int folder, const char* path, struct stat* status, int flags),
                        (folder, path, status, flags))
WEXO_FAULT_PASS_OR_FAIL(fstatat64, "fstatat",
                        (int folder, const char* path, struct stat64* status, int flags),
                        (folder, path, status, flags))
WEXO_FAULT_PASS_OR_FAIL(statx, "statx",
                        (int folder, const char* path, int flags, unsigned mask,
                         struct statx* status),
                        (folder, path, flags, mask, status))
WEXO_FAULT_PASS_OR_FAIL(access, "access", (const char* path, int mode), (path, mode))
WEXO_FAULT_PASS_OR_FAIL(faccessat, "faccessat", (int folder, const char* path, int mode, int flags),
                        (folder, path, mode, flags))
WEXO_FAULT_PASS_OR_FAIL(fsync, "fsync", (int descriptor), (descriptor))
WEXO_FAULT_PASS_OR_FAIL(fdatasync, "fsync", (int descriptor), (descriptor))
WEXO_FAULT_PASS_OR_FAIL(chmod, "chmod", (const char* path, mode_t mode), (path, mode))
WEXO_FAULT_PASS_OR_FAIL(fchmod, "fchmod", (int descriptor, mode_t mode), (descriptor, mode))
WEXO_FAULT_PASS_OR_FAIL(fchmodat, "fchmodat",
                        (int folder, const char* path, mode_t mode, int flags),
                        (folder, path, mode, flags))
WEXO_FAULT_PASS_OR_FAIL(chown, "chown", (const char* path, uid_t owner, gid_t group),
                        (path, owner, group))
WEXO_FAULT_PASS_OR_FAIL(fchown, "fchown", (int descriptor, uid_t owner, gid_t group),
                        (descriptor, owner, group))
WEXO_FAULT_PASS_OR_FAIL(fchownat, "fchownat",
                        (int folder, const char* path, uid_t owner, gid_t group, int flags),
                        (folder, path, owner, group, flags))
WEXO_FAULT_PASS_OR_FAIL(rename, "rename", (const char* from, const char* to), (from, to))
WEXO_FAULT_PASS_OR_FAIL(renameat, "renameat",
                        (int fromFolder, const char* from, int toFolder, const char* to),
                        (fromFolder, from, toFolder, to))
WEXO_FAULT_PASS_OR_FAIL(renameat2, "renameat",
                        (int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags),
                        (fromFolder, from, toFolder, to, flags))
WEXO_FAULT_PASS_OR_FAIL(link, "link", (const char* from, const char* to), (from, to))
WEXO_FAULT_PASS_OR_FAIL(linkat, "linkat",
                        (int fromFolder, const char* from, int toFolder, const char* to, int flags),
                        (fromFolder, from, toFolder, to, flags))
WEXO_FAULT_PASS_OR_FAIL(fsetxattr, "fsetxattr",
                        (int descriptor, const char* name, const void* value, std::size_t size,
                         int flags),
                        (descriptor, name, value, size, flags))
WEXO_FAULT_PASS_OR_FAIL(flock, "flock", (int descriptor, int operation), (descriptor, operation))
WEXO_FAULT_PASS_OR_FAIL(unlink, "unlink", (const char* path), (path))
WEXO_FAULT_PASS_OR_FAIL(unlinkat, "unlinkat", (int folder, const char* path, int flags),
                        (folder, path, flags))
