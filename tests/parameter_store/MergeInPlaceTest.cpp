// SPDX-License-Identifier: MIT
// The merge of a file changed in place must be the merge by lines, byte for byte: random
// base files, our writes and deletes, another writer's edits, merged both ways on twin stores.
#include "parameter_store/internal/MergeInPlace.h"

#include <random>

#include <gtest/gtest.h>

#include "parameter_store/internal/MergeChanges.h"

using namespace wexo::internal;

namespace {

using Lines = std::vector<std::string>;

// Names that meet again in other spellings, one of them beyond ASCII.
const char* const kNames[] = {"Left", "left", "Top", "Width", "Height", "Font", "Ä", "ä", "Note"};
const char* const kValues[] = {"1", "22", "", "abc", "a=b", "round 7", "ÄÖ"};

std::string Joined(const std::vector<std::string_view>& pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

Lines LinesOf(const TLineStore& store) {
    Lines lines;
    for (std::size_t position = 0; position < store.Count(); ++position) {
        lines.emplace_back(store.Line(position));
    }
    return lines;
}

class TRandomCase {
public:
    // Half the cases are tame: CR LF only, and only values rewritten by names as the store
    // spells them, which the merge in place takes on.
    explicit TRandomCase(unsigned seed) : random_(seed), tame_(Chance(50)) {}

    Lines BaseLines() {
        Lines lines;
        for (int count = Below(12); count > 0; --count) {
            lines.push_back(Chance(85) ? Pick(kNames) + "=" + BaseValue()
                                       : (Chance(50) ? "no name" : ""));
        }
        return lines;
    }

    // Mostly CR LF, sometimes another line end or none after the last line.
    std::string TextOf(const Lines& lines) {
        std::string text;
        for (std::size_t each = 0; each < lines.size(); ++each) {
            const bool last = each + 1 == lines.size();
            const bool wild = !tame_ && Chance(5);
            text += lines[each] + (wild ? (last && Chance(50) ? "" : "\n") : "\r\n");
        }
        return text;
    }

    void ChangeOurs(TLineStore& ours, const Lines& base, const TLineStore& atBase) {
        for (int count = Below(4); count > 0; --count) {
            const int kind = Below(tame_ ? 70 : 100);
            const std::string existing = tame_ ? FirstSpelling(ours, NameIn(base)) : NameIn(base);
            if (kind < 55 && !existing.empty()) {
                ours.WriteValue(existing, Pick(kValues) + std::to_string(Below(3)));
            } else if (kind < 70 && !existing.empty()) {
                // Written back to the value at the base: no change.
                const std::optional<std::string_view> value = RawValueOf(atBase, existing);
                ours.WriteValue(existing, std::string(value.value_or("")));
            } else if (kind < 80) {
                ours.WriteValue(Pick(kNames), Pick(kValues));
            } else if (kind < 88) {
                ours.DeleteName(Pick(kNames));
            } else if (!existing.empty()) {
                ours.WriteValue(existing, "x");
                ours.WriteValue(existing, Pick(kValues));
            }
        }
    }

    // Another writer's edits: mostly values rewritten in place, also lines inserted or
    // deleted, names respelt, a NUL or a lone CR.
    Lines ChangeTheirs(Lines lines, const TLineStore& ours) {
        for (int count = 1 + Below(3); count > 0 && !lines.empty(); --count) {
            std::string& line =
                lines[static_cast<std::size_t>(Below(static_cast<int>(lines.size())))];
            const std::size_t equals = line.find('=');
            const int kind = Below(tame_ ? 75 : 100);
            if (kind < 65 && equals != std::string::npos && equals + 1 < line.size() &&
                Chance(30)) {
                // Its last byte, far into a long line.
                line.back() = line.back() == 'w' ? 'x' : 'w';
            } else if (kind < 65 && equals != std::string::npos) {
                line = line.substr(0, equals + 1) + Pick(kValues) + std::to_string(Below(3));
            } else if (kind < 75 && equals != std::string::npos) {
                // The value that we wrote too.
                const std::optional<std::string_view> ourValue =
                    RawValueOf(ours, line.substr(0, equals));
                line = line.substr(0, equals + 1) + std::string(ourValue.value_or("same"));
            } else if (kind < 81) {
                lines.insert(lines.begin() + Below(static_cast<int>(lines.size()) + 1),
                             Pick(kNames) + "=" + Pick(kValues));
            } else if (kind < 87) {
                lines.erase(lines.begin() + Below(static_cast<int>(lines.size())));
            } else if (kind < 94 && equals != std::string::npos) {
                line = Pick(kNames) + line.substr(equals);
            } else {
                line += Chance(50) ? std::string(1, '\0') : std::string("\r");
            }
        }
        return lines;
    }

private:
    int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <std::size_t kCount> std::string Pick(const char* const (&from)[kCount]) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(kCount)))];
    }
    // Now and then a value longer than the blocks that the comparison takes at once.
    std::string BaseValue() {
        return Chance(10) ? std::string(static_cast<std::size_t>(1000 + Below(3000)), 'v')
                          : Pick(kValues);
    }
    static std::string FirstSpelling(const TLineStore& store, const std::string& name) {
        const std::optional<std::size_t> first = store.Find(name);
        if (!first) {
            return name;
        }
        const std::string_view line = store.Line(*first);
        return std::string(line.substr(0, line.find('=')));
    }
    // The name of a random line of the base, or empty.
    std::string NameIn(const Lines& lines) {
        if (lines.empty()) {
            return {};
        }
        const std::string& line =
            lines[static_cast<std::size_t>(Below(static_cast<int>(lines.size())))];
        const std::size_t equals = line.find('=');
        return equals == std::string::npos ? std::string() : line.substr(0, equals);
    }

    std::mt19937 random_;
    bool tame_;
};

