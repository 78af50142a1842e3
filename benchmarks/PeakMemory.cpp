// SPDX-License-Identifier: MIT
#include "benchmarks/PeakMemory.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "benchmarks/PeerStore.h"

// Measures a store's load in a process of its own. The parent starts the running program again,
// passes the peer and the corpus as arguments, and reads one decimal number through a pipe tied to
// the child's standard output. The child builds the corpus and the store, notes its resident size,
// resets the peak, loads, and prints the rise. That order matters, since memory taken between the
// first reading and the last counts as the load's.
extern char** environ;

namespace wexo {

namespace {

// The kernel gives these sizes in kB: for "VmRSS:    1234 kB", stoul skips the blanks, stops at
// the unit and yields 1234, returned as 1263616 bytes.
std::size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stoul(line.substr(field.size())) * 1024;
        }
    }
    std::abort();
}

// Reverses ShapeName by trying each listed shape, so a shape left out of the list aborts the
// child.
TLineShape ShapeNamed(const std::string& name) {
    for (TLineShape shape :
         {TLineShape::Long, TLineShape::Short, TLineShape::Tiny, TLineShape::FirstRun}) {
        if (name == ShapeName(shape)) {
            return shape;
        }
    }
    std::abort();
}

} // namespace

std::size_t PeakBytesOfLoad(const std::string& peer, const TCorpus& corpus) {
    corpus.Path(FindPeer(peer)->make()->Dialect());
    const std::string folder = corpus.Folder().string();
    const std::string shape = ShapeName(corpus.Shape());
    const std::string lines = std::to_string(corpus.Lines());
    // The order must match the indexes RunPeakMemoryChild reads. The pointers lead into the
    // strings above, which must live until the spawn returns.
    std::vector<char*> arguments = {const_cast<char*>("/proc/self/exe"),
                                    const_cast<char*>(kPeakMemoryChild),
                                    const_cast<char*>(peer.c_str()),
                                    const_cast<char*>(folder.c_str()),
                                    const_cast<char*>(shape.c_str()),
                                    const_cast<char*>(lines.c_str()),
                                    nullptr};
    int channel[2];
    if (::pipe(channel) != 0) {
        std::abort();
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (spawned != 0) {
        std::abort();
    }
    std::string output;
    char buffer[64];
    // read() reports the end only when no write end is open, so the parent had to close its own
    // copy first or this loop would never finish.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
        std::abort();
    }
    return std::stoul(output);
}

int RunPeakMemoryChild(int argc, char** argv) {
    if (argc != 6) {
        return 2;
    }
    const TPeer* peer = FindPeer(argv[2]);
    if (peer == nullptr) {
        return 2;
    }
    const TCorpus corpus(argv[3], ShapeNamed(argv[4]), std::stoll(argv[5]));
    std::unique_ptr<TPeerStore> store = peer->make();
    store->Reset(corpus);
    const std::size_t before = StatusBytes("VmRSS:");
    // Starts the peak resident size afresh from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    store->Load(corpus);
    const std::size_t peak = StatusBytes("VmHWM:");
    // The peak can end below the first reading, and the unsigned difference would then wrap: 5000
    // before and 4800 after gives 0.
    std::printf("%zu\n", peak > before ? peak - before : 0);
    std::fflush(stdout);
    // Freeing what the store holds is no part of the measurement.
    std::_Exit(0);
}

} // namespace wexo
