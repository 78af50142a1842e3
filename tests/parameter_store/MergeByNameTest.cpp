// SPDX-License-Identifier: MIT
// The merge by name against a plain model of its rules: random base files, our writes and
// deletes, another writer's edits, through SaveMerged() and LoadMerged() on real files.
#include <wexo/Param.h>

#include <random>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "tests/parameter_store/ParameterFileFixture.h"
#include "tests/parameter_store/ReferenceLines.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;
using Value = std::optional<std::string>;

// Names that meet again in other spellings, one of them beyond ASCII.
const char* const kNames[] = {"Left", "left", "Top", "Width", "Height", "Font", "Ä", "ä", "Note"};
const char* const kValues[] = {"1", "22", "", "abc", "a=b", "round 7", "ÄÖ"};

// The first line of the name, or lines.size().
template <class Line> std::size_t FirstOf(const std::vector<Line>& lines, const std::string& name) {
    // Works on plain strings and on lines with their ends, both read through LineText. Callers
    // take lines.size() as "no such name" and must check for it before indexing.
    std::size_t at = 0;
    while (at < lines.size() && !HasName(LineText(lines[at]), name)) {
        ++at;
    }
    return at;
}

Lines TextsOf(const std::vector<TReferenceLine>& lines) {
    Lines texts;
    for (const TReferenceLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

// Our list as the component keeps it, and the names changed since the base as first spelt.
struct TModelList {
    Lines lines;
    // A name stays here even when its value returns to the one at the base; ModelMerge sorts those
    // out by comparing values.
    Lines changedNames;

    // Compares without case and keeps the first spelling: after "left" and then "Left" the list
    // holds "left" alone. That spelling is what a conflict reports when the name was deleted and
    // no line of ours is left to take it from.
    void Note(const std::string& name) {
        for (const std::string& noted : changedNames) {
            if (SameTextIgnoringCase(noted, name)) {
                return;
            }
        }
        changedNames.push_back(name);
    }
    // The whole line is replaced, so the name takes the new spelling: Left=1 written as left with
    // 22 becomes left=22. A second line of the same name further down stays as it is. An empty
    // value is stored as the byte 0x1A.
    void Write(const std::string& name, const std::string& value) {
        Note(name);
        const std::string line = name + "=" + (value.empty() ? "\x1A" : value);
        const std::size_t at = FirstOf(lines, name);
        if (at == lines.size()) {
            lines.push_back(line);
        } else {
            lines[at] = line;
        }
    }
    void Delete(const std::string& name) {
        // Asked before the lines go, since afterwards no value would be found. Deleting a name
        // that is not there is no change and must not be noted; otherwise every line of the name
        // goes, duplicates included.
        if (ValueIn(lines, name)) {
            Note(name);
        }
        std::erase_if(lines, [&](const std::string& line) { return HasName(line, name); });
    }
};

struct TModelMerge {
    std::string text;
    // Stays false when the file already agrees with our changes. The tests then expect the file's
    // own bytes and not `text`, which may differ in a repaired line end.
    bool changesFile = false;
    Lines conflicts;
    Lines changed; // only the file's
    Lines lines;   // the list afterwards
};

// The rules as Param.h states them, one name at a time.
TModelMerge ModelMerge(const Lines& base, const TModelList& ours, const std::string& file) {
    std::vector<TReferenceLine> lines = ReferenceLinesWithEnds(file);
    // A copy of the file's lines before any edit, so that looking up one name is not affected by
    // what the loop did for an earlier one.
    const Lines theirs = TextsOf(lines);
    TModelMerge merge;
    Lines counted;
    std::vector<std::size_t> appended; // positions in our list
    for (const std::string& name : ours.changedNames) {
        const Value value = ValueIn(ours.lines, name);
        // With Top=1 at the base, writing 22 and then 1 again ends here: no change of ours, and
        // whatever the file says about Top is kept.
        if (value == ValueIn(base, name)) {
            continue;
        }
        counted.push_back(name);
        const Value fileValue = ValueIn(theirs, name);
        // Both sides arrived at the same value, say 22 from 1, or both deleted the name: nothing
        // to write and no conflict.
        if (value == fileValue) {
            continue;
        }
        merge.changesFile = true;
        const std::size_t ourLine = FirstOf(ours.lines, name);
        // The file has left the base too: 1 at the base, 22 ours and abc in the file is a
        // conflict. With 1 still in the file, our 22 goes in silently. Our value wins either way.
        if (fileValue != ValueIn(base, name)) {
            merge.conflicts.push_back(value ? *ReferenceName(ours.lines[ourLine]) : name);
        }
        const std::size_t first = FirstOf(lines, name);
        // A delete takes out each line of the name. A rewrite changes the text of the first one
        // and keeps its line end, so a file with mixed ends stays mixed.
        if (!value) {
            std::erase_if(lines, [&](const TReferenceLine& l) { return HasName(l.text, name); });
        } else if (first < lines.size()) {
            lines[first].text = ours.lines[ourLine];
        } else {
            appended.push_back(ourLine);
        }
    }
    // The names were visited in the order they were changed, but new lines are appended in the
    // order they have in our list.
    std::sort(appended.begin(), appended.end());
    // New lines end in LF only if each line end in the file is LF. One CR LF or lone CR, as in
    // "a\nb\r\n", or no line end at all gives CR LF. The file is split again because `lines` has
    // been edited by now.
    bool allLf = false;
    for (const TReferenceLine& line : ReferenceLinesWithEnds(file)) {
        if (!line.end.empty()) {
            allLf = line.end == "\n";
            if (!allLf) {
                break;
            }
        }
    }
    const std::string end = allLf ? "\n" : "\r\n";
    // Without an end on the last line, "A=1" and an appended "B=2" would run together as "A=1B=2".
    if (!appended.empty() && !lines.empty() && lines.back().end.empty()) {
        lines.back().end = end;
    }
    for (const std::size_t at : appended) {
        lines.push_back({ours.lines[at], end});
    }
    // Brought together by a delete, a lone CR and an empty line's LF would read as CR LF.
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        if (lines[at].end == "\r" && lines[at + 1].text.empty() && lines[at + 1].end == "\n") {
            // The bytes are then CR LF LF, so the empty line still reads as a line of its own
            // instead of vanishing into the end of the line before.
            lines[at].end = "\r\n";
        }
    }
    for (const TReferenceLine& line : lines) {
        merge.text += line.text + line.end;
    }
    // Taken from the merged file, so our list also receives the other writer's lines and loses
    // those they deleted.
    merge.lines = TextsOf(lines);
    // Names that only the file changed: ours hold their value at the base.
    Lines seen;
    // Handles each name once, whatever its spelling, and passes over our own counted changes. For
    // the rest our value equals the one at the base, so a difference from the file means that the
    // file changed it.
    auto consider = [&](const std::string& name) {
        for (const std::string& other : seen) {
            if (SameTextIgnoringCase(other, name)) {
                return;
            }
        }
        seen.push_back(name);
        for (const std::string& other : counted) {
            if (SameTextIgnoringCase(other, name)) {
                return;
            }
        }
        if (ValueIn(theirs, name) != ValueIn(ours.lines, name)) {
            merge.changed.push_back(name);
        }
    };
    for (std::size_t at = 0; at < theirs.size(); ++at) {
        if (const Value name = ReferenceName(theirs[at])) {
            consider(*name);
        }
    }
    // The file's lines went first, so a name found in both is reported in the file's spelling.
    // This pass adds the names that the file no longer has.
    for (const std::string& line : ours.lines) {
        if (const Value name = ReferenceName(line)) {
            consider(*name);
        }
    }
    // The tests compare these lists with the store's as whole vectors, so the order counts: by
    // bytes, with "Top" before "left".
    std::sort(merge.conflicts.begin(), merge.conflicts.end());
    std::sort(merge.changed.begin(), merge.changed.end());
    return merge;
}

class TRandomCase {
public:
    // Half the cases are tame: CR LF only, as Save() writes.
    explicit TRandomCase(unsigned seed) : random_(seed), tame_(Chance(50)) {}

    Lines BaseLines() {
        Lines lines;
        // Up to 11 lines, and sometimes none, so empty files are covered too. Names are drawn with
        // repetition, which gives duplicates and mixed spellings.
        for (int count = Below(12); count > 0; --count) {
            lines.push_back(Chance(85) ? Pick(kNames) + "=" + BaseValue()
                                       : (Chance(50) ? "no name" : ""));
        }
        return lines;
    }

    // Mostly CR LF, sometimes LF alone, a lone CR, or none after the last line.
    std::string TextOf(const Lines& lines) {
        const bool unix = !tame_ && Chance(30);
        std::string text;
        for (std::size_t each = 0; each < lines.size(); ++each) {
            const bool last = each + 1 == lines.size();
            std::string end = unix ? "\n" : "\r\n";
            // About one line in twelve strays from the file's usual end. The end is left out only
            // after the last line; elsewhere two lines would become one.
            if (!tame_ && Chance(8)) {
                end = last && Chance(50) ? "" : (Chance(50) ? "\r" : "\n");
            }
            text += lines[each] + end;
        }
        return text;
    }

    // Makes each change on the store and on the model alike. What is drawn depends on the
    // generator and `base`, never on the store's state, so a second generator with the same seed
    // repeats the same changes on another store.
    void ChangeOurs(TParameter& ours, TModelList& model, const Lines& base) {
        for (int count = Below(4); count > 0; --count) {
            const int kind = Below(100);
            const std::string existing = NameIn(base);
            std::string name = existing.empty() || Chance(30) ? Pick(kNames) : existing;
            const Value atBase = ValueIn(base, name);
            if (kind < 20 && atBase && !atBase->empty()) {
                // A value of the same length, written where the old one was.
                std::string value = *atBase;
                // The last byte becomes 'o', or 'p' if it was 'o': 22 turns into 2o. The length
                // stays, and the test above for an empty value keeps back() valid.
                value.back() = value.back() == 'o' ? 'p' : 'o';
                ours.WriteText(name, value);
                model.Write(name, value);
            } else if (kind < 55) {
                // The added digit means the value is never empty here: "" becomes "0", "1" becomes
                // "12".
                const std::string value = Pick(kValues) + std::to_string(Below(3));
                ours.WriteText(name, value);
                model.Write(name, value);
            } else if (kind < 70) {
                // Written back to the value at the base, maybe in another spelling.
                const Value value = ValueIn(base, name);
                // An empty value is written as 0x1A, so writing one would not bring back a base
                // line such as "Top=".
                if (value && !value->empty() && *value != "\x1A") {
                    ours.WriteText(name, *value);
                    model.Write(name, *value);
                }
            } else if (kind < 85) {
                ours.DeleteValue(name);
                model.Delete(name);
            } else {
                // Deleted, then written again.
                ours.DeleteValue(name);
                model.Delete(name);
                // No digit is added, so this is where an empty value can reach WriteText.
                const std::string value = Pick(kValues);
                ours.WriteText(name, value);
                model.Write(name, value);
            }
        }
    }

    // Another writer's edits: values rewritten, lines inserted or deleted, names respelt,
    // the value that we wrote, a NUL now and then.
    Lines ChangeTheirs(Lines lines, const TModelList& ours) {
        // Up to three edits, fewer if a delete empties the list, since picking a line needs at
        // least one.
        for (int count = Below(4); count > 0 && !lines.empty(); --count) {
            std::string& line =
                lines[static_cast<std::size_t>(Below(static_cast<int>(lines.size())))];
            const std::size_t equals = line.find('=');
            const int kind = Below(100);
            // There must be a byte after the equals sign, or the flip would overwrite the sign
            // itself and take away the name.
            if (kind < 25 && equals != std::string::npos && equals + 1 < line.size()) {
                // In place: its last byte, far into a long line.
                line.back() = line.back() == 'w' ? 'x' : 'w';
            } else if (kind < 50 && equals != std::string::npos) {
                line = line.substr(0, equals + 1) + Pick(kValues) + std::to_string(Below(3));
            } else if (kind < 60 && equals != std::string::npos) {
                // Gives the line the value that our list has for its name, so both sides may agree
                // and the merge has nothing to write for it.
                line = line.substr(0, equals + 1) +
                       ValueIn(ours.lines, line.substr(0, equals)).value_or("same");
            } else if (kind < 72) {
                // May add a second line for a name already there. Inserting can move the lines and
                // leave `line` dangling, so it is not used again in this round.
                lines.insert(lines.begin() + Below(static_cast<int>(lines.size()) + 1),
                             Pick(kNames) + "=" + Pick(kValues));
            } else if (kind < 84) {
                lines.erase(lines.begin() + Below(static_cast<int>(lines.size())));
            } else if (kind < 96 && equals != std::string::npos) {
                // The new name may be another spelling of the old one or a different name, which
                // amounts to a delete and an addition at once.
                line = Pick(kNames) + line.substr(equals);
            } else if (!tame_) {
                // A merge that has to write refuses text with a NUL, so tame cases never get one.
                line += std::string(1, '\0');
            }
        }
        return lines;
    }

private:
    // Gives 0 to limit - 1. The limit must be at least 1, so callers check for an empty list
    // first.
    int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <std::size_t kCount> std::string Pick(const char* const (&from)[kCount]) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(kCount)))];
    }
    // One value in ten is 1000 to 3999 bytes long, so that a change to its last byte lies far from
    // the start of the line.
    std::string BaseValue() {
        return Chance(10) ? std::string(static_cast<std::size_t>(1000 + Below(3000)), 'v')
                          : Pick(kValues);
    }
    // Empty when there are no lines or the drawn line has no name; ChangeOurs then falls back to
    // kNames.
    std::string NameIn(const Lines& lines) {
        if (lines.empty()) {
            return {};
        }
        return ReferenceName(lines[static_cast<std::size_t>(Below(static_cast<int>(lines.size())))])
            .value_or("");
    }

    // Must be declared before tame_, whose initializer already draws from it through Chance.
    std::mt19937 random_;
    bool tame_;
};

