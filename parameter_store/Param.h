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

/// \file
/// TParameter, its two errors of its own, and the special-folder and shortcut functions.

/// Everything of the parameter store and the small platform base it is built on.
namespace wexo {

/// \brief Raised by a typed read of a name that is missing.
///
/// A name is missing when no line holds it, or when its first line ends right after
/// its "=". The message is "Name '%s' is not found in parameters." with the
/// requested name in place of %s.
WEXO_DECLARE_ERROR_CLASS(EValueName, Exception);

/// \brief Raised for a name, value or line that the parameter file could not give
/// back as it was written; the list stays as it was.
///
/// A line break (CR or LF) would split its line in the file, a NUL byte would end
/// the file's content, and a name ends at its first "=". The message names what was
/// refused and why, for example:
/// "The value of 'Title' cannot be stored: it holds a line break (LF), which would
/// split its line in the parameter file."
WEXO_DECLARE_ERROR_CLASS(EUnstorableText, Exception);

namespace internal {
class TLineStore;
}

/// \brief The lines of a TParameter as they stand, from TParameter::Lines(): a view
/// that follows the component's changes and stays valid as long as the component.
///
/// Each line comes without its line end, as a `std::string_view` that is valid until
/// the list next changes.
/// \code
/// for (std::string_view line : settings.Lines()) {
///     std::cout << line << '\n';
/// }
/// const std::vector<std::string> copy = settings.Lines(); // kept after later changes
/// \endcode
class WEXO_EXPORT TParameterLines {
public:
    /// Walks the lines from the first to the last.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void; // lines are not addressed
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
        friend bool operator==(const const_iterator& left, const const_iterator& right) {
            return left.lines_ == right.lines_ && left.position_ == right.position_;
        }
        friend bool operator!=(const const_iterator& left, const const_iterator& right) {
            return !(left == right);
        }

    private:
        friend class TParameterLines;
        const_iterator(const TParameterLines* lines, std::size_t position)
            : lines_(lines), position_(position) {}

        const TParameterLines* lines_ = nullptr;
        std::size_t position_ = 0;
    };
    using iterator = const_iterator; ///< the lines cannot be changed through the view
    using value_type = std::string_view;
    using size_type = std::size_t;

    /// The number of lines, as TParameter::GetCount().
    std::size_t size() const;
    /// Whether there is no line.
    bool empty() const { return size() == 0; }
    /// The line at `position`, counted from 0; the position must be below size().
    std::string_view operator[](std::size_t position) const;
    /// The first line; there must be one.
    std::string_view front() const { return (*this)[0]; }
    /// The last line; there must be one.
    std::string_view back() const { return (*this)[size() - 1]; }
    /// The first line's position.
    const_iterator begin() const { return {this, 0}; }
    /// The position after the last line.
    const_iterator end() const { return {this, size()}; }

    /// A copy of the lines, for a caller that keeps or changes them.
    operator std::vector<std::string>() const;
    /// Whether the lines are those of `other`, in the same order.
    friend bool operator==(const TParameterLines& lines, const std::vector<std::string>& other);

private:
    friend class TParameter;
    explicit TParameterLines(const internal::TLineStore& store) : store_(&store) {}

    const internal::TLineStore* store_;
};

/// What TParameter::LoadMerged() found that another writer changed since the base. Both
/// lists are sorted by their bytes, each name spelt as the list spells it afterwards.
struct TMergedLoad {
    /// Names that only the other writer changed (set or deleted): the list now has the
    /// file's value.
    std::vector<std::string> changed;
    /// Names that both changed, to different values: this component's value stays.
    std::vector<std::string> conflicts;
};

