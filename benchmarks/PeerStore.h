// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "benchmarks/Corpus.h"

namespace wexo {

// One settings store as the side-by-side benchmarks drive it. Each operation works on a
// whole corpus, so that no virtual call sits between two names.
class TPeerStore {
public:
    virtual ~TPeerStore() = default;

    virtual TDialect Dialect() const { return TDialect::Commented; }
    // Untimed: converts the corpus' names and values to the store's own types.
    virtual void Prepare(const TCorpus&) {}
    // Untimed: drops what was loaded, so that the next Load starts from nothing.
    virtual void Reset(const TCorpus& corpus) = 0;
    // Reads the file and makes it ready for lookups; a store that indexes on its
    // first lookup makes that lookup here.
    virtual void Load(const TCorpus& corpus) = 0;
    // Each name of the corpus once; returns the total length of the values, so that
    // no read can be left out.
    virtual std::size_t ReadEvery(const TCorpus& corpus) = 0;
    virtual void WriteEvery(const TCorpus& corpus) = 0;
    // Writes the whole content to the file, durably.
    virtual void Save(const std::string& path) = 0;
};

struct TPeer {
    const char* name;
    bool reads;
    bool writes;
    bool saves;
    // Far behind the best store on every row: measured once rather than as a median of
    // three, which keeps the whole run to a few minutes.
    bool measuredOnce;
    std::unique_ptr<TPeerStore> (*make)();
};

// Wexo first, then every peer; the raw system calls last.
std::span<const TPeer> Peers();
const TPeer* FindPeer(const std::string& name);

std::unique_ptr<TPeerStore> MakeWexoStore();
std::unique_ptr<TPeerStore> MakeGKeyFileStore();
std::unique_ptr<TPeerStore> MakeQSettingsStore();
std::unique_ptr<TPeerStore> MakeSimpleIniStore();
std::unique_ptr<TPeerStore> MakeInihStore();
std::unique_ptr<TPeerStore> MakePropertyTreeStore();
std::unique_ptr<TPeerStore> MakeUnorderedMapStore();
std::unique_ptr<TPeerStore> MakeRawStore();

} // namespace wexo
