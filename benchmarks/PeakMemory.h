// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "benchmarks/Corpus.h"

namespace wexo {

// The peak resident memory that one Load of the corpus adds to a fresh process that
// holds nothing else: this program started again with kPeakMemoryChild, which resets its
// peak resident size after setting up and reports how far Load raised it.
std::size_t PeakBytesOfLoad(const std::string& peer, const TCorpus& corpus);

inline constexpr const char* kPeakMemoryChild = "--peak-memory-child";

// The child's side: argv holds kPeakMemoryChild, the peer, the folder, the shape and
// the number of lines. Prints the bytes; returns the exit code.
int RunPeakMemoryChild(int argc, char** argv);

} // namespace wexo