/// \brief An application's parameters: an ordered list of text lines, each parameter a
/// line `name=value`, kept in a plain parameter file.
///
/// The list is never sorted: lines keep the order in which they were added, inserted
/// or loaded, equal lines may occur more than once, and lines without "=" (a header,
/// a note) stay in their place and are never found by name. The name of a line is
/// everything before its first "=", the value everything after it; nothing is
/// trimmed. Names compare without regard to letter case in the user's locale (beyond
/// ASCII too) and without regard to nothing else: blanks, full-width and half-width
/// forms count. The first line with the name wins.
///
/// Save() writes every line followed by CR LF, as UTF-8 bytes without a byte-order
/// mark (SaveMerged() keeps the file's own line ends); there are no sections, comments, quoting or
/// escaping. Nothing is saved implicitly: the file is written by Save() and SaveMerged() and by
/// nothing else, not even by the destructor.
///
/// \code
/// wexo::TApplicationPresence application; // lets Open() take the executable's path
/// wexo::TParameter settings(nullptr);
/// settings.Open(); // <executable>.ini beside the executable, loaded if it exists
/// const std::int32_t width = settings.ReadInteger("Width", 640);
/// settings.WriteInteger("Width", width + 10);
/// settings.Save();
/// \endcode
///
/// Calls of const members may run at the same time on any number of threads; a
/// call of any other member must not overlap another call on the same component.
class WEXO_EXPORT TParameter : public TComponent {
public:
    /// Creates the component with an empty list and no file location; GetDigit() is 15.
    /// \param owner destroys the component together with itself (then create it with
    ///     `new`); null for a component that the caller destroys.
    explicit TParameter(TComponent* owner);
    /// Frees the lines. Does not save: changes made since the last Save() are lost.
    ~TParameter() override;

    /// The folder of the parameter file, as it was set or filled in by Open().
    const std::string& GetDir() const;
    /// Stores the folder of the parameter file unchanged, without any check.
    /// Open() fills in only an empty one, so a folder set before Open() is kept.
    void SetDir(const std::string& value);
    /// The name of the parameter file, as it was set or filled in by Open().
    const std::string& GetFileName() const;
    /// Stores the name of the parameter file unchanged, without any check.
    /// Open() fills in only an empty one.
    void SetFileName(const std::string& value);
    /// The path that Load() and Save() work on: GetDir(), then "/" unless the folder
    /// already ends in "/", then GetFileName(); empty when either of the two is empty.
    ///
    /// For example "/opt/tools" and "Wexo.ini" give "/opt/tools/Wexo.ini", "/" and
    /// "Wexo.ini" give "/Wexo.ini".
    std::string GetFullName() const;
    /// The executable whose parameters these are, and the target of the shortcuts that
    /// CreateShortcut() writes.
    const std::string& GetExeName() const;
    /// Stores the executable's path unchanged, without any check. Open() fills in only
    /// an empty one.
    void SetExeName(const std::string& value);
    /// A number kept for the program's own use, 15 unless set; the component itself
    /// never reads it.
    std::int32_t GetDigit() const;
    /// Stores a value from 3 to 18; any other value is ignored without an error and the
    /// old value stays.
    void SetDigit(std::int32_t value);

