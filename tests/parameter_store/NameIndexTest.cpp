// SPDX-License-Identifier: MIT
// The store finds names through an index; what it finds must be exactly what a
// plain scan of the list finds, first match in list order, after any mix of changes.
#include <wexo/Param.h>

#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "tests/parameter_store/ParameterFileFixture.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

using NameIndexFileTest = TParameterFileTest;

// The names as the list's rules define them, looked up from the first line on.
std::optional<std::string> ScannedValue(const Lines& lines, const std::string& name) {
    // The first "=" ends the name, so a line "b=c=5" holds the name "b" with the value "c=5", and
    // a search for "b=c" finds nothing. A line without "=" is skipped, even when its whole text
    // equals the name.
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && SameTextIgnoringCase(line.substr(0, equals), name)) {
            return line.substr(equals + 1);
        }
    }
    return std::nullopt;
}

// The whole first matching line is replaced, so the name takes the spelling of this write, and
// later lines of the same name stay. Writing "A" with "5" into {"a=1", "A=2"} gives {"A=5",
// "A=2"}. Without a match the line goes to the end.
void ScannedWrite(Lines& lines, const std::string& name, const std::string& value) {
    for (std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && SameTextIgnoringCase(line.substr(0, equals), name)) {
            line = name + "=" + value;
            return;
        }
    }
    lines.push_back(name + "=" + value);
}

// Turns the store's answer into a form that compares with AsRead: EValueName becomes nullopt. An
// empty text that comes back without the exception is a name that is there, so it becomes "\x1A"
// and cannot pass for a missing one.
std::optional<std::string> IndexedValue(const TParameter& parameter, const std::string& name) {
    try {
        const std::string value = parameter.ReadText(name);
        return value.empty() ? "\x1A" : value;
    } catch (const EValueName&) {
        return std::nullopt;
    }
}

// ReadText's view of a scanned value: missing and empty are alike.
std::optional<std::string> AsRead(std::optional<std::string> value) {
    // Only the first match counts: with "a=" before "a=5" the scan yields an empty value, which
    // becomes nullopt here, and the store must not go on to the second line either.
    return value && !value->empty() ? value : std::nullopt;
}

// Everything drawn comes from one generator with a fixed seed and plain remainders, so each run
// repeats the same steps. An added, removed or reordered draw changes every step after it.
class TRandomLists {
public:
    explicit TRandomLists(unsigned seed) : random_(seed) {}

    // The list is short so that names collide often within a dozen lines. It mixes case pairs
    // inside and outside ASCII with a trailing space, the empty name, a byte that is not valid
    // UTF-8, and a name with "=".
    const std::string& Name() {
        static const std::vector<std::string> names = {"a",    "A",     "ä", "Ä",    "Left",
                                                       "LEFT", "left ", "σ", "Σ",    "ς",
                                                       "Ｋ",   "ｋ",    "",  "\xFF", "b=c"};
        return names[random_() % names.size()];
    }
    // One line in six has no "=", one in six has an empty value, and the rest carry a number from
    // 0 to 99. No result is empty or holds a line break, which the file written in the load step
    // relies on.
    std::string Line() {
        switch (random_() % 6) {
        case 0:
            return "header " + std::to_string(random_() % 3);
        case 1:
            return Name() + "=";
        default:
            return Name() + "=" + std::to_string(random_() % 100);
        }
    }
    Lines List() {
        Lines lines(random_() % 12);
        for (std::string& line : lines) {
            line = Line();
        }
        return lines;
    }
    // Gives 0 up to limit - 1. The limit must not be zero, since the remainder would be undefined;
    // callers pass count + 1 or check the count first.
    std::uint32_t Below(std::uint32_t limit) { return random_() % limit; }

private:
    std::mt19937 random_;
};

