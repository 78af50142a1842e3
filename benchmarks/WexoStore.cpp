// SPDX-License-Identifier: MIT
// Wexo's own store, through its public interface only.
#include <filesystem>

#include "benchmarks/PeerStore.h"
#include <wexo/Param.h>

namespace wexo {

namespace {

// Drives one TParameter through a run: Reset makes a new one, Load points it at the corpus file,
// opens it and reads one name, and ReadEvery, WriteEvery and Save then work on that same object.
// parameter_ is null until the first Reset, so Load and the steps after it need a Reset before
// them.
class TWexoStore : public TPeerStore {
public:
    TDialect Dialect() const override { return TDialect::Plain; }
    void Reset(const TCorpus&) override { parameter_ = std::make_unique<TParameter>(nullptr); }
    void Load(const TCorpus& corpus) override {
        const std::filesystem::path path = corpus.Path(TDialect::Plain);
        // The store takes folder and file name apart: /a/b.ini becomes /a and b.ini.
        parameter_->SetDir(path.parent_path().string());
        parameter_->SetFileName(path.filename().string());
        parameter_->Open();
        parameter_->ReadText(corpus.OneName());
    }
    std::size_t ReadEvery(const TCorpus& corpus) override {
        std::size_t length = 0;
        for (const std::string& name : corpus.Names()) {
            // Summing the sizes gives a result that depends on the texts read.
            length += parameter_->ReadText(name).size();
        }
        return length;
    }
    void WriteEvery(const TCorpus& corpus) override {
        const std::vector<std::string>& names = corpus.Names();
        const std::vector<std::string>& values = corpus.NewValues();
        // The index runs over the names, so there must be at least as many new values.
        for (std::size_t i = 0; i < names.size(); ++i) {
            parameter_->WriteText(names[i], values[i]);
        }
    }
    void Save(const std::string& path) override {
        const std::filesystem::path target(path);
        parameter_->SetDir(target.parent_path().string());
        parameter_->SetFileName(target.filename().string());
        parameter_->Save();
    }

private:
    std::unique_ptr<TParameter> parameter_;
};

} // namespace

std::unique_ptr<TPeerStore> MakeWexoStore() {
    return std::make_unique<TWexoStore>();
}

} // namespace wexo
