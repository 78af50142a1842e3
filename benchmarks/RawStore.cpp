// SPDX-License-Identifier: MIT
// The limit: the file read in one call and split at its line ends, and written back
// with the fewest calls that make it durable. It has no names to look up.
#include <cstdlib>

#include "benchmarks/PeerStore.h"
#include "benchmarks/RawFile.h"

namespace wexo {

namespace {

class TRawStore : public TPeerStore {
public:
    TDialect Dialect() const override { return TDialect::Plain; }
    void Reset(const TCorpus&) override {
        lines_ = {};
        bytes_ = {};
    }
    void Load(const TCorpus& corpus) override {
        bytes_ = ReadFileBytes(corpus.Path(TDialect::Plain));
        lines_ = SplitLines(bytes_.View());
    }
    std::size_t ReadEvery(const TCorpus&) override { std::abort(); }
    void WriteEvery(const TCorpus&) override { std::abort(); }
    void Save(const std::string& path) override { ReplaceDurably(path, bytes_.View()); }

private:
    TFileBytes bytes_;
    std::vector<std::string_view> lines_;
};

} // namespace

std::unique_ptr<TPeerStore> MakeRawStore() {
    return std::make_unique<TRawStore>();
}

} // namespace wexo
