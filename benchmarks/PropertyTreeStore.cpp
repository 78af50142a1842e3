// SPDX-License-Identifier: MIT
// Boost.PropertyTree with its INI parser: names compare exactly, lines outside any section.
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <sstream>

#include "benchmarks/PeerStore.h"
#include "benchmarks/RawFile.h"

namespace wexo {

namespace {

// Keeps the settings in one property tree that Load fills, ReadEvery and WriteEvery work on, and
// Save turns into text for ReplaceDurably. ReadEvery throws for a name the tree lacks, so a Load
// or WriteEvery has to come first.
class TPropertyTreeStore : public TPeerStore {
public:
    void Reset(const TCorpus&) override { tree_.clear(); }
    void Load(const TCorpus& corpus) override {
        boost::property_tree::read_ini(corpus.Path(Dialect()), tree_);
        tree_.get<std::string>(corpus.OneName());
    }
    std::size_t ReadEvery(const TCorpus& corpus) override {
        std::size_t length = 0;
        for (const std::string& name : corpus.Names()) {
            // get() takes a path with dots as separators: "a.b" would be sought as child "b" of
            // "a", not as one name.
            length += tree_.get<std::string>(name).size();
        }
        return length;
    }
    void WriteEvery(const TCorpus& corpus) override {
        const std::vector<std::string>& names = corpus.Names();
        const std::vector<std::string>& values = corpus.NewValues();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // put() replaces the value of an existing name, where add() would append a second
            // entry.
            tree_.put(names[i], values[i]);
        }
    }
    void Save(const std::string& path) override {
        // The whole text is built in memory first, because ReplaceDurably takes finished content.
        std::ostringstream text;
        boost::property_tree::write_ini(text, tree_);
        ReplaceDurably(path, text.str());
    }

private:
    boost::property_tree::ptree tree_;
};

} // namespace

std::unique_ptr<TPeerStore> MakePropertyTreeStore() {
    return std::make_unique<TPropertyTreeStore>();
}

} // namespace wexo
