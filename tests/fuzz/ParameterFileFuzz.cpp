// SPDX-License-Identifier: MIT
// Arbitrary bytes as a parameter file: Load splits them by the line rules,
// every typed read of every name behaves by the value rules, the typed writes
// of what was read change nothing, and Save writes back exactly those lines.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/Locale.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzTempFolder.h"
#include "tests/fuzz/IntegerTextReference.h"
#include "tests/parameter_store/ReferenceLines.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

const std::string kFileName = "Wexo.ini";
// An empty text is stored as this single byte, because a line with nothing after its equals sign
// reads back as not found.
const std::string kEmptyValueMarker = "\x1A";

// Every line gets CR LF, the last one too, whatever ends the input had: the lines A=1 and B=2 give
// "A=1\r\nB=2\r\n", and no lines give no bytes.
std::string ReferenceFileBytes(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// Only the first equals sign splits, so "x=y=z" has the name "x". A line "=1" has an empty name,
// which is not the same as the nullopt of a line without an equals sign.
std::optional<std::string> NameOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

bool IsAscii(const std::string& text) {
    // The bytes must be unsigned here: where char is signed, one from 0x80 up would be negative
    // and pass for ASCII.
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII names are compared here, independently of the platform (the runs fix
// C.UTF-8, where ASCII letters fold plainly). Beyond ASCII the case mapping is
// the platform's own, so the plain comparison decides, and what is tested is
// that the store's lookup finds the same first line as a scan with it.
bool SameName(const std::string& a, const std::string& b) {
    if (!IsAscii(a) || !IsAscii(b)) {
        return SameTextIgnoringCase(a, b);
    }
    // The loop below indexes both texts by the length of the first, so the lengths must be equal
    // before it starts.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (AsciiLower(a[at]) != AsciiLower(b[at])) {
            return false;
        }
    }
    return true;
}

// Later lines with the same name are hidden by the first: with "A=1" and "a=2", both "A" and "a"
// give index 0.
std::optional<std::size_t> ReferenceFirstMatch(const Lines& lines, const std::string& name) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::optional<std::string> lineName = NameOf(lines[index]);
        if (lineName && SameName(*lineName, name)) {
            return index;
        }
    }
    return std::nullopt;
}

// Looks for each style name anywhere in the text, without asking for brackets or commas; a text
// that holds none of them gives 0, not a refusal.
TFontStyles ReferenceFontStyles(const std::string& text) {
    TFontStyles styles = 0;
    for (auto [name, bit] :
         {std::pair{"fsBold", fsBold}, std::pair{"fsItalic", fsItalic},
          std::pair{"fsUnderline", fsUnderline}, std::pair{"fsStrikeOut", fsStrikeOut}}) {
        if (text.find(name) != std::string::npos) {
            styles |= bit;
        }
    }
    return styles;
}

// Names come in this fixed order, so bold and underline give "[fsBold,fsUnderline]" and no style
// gives "[]". A length above 1 means a name already follows the bracket, so a comma is due.
std::string ReferenceFontStyleText(TFontStyles styles) {
    std::string text = "[";
    for (auto [name, bit] :
         {std::pair{"fsBold", fsBold}, std::pair{"fsItalic", fsItalic},
          std::pair{"fsUnderline", fsUnderline}, std::pair{"fsStrikeOut", fsStrikeOut}}) {
        if (styles & bit) {
            text += text.size() > 1 ? "," : "";
            text += name;
        }
    }
    return text + "]";
}

std::string NotFoundMessage(const std::string& name) {
    return "Name '" + name + "' is not found in parameters.";
}

std::string NotAnIntegerMessage(const std::string& text) {
    return "'" + text + "' は整数ではありません";
}

void CheckNotFound(const EValueName& error, const std::string& name) {
    FuzzCheck(error.Message() == NotFoundMessage(name), "message: " + error.Message());
}