// Applies each random change to the store and to a plain vector, then compares the two. Lookups
// fall between the changes, so an index that misses an insert, a delete or a load shows up as a
// wrong answer.
TEST(NameIndexTest, FindsWhatAPlainScanFinds) {
    TTempFolder folder;
    TRandomLists random(2026);
    for (int sequence = 0; sequence < 200; ++sequence) {
        TParameter parameter(nullptr);
        parameter.SetDir(folder.Path());
        parameter.SetFileName("p.ini");
        Lines model;
        for (int step = 0; step < 100; ++step) {
            const auto count = static_cast<std::uint32_t>(model.size());
            switch (random.Below(10)) {
            case 0: {
                const std::string line = random.Line();
                parameter.Add(line);
                model.push_back(line);
                break;
            }
            case 1: {
                const std::string line = random.Line();
                // count + 1 lets the index equal the count, which inserts behind the last line.
                const auto index = random.Below(count + 1);
                parameter.Insert(static_cast<std::int32_t>(index), line);
                model.insert(model.begin() + index, line);
                break;
            }
            case 2:
                if (count > 0) {
                    const auto index = random.Below(count);
                    parameter.Delete(static_cast<std::int32_t>(index));
                    model.erase(model.begin() + index);
                }
                break;
            case 3:
                // Clearing happens in about one step of forty; more often, the lists would stay
                // too short to hold many duplicates.
                if (random.Below(4) == 0) {
                    parameter.Clear();
                    model.clear();
                }
                break;
            case 4: {
                // The load must replace the lines held so far, so the model is overwritten, not
                // extended. An empty list writes an empty file and must leave the store empty.
                model = random.List();
                std::string content;
                for (const std::string& line : model) {
                    content += line + "\n";
                }
                WriteFile(folder / "p.ini", content);
                parameter.Load();
                break;
            }
            case 5:
            case 6: {
                const std::string name = random.Name();
                const std::string value = std::to_string(random.Below(100));
                // The model stays untouched on this path, so the comparison at the end of the step
                // also proves that a refused write changed no line.
                if (name.find('=') != std::string::npos) {
                    // Such a name could never be found again, so it is refused.
                    EXPECT_THROW(parameter.WriteText(name, value), EUnstorableText);
                    break;
                }
                parameter.WriteText(name, value);
                ScannedWrite(model, name, value);
                break;
            }
            case 7: {
                const std::string& name = random.Name();
                ASSERT_EQ(IndexedValue(parameter, name), AsRead(ScannedValue(model, name)))
                    << "sequence " << sequence << " step " << step << " name " << name;
                break;
            }
            default:
                // The names of a run of lines, in list order, as a program reads its settings.
                for (auto at = random.Below(count + 1), end = at + 6; at < count && at < end;
                     ++at) {
                    // Without "=" find gives npos and substr takes the whole line, so "header 1"
                    // is looked up as a name and must be missing.
                    const std::string name = model[at].substr(0, model[at].find('='));
                    ASSERT_EQ(IndexedValue(parameter, name), AsRead(ScannedValue(model, name)))
                        << "sequence " << sequence << " step " << step << " name " << name;
                }
            }
            ASSERT_EQ(parameter.Lines(), model) << "sequence " << sequence << " step " << step;
        }
    }
}

} // namespace

// Changed lines take new room each time; the room of their old texts is taken
// back now and then, and no line or lookup may notice.
TEST_F(NameIndexFileTest, ManyRewritesOfOneLineKeepEveryLineAndLookup) {
    WriteFile(Path(), "header\r\na=0\r\nb=0\r\ntail=1\r\n");
    const auto opened = Opened();
    TParameter& parameter = *opened;
    for (int round = 0; round < 20000; ++round) {
        parameter.WriteText(round % 2 == 0 ? "A" : "b",
                            std::string(round % 50, 'v') + std::to_string(round));
    }
    parameter.Insert(1, "c=1");
    parameter.Delete(0);
    const Lines expected = {"c=1", "A=" + std::string(48, 'v') + "19998",
                            "b=" + std::string(49, 'v') + "19999", "tail=1"};
    EXPECT_EQ(parameter.Lines(), expected);
    EXPECT_EQ(parameter.ReadText("B"), std::string(49, 'v') + "19999");
    parameter.Save();
    parameter.Clear();
    parameter.Load();
    EXPECT_EQ(parameter.Lines(), expected);
    EXPECT_EQ(parameter.ReadInteger("TAIL"), 1);
}