    /// The number of lines, with a name or without.
    virtual std::int32_t GetCount() const;
    /// Appends a line after every other line, whatever it holds, duplicates included.
    /// \throws EUnstorableText when the line holds CR, LF or NUL; the list is unchanged.
    virtual void Add(const std::string& line);
    /// Writes a shortcut to GetExeName() into a special folder: `name.lnk` (the shell
    /// link format) and beside it the desktop launcher `name.desktop`, both or neither,
    /// then tells the desktop about the change.
    /// \param specialFolder the folder's identifier: 0 the desktop, 2 the programs menu,
    ///     7 the start-up folder, and so on; see GetSpecialFolderPath().
    /// \param name the shortcut's name without extension.
    /// \return whether both files were written. An unknown folder, a folder that does not
    ///     exist, an empty name or an empty GetExeName() give false, as does a file that
    ///     cannot be written.
    /// \throws EOleSysError when the shell link object cannot be created, for example on
    ///     a thread without a COM apartment (the Qt application object sets one up).
    /// \throws EIntfCastError when that object lacks one of its interfaces.
    virtual bool CreateShortcut(std::int32_t specialFolder, const std::string& name);
    /// Removes the shortcut `name.lnk` and its launcher `name.desktop` from a special
    /// folder, then tells the desktop about the change.
    /// \return whether the shortcut was there and was removed; never raises.
    virtual bool DeleteShortcut(std::int32_t specialFolder, const std::string& name);
    /// Fills in the location where it is still empty, then calls Load().
    ///
    /// GetExeName() becomes the running executable's path, but only when a
    /// TApplicationPresence (or the Qt application object) exists; GetDir() becomes the
    /// executable's folder; GetFileName() becomes the executable's file name with its
    /// extension replaced by ".ini" (`/opt/tools/Wexo` gives `/opt/tools` and `Wexo.ini`,
    /// `my.app.bin` gives `my.app.ini`). A value set before Open() is never replaced. The
    /// list is not cleared; only a Load() that finds a file replaces it.
    /// \throws EFOpenError "実行ファイルのパスを取得できません" when the executable's path
    ///     is needed and the system cannot tell it (no /proc, and the path the program was
    ///     started by no longer names a file); nothing is filled in.
    /// \throws EFOpenError as Load() does.
    virtual void Open();
    /// Removes every line.
    virtual void Clear();
    /// Inserts a line before the line at `index`; an index equal to GetCount() appends.
    /// \throws EStringListError "リストのインデックスが範囲を超えています (%d)" when the
    ///     index is below 0 or above GetCount(); this is checked first.
    /// \throws EUnstorableText when the line holds CR, LF or NUL.
    /// In both cases the list is unchanged.
    virtual void Insert(std::int32_t index, const std::string& line);
    /// Removes the line at `index`; the lines after it move up by one.
    /// \throws EStringListError "リストのインデックスが範囲を超えています (%d)" when the
    ///     index is below 0 or not below GetCount(); the list is unchanged.
    virtual void Delete(std::int32_t index);
    /// Replaces the list with the lines of the file at GetFullName(), if there is a file.
    ///
    /// No file there (an empty GetFullName() or a folder at that path included) leaves
    /// the list as it is, without an error. Any content is taken, unchecked: a line ends
    /// at CR LF, at a lone LF or at a lone CR, a last line without a line end counts, and
    /// the first NUL byte ends the content. A file that Save() wrote loads as the lines
    /// it was saved from.
    /// \throws EFOpenError "ファイル %s は開けません" when the file is there but cannot be
    ///     read; the list is unchanged.
    virtual void Load();
    /// Writes every line, each followed by CR LF, to the file at GetFullName(); an empty
    /// list gives an empty file. An empty GetFullName() writes nothing, without an error.
    ///
    /// The file is replaced as a whole: the content goes into a new file in the same
    /// folder, is flushed to disk and is renamed over the old file, so a crash or a full
    /// disk leaves the old file or the new one, never a mix. The old file's permission
    /// bits are kept, and so are its owner, group and extended attributes (ACLs among
    /// them) where the file system and the caller's rights allow; a symbolic link is
    /// replaced at its target. A file of several hard links becomes a file of its own
    /// at this path, as with every atomic save; its other links keep the old content. The
    /// list is not changed.
    /// \throws EFCreateError "ファイル %s を作成できません" when the file cannot be created
    ///     (a missing folder, a folder that cannot be written into, a folder at the
    ///     path); the old file is untouched.
    /// \throws EWriteError "ストリームへの書き込みエラー" when the content cannot be
    ///     written or flushed completely; the old file is untouched.
    /// \throws EWriteError "ファイル %s を保存しましたが、ディスクへの書き込みを確認できません"
    ///     when the new file is in place but its folder cannot be flushed, so that a
    ///     crash may still bring back the old file; saving again makes it certain.
    virtual void Save();
    /// \brief Saves into the file as it is now: the names that this component wrote or
    /// deleted since its base are applied onto the file's lines, and every other line
    /// keeps its bytes, so that what another program or user wrote meanwhile is not lost.
    ///
    /// The base is the file as the last Open(), Load(), LoadMerged(), Save() or
    /// SaveMerged() found or left it. A name counts as changed when WriteText() (or a typed
    /// write) or DeleteValue() left it with another value than at the base; only the value
    /// at the base and the value now count, not the way between them. So writing back the
    /// value it had is no change, in whatever letter case the name is written, and a name
    /// deleted and written again is a write of the name.
    ///
    /// The merge, name by name, onto the file as it is now:
    /// - a changed name's first line in the file becomes this list's line of it, in its
    ///   place and with the file's line end of that line; later lines of the name stay;
    /// - a deleted name loses every line in the file;
    /// - a written name that the file lacks is appended, in list order, each line followed by
    ///   LF where every line of the file ends in LF, else by CR LF; a last line without a
    ///   line end gets that end first;
    /// - every other line keeps its bytes, its line end (CR LF, LF, a lone CR, or none after
    ///   the last line) and its place; only a lone CR that a delete brings right before an
    ///   empty line ending in LF becomes CR LF, or the two would read as one line end;
    /// - a change that the file already holds (another writer made the same one) is left
    ///   out. When no change is left, nothing is written: the file keeps its inode and its
    ///   times.
    ///
    /// A file that Save() wrote from the base gets what Save() would write after writes and
    /// deletes of names, byte for byte, with two exceptions where the merge by name decides:
    /// a name deleted and written again keeps its place in the file (Save() writes it last,
    /// where the list has it), and a name written back with its value in another letter case
    /// keeps the file's spelling. The write is the replace of Save(). Afterwards the list is
    /// what was written, and that is the new base; when nothing was written and another
    /// writer had changed the file, the list takes in its lines as LoadMerged() does.
    ///
    /// After Add(), Insert(), Delete() or Clear(), which change lines and not names, and
    /// after SetDir() or SetFileName() moved the file away from the base's, the whole list
    /// is written, as Save() writes it.
    ///
    /// Loading stops at the first NUL byte of a file, so the store never holds what follows
    /// it; a merged save that would write over such a file refuses with an error instead of
    /// dropping those bytes. Save() replaces it as it replaces any file.
    ///
    /// Every merged save of a file holds an exclusive lock (flock) on the file's folder
    /// from reading the file to its replace, so that two never interleave. The folder and
    /// not the file, since a first save has no file to lock and each replace gives the file
    /// a new inode. The kernel releases the lock when its holder ends, even when killed, so
    /// no lock file is ever left behind; the next save proceeds at once. Plain Save() does
    /// not take the lock. For a file that only this component writes, Save() does the same
    /// with one look less at the file; where another program, a script or the user may
    /// write the file meanwhile, use SaveMerged().
    ///
    /// \code
    /// settings.Open();
    /// settings.WriteInteger("Width", 800); // changed
    /// settings.WriteText("Title", settings.ReadText("Title", "")); // same value: no change
    /// for (const std::string& name : settings.SaveMerged()) {
    ///     std::fprintf(stderr, "%s was also changed by another program\n", name.c_str());
    /// }
    /// \endcode
    /// \return the names whose value another writer had changed since the base and that
    ///     this save gave another value (or deleted), sorted by their bytes, spelt as the
    ///     list spells them (a deleted one as it was deleted); empty when nobody else wrote.
    ///     An empty GetFullName() writes nothing and gives none.
    /// \throws EFCreateError and EWriteError as Save() does; EFCreateError with the code
    ///     std::errc::timed_out, and a message that names the file, when another holder
    ///     kept the lock for 10 seconds, and with the system's code and a message that names
    ///     the file when the lock cannot be taken at all.
    /// \throws EFCreateError with the code std::errc::illegal_byte_sequence, and a message
    ///     that names the file and the offset, when the file holds a NUL byte and the save
    ///     would write; nothing is written.
    /// \throws EFOpenError "ファイル %s は開けません" when the file is there but cannot be
    ///     read. After any error the list, the base and the file are as they were, but for
    ///     the EWriteError that says the file was saved and its flush not confirmed: the
    ///     file and the list are then the merged ones.
    std::vector<std::string> SaveMerged();
    /// \brief Reads the file as it is now and makes it the new base; this component's
    /// changes since the old base stay laid over it, as SaveMerged() would lay them, and
    /// nothing is written.
    ///
    /// Afterwards the list is the file's lines with this component's changed names merged
    /// in (see SaveMerged()), and those names still count as changed against the new base,
    /// so a later SaveMerged() writes them. A name that another writer gave the same value
    /// as this component is no change any more.
    ///
    /// Where the file is still the base (FileChanged() is false, as it is after this
    /// component's own save), the list stays as it is and no name is returned: a file watch
    /// woken by this component's own save costs what FileChanged() costs. No file there leaves the
    /// list as it is and returns no names, as Load() does; the next SaveMerged() then
    /// writes the whole list. After Add(), Insert(), Delete() or Clear(), or after SetDir()
    /// or SetFileName() moved the file away from the base's, there is no record by name to
    /// lay over another file: the list and the base stay as they are, no name is returned,
    /// and the next SaveMerged() writes the whole list, as documented there. Loading stops
    /// at the first NUL byte, as Load() does. An empty GetFullName() does nothing.
    ///
    /// \code
    /// if (settings.FileChanged()) {
    ///     const wexo::TMergedLoad merged = settings.LoadMerged();
    ///     for (const std::string& name : merged.changed) {
    ///         ShowValue(name, settings.ReadText(name, ""));
    ///     }
    /// }
    /// \endcode
    /// \throws EFOpenError "ファイル %s は開けません" when the file is there but cannot be
    ///     looked at or read; the list and the base are unchanged.
    TMergedLoad LoadMerged();
    /// \brief Whether the file at GetFullName() differs from the base (see SaveMerged()).
    ///
    /// Cheap: it compares the file's device, inode, size and modification and change times
    /// with the base's, and reads the file only where the times cannot tell (a base that
    /// was written within the clock's tick of being looked at). A file with new times
    /// counts as changed, even when its bytes are the same. After this component's own
    /// Save() or SaveMerged() it is false until another writer changes the file, so a file
    /// watch woken by the component's own save can tell so at the cost of one look.
    /// \throws EFOpenError "ファイル %s は開けません" when the file cannot be looked at or
    ///     read.
    bool FileChanged() const;

