// SPDX-License-Identifier: MIT
// The plain hand-made store: the file split by hand into a std::unordered_map.
// Names compare exactly; the first line of a name wins; saving writes the map's order.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "benchmarks/PeerStore.h"
#include "benchmarks/RawFile.h"

namespace wexo {

namespace {

class TUnorderedMapStore : public TPeerStore {
public:
    TDialect Dialect() const override { return TDialect::Plain; }
    void Reset(const TCorpus&) override { values_ = {}; }
    void Load(const TCorpus& corpus) override {
        const TFileBytes bytes = ReadFileBytes(corpus.Path(TDialect::Plain));
        for (std::string_view line : SplitLines(bytes.View())) {
            const std::size_t equals = line.find('=');
            if (equals != std::string_view::npos) {
                values_.emplace(std::string(line.substr(0, equals)),
                                std::string(line.substr(equals + 1)));
            }
        }
    }
    // Each read hands the caller a string of its own, as a typed read does.
    std::size_t ReadEvery(const TCorpus& corpus) override {
        std::size_t length = 0;
        for (const std::string& name : corpus.Names()) {
            const auto found = values_.find(name);
            if (found != values_.end()) {
                std::string value = found->second;
                benchmark::DoNotOptimize(value.data());
                length += value.size();
            }
        }
        return length;
    }
    void WriteEvery(const TCorpus& corpus) override {
        const std::vector<std::string>& names = corpus.Names();
        const std::vector<std::string>& values = corpus.NewValues();
        for (std::size_t i = 0; i < names.size(); ++i) {
            values_[names[i]] = values[i];
        }
    }
    void Save(const std::string& path) override {
        std::size_t size = 0;
        for (const auto& [name, value] : values_) {
            size += name.size() + value.size() + 3;
        }
        std::string text;
        text.reserve(size);
        for (const auto& [name, value] : values_) {
            text.append(name).append("=").append(value).append("\r\n");
        }
        ReplaceDurably(path, text);
    }

private:
    std::unordered_map<std::string, std::string> values_;
};

} // namespace

std::unique_ptr<TPeerStore> MakeUnorderedMapStore() {
    return std::make_unique<TUnorderedMapStore>();
}

} // namespace wexo