using TMergeByName = TParameterFileTest;

// Three stores start from the same base with the same changes: one saves merged, one refreshes and
// then saves, one refreshes, changes more and then saves. Each seed is a case of its own, named in
// the trace, so a failure can be repeated alone.
TEST_F(TMergeByName, SaveAndLoadFollowThePlainModel) {
    constexpr unsigned kCases = 400;
    for (unsigned seed = 0; seed < kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TRandomCase random(seed);
        const std::string baseText = random.TextOf(random.BaseLines());
        const Lines base = ReferenceLines(baseText);
        WriteFile(Path(), baseText);
        const auto saving = Opened();
        const auto loading = Opened();
        const auto further = Opened();
        TModelList model{base, {}};
        random.ChangeOurs(*saving, model, base);
        // The same changes on the twins, through the same random draws.
        for (TParameter* twin : {loading.get(), further.get()}) {
            TRandomCase again(seed);
            // The text is thrown away, but drawing it brings this generator to the point where
            // `random` stood before our changes; without it the twins would get different ones.
            static_cast<void>(again.TextOf(again.BaseLines()));
            TModelList same = {base, {}};
            again.ChangeOurs(*twin, same, base);
        }
        const std::string theirs = random.TextOf(random.ChangeTheirs(base, model));
        // A file still at the base is not read: the refresh leaves the list as it is.
        const bool untouched = theirs == baseText;
        if (!untouched) {
            WriteFile(Path(), theirs);
        }
        const TModelMerge expected = ModelMerge(base, model, theirs);

        const TMergedLoad loaded = loading->LoadMerged();
        further->LoadMerged();
        // The two can differ though the file is the same: Left=1 written back as left=1 is no
        // change, so the merge keeps Left, while a list that was not refreshed keeps left.
        EXPECT_EQ(loading->Lines(), untouched ? model.lines : expected.lines);
        EXPECT_EQ(loaded.changed, expected.changed);
        EXPECT_EQ(loaded.conflicts, expected.conflicts);

        const ino_t before = Inode();
        // The NUL matters only when the merge has to write. With nothing to write, the save
        // succeeds and leaves the file alone.
        const bool refused = expected.changesFile && theirs.find('\0') != std::string::npos;
        if (refused) {
            EXPECT_THROW(saving->SaveMerged(), EFCreateError);
            EXPECT_EQ(FileContent(Path()), theirs);
            continue;
        }
        EXPECT_EQ(saving->SaveMerged(), expected.conflicts);
        EXPECT_EQ(FileContent(Path()), expected.changesFile ? expected.text : theirs);
        // A save that writes puts a new file in place of the old one, which shows as another
        // inode. A save with nothing to write must leave the very same file.
        EXPECT_EQ(Inode() == before, !expected.changesFile);
        EXPECT_EQ(saving->Lines(),
                  untouched && !expected.changesFile ? model.lines : expected.lines);
        // The refreshed twin still holds our changes: its merged save writes the same bytes.
        WriteFile(Path(), theirs);
        loading->SaveMerged();
        EXPECT_EQ(FileContent(Path()), expected.changesFile ? expected.text : theirs);

        // Changed further after the refresh, the other twin merges onto the file it took in,
        // with the changes that still applied then and the new ones.
        const Lines theirLines = ReferenceLines(theirs);
        TModelList afterRefresh{untouched ? model.lines : expected.lines, {}};
        for (const std::string& name : model.changedNames) {
            const Value value = ValueIn(model.lines, name);
            // After a refresh the file is the new base, so a change that it already agrees with,
            // or one undone before, no longer counts. Without a refresh the base has not moved and
            // the noted names all stay.
            if (untouched || (value != ValueIn(base, name) && value != ValueIn(theirLines, name))) {
                afterRefresh.changedNames.push_back(name);
            }
        }
        random.ChangeOurs(*further, afterRefresh, theirLines);
        // The other twin's save may have changed the file, so the text this one took in is put
        // back first.
        WriteFile(Path(), theirs);
        // Base and file are the same text here, so our changes go in without conflicts.
        const TModelMerge expectedFurther = ModelMerge(theirLines, afterRefresh, theirs);
        if (expectedFurther.changesFile && theirs.find('\0') != std::string::npos) {
            EXPECT_THROW(further->SaveMerged(), EFCreateError);
            continue;
        }
        EXPECT_EQ(further->SaveMerged(), expectedFurther.conflicts);
        EXPECT_EQ(FileContent(Path()), expectedFurther.changesFile ? expectedFurther.text : theirs);
    }
}