    /// The value of the first line with the name: the bytes after its first "=",
    /// unchanged (blanks around it included). The value that is the single byte 0x1A,
    /// which WriteText() stores for the empty text, gives the empty text.
    /// \throws EValueName when the name is missing: no line holds it, or its line ends
    ///     right after "=".
    std::string ReadText(const std::string& name) const;
    /// The value of the name as a 32-bit integer.
    ///
    /// Blanks (0x20) at the start are skipped; then either decimal digits with an
    /// optional "+" or "-" (leading zeros allowed: `0644` is 644), or hexadecimal digits
    /// after "$", "x", "X", "0x" or "0X" (at most eight significant ones, taken as a
    /// signed 32-bit pattern: `$FFFFFFFF` is -1, `x86` is 134). Nothing may follow, not
    /// even a blank.
    /// \throws EValueName when the name is missing.
    /// \throws EConvertError "'%s' は整数ではありません" with the value's text when it is
    ///     no integer by these rules or lies outside the 32-bit range.
    std::int32_t ReadInteger(const std::string& name) const;
    /// The font styles whose names occur anywhere in the value: `fsBold`, `fsItalic`,
    /// `fsUnderline`, `fsStrikeOut`, letter case significant; any other text is passed
    /// over, so the value never causes an error.
    /// \throws EValueName when the name is missing.
    TFontStyles ReadFontStyle(const std::string& name) const;
    /// Sets the value of a name: the first line with the name becomes `name=value` in its
    /// place (the name then has the writer's letter case); without such a line,
    /// `name=value` is appended after every other line. The empty text is stored as the
    /// single byte 0x1A, so a written value is never empty; a value that is that single
    /// byte therefore reads back as the empty text.
    /// \throws EUnstorableText when the name holds "=", CR, LF or NUL, or the value holds
    ///     CR, LF or NUL; the list is unchanged.
    ///
    /// \code
    /// settings.WriteText("Title", "Notes");    // Title=Notes
    /// settings.WriteText("title", "");         // title=<0x1A>, in the same line
    /// settings.ReadText("TITLE");              // ""
    /// settings.WriteText("Title", "a\nb");     // raises EUnstorableText
    /// \endcode
    void WriteText(const std::string& name, const std::string& value);
    /// WriteText() of the integer as plain decimal text: a "-" before negative values,
    /// no "+", no leading zeros.
    /// \throws EUnstorableText when the name holds "=", CR, LF or NUL.
    void WriteInteger(const std::string& name, std::int32_t value);
    /// WriteText() of the styles in the form `[fsBold,fsItalic]`, in the order bold,
    /// italic, underline, strike-out, without blanks; `[]` for none. Only the four low
    /// bits of the set count.
    /// \throws EUnstorableText when the name holds "=", CR, LF or NUL.
    void WriteFontStyle(const std::string& name, TFontStyles value);

