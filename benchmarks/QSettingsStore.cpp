// SPDX-License-Identifier: MIT
// Qt's settings in its INI format. It keeps its own file and writes only changed
// settings back into it, so each Load starts on a fresh copy (a new path also
// misses Qt's cache of parsed files), and each Save changes one setting first.
#include <QSettings>
#include <QStringList>
#include <cstdlib>
#include <filesystem>

#include "benchmarks/PeerStore.h"

namespace wexo {

namespace {

namespace fs = std::filesystem;

class TQSettingsStore : public TPeerStore {
public:
    ~TQSettingsStore() override { Drop(); }
    void Prepare(const TCorpus& corpus) override {
        names_.clear();
        values_.clear();
        for (const std::string& name : corpus.Names()) {
            names_.push_back(QString::fromStdString(name));
        }
        for (const std::string& value : corpus.NewValues()) {
            values_.push_back(QString::fromStdString(value));
        }
    }
    void Reset(const TCorpus& corpus) override {
        Drop();
        copy_ = corpus.Folder() / ("qsettings-" + std::to_string(++copies_) + ".ini");
        fs::copy_file(corpus.Path(Dialect()), copy_, fs::copy_options::overwrite_existing);
    }
    void Load(const TCorpus& corpus) override {
        settings_ = std::make_unique<QSettings>(QString::fromStdString(copy_.string()),
                                                QSettings::IniFormat);
        settings_->value(QString::fromStdString(corpus.OneName()));
    }
    std::size_t ReadEvery(const TCorpus&) override {
        std::size_t length = 0;
        for (const QString& name : names_) {
            length += static_cast<std::size_t>(settings_->value(name).toString().size());
        }
        return length;
    }
    void WriteEvery(const TCorpus&) override {
        for (qsizetype i = 0; i < names_.size(); ++i) {
            settings_->setValue(names_[i], values_[i]);
        }
    }
    // Qt writes to the file it read, through a durable replace of its own.
    void Save(const std::string&) override {
        settings_->setValue(names_.front(), (++saves_ % 2 == 0) ? values_.front() : QString("x"));
        settings_->sync();
        if (settings_->status() != QSettings::NoError) {
            std::abort();
        }
    }

private:
    // Destroying changed settings writes them back, which is no part of any
    // measurement: the settings are cleared first, so that what is written is nothing.
    void Drop() {
        if (settings_ != nullptr) {
            settings_->clear();
        }
        settings_.reset();
        if (!copy_.empty()) {
            fs::remove(copy_);
            fs::remove(copy_.string() + ".lock");
        }
    }

    QStringList names_;
    QStringList values_;
    fs::path copy_;
    int copies_ = 0;
    int saves_ = 0;
    std::unique_ptr<QSettings> settings_;
};

} // namespace

std::unique_ptr<TPeerStore> MakeQSettingsStore() {
    return std::make_unique<TQSettingsStore>();
}

} // namespace wexo