// Values rewritten in place by both sides, every line keeping its length: the merge that
// compares bytes instead of lines must follow the same rules.
TEST_F(TMergeByName, ValuesRewrittenInPlaceByBothFollowThePlainModel) {
    std::mt19937 random(7);
    const auto below = [&](std::size_t limit) {
        return std::uniform_int_distribution<std::size_t>(0, limit - 1)(random);
    };
    // Keeps the length: "value" becomes "valua", and "valua" becomes "valub". The text must not be
    // empty.
    const auto flipped = [](std::string text) {
        text.back() = text.back() == 'a' ? 'b' : 'a';
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Lines base;
        for (std::size_t line = 0, count = 1 + below(8); line < count; ++line) {
            base.push_back(below(8) == 0 ? "a note" : std::string(kNames[below(5)]) + "=value");
        }
        WriteFile(Path(), Joined(base, "\r\n"));
        const auto parameter = Opened();
        TModelList model{base, {}};
        for (std::size_t change = below(3); change > 0; --change) {
            const std::string& line = base[below(base.size())];
            const Value name = ReferenceName(line);
            if (!name) {
                continue;
            }
            // One write in four repeats the value at the base and so is no change; the others
            // write "valua".
            const std::string value = below(4) == 0 ? "value" : flipped("value");
            parameter->WriteText(*name, value);
            model.Write(*name, value);
        }
        // The file starts out with our values already in it, so a conflict comes only from an edit
        // below that hits a line we changed.
        Lines theirs = model.lines.size() == base.size() ? model.lines : base;
        for (std::size_t edit = 1 + below(2); edit > 0; --edit) {
            std::string& line = theirs[below(theirs.size())];
            // One edit in six turns Left=value into xeft=value: one name gone and another added,
            // with no byte moved. The others flip the last byte.
            line = below(6) == 0 ? "x" + line.substr(1) : flipped(line);
        }
        const std::string theirText = Joined(theirs, "\r\n");
        WriteFile(Path(), theirText);
        const TModelMerge expected = ModelMerge(base, model, theirText);
        EXPECT_EQ(parameter->SaveMerged(), expected.conflicts);
        EXPECT_EQ(FileContent(Path()), expected.changesFile ? expected.text : theirText);
        // No edit can lead back to the base, whose lines end in 'e' and never start with 'x'. The
        // file therefore always differs from it, and the list follows the merge with no exception
        // for an untouched file.
        EXPECT_EQ(parameter->Lines(), expected.lines);
        // Written or merely read, the file now counts as known, so the store must not report it as
        // changed.
        EXPECT_FALSE(parameter->FileChanged());
    }
}

