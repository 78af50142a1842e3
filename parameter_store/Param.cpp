// SPDX-License-Identifier: MIT
#include <wexo/Param.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <vector>

#include "internal/BaseFile.h"
#include "internal/LineGrammar.h"
#include "internal/LineStore.h"
#include "internal/MergeByName.h"
#include "internal/StorableText.h"
#include "internal/ValueEdits.h"
#include "internal/ValueText.h"
#include "platform/base/Format.h"
#include "platform/files/Files.h"
#include "platform/files/FolderLock.h"
#include "platform/files/PathParts.h"
#include <wexo/ApplicationPresence.h>

namespace wexo {

namespace {

constexpr std::chrono::seconds kLockWait{10};

std::int32_t IntegerOf(std::string_view text) {
    const std::optional<std::int32_t> value = internal::ParseIntegerText(text);
    if (!value) {
        throw EConvertError("'" + std::string(text) + "' は整数ではありません");
    }
    return *value;
}

// The durable replace, with Save()'s errors. `replaced` runs once the new content is in
// place, also before the report that it may not survive a crash.
template <class Replaced>
void ReplaceParameterFile(const std::string& fullName, std::span<const std::string_view> text,
                          Replaced replaced) {
    const TFileReplacement replacement = ReplaceWholeFile(fullName, text);
    switch (replacement.result) {
    case TReplaceResult::Replaced:
        replaced();
        return;
    case TReplaceResult::CannotCreate:
        throw EFCreateError(Format("ファイル %s を作成できません", fullName.c_str()),
                            replacement.error);
    case TReplaceResult::WriteFailed:
        throw EWriteError("ストリームへの書き込みエラー", replacement.error);
    case TReplaceResult::NotDurable:
        replaced();
        throw EWriteError(
            Format("ファイル %s を保存しましたが、ディスクへの書き込みを確認できません",
                   fullName.c_str()),
            replacement.error);
    }
}

// Writes the lines as Save() does: the store's own text where it is the file's already.
// `replaced` gets the text once it is in place.
template <class Replaced>
void ReplaceWithLines(const std::string& fullName, const internal::TLineStore& lines,
                      Replaced replaced) {
    std::string joined;
    std::vector<std::string_view> text;
    if (const std::optional<std::string_view> whole = lines.WholeText()) {
        text.push_back(*whole);
    } else {
        text.push_back(joined = lines.FileText());
    }
    ReplaceParameterFile(fullName, text, [&] { replaced(text); });
}

} // namespace

struct TParameter::TData {
    internal::TLineStore lines;
    std::string dir;
    std::string fileName;
    std::string exeName;
    std::int32_t digit = 15;
    internal::TBaseFile base;
    // Lines changed by position since the base, or a list that is not the base file's:
    // a merged save writes the whole list then.
    bool wholeList = false;
};

std::size_t TParameterLines::size() const {
    return store_->Count();
}

std::string_view TParameterLines::operator[](std::size_t position) const {
    return store_->Line(position);
}

TParameterLines::operator std::vector<std::string>() const {
    return {begin(), end()};
}

bool operator==(const TParameterLines& lines, const std::vector<std::string>& other) {
    return lines.size() == other.size() && std::equal(other.begin(), other.end(), lines.begin());
}

TParameter::TParameter(TComponent* owner) : TComponent(owner), data_(std::make_unique<TData>()) {}

TParameter::~TParameter() = default;

const std::string& TParameter::GetDir() const {
    return data_->dir;
}

void TParameter::SetDir(const std::string& value) {
    data_->dir = value;
}

const std::string& TParameter::GetFileName() const {
    return data_->fileName;
}

void TParameter::SetFileName(const std::string& value) {
    data_->fileName = value;
}

std::string TParameter::GetFullName() const {
    if (data_->dir.empty() || data_->fileName.empty()) {
        return {};
    }
    return JoinPath(data_->dir, data_->fileName);
}

const std::string& TParameter::GetExeName() const {
    return data_->exeName;
}

void TParameter::SetExeName(const std::string& value) {
    data_->exeName = value;
}

std::int32_t TParameter::GetDigit() const {
    return data_->digit;
}

void TParameter::SetDigit(std::int32_t value) {
    if (value >= 3 && value <= 18) {
        data_->digit = value;
    }
}

std::int32_t TParameter::GetCount() const {
    return static_cast<std::int32_t>(data_->lines.Count());
}

void TParameter::Add(const std::string& line) {
    internal::CheckStorableLine(line);
    data_->lines.Append(line);
    data_->wholeList = true;
}

void TParameter::Open() {
    TData& data = *data_;
    if (data.exeName.empty() && ApplicationExists()) {
        data.exeName = ExecutablePath();
        // Without it the folder and the name would stay empty, and nothing would be saved.
        if (data.exeName.empty()) {
            throw EFOpenError("実行ファイルのパスを取得できません",
                              std::make_error_code(std::errc::no_such_file_or_directory));
        }
    }
    if (data.dir.empty()) {
        data.dir = FolderPart(data.exeName);
    }
    if (data.fileName.empty()) {
        data.fileName = WithoutExtension(FileNamePart(data.exeName)) + ".ini";
    }
    Load();
}

void TParameter::Clear() {
    data_->lines.Clear();
    data_->wholeList = true;
}

void TParameter::CheckIndex(std::int32_t index, std::int32_t limit) const {
    if (index < 0 || index > limit) {
        throw EStringListError(Format("リストのインデックスが範囲を超えています (%d)", index));
    }
}

void TParameter::Insert(std::int32_t index, const std::string& line) {
    CheckIndex(index, GetCount());
    internal::CheckStorableLine(line);
    // Not through the virtual Add: a descendant's Add is about the lines given to it.
    data_->lines.Insert(static_cast<std::size_t>(index), line);
    data_->wholeList = true;
}

void TParameter::Delete(std::int32_t index) {
    CheckIndex(index, GetCount() - 1);
    data_->lines.Delete(static_cast<std::size_t>(index));
    data_->wholeList = true;
}

void TParameter::Load() {
    const std::string fullName = GetFullName();
    TFileRead file = ReadWholeFile(fullName);
    TData& data = *data_;
    switch (file.result) {
    case TReadResult::NoFile:
        // The list that stays is no file's: a merged save cannot apply it name by name.
        data.base = internal::TBaseFile::NoFile(fullName);
        data.lines.TakeBase();
        data.wholeList = data.lines.Count() > 0;
        return;
    case TReadResult::Failed:
        internal::RaiseCannotOpen(fullName, file.error);
    case TReadResult::Read:
        break;
    }
    internal::TBaseFile base = internal::TBaseFile::Of(fullName, file.look, file.content);
    // Built aside, so that a Load that fails leaves every line and lookup as it was.
    internal::TLineStore loaded(std::move(file.content));
    data.lines.Swap(loaded);
    data.base = std::move(base);
    data.wholeList = false;
}

void TParameter::Save() {
    const std::string fullName = GetFullName();
    if (fullName.empty()) {
        return;
    }
    ReplaceWithLines(fullName, data_->lines, [&](const std::vector<std::string_view>& text) {
        TakeBaseAfterWrite(fullName, text);
    });
}

void TParameter::TakeBaseAfterWrite(const std::string& fullName,
                                    const std::vector<std::string_view>& text) {
    data_->base = internal::TBaseFile::Of(fullName, text);
    data_->lines.TakeBase();
    data_->wholeList = false;
}

namespace {

std::string Joined(const std::vector<std::string_view>& pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

// Without a write: the list becomes the merge's lines with the changes that still apply laid
// over them, and the file just read becomes the base.
void TakeMergeOfFile(internal::TLineStore& lines, internal::TBaseFile& base,
                     const std::string& fullName, const TFileRead& file,
                     const internal::TMerge& merge) {
    internal::TLineStore merged(Joined(merge.text));
    for (const auto& [name, fileValue] : merge.stillChanged) {
        merged.NoteChangeSinceBase(name, fileValue);
    }
    if (!merge.stillChanged.empty() ||
        internal::LoadedPart(file.content).size() < file.content.size()) {
        merged.ForgoSavingAsMerged();
    }
    internal::TBaseFile read = internal::TBaseFile::Of(fullName, file.look, file.content);
    lines.Swap(merged);
    base = std::move(read);
}

// A merged write would drop what lies beyond the first NUL, which loading never took in.
void RefuseContentAfterNul(const std::string& fullName, std::string_view content) {
    const std::size_t nul = content.find('\0');
    if (nul != std::string_view::npos) {
        throw EFCreateError(
            "The parameter file " + fullName + " was not saved: it holds a NUL byte at offset " +
                std::to_string(nul) + ", and a merged save would lose every byte from there on.",
            std::make_error_code(std::errc::illegal_byte_sequence));
    }
}

} // namespace

bool TParameter::WritesWholeList() const {
    const std::string& basePath = data_->base.Path();
    return data_->wholeList || (!basePath.empty() && basePath != GetFullName());
}

TMergedLoad TParameter::LoadMerged() {
    const std::string fullName = GetFullName();
    TData& data = *data_;
    if (fullName.empty() || WritesWholeList()) {
        return {};
    }
    // The cheap look first: a wake-up caused by this component's own save ends here.
    if (data.base.IsStillBase(fullName)) {
        return {};
    }
    TFileRead file = ReadWholeFile(fullName);
    switch (file.result) {
    case TReadResult::NoFile:
        data.base = internal::TBaseFile::NoFile(fullName);
        data.lines.TakeBase();
        data.wholeList = data.lines.Count() > 0;
        return {};
    case TReadResult::Failed:
        internal::RaiseCannotOpen(fullName, file.error);
    case TReadResult::Read:
        break;
    }
    internal::TMerge merge = internal::MergeByName(data.lines, data.lines.ChangesSinceBase(),
                                                   internal::LoadedPart(file.content), true);
    TakeMergeOfFile(data.lines, data.base, fullName, file, merge);
    return {std::move(merge.changed), std::move(merge.conflicts)};
}

std::vector<std::string> TParameter::SaveMerged() {
    const std::string fullName = GetFullName();
    if (fullName.empty()) {
        return {};
    }
    TFolderLock lock;
    if (const std::error_code error = lock.Take(fullName, kLockWait)) {
        const std::string why =
            error == std::errc::timed_out
                ? "another program held the file's lock for 10 seconds."
                : "the file's lock could not be taken (" + error.message() + ").";
        throw EFCreateError("The parameter file " + fullName + " was not saved: " + why, error);
    }
    TData& data = *data_;
    // With the base still in the file, the merge by name is Save()'s text of the list where
    // the store can tell so, and the file need not be read (merged save, file unchanged:
    // 96.8 -> 15.8 ms on 1e6 lines, Save 13.4 ms, under load).
    if (!WritesWholeList() && data.lines.SavesAsMerged() && data.base.IsStillBase(fullName)) {
        if (internal::AnyChangeCounts(data.lines, data.lines.ChangesSinceBase())) {
            ReplaceWithLines(fullName, data.lines, [&](const std::vector<std::string_view>& text) {
                TakeBaseAfterWrite(fullName, text);
            });
        }
        return {};
    }
    TFileRead file = ReadWholeFile(fullName);
    if (file.result == TReadResult::Failed) {
        internal::RaiseCannotOpen(fullName, file.error);
    }
    const bool sameAsBase = data.base.IsBase(file);
    const internal::TChangeLog changes = data.lines.ChangesSinceBase();
    if (WritesWholeList()) {
        RefuseContentAfterNul(fullName, file.content);
        std::vector<std::string> overwritten;
        if (!sameAsBase) {
            overwritten = internal::OverwrittenByWholeList(
                data.lines, changes, internal::TLineStore(std::move(file.content)));
        }
        ReplaceWithLines(fullName, data.lines, [&](const std::vector<std::string_view>& text) {
            TakeBaseAfterWrite(fullName, text);
        });
        return overwritten;
    }
    // Merged save, file changed by another writer, 1e6 lines: 23.3 ms, 63.2 ms without the
    // comparison of bytes (Save 13.7 ms).
    std::string ourText;
    std::string_view ours;
    std::optional<internal::TValueEdits> edits;
    if (file.result == TReadResult::Read && data.lines.SavesAsMerged()) {
        const std::optional<std::string_view> whole = data.lines.WholeText();
        ours = whole ? *whole : std::string_view(ourText = data.lines.FileText());
        edits = internal::ValueEditsOf(data.lines, changes, ours, file.content);
    }
    if (edits) {
        if (!edits->changesFile) {
            data.lines.TakeValueEdits(edits->taken);
            data.lines.TakeBase();
            data.base = internal::TBaseFile::Of(fullName, file.look, file.content);
            return {};
        }
        std::vector<std::string_view> text = internal::TextWith(ours, *edits);
        std::string joined;
        if (text.size() > kMostPiecesWrittenApart) {
            joined = Joined(text);
            text = {joined};
        }
        ReplaceParameterFile(fullName, text, [&] {
            data.base = internal::TBaseFile::Of(fullName, text);
            data.lines.TakeValueEdits(edits->taken);
            data.lines.TakeBase();
        });
        return std::move(edits->conflicts);
    }
    internal::TMerge merge =
        internal::MergeByName(data.lines, changes, internal::LoadedPart(file.content), false);
    if (!merge.changesFile) {
        // Nothing of ours to write: the list takes in what another writer wrote meanwhile.
        if (!sameAsBase && file.result == TReadResult::Read) {
            TakeMergeOfFile(data.lines, data.base, fullName, file, merge);
        }
        return {};
    }
    RefuseContentAfterNul(fullName, file.content);
    const std::string text = Joined(merge.text);
    const std::string_view written = text;
    internal::TLineStore merged(text);
    ReplaceParameterFile(fullName, std::span(&written, 1), [&] {
        data.base = internal::TBaseFile::Of(fullName, std::span(&written, 1));
        data.lines.Swap(merged);
        data.wholeList = false;
    });
    return std::move(merge.conflicts);
}

bool TParameter::FileChanged() const {
    const std::string fullName = GetFullName();
    return !fullName.empty() && !data_->base.IsStillBase(fullName);
}

// The text that a typed read gives, in the store's bytes; none for a missing name.
std::optional<std::string_view> TParameter::FindText(const std::string& name) const {
    const std::optional<std::string_view> value = data_->lines.FindValue(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    if (*value == internal::kEmptyValueMarker) {
        return std::string_view();
    }
    return value;
}

std::string TParameter::ReadText(const std::string& name) const {
    const std::optional<std::string_view> text = FindText(name);
    if (!text) {
        // Joined, not formatted: a name or value may hold a NUL, and the message holds it whole.
        throw EValueName("Name '" + name + "' is not found in parameters.");
    }
    return std::string(*text);
}

std::string TParameter::ReadText(const std::string& name, const std::string& fallback) const {
    const std::optional<std::string_view> text = FindText(name);
    return text ? std::string(*text) : fallback;
}

std::int32_t TParameter::ReadInteger(const std::string& name) const {
    return IntegerOf(ReadText(name));
}

std::int32_t TParameter::ReadInteger(const std::string& name, std::int32_t fallback) const {
    const std::optional<std::string_view> text = FindText(name);
    return text ? IntegerOf(*text) : fallback;
}

TFontStyles TParameter::ReadFontStyle(const std::string& name) const {
    return internal::FontStylesIn(ReadText(name));
}

TFontStyles TParameter::ReadFontStyle(const std::string& name, TFontStyles fallback) const {
    const std::optional<std::string_view> text = FindText(name);
    return text ? internal::FontStylesIn(*text) : fallback;
}

bool TParameter::ValueExists(const std::string& name) const {
    return FindText(name).has_value();
}

bool TParameter::DeleteValue(const std::string& name) {
    return data_->lines.DeleteName(name) > 0;
}

void TParameter::WriteText(const std::string& name, const std::string& value) {
    // The marker is refused as the empty text is: neither holds a refused byte.
    data_->lines.WriteValue(name, value.empty() ? internal::kEmptyValueMarker : value);
}

void TParameter::WriteInteger(const std::string& name, std::int32_t value) {
    WriteText(name, std::to_string(value));
}

void TParameter::WriteFontStyle(const std::string& name, TFontStyles value) {
    WriteText(name, internal::FontStylesText(value));
}

TParameterLines TParameter::Lines() const {
    return TParameterLines(data_->lines);
}

} // namespace wexo
