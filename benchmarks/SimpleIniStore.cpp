// SPDX-License-Identifier: MIT
// SimpleIni with names compared without regard to case, lines outside any section.
// Bytes as they are: UTF-8 in, UTF-8 out.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <cstdlib>

#include "benchmarks/PeerStore.h"
#include "benchmarks/RawFile.h"

namespace wexo {

namespace {

// Runs the benchmark's operations on one SimpleIni object, which carries the data from Load
// through reads and writes to Save. Reset empties it between loads, and a library error in Load or
// Save aborts the program, so no figure comes from a failed call.
class TSimpleIniStore : public TPeerStore {
public:
    void Reset(const TCorpus&) override { ini_.Reset(); }
    void Load(const TCorpus& corpus) override {
        if (ini_.LoadFile(corpus.Path(Dialect()).c_str()) != SI_OK) {
            std::abort();
        }
        // The value is dropped: this puts one lookup by name inside Load, so what a first lookup
        // costs counts there.
        ini_.GetValue("", corpus.OneName().c_str());
    }
    std::size_t ReadEvery(const TCorpus& corpus) override {
        std::size_t length = 0;
        for (const std::string& name : corpus.Names()) {
            // The default stands in for a missing name, so the length is never taken of a null
            // pointer.
            length += std::char_traits<char>::length(ini_.GetValue("", name.c_str(), ""));
        }
        return length;
    }
    void WriteEvery(const TCorpus& corpus) override {
        const std::vector<std::string>& names = corpus.Names();
        const std::vector<std::string>& values = corpus.NewValues();
        for (std::size_t i = 0; i < names.size(); ++i) {
            ini_.SetValue("", names[i].c_str(), values[i].c_str());
        }
    }
    void Save(const std::string& path) override {
        std::string text;
        if (ini_.Save(text) != SI_OK) {
            std::abort();
        }
        ReplaceDurably(path, text);
    }

private:
    CSimpleIniA ini_{true};
};

} // namespace

std::unique_ptr<TPeerStore> MakeSimpleIniStore() {
    return std::make_unique<TSimpleIniStore>();
}

} // namespace wexo