// Thousands of lines, many rewritten by both sides, in long runs and alone.
TEST_F(TMergeByName, ManyChangedLinesFollowThePlainModel) {
    for (const std::size_t kept : {1, 63, 300}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        Lines base;
        for (std::size_t line = 0; line < 1500; ++line) {
            base.push_back("n" + std::to_string(line) + "=value " + std::to_string(line));
        }
        WriteFile(Path(), Joined(base, "\n"));
        const auto parameter = Opened();
        TModelList model{base, {}};
        Lines changed = base;
        for (std::size_t line = 0; line < kept; ++line) {
            const std::string name = "n" + std::to_string(line * 1500 / kept);
            parameter->WriteText(name, "a longer value of ours");
            model.Write(name, "a longer value of ours");
            // Shorter than the base line, while ours is longer, so the positions of all later
            // lines differ between the three texts.
            changed[line * 1500 / kept] = name + "=t";
        }
        parameter->WriteText("New", "1");
        model.Write("New", "1");
        const std::string theirs = Joined(changed, "\n");
        WriteFile(Path(), theirs);
        const TModelMerge expected = ModelMerge(base, model, theirs);
        EXPECT_EQ(parameter->SaveMerged(), expected.conflicts);
        // Checks the model itself: each name rewritten by both sides is a conflict, while New,
        // absent at the base and in the file, is not.
        EXPECT_EQ(expected.conflicts.size(), kept);
        EXPECT_EQ(FileContent(Path()), expected.text);
    }
}

} // namespace