// Rewrites of long values leave megabytes of old lines behind, which are taken back while the
// changes since the base still point at the values that the names had there: a merged save
// after it must still tell which names this component changed and what another writer did.
TEST_F(NameIndexFileTest, TheRoomOfOldLinesIsTakenBackWithoutLosingAChange) {
    WriteFile(Path(), "kept=1\r\nlong=0\r\ngone=1\r\ntheirs=1\r\n");
    const auto opened = Opened();
    TParameter& parameter = *opened;
    parameter.WriteText("New", "first");
    parameter.DeleteValue("GONE");
    for (int round = 0; round < 3000; ++round) {
        parameter.WriteText(round % 2 == 0 ? "LONG" : "New",
                            std::string(1000 + round % 7, 'v') + std::to_string(round));
    }
    const std::string lastLong = std::string(1000 + 2998 % 7, 'v') + "2998";
    const std::string lastNew = std::string(1000 + 2999 % 7, 'v') + "2999";
    EXPECT_EQ(parameter.Lines(),
              (Lines{"kept=1", "LONG=" + lastLong, "theirs=1", "New=" + lastNew}));
    WriteFile(Path(), "kept=1\r\nlong=0\r\ngone=1\r\ntheirs=2\r\n");
    EXPECT_EQ(parameter.SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(Path()),
              "kept=1\r\nLONG=" + lastLong + "\r\ntheirs=2\r\nNew=" + lastNew + "\r\n");
}

// A name compared byte for byte where a line stands must not reach past the line's name:
// the lookup before each one leaves the next line as the first place looked at.
TEST_F(NameIndexFileTest, NamesThatNoLineHoldsAreNotFoundWhereTheirBytesStand) {
    WriteFile(Path(), "x=0\r\na\r\nb=1\r\nc\td=2\r\nk=v=w\r\nno name here\r\nlast line=4\r\n"
                      "long key=value=5\r\n");
    const auto opened = Opened();
    TParameter& parameter = *opened;
    const struct {
        std::string before;
        std::string name;
        std::optional<std::string> value;
    } cases[] = {
        {"x", "a\r\nb", std::nullopt},
        {"x", "a\nb", std::nullopt},
        {"b", "c\td", "2"},
        {"b", "C\tD", "2"},
        {"c\td", "k=v", std::nullopt},
        {"c\td", "K", "v=w"},
        {"k", "no name here\r\nlast line", std::nullopt},
        {"last line", "long key=value", std::nullopt},
        {"last line", "LONG KEY", "value=5"},
    };
    for (const auto& each : cases) {
        parameter.ReadText(each.before);
        EXPECT_EQ(IndexedValue(parameter, each.name), each.value) << each.name;
    }
}

// A program that cycles through settings writes and deletes names by the thousand while it
// holds only a few: the index keeps finding them, however often it gave their room back.
TEST(NameIndexTest, NamesWrittenAndDeletedByTheThousandAreStillFound) {
    TParameter parameter(nullptr);
    parameter.WriteText("Kept", "1");
    for (int round = 0; round < 5000; ++round) {
        const std::string name = "Name" + std::to_string(round);
        parameter.WriteText(name, "2");
        ASSERT_EQ(IndexedValue(parameter, name), "2");
        ASSERT_TRUE(parameter.DeleteValue(name));
        ASSERT_EQ(IndexedValue(parameter, name), std::nullopt);
    }
    EXPECT_EQ(IndexedValue(parameter, "kept"), "1");
    EXPECT_EQ(parameter.GetCount(), 1);
}