    /// ReadText(name), but `fallback` where that raises EValueName.
    ///
    /// \code
    /// const std::string title = settings.ReadText("Title", "Untitled");
    /// \endcode
    std::string ReadText(const std::string& name, const std::string& fallback) const;
    /// ReadInteger(name), but `fallback` for a missing name. A value that is there is
    /// never hidden behind the fallback: `Runs=abc` still raises.
    /// \throws EConvertError "'%s' は整数ではありません" when the value is no integer.
    ///
    /// \code
    /// const std::int32_t runs = settings.ReadInteger("Runs", 0); // 0 on the first run
    /// \endcode
    std::int32_t ReadInteger(const std::string& name, std::int32_t fallback) const;
    /// ReadFontStyle(name), but `fallback` for a missing name; a value that is there, even
    /// one without any style name in it, gives its styles.
    TFontStyles ReadFontStyle(const std::string& name, TFontStyles fallback) const;
    /// Whether the name has a value: true exactly when ReadText(name) would not raise
    /// EValueName. A line that ends right after "=" holds no value.
    bool ValueExists(const std::string& name) const;
    /// Removes every line whose name compares equal to `name`, wherever it stands, a line
    /// that ends right after "=" included; the other lines keep their order. The lines go
    /// without calls of Delete().
    /// \return whether a line was removed.
    bool DeleteValue(const std::string& name);

