// SPDX-License-Identifier: MIT
// GLib's key file. It wants every line in a group, so its file has a group header;
// names compare exactly. Saving uses GLib's own durable replace.
#include <cstdlib>
#include <glib.h>

#include "benchmarks/PeerStore.h"

namespace wexo {

namespace {

// Runs the peer store's steps on one GLib key file handle that the object owns. Load creates the
// handle, and reading, writing and saving need it, so Load comes first. Reset and the destructor
// release it through Drop; Load itself does not, so a Reset belongs between two Loads. A failed
// load or save ends the process, so no result is reported for it.
void Require(bool condition, GError* error) {
    if (!condition) {
        g_printerr("GKeyFile: %s\n", error != nullptr ? error->message : "failed");
        std::abort();
    }
}

class TGKeyFileStore : public TPeerStore {
public:
    ~TGKeyFileStore() override { Drop(); }
    TDialect Dialect() const override { return TDialect::Grouped; }
    void Reset(const TCorpus&) override { Drop(); }
    void Load(const TCorpus& corpus) override {
        keyFile_ = g_key_file_new();
        GError* error = nullptr;
        // Without the keep-comments flag, a "#" header line would be missing from what Save
        // writes.
        Require(g_key_file_load_from_file(keyFile_, corpus.Path(TDialect::Grouped).c_str(),
                                          G_KEY_FILE_KEEP_COMMENTS, &error),
                error);
        // The lookup returns a new string that the caller must free; g_free also accepts null.
        g_free(g_key_file_get_value(keyFile_, kGroupName, corpus.OneName().c_str(), nullptr));
    }
    std::size_t ReadEvery(const TCorpus& corpus) override {
        std::size_t length = 0;
        for (const std::string& name : corpus.Names()) {
            gchar* value = g_key_file_get_value(keyFile_, kGroupName, name.c_str(), nullptr);
            // Every name must be in the group, as a missing one gives null, which has no length to
            // take.
            length += std::char_traits<char>::length(value);
            g_free(value);
        }
        return length;
    }
    void WriteEvery(const TCorpus& corpus) override {
        const std::vector<std::string>& names = corpus.Names();
        const std::vector<std::string>& values = corpus.NewValues();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Replaces the value of a name already loaded, so the number of lines stays the same.
            g_key_file_set_value(keyFile_, kGroupName, names[i].c_str(), values[i].c_str());
        }
    }
    void Save(const std::string& path) override {
        gsize length = 0;
        gchar* text = g_key_file_to_data(keyFile_, &length, nullptr);
        GError* error = nullptr;
        // Combining two C enum flags gives an integer in C++, hence the cast back.
        const auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                              G_FILE_SET_CONTENTS_DURABLE);
        Require(g_file_set_contents_full(path.c_str(), text, static_cast<gssize>(length), flags,
                                         0666, &error),
                error);
        g_free(text);
    }

private:
    void Drop() {
        if (keyFile_ != nullptr) {
            g_key_file_unref(keyFile_);
            // Cleared so that the destructor after a Reset does not release the handle twice.
            keyFile_ = nullptr;
        }
    }

    GKeyFile* keyFile_ = nullptr;
};

} // namespace

std::unique_ptr<TPeerStore> MakeGKeyFileStore() {
    return std::make_unique<TGKeyFileStore>();
}

} // namespace wexo