// What ReadText gives for a line's value: the marker is the empty text, an
// empty value counts as missing.
std::optional<std::string> TextOfValue(const std::string& value) {
    if (value == kEmptyValueMarker) {
        return "";
    }
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads one name three ways; returns the text when the name was found.
std::optional<std::string> CheckTypedReads(const TParameter& parameter, const Lines& model,
                                           const std::string& name) {
    std::optional<std::string> text;
    try {
        text = parameter.ReadText(name);
    } catch (const EValueName& error) {
        CheckNotFound(error, name);
    }

    const std::optional<std::size_t> match = ReferenceFirstMatch(model, name);
    // A match has an equals sign, since only named lines match, so find cannot return npos here.
    const std::optional<std::string> expected =
        match ? TextOfValue(model[*match].substr(model[*match].find('=') + 1)) : std::nullopt;
    FuzzCheck(text == expected, "ReadText of '" + name + "' disagrees with a scan");

    try {
        const std::int32_t number = parameter.ReadInteger(name);
        // An empty optional equals no number, so this also fails when the store accepts a text
        // that the reference refuses.
        FuzzCheck(text && ReferenceIntegerFromText(*text) == number,
                  "ReadInteger of '" + name + "' gave " + std::to_string(number));
    } catch (const EValueName& error) {
        FuzzCheck(!text, "ReadInteger of '" + name + "' found no name");
        CheckNotFound(error, name);
    } catch (const EConvertError& error) {
        FuzzCheck(text && !ReferenceIntegerFromText(*text),
                  "ReadInteger of '" + name + "' refused");
        // The check above ends the process when no text was found, so there is a text to
        // dereference here.
        FuzzCheck(error.Message() == NotAnIntegerMessage(*text), "message: " + error.Message());
    }

    // Unlike the integer read, this one has no conversion error to expect: any text that was found
    // must give a set of styles.
    try {
        const TFontStyles styles = parameter.ReadFontStyle(name);
        FuzzCheck(text && ReferenceFontStyles(*text) == styles,
                  "ReadFontStyle of '" + name + "' gave " + std::to_string(styles));
    } catch (const EValueName& error) {
        FuzzCheck(!text, "ReadFontStyle of '" + name + "' found no name");
        CheckNotFound(error, name);
    }
    return text;
}

// After a typed write of a found name, the first line that holds the name
// holds the written text, and no other line changed.
void CheckWrite(const TParameter& parameter, Lines& model, const std::string& name,
                const std::string& value) {
    const std::optional<std::size_t> match = ReferenceFirstMatch(model, name);
    FuzzCheck(match.has_value(), "a write-back of a name that no line holds");
    model[*match] = name + "=" + value;
    FuzzCheck(parameter.Lines() == model, "a write changed other lines than the first match");
}

void WriteBack(TParameter& parameter, Lines& model, const std::string& name,
               const std::string& text) {
    parameter.WriteText(name, text);
    CheckWrite(parameter, model, name, text.empty() ? kEmptyValueMarker : text);

    // Only a text that the number prints back exactly is written as an integer. If "007" reads as
    // 7, writing it would store "7" and change the line.
    if (const std::optional<std::int32_t> number = ReferenceIntegerFromText(text);
        number && std::to_string(*number) == text) {
        parameter.WriteInteger(name, *number);
        CheckWrite(parameter, model, name, text);
    }
    // The same condition for styles: "[fsItalic,fsBold]" would come back as "[fsBold,fsItalic]"
    // and is left out, while "[]" is written with no style set.
    if (const TFontStyles styles = ReferenceFontStyles(text);
        ReferenceFontStyleText(styles) == text) {
        parameter.WriteFontStyle(name, styles);
        CheckWrite(parameter, model, name, text);
    }
}

void RoundTrip(const std::string& input) {
    const std::filesystem::path& folder = FuzzTempFolder();
    WriteFile(folder / kFileName, input);

    TParameter parameter(nullptr);
    parameter.SetDir(folder.string());
    parameter.SetFileName(kFileName);
    parameter.Load();
    Lines model = ReferenceLines(input);
    FuzzCheck(parameter.Lines() == model, "Load split the lines differently");

    // Write-backs replace lines in place and never add or remove any, so the index stays valid.
    // The name is a copy, because the line it came from may be rewritten meanwhile.
    for (std::size_t index = 0; index < model.size(); ++index) {
        if (const std::optional<std::string> name = NameOf(model[index])) {
            // A name without a text is not written back: for "A=" that would put the marker into
            // the line.
            if (const std::optional<std::string> text = CheckTypedReads(parameter, model, *name)) {
                WriteBack(parameter, model, *name, *text);
            }
        }
    }

    parameter.Save();
    const std::string saved = ReadFile(folder / kFileName);
    FuzzCheck(saved == ReferenceFileBytes(model), "Save wrote other bytes than the lines");

    // A fresh object, so that the lines compared can come only from the saved file and not from
    // the list in memory.
    TParameter reloaded(nullptr);
    reloaded.SetDir(folder.string());
    reloaded.SetFileName(kFileName);
    reloaded.Load();
    FuzzCheck(reloaded.Lines() == model, "the saved file loads as other lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // Built with an explicit length, so NUL bytes in the input do not cut it short.
        RoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Exception& error) {
        FuzzFailure(std::string(error.ClassName()) + " escaped: " + error.Message());
    }
    return 0;
}
