// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "benchmarks/Corpus.h"
#include "benchmarks/Turns.h"

namespace wexo {

// The merged save, to be taken in turns with Save(): SaveMerged/Wexo/unchanged|changed/Lines
// on a copy of `large`, each after one name of its own was written (untimed).
std::vector<TTurn> MergedSaveTurns(const TCorpus& large);

// Many writers at once into the small file of `small`: Contention/Wexo|QSettings/together,
// Wexo's taking turns with one process making the same saves in a row (alone_seconds), each
// with the names that were lost and the counts of writers and of saves each. `smoke` runs
// each once with few writers and saves.
void RegisterContentionBenchmarks(const TCorpus& small, bool smoke);

inline constexpr const char* kMergedSaveWriterChild = "--merged-save-writer";

// A writer's side: argv holds kMergedSaveWriterChild, the store (Wexo or QSettings), the
// file, the first writer, the number of writers to run in a row and the saves of each. It
// says it is ready on its standard output and begins when its standard input ends.
int RunMergedSaveWriterChild(int argc, char** argv);

} // namespace wexo
