// SPDX-License-Identifier: MIT
#pragma once

#include "benchmarks/Corpus.h"

namespace wexo {

// The merged save beside Save(): SaveMerged/Wexo/unchanged|changed/Lines on `large`, and
// many writers at once into the small file of `small`: Contention/Wexo|QSettings/together,
// Wexo's taking turns with one process making the same saves in a row (alone_seconds), each
// with the names that were lost and the counts of writers and of saves each. `smoke` runs
// each once with few writers and saves.
void RegisterMergedSaveBenchmarks(const TCorpus& large, const TCorpus& small, bool smoke);

inline constexpr const char* kMergedSaveWriterChild = "--merged-save-writer";

// A writer's side: argv holds kMergedSaveWriterChild, the store (Wexo or QSettings), the
// file, the first writer, the number of writers to run in a row and the saves of each. It
// says it is ready on its standard output and begins when its standard input ends.
int RunMergedSaveWriterChild(int argc, char** argv);

} // namespace wexo
