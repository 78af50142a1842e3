// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class TLineStore;

// The lines of a TParameter as they stand: a view that follows the component's
// changes and stays valid as long as the component.
class WEXO_EXPORT TParameterLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return (*lines_)[position_]; }
        const_iterator& operator++() {
            ++position_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++position_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class TParameterLines;
        const_iterator(const TParameterLines* lines, std::size_t position)
            : lines_(lines), position_(position) {}

        const TParameterLines* lines_ = nullptr;
        std::size_t position_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t position) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // A copy of the lines, for a caller that keeps or changes them.
    operator std::vector<std::string>() const;
    friend bool operator==(const TParameterLines& lines, const std::vector<std::string>& other);

private:
    friend class TParameter;
    explicit TParameterLines(const TLineStore& store) : store_(&store) {}

    const TLineStore* store_;
};

// An application's parameters: an ordered list of name=value lines, kept in a
// plain parameter file (by default beside the executable, named after it with ".ini").
//
// Calls of const members may run at the same time on any number of threads; a
// call of any other member must not overlap another call on the same component.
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
    TParameterLines Lines() const;

private:
    struct TData;

    std::optional<std::string> FindText(const std::string& name) const;
    void WriteValue(const std::string& name, const std::string& value);
    void CheckIndex(std::int32_t index, std::int32_t limit) const;

    std::unique_ptr<TData> data_;
};

// Special folders and shortcut files.
WEXO_EXPORT std::string GetSpecialFolderPath(std::int32_t specialFolder);
WEXO_EXPORT bool CreateShortcutFile(const std::string& target, const std::string& folder,
                                    const std::string& name);
WEXO_EXPORT bool DeleteShortcutFile(const std::string& folder, const std::string& name);

} // namespace wexo
