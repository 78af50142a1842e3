// SPDX-License-Identifier: MIT
#pragma once

#include "benchmarks/Corpus.h"

namespace wexo {

// The merged save beside Save(): SaveMerged/Wexo/unchanged|changed/Lines on `large`, and
// many writers at once into the small file of `small`: Contention/Wexo|QSettings/together
// and Contention/Wexo/alone, each with the names that were lost. `smoke` runs each once
// with few writers and saves.
void RegisterMergedSaveBenchmarks(const TCorpus& large, const TCorpus& small, bool smoke);

} // namespace wexo
