// SPDX-License-Identifier: MIT
#include <wexo/Param.h>

#include "parameter_store/FileLines.h"
#include "parameter_store/PathParts.h"
#include "parameter_store/StorableText.h"
#include "parameter_store/ValueText.h"
#include "platform/base/Format.h"
#include "platform/files/Files.h"
#include "platform/locale/Locale.h"
#include <wexo/ApplicationPresence.h>

namespace wexo {

namespace {

// A typed write of the empty text stores this byte, so a written value is never empty.
constexpr char kEmptyValueMarker = '\x1A';

std::int32_t IntegerOf(const std::string& text) {
    const std::optional<std::int32_t> value = ParseIntegerText(text);
    if (!value) {
        throw EConvertError("'" + text + "' は整数ではありません");
    }
    return *value;
}

} // namespace

TParameter::TParameter(TComponent* owner) : TComponent(owner) {}

TParameter::~TParameter() = default;

const std::string& TParameter::GetDir() const {
    return dir_;
}

void TParameter::SetDir(const std::string& value) {
    dir_ = value;
}

const std::string& TParameter::GetFileName() const {
    return fileName_;
}

void TParameter::SetFileName(const std::string& value) {
    fileName_ = value;
}

std::string TParameter::GetFullName() const {
    if (dir_.empty() || fileName_.empty()) {
        return {};
    }
    return JoinPath(dir_, fileName_);
}

const std::string& TParameter::GetExeName() const {
    return exeName_;
}

void TParameter::SetExeName(const std::string& value) {
    exeName_ = value;
}

std::int32_t TParameter::GetDigit() const {
    return digit_;
}

void TParameter::SetDigit(std::int32_t value) {
    if (value >= 3 && value <= 18) {
        digit_ = value;
    }
}

std::int32_t TParameter::GetCount() const {
    return static_cast<std::int32_t>(lines_.size());
}

void TParameter::Add(const std::string& line) {
    CheckStorableLine(line);
    AppendLine(line);
}

// Not through the virtual Add: a descendant's Add is about the lines given to it.
void TParameter::AppendLine(const std::string& line) {
    lines_.push_back(line);
    names_.Appended(lines_, lines_.size() - 1);
}

void TParameter::Open() {
    if (exeName_.empty() && ApplicationExists()) {
        exeName_ = ExecutablePath();
    }
    if (dir_.empty()) {
        dir_ = FolderPart(exeName_);
    }
    if (fileName_.empty()) {
        fileName_ = WithoutExtension(FileNamePart(exeName_)) + ".ini";
    }
    Load();
}

void TParameter::Clear() {
    lines_.clear();
    names_.Cleared();
}

void TParameter::CheckIndex(std::int32_t index, std::int32_t limit) const {
    if (index < 0 || index > limit) {
        throw EStringListError(Format("リストのインデックスが範囲を超えています (%d)", index));
    }
}

void TParameter::Insert(std::int32_t index, const std::string& line) {
    CheckIndex(index, GetCount());
    CheckStorableLine(line);
    if (index == GetCount()) {
        AppendLine(line);
        return;
    }
    lines_.insert(lines_.begin() + index, line);
    names_.Invalidate();
}

void TParameter::Delete(std::int32_t index) {
    CheckIndex(index, GetCount() - 1);
    lines_.erase(lines_.begin() + index);
    names_.Invalidate();
}

void TParameter::Load() {
    const std::string fullName = GetFullName();
    if (!FileExists(fullName)) {
        return;
    }
    std::optional<std::string> content = ReadWholeFile(fullName);
    if (!content) {
        throw EFOpenError(Format("ファイル %s は開けません", fullName.c_str()));
    }
    SplitFileLines(*content, lines_);
    names_.Invalidate();
}

void TParameter::Save() {
    const std::string fullName = GetFullName();
    if (fullName.empty()) {
        return;
    }
    switch (ReplaceWholeFile(fullName, JoinFileLines(lines_))) {
    case TReplaceResult::Replaced:
        return;
    case TReplaceResult::CannotCreate:
        throw EFCreateError(Format("ファイル %s を作成できません", fullName.c_str()));
    case TReplaceResult::WriteFailed:
        throw EWriteError("ストリームへの書き込みエラー");
    }
}

std::optional<std::size_t> TParameter::FindName(const std::string& name) const {
    return names_.Find(lines_, name);
}

// The text that a typed read gives; none for a missing name.
std::optional<std::string> TParameter::FindText(const std::string& name) const {
    std::string value;
    if (const auto position = FindName(name)) {
        const std::string& line = lines_[*position];
        value = line.substr(line.find('=') + 1);
    }
    if (value.size() == 1 && value.front() == kEmptyValueMarker) {
        return std::string();
    }
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string TParameter::ReadText(const std::string& name) const {
    std::optional<std::string> text = FindText(name);
    if (!text) {
        // Joined, not formatted: a name or value may hold a NUL, and the message holds it whole.
        throw EValueName("Name '" + name + "' is not found in parameters.");
    }
    return std::move(*text);
}

std::string TParameter::ReadText(const std::string& name, const std::string& fallback) const {
    return FindText(name).value_or(fallback);
}

std::int32_t TParameter::ReadInteger(const std::string& name) const {
    return IntegerOf(ReadText(name));
}

std::int32_t TParameter::ReadInteger(const std::string& name, std::int32_t fallback) const {
    const std::optional<std::string> text = FindText(name);
    return text ? IntegerOf(*text) : fallback;
}

TFontStyles TParameter::ReadFontStyle(const std::string& name) const {
    return FontStylesIn(ReadText(name));
}

TFontStyles TParameter::ReadFontStyle(const std::string& name, TFontStyles fallback) const {
    const std::optional<std::string> text = FindText(name);
    return text ? FontStylesIn(*text) : fallback;
}

bool TParameter::ValueExists(const std::string& name) const {
    return FindText(name).has_value();
}

bool TParameter::DeleteValue(const std::string& name) {
    const auto removed = std::erase_if(lines_, [&](const std::string& line) {
        const std::size_t equals = line.find('=');
        return equals != std::string::npos &&
               AnsiSameText(std::string_view(line).substr(0, equals), name);
    });
    if (removed == 0) {
        return false;
    }
    names_.Invalidate();
    return true;
}

void TParameter::WriteValue(const std::string& name, const std::string& value) {
    std::string line = name + "=" + value;
    if (const auto position = FindName(name)) {
        // The same name by the same comparison: the index stays as it is.
        lines_[*position] = std::move(line);
        return;
    }
    AppendLine(line);
}

void TParameter::WriteText(const std::string& name, const std::string& value) {
    CheckStorableValue(name, value);
    WriteValue(name, value.empty() ? std::string(1, kEmptyValueMarker) : value);
}

void TParameter::WriteInteger(const std::string& name, std::int32_t value) {
    WriteText(name, std::to_string(value));
}

void TParameter::WriteFontStyle(const std::string& name, TFontStyles value) {
    WriteText(name, FontStylesText(value));
}

const std::vector<std::string>& TParameter::Lines() const {
    return lines_;
}

} // namespace wexo