    /// The lines as they stand, in list order, without line ends: a view that follows
    /// the component's changes and stays valid as long as the component.
    TParameterLines Lines() const;

private:
    struct TData;

    std::optional<std::string_view> FindText(const std::string& name) const;
    void TakeBaseAfterWrite(const std::string& fullName, const std::vector<std::string_view>& text);
    void CheckIndex(std::int32_t index, std::int32_t limit) const;
    // After raw list operations, or with the file moved away from the base's: no merge by name.
    bool WritesWholeList() const;

    std::unique_ptr<TData> data_;
};

/// The path of a special folder, or the empty text when there is none; never raises.
///
/// The identifiers are the shell's numbers, each mapped to a folder of the
/// freedesktop conventions, and a folder is given only when it exists:
/// 0 and 16 the desktop folder, 2 and 11 `$XDG_DATA_HOME/applications`, 5 the
/// documents folder, 7 `$XDG_CONFIG_HOME/autostart`, 10 `$XDG_DATA_HOME/Trash`,
/// 20 `/usr/share/fonts`, 21 the templates folder, 22 and 23 `/usr/share/applications`,
/// 24 `/etc/xdg/autostart`, 26 `$XDG_CONFIG_HOME`, 32 `$XDG_CACHE_HOME`,
/// 34 `$XDG_STATE_HOME`. Every other number gives no folder.
WEXO_EXPORT std::string GetSpecialFolderPath(std::int32_t specialFolder);
/// Writes `folder/name.lnk`, a shortcut to `target` with the target's folder as its
/// working directory, and beside it the desktop launcher `folder/name.desktop`: both
/// or neither. Unlike TParameter::CreateShortcut(), the desktop is not told.
/// \return whether both were written; an empty argument or a file that cannot be
///     written gives false.
/// \throws EOleSysError when the shell link object cannot be created (on a thread
///     without a COM apartment, for one).
/// \throws EIntfCastError when that object lacks one of its interfaces.
WEXO_EXPORT bool CreateShortcutFile(const std::string& target, const std::string& folder,
                                    const std::string& name);
/// Removes `folder/name.lnk` and the launcher `folder/name.desktop` beside it; the
/// desktop is not told.
/// \return whether the shortcut was there and was removed; never raises.
WEXO_EXPORT bool DeleteShortcutFile(const std::string& folder, const std::string& name);

} // namespace wexo