TEST(TMergeInPlace, GivesWhatTheMergeByLinesGives) {
    int inPlace = 0;
    constexpr unsigned kCases = 600;
    for (unsigned seed = 0; seed < kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TRandomCase random(seed);
        const Lines base = random.BaseLines();
        const std::string baseText = random.TextOf(base);
        TLineStore ours(baseText);
        random.ChangeOurs(ours, base, TLineStore(baseText));
        const std::string theirs = random.TextOf(random.ChangeTheirs(base, ours));

        // By lines, as the merged save did before.
        TLineStore merged(theirs);
        const std::vector<std::string> overwritten =
            MergeChanges(ours, ours.ChangesSinceBase(), merged);

        std::string file = theirs;
        std::optional<TInPlaceMerge> merge = MergeInPlace(ours, ours.ChangesSinceBase(), file);
        if (!merge) {
            continue;
        }
        ++inPlace;
        // Taken before our lines take theirs and read after, as a merged save does.
        const std::vector<std::string_view> text = merge->Text();
        merge->ApplyTo(ours);
        EXPECT_EQ(Joined(text), merged.FileText());
        EXPECT_EQ(merge->Overwritten(), overwritten);
        EXPECT_EQ(LinesOf(ours), LinesOf(merged));
        for (const char* name : kNames) {
            EXPECT_EQ(ours.Find(name), merged.Find(name)) << name;
            EXPECT_EQ(ours.FindValue(name), merged.FindValue(name)) << name;
        }
    }
    // Enough cases fit the merge in place for the comparison to mean something.
    EXPECT_GT(inPlace, static_cast<int>(kCases) / 4);
}

} // namespace

// Many lines of ours that differ in length from theirs: their pieces are joined once there
// are more than a write takes as they are, and past thousands of moved lines our text is
// compared line by line.
TEST(TMergeInPlace, KeepsManyLinesOfAnotherLength) {
    for (const std::size_t kept : {1, 63, 64, 300, 3000}) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        Lines base;
        for (std::size_t line = 0; line < 4000; ++line) {
            base.push_back("n" + std::to_string(line) + "=value " + std::to_string(line));
        }
        std::string baseText;
        for (const std::string& line : base) {
            baseText += line + "\r\n";
        }
        TLineStore ours(baseText);
        Lines changed = base;
        for (std::size_t line = 0; line < kept; ++line) {
            // Spread out, so that each moved line is a piece of its own.
            const std::string name = "n" + std::to_string(line * 4000 / kept);
            ours.WriteValue(name, "a longer value of ours");
            changed[line * 4000 / kept] = name + "=t";
        }
        std::string theirs;
        for (const std::string& line : changed) {
            theirs += line + "\r\n";
        }
        TLineStore merged(theirs);
        const std::vector<std::string> overwritten =
            MergeChanges(ours, ours.ChangesSinceBase(), merged);

        std::optional<TInPlaceMerge> merge = MergeInPlace(ours, ours.ChangesSinceBase(), theirs);
        ASSERT_TRUE(merge);
        EXPECT_EQ(Joined(merge->Text()), merged.FileText());
        EXPECT_EQ(merge->Overwritten(), overwritten);
        EXPECT_EQ(merge->Overwritten().size(), kept);
    }
}
