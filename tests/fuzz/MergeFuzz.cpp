// SPDX-License-Identifier: MIT
// Arbitrary base bytes, our changes and another writer's bytes: the merged save and the
// refresh hold to their rules. Every line of the other writer's file whose name we did not
// change keeps its bytes and line end, in order; our changed names have our values; a save
// with no change left writes nothing; a file with a NUL is never written over by a merge.
//
// The input: a count of changes, three bytes a change (what, which name, which value), two
// bytes of the base's length, the base's bytes, and the other writer's bytes after them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/locale/Locale.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzTempFolder.h"
#include "tests/parameter_store/ReferenceLines.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

using Value = std::optional<std::string>;

const char* const kNames[] = {"A", "a", "B", "Ä", "ä", "Note"};
const char* const kValues[] = {"1", "2", "", "x=y", "\x1A"};

Value ValueInList(const TParameter& parameter, const std::string& name) {
    return ValueIn(std::vector<std::string>(parameter.Lines()), name);
}

ino_t InodeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

struct TChange {
    int what; // 0 set, 1 delete, 2 delete and set again
    std::string name;
    std::string value;
};

void Apply(TParameter& parameter, const std::vector<TChange>& changes) {
    for (const TChange& change : changes) {
        if (change.what != 0) {
            parameter.DeleteValue(change.name);
        }
        if (change.what != 1) {
            parameter.WriteText(change.name, change.value);
        }
    }
}

std::unique_ptr<TParameter> Opened(const std::filesystem::path& folder) {
    auto parameter = std::make_unique<TParameter>(nullptr);
    parameter->SetDir(folder.string());
    parameter->SetFileName("Wexo.ini");
    parameter->Load();
    return parameter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    const auto next = [&]() -> unsigned {
        return at < input.size() ? static_cast<unsigned char>(input[at++]) : 0;
    };
    std::vector<TChange> changes;
    for (unsigned count = next() % 6; count > 0; --count) {
        const unsigned what = next() % 3;
        const unsigned name = next() % std::size(kNames);
        const unsigned value = next() % std::size(kValues);
        changes.push_back({static_cast<int>(what), kNames[name], kValues[value]});
    }
    const std::size_t baseLength = next() | (next() << 8);
    const std::string base(input.substr(std::min(at, input.size()), baseLength));
    const std::string theirs(input.substr(std::min(at + base.size(), input.size())));

    const std::filesystem::path& folder = FuzzTempFolder();
    const std::filesystem::path path = folder / "Wexo.ini";
    std::filesystem::remove(path);
    WriteFile(path, base);
    const auto saving = Opened(folder);
    const auto loading = Opened(folder);
    Apply(*saving, changes);
    Apply(*loading, changes);

    // Our names whose value now differs from the base's, with that value.
    const std::vector<TReferenceLine> baseLines = ReferenceLinesWithEnds(base);
    std::vector<std::pair<std::string, Value>> ours;
    for (const TChange& change : changes) {
        const Value value = ValueInList(*saving, change.name);
        bool seen = false;
        for (const auto& [name, _] : ours) {
            seen = seen || SameTextIgnoringCase(name, change.name);
        }
        if (!seen && value != ValueIn(baseLines, change.name)) {
            ours.emplace_back(change.name, value);
        }
    }
    const auto isOurs = [&](const std::string& line) {
        for (const auto& [name, _] : ours) {
            if (HasName(line, name)) {
                return true;
            }
        }
        return false;
    };

    if (theirs != base) {
        WriteFile(path, theirs);
    }
    const std::vector<TReferenceLine> theirLines = ReferenceLinesWithEnds(theirs);
    bool anyApplies = false;
    for (const auto& [name, value] : ours) {
        anyApplies = anyApplies || value != ValueIn(theirLines, name);
    }

    // The refresh writes nothing; our values stay, every other name takes the file's.
    if (theirs != base) {
        loading->LoadMerged();
        FuzzCheck(ReadFile(path) == theirs, "the refresh wrote the file");
        for (const TReferenceLine& line : theirLines) {
            const std::size_t equals = line.text.find('=');
            if (equals != std::string::npos && !isOurs(line.text)) {
                const std::string name = line.text.substr(0, equals);
                FuzzCheck(ValueInList(*loading, name) == ValueIn(theirLines, name),
                          "the refresh lost the file's value of '" + name + "'");
            }
        }
        for (const auto& [name, value] : ours) {
            FuzzCheck(ValueInList(*loading, name) == value,
                      "the refresh lost our value of '" + name + "'");
        }
    }

    const ino_t before = InodeOf(path);
    try {
        saving->SaveMerged();
    } catch (const EFCreateError& error) {
        FuzzCheck(anyApplies && theirs.find('\0') != std::string::npos,
                  "refused: " + error.Message());
        FuzzCheck(ReadFile(path) == theirs, "a refused save changed the file");
        return 0;
    }
    const std::string written = ReadFile(path);
    if (!anyApplies) {
        FuzzCheck(written == theirs && InodeOf(path) == before, "nothing to save, but written");
        return 0;
    }
    // Every other line survives with its bytes and end, in order; the last one may gain an
    // end where lines were appended after it.
    const std::vector<TReferenceLine> writtenLines = ReferenceLinesWithEnds(written);
    std::size_t found = 0;
    for (std::size_t each = 0; each < theirLines.size(); ++each) {
        const TReferenceLine& line = theirLines[each];
        if (isOurs(line.text)) {
            continue;
        }
        while (found < writtenLines.size() && writtenLines[found].text != line.text) {
            ++found;
        }
        FuzzCheck(found < writtenLines.size(), "a line of the other writer was lost");
        const bool last = each + 1 == theirLines.size();
        // A lone CR that a delete brought before an empty line's LF becomes CR LF.
        const bool crBeforeLf = line.end == "\r" && writtenLines[found].end == "\r\n" &&
                                found + 1 < writtenLines.size() &&
                                writtenLines[found + 1].text.empty() &&
                                writtenLines[found + 1].end == "\n";
        FuzzCheck(writtenLines[found].end == line.end || (last && line.end.empty()) || crBeforeLf,
                  "a line of the other writer lost its line end");
        ++found;
    }
    for (const auto& [name, value] : ours) {
        FuzzCheck(ValueIn(writtenLines, name) == value, "our value of '" + name + "' lost");
    }
    // The refreshed twin writes the same.
    if (theirs != base) {
        WriteFile(path, theirs);
        loading->SaveMerged();
        FuzzCheck(ReadFile(path) == written, "the refreshed list saved other bytes");
    }
    return 0;
}
