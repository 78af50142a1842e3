// SPDX-License-Identifier: MIT
// inih's C++ reader: names folded to lower case, read-only (it cannot write or save).
#include <INIReader.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "benchmarks/PeerStore.h"

namespace wexo {

namespace {

// Drives inih's INIReader as a store: Load parses the file into a new reader, ReadEvery looks
// names up in it, and Reset destroys it, so ReadEvery needs a Load before it.
class TInihStore : public TPeerStore {
public:
    void Reset(const TCorpus&) override { reader_.reset(); }
    void Load(const TCorpus& corpus) override {
        reader_ = std::make_unique<INIReader>(corpus.Path(Dialect()));
        // ParseError() is zero only when the file opened and parsed, so a failed load ends the run
        // here.
        if (reader_->ParseError() != 0) {
            std::abort();
        }
        reader_->Get("", corpus.OneName(), "");
    }
    std::size_t ReadEvery(const TCorpus& corpus) override {
        std::size_t length = 0;
        for (const std::string& name : corpus.Names()) {
            length += reader_->Get("", name, "").size();
        }
        return length;
    }
    // The peer table marks inih as neither writing nor saving.
    void WriteEvery(const TCorpus&) override { std::abort(); }
    void Save(const std::string&) override { std::abort(); }

private:
    std::unique_ptr<INIReader> reader_;
};

} // namespace

std::unique_ptr<TPeerStore> MakeInihStore() {
    return std::make_unique<TInihStore>();
}

} // namespace wexo
