// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parameter_store/NameIndex.h"
#include <wexo/Component.h>
#include <wexo/Exception.h>
#include <wexo/Export.h>
#include <wexo/FontStyle.h>

namespace wexo {

// A typed read of a name that the list does not hold.
class WEXO_EXPORT EValueName : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EValueName"; }
};

// A name, value or line that the parameter file could not give back as it was
// written: a name holding "=", or any of them holding CR, LF or NUL.
class EUnstorableText : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EUnstorableText"; }
};

// An application's parameters: an ordered list of name=value lines, kept in a
// plain parameter file (by default beside the executable, named after it with ".ini").
class WEXO_EXPORT TParameter : public TComponent {
public:
    explicit TParameter(TComponent* owner);
    ~TParameter() override;

    const std::string& GetDir() const;
    void SetDir(const std::string& value);
    const std::string& GetFileName() const;
    void SetFileName(const std::string& value);
    std::string GetFullName() const;
    const std::string& GetExeName() const;
    void SetExeName(const std::string& value);
    std::int32_t GetDigit() const;
    void SetDigit(std::int32_t value);

    virtual std::int32_t GetCount() const;
    virtual void Add(const std::string& line);
    virtual bool CreateShortcut(std::int32_t specialFolder, const std::string& name);
    virtual bool DeleteShortcut(std::int32_t specialFolder, const std::string& name);
    virtual void Open();
    virtual void Clear();
    virtual void Insert(std::int32_t index, const std::string& line);
    virtual void Delete(std::int32_t index);
    virtual void Load();
    virtual void Save();

    std::string ReadText(const std::string& name) const;
    std::int32_t ReadInteger(const std::string& name) const;
    TFontStyles ReadFontStyle(const std::string& name) const;
    void WriteText(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteFontStyle(const std::string& name, TFontStyles value);

    std::string ReadText(const std::string& name, const std::string& fallback) const;
    std::int32_t ReadInteger(const std::string& name, std::int32_t fallback) const;
    TFontStyles ReadFontStyle(const std::string& name, TFontStyles fallback) const;
    bool ValueExists(const std::string& name) const;
    bool DeleteValue(const std::string& name);

    // The lines as they stand, for callers that show or compare the whole list.
    const std::vector<std::string>& Lines() const;

private:
    std::optional<std::size_t> FindName(const std::string& name) const;
    std::optional<std::string> FindText(const std::string& name) const;
    void AppendLine(const std::string& line);
    void WriteValue(const std::string& name, const std::string& value);
    void CheckIndex(std::int32_t index, std::int32_t limit) const;

    std::vector<std::string> lines_;
    std::string dir_;
    std::string fileName_;
    std::string exeName_;
    std::int32_t digit_ = 15;
    TNameIndex names_;
};

// Special folders and shortcut files.
WEXO_EXPORT std::string GetSpecialFolderPath(std::int32_t specialFolder);
WEXO_EXPORT bool CreateShortcutFile(const std::string& target, const std::string& folder,
                                    const std::string& name);
WEXO_EXPORT bool DeleteShortcutFile(const std::string& folder, const std::string& name);

} // namespace wexo
