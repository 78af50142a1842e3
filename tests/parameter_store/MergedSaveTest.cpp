// SPDX-License-Identifier: MIT
// The merged save: another writer's lines survive, nobody else writing gives Save()'s
// bytes, and the folder lock neither loses a concurrent save nor outlives its holder.
#include <wexo/Param.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/parameter_store/ParameterFileFixture.h"
#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

using TMergedSave = TParameterFileTest;

const std::string kHeader = "Wexo.exe 環境設定ファイル";

// A merged save that must refuse with EFCreateError of `code`, whose message gives `reason`.
void ExpectRefused(TParameter& parameter, const std::string& path, std::errc code,
                   const std::string& reason) {
    try {
        parameter.SaveMerged();
        ADD_FAILURE() << "saved, where it should have refused: " << reason;
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(error.Message(), "The parameter file " + path + " was not saved: " + reason);
    }
}

// With nobody else writing, the merged save of a file that Save() wrote gives Save()'s bytes,
// for every way the list can have come about.
TEST_F(TMergedSave, NobodyElseWritingGivesTheBytesOfSave) {
    const struct {
        const char* what;
        std::optional<std::string> file;
        std::function<void(TParameter&)> change;
    } cases[] = {
        {"written back unchanged", "Left=194\r\nTop=115\r\n",
         [](TParameter& p) { p.WriteInteger("Left", 194); }},
        {"changed, added, deleted", "H\r\nLeft=194\r\nTop=115\r\nTop=9\r\n",
         [](TParameter& p) {
             p.WriteInteger("Left", 5);
             p.WriteText("New", "");
             p.DeleteValue("TOP");
         }},
        {"a first run with a header line", std::nullopt,
         [](TParameter& p) {
             p.Add(kHeader);
             p.WriteInteger("Left", 194);
         }},
        {"a first run without a header line", std::nullopt,
         [](TParameter& p) {
             p.WriteInteger("Left", 194);
             p.WriteText("Title", "Notes");
         }},
        {"raw lines changed", "a=1\r\nb=2\r\n",
         [](TParameter& p) {
             p.Delete(0);
             p.Insert(0, "c");
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        std::string saved;
        for (const bool merged : {false, true}) {
            std::filesystem::remove(Path());
            if (each.file) {
                WriteFile(Path(), *each.file);
            }
            const auto parameter = Opened();
            each.change(*parameter);
            if (merged) {
                EXPECT_EQ(parameter->SaveMerged(), Lines{});
                EXPECT_EQ(FileContent(Path()), saved);
                EXPECT_FALSE(parameter->FileChanged());
            } else {
                parameter->Save();
                saved = FileContent(Path());
            }
        }
    }
}

// Every line that the merge does not set or delete keeps its bytes and its line end; an
// appended line ends as the file's lines do where they all end in LF, else in CR LF; a save
// with nothing to write leaves the file alone; bytes after a NUL are never dropped.
TEST_F(TMergedSave, KeepsEveryOtherLineAsTheFileHasIt) {
    const std::function<void(TParameter&)> set = [](TParameter& p) { p.WriteText("B", "9"); };
    const std::function<void(TParameter&)> append = [](TParameter& p) { p.WriteText("New", "n"); };
    const std::function<void(TParameter&)> remove = [](TParameter& p) { p.DeleteValue("b"); };
    const std::function<void(TParameter&)> noChange = [](TParameter& p) {
        p.WriteText("a", "1");
        p.WriteText("Gone", "1");
        p.DeleteValue("gone");
    };
    const struct {
        const char* what;
        std::string file;
        std::function<void(TParameter&)> change;
        std::optional<std::string> merged; // none: refused; the file as it was
    } cases[] = {
        {"LF, set", "A=1\nB=2\n", set, "A=1\nB=9\n"},
        {"LF, appended", "A=1\nB=2\n", append, "A=1\nB=2\nNew=n\n"},
        {"LF, deleted", "A=1\nB=2\n", remove, "A=1\n"},
        {"LF, no change", "A=1\nB=2\n", noChange, "A=1\nB=2\n"},
        {"mixed, set", "A=1\r\nB=2\nC=3\r", set, "A=1\r\nB=9\nC=3\r"},
        {"mixed, appended", "A=1\r\nB=2\nC=3\r", append, "A=1\r\nB=2\nC=3\rNew=n\r\n"},
        {"mixed, deleted", "A=1\r\nB=2\nC=3\r", remove, "A=1\r\nC=3\r"},
        {"mixed, no change", "A=1\r\nB=2\nC=3\r", noChange, "A=1\r\nB=2\nC=3\r"},
        {"lone CR, set", "A=1\rB=2\r", set, "A=1\rB=9\r"},
        {"lone CR, appended", "A=1\rB=2\r", append, "A=1\rB=2\rNew=n\r\n"},
        {"lone CR, deleted", "A=1\rB=2\r", remove, "A=1\r"},
        {"lone CR, no change", "A=1\rB=2\r", noChange, "A=1\rB=2\r"},
        {"no final line end, set", "A=1\nB=2", set, "A=1\nB=9"},
        {"no final line end, appended", "A=1\nB=2", append, "A=1\nB=2\nNew=n\n"},
        {"no final line end, deleted", "A=1\nB=2", remove, "A=1\n"},
        {"no final line end, no change", "A=1\nB=2", noChange, "A=1\nB=2"},
        {"NUL, set", std::string("A=1\r\n\0B=2\r\n", 12), set, std::nullopt},
        {"NUL, appended", std::string("A=1\r\n\0B=2\r\n", 12), append, std::nullopt},
        {"NUL, deleted", std::string("A=1\r\n\0B=2\r\n", 12), remove,
         std::string("A=1\r\n\0B=2\r\n", 12)},
        {"NUL, no change", std::string("A=1\r\n\0B=2\r\n", 12), noChange,
         std::string("A=1\r\n\0B=2\r\n", 12)},
        {"0x1A, set", "A=1\r\nB=\x1A\r\n\x1A", set, "A=1\r\nB=9\r\n\x1A"},
        {"0x1A, appended", "A=1\r\nB=\x1A\r\n\x1A", append, "A=1\r\nB=\x1A\r\n\x1A\r\nNew=n\r\n"},
        {"0x1A, deleted", "A=1\r\nB=\x1A\r\n\x1A", remove, "A=1\r\n\x1A"},
        {"0x1A, no change", "A=1\r\nB=\x1A\r\n\x1A", noChange, "A=1\r\nB=\x1A\r\n\x1A"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        WriteFile(Path(), each.file);
        const ino_t before = Inode();
        const auto parameter = Opened();
        each.change(*parameter);
        if (!each.merged) {
            ExpectRefused(*parameter, Path(), std::errc::illegal_byte_sequence,
                          "it holds a NUL byte at offset 5, and a merged save would lose every "
                          "byte from there on.");
            EXPECT_EQ(FileContent(Path()), each.file);
            continue;
        }
        EXPECT_EQ(parameter->SaveMerged(), Lines{});
        EXPECT_EQ(FileContent(Path()), *each.merged);
        EXPECT_EQ(Inode() == before, *each.merged == each.file);
        EXPECT_FALSE(parameter->FileChanged());
    }
}

// Taken in by a refresh, a file with a NUL is still never written over by a merged save.
TEST_F(TMergedSave, ARefreshedFileWithANulIsNotWrittenOver) {
    WriteFile(Path(), "A=1\r\n");
    const auto parameter = Opened();
    const std::string theirs("A=1\r\nB=2\r\n\0tail", 15);
    WriteFile(Path(), theirs);
    EXPECT_EQ(parameter->LoadMerged().changed, Lines{"B"});
    parameter->WriteText("C", "3");
    EXPECT_THROW(parameter->SaveMerged(), EFCreateError);
    EXPECT_EQ(FileContent(Path()), theirs);
}

// A name deleted before a refresh and written after it is still a write of the name: it keeps
// its place in the file.
TEST_F(TMergedSave, ANameDeletedBeforeARefreshAndWrittenAfterItKeepsItsPlace) {
    WriteFile(Path(), "A=1\r\nB=1\r\n");
    const auto parameter = Opened();
    parameter->DeleteValue("A");
    WriteFile(Path(), "A=1\r\nB=2\r\n");
    EXPECT_EQ(parameter->LoadMerged().changed, Lines{"B"});
    EXPECT_EQ(parameter->Lines(), Lines{"B=2"});
    parameter->WriteText("A", "3");
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(Path()), "A=3\r\nB=2\r\n");
}

TEST_F(TMergedSave, NothingToSaveWritesNoFile) {
    const auto parameter = Opened();
    parameter->WriteText("A", "1");
    parameter->DeleteValue("A");
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_FALSE(std::filesystem::exists(Path()));
    // An empty file that another writer removed stays removed.
    WriteFile(Path(), "");
    const auto emptied = Opened();
    std::filesystem::remove(Path());
    EXPECT_EQ(emptied->SaveMerged(), Lines{});
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_TRUE(emptied->FileChanged());
}

// A name deleted and written again is a write of the name: it keeps its place in the file,
// where Save() writes it after every other line.
TEST_F(TMergedSave, ANameDeletedAndWrittenAgainKeepsItsPlace) {
    WriteFile(Path(), "A=1\r\nB=1\r\nC=1\r\n");
    const auto parameter = Opened();
    parameter->DeleteValue("a");
    parameter->WriteText("a", "2");
    EXPECT_EQ(parameter->Lines(), (Lines{"B=1", "C=1", "a=2"}));
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(Path()), "a=2\r\nB=1\r\nC=1\r\n");
    EXPECT_EQ(parameter->Lines(), (Lines{"a=2", "B=1", "C=1"}));
}

// The refresh takes in what another writer wrote, keeps what this component has not saved
// yet, names both kinds, and writes nothing; the merged save after it writes ours.
TEST_F(TMergedSave, ARefreshKeepsUnsavedWritesAndNamesTheOthers) {
    WriteFile(Path(), "A=1\nB=1\nC=1\nD=1\nGone=1\n");
    const auto parameter = Opened();
    parameter->WriteText("a", "ours");   // they changed it too
    parameter->WriteText("B", "ours");   // they did not touch it
    parameter->WriteText("C", "same");   // they made the same change
    parameter->WriteText("New", "ours"); // ours alone
    const std::string theirs = "A=theirs\nB=1\nC=same\nd=theirs\nE=theirs\n";
    WriteFile(Path(), theirs);
    const ino_t before = Inode();
    const TMergedLoad merged = parameter->LoadMerged();
    EXPECT_EQ(merged.changed, (Lines{"E", "Gone", "d"}));
    EXPECT_EQ(merged.conflicts, Lines{"a"});
    EXPECT_EQ(parameter->Lines(),
              (Lines{"a=ours", "B=ours", "C=same", "d=theirs", "E=theirs", "New=ours"}));
    EXPECT_EQ(FileContent(Path()), theirs);
    EXPECT_EQ(Inode(), before);
    EXPECT_FALSE(parameter->FileChanged());
    // Nothing new: the refresh finds nothing and reads nothing.
    EXPECT_EQ(parameter->LoadMerged().changed, Lines{});
    // The conflict was told; against the new base, ours is a plain change.
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(Path()), "a=ours\nB=ours\nC=same\nd=theirs\nE=theirs\nNew=ours\n");
    // The wake-up that our own save causes finds nothing.
    EXPECT_FALSE(parameter->FileChanged());
    const TMergedLoad afterOwnSave = parameter->LoadMerged();
    EXPECT_EQ(afterOwnSave.changed, Lines{});
    EXPECT_EQ(afterOwnSave.conflicts, Lines{});
}

// After a change by position there is nothing to lay by name over another file: the refresh
// keeps the list and the base, and the next merged save writes the whole list. No file at
// all leaves the list as Load() does.
TEST_F(TMergedSave, ARefreshAfterARawChangeOrWithoutAFileKeepsTheList) {
    WriteFile(Path(), "A=1\r\n");
    const auto parameter = Opened();
    parameter->Add("raw");
    WriteFile(Path(), "A=2\r\nB=2\r\n");
    const TMergedLoad raw = parameter->LoadMerged();
    EXPECT_EQ(raw.changed, Lines{});
    EXPECT_EQ(parameter->Lines(), (Lines{"A=1", "raw"}));
    EXPECT_TRUE(parameter->FileChanged());
    EXPECT_EQ(parameter->SaveMerged(), (Lines{"A", "B"}));
    EXPECT_EQ(FileContent(Path()), "A=1\r\nraw\r\n");

    parameter->WriteText("C", "3");
    std::filesystem::remove(Path());
    EXPECT_EQ(parameter->LoadMerged().changed, Lines{});
    EXPECT_EQ(parameter->Lines(), (Lines{"A=1", "raw", "C=3"}));
    parameter->SaveMerged();
    EXPECT_EQ(FileContent(Path()), "A=1\r\nraw\r\nC=3\r\n");
}

TEST_F(TMergedSave, AnotherWritersLinesSurviveAndOwnChangesApply) {
    WriteFile(Path(), kHeader + "\r\nLeft=194\r\nTop=115\r\nGone=1\r\nTitle=a\r\n");
    const auto parameter = Opened();
    parameter->WriteInteger("LEFT", 200);  // changed: in its place, our spelling
    parameter->WriteInteger("Top", 115);   // the value at the base: no change
    parameter->DeleteValue("gone");        // every line of it goes
    parameter->WriteText("Added", "yes");  // appended
    parameter->WriteText("Title", "ours"); // changed by both: ours wins, and is told
    // Another writer, line ends of its own, a line without "=", its own names.
    WriteFile(Path(), kHeader + "\nLeft=1\nTop=116\nGone=2\nNote\r\nGone=3\nTitle=theirs\nX=1");
    EXPECT_TRUE(parameter->FileChanged());
    EXPECT_EQ(parameter->SaveMerged(), (Lines{"LEFT", "Title", "gone"}));
    // Their line ends stay, and the appended line takes CR LF: not every line ends in LF.
    const std::string expected =
        kHeader + "\nLEFT=200\nTop=116\nNote\r\nTitle=ours\nX=1\r\nAdded=yes\r\n";
    EXPECT_EQ(FileContent(Path()), expected);
    EXPECT_EQ(parameter->Lines(),
              (Lines{kHeader, "LEFT=200", "Top=116", "Note", "Title=ours", "X=1", "Added=yes"}));
    EXPECT_FALSE(parameter->FileChanged());
    // The merged result is the new base: a second save changes nothing.
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(Path()), expected);
}

TEST_F(TMergedSave, TellsTheNamesItOverwrote) {
    WriteFile(Path(), "A=1\r\nB=1\r\nC=1\r\nD=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("A", "ours"); // they changed it too: overwritten
    parameter->WriteText("B", "same"); // they made the same change: nothing lost
    parameter->DeleteValue("C");       // they changed it, we delete it: overwritten
    parameter->WriteText("D", "ours"); // they did not touch it
    parameter->WriteText("E", "ours"); // they added it too: overwritten
    WriteFile(Path(), "A=theirs\r\nB=same\r\nC=theirs\r\nD=1\r\nE=theirs\r\n");
    EXPECT_EQ(parameter->SaveMerged(), (Lines{"A", "C", "E"}));
    EXPECT_EQ(FileContent(Path()), "A=ours\r\nB=same\r\nD=ours\r\nE=ours\r\n");
}

// A line that the list changed by position is no change by name: the whole list goes,
// under the lock, and the names of the file that held another writer's values are told.
TEST_F(TMergedSave, ALineChangedByPositionWritesTheWholeList) {
    WriteFile(Path(), "A=1\r\nB=1\r\n");
    const auto parameter = Opened();
    parameter->Add("C=1");
    WriteFile(Path(), "A=2\r\nB=1\r\nTheirs=1\r\n");
    EXPECT_EQ(parameter->SaveMerged(), (Lines{"A", "Theirs"}));
    EXPECT_EQ(FileContent(Path()), "A=1\r\nB=1\r\nC=1\r\n");
}

// The base belongs to the file that was loaded: laid by name over another file, the list's
// other lines would be lost there.
TEST_F(TMergedSave, AFileMovedAwayFromTheBaseGetsTheWholeList) {
    WriteFile(Path(), "A=1\r\nB=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("B", "2");
    std::filesystem::create_directory(folder_ / "elsewhere");
    WriteFile(folder_ / "elsewhere/Other.ini", "B=9\nC=9\n");
    parameter->SetDir(folder_ / "elsewhere");
    parameter->SetFileName("Other.ini");
    EXPECT_EQ(parameter->LoadMerged().changed, Lines{});
    EXPECT_EQ(parameter->SaveMerged(), (Lines{"B", "C"}));
    EXPECT_EQ(FileContent(folder_ / "elsewhere/Other.ini"), "A=1\r\nB=2\r\n");
    EXPECT_EQ(FileContent(Path()), "A=1\r\nB=1\r\n");
    // Written there, the list has its base there: the next change merges by name.
    parameter->WriteText("A", "3");
    WriteFile(folder_ / "elsewhere/Other.ini", "A=1\r\nB=2\r\nTheirs=1\r\n");
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(folder_ / "elsewhere/Other.ini"), "A=3\r\nB=2\r\nTheirs=1\r\n");
}

TEST_F(TMergedSave, AFileRemovedMeanwhileGetsTheChangesOnly) {
    WriteFile(Path(), "A=1\r\nB=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("B", "2");
    std::filesystem::remove(Path());
    EXPECT_TRUE(parameter->FileChanged());
    EXPECT_EQ(parameter->SaveMerged(), (Lines{"B"}));
    EXPECT_EQ(FileContent(Path()), "B=2\r\n");
}

// A write within the clock's tick of the base may leave size and times as they were; the
// content tells it then. So for a base taken by a load, a save or a merged save.
TEST_F(TMergedSave, AChangeOfTheSameSizeRightAfterTheBaseIsSeen) {
    const struct {
        const char* what;
        std::function<void(TParameter&)> takeBase;
    } cases[] = {
        {"load", [](TParameter&) {}},
        {"save", [](TParameter& p) { p.Save(); }},
        {"merged save", [](TParameter& p) { p.SaveMerged(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        for (int round = 0; round < 20; ++round) {
            WriteFile(Path(), "A=1\r\n");
            const auto parameter = Opened();
            each.takeBase(*parameter);
            const int file = ::open(Path().c_str(), O_WRONLY);
            ASSERT_EQ(::pwrite(file, "2", 1, 2), 1);
            ::close(file);
            EXPECT_TRUE(parameter->FileChanged()) << "round " << round;
        }
    }
}

// Writes beyond `bytes` fail with EFBIG while it lives; the system's limits apply to root too.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Else the signal ends the process at the write that goes beyond.
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldSignal_ = SIG_DFL;
};

// Another writer rewrote values in place: each line goes by its name as in any merge, and a
// save that fails leaves the list as it was.
TEST_F(TMergedSave, ValuesRewrittenInPlaceByAnotherWriterMerge) {
    WriteFile(Path(), "A=1\r\nB=1\r\nC=1\r\nD=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("B", "ours"); // they did not touch it
    parameter->WriteText("C", "2");    // they changed it too: ours wins, and is told
    parameter->WriteText("D", "1");    // written back: theirs stays
    const std::string theirs = "A=9\r\nB=1\r\nC=3\r\nD=7\r\n";
    WriteFile(Path(), theirs);
    const Lines before = parameter->Lines();
    {
        const TFileSizeLimit limit(8);
        EXPECT_THROW(parameter->SaveMerged(), EWriteError);
    }
    EXPECT_EQ(parameter->Lines(), before);
    EXPECT_EQ(FileContent(Path()), theirs);
    EXPECT_EQ(parameter->SaveMerged(), Lines{"C"});
    EXPECT_EQ(FileContent(Path()), "A=9\r\nB=ours\r\nC=2\r\nD=7\r\n");
    EXPECT_EQ(parameter->Lines(), (Lines{"A=9", "B=ours", "C=2", "D=7"}));
    EXPECT_EQ(parameter->ReadText("a"), "9");
    EXPECT_FALSE(parameter->FileChanged());
}

// A line that we wrote longer than it was loaded, and that another writer then rewrote in
// place, is what our next write of its name changes: no conflict is told.
TEST_F(TMergedSave, OurLineRewrittenInPlaceByAnotherWriterIsTheBaseOfOurNextWrite) {
    WriteFile(Path(), "A=1\r\nB=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("A", "111");
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    WriteFile(Path(), "A=999\r\nB=1\r\n");
    parameter->WriteText("B", "2");
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    parameter->WriteText("A", "555");
    WriteFile(Path(), "A=999\r\nB=3\r\n");
    EXPECT_EQ(parameter->SaveMerged(), Lines{});
    EXPECT_EQ(FileContent(Path()), "A=555\r\nB=3\r\n");
}

TEST_F(TMergedSave, AFailedMergedSaveLeavesTheListAndTheFile) {
    WriteFile(Path(), "A=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("A", "2");
    std::filesystem::remove(Path());
    ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    EXPECT_THROW(parameter->SaveMerged(), EFOpenError);
    EXPECT_EQ(parameter->Lines(), (Lines{"A=2"}));
    std::filesystem::remove(Path());
    std::filesystem::remove(folder_.Path());
    // The lock comes first, and the message says that it is the lock that failed.
    ExpectRefused(*parameter, Path(), std::errc::no_such_file_or_directory,
                  "the file's lock could not be taken (" + std::generic_category().message(ENOENT) +
                      ").");
    EXPECT_EQ(parameter->Lines(), (Lines{"A=2"}));
}

// Processes that each save names of their own, all at once into one file, lose nothing.
TEST_F(TMergedSave, ConcurrentMergedSavesLoseNoName) {
    constexpr int kProcesses = 8;
    constexpr int kSaves = 100;
    WriteFile(Path(), kHeader + "\r\nNote without a name\r\nShared=kept\r\n");
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        const pid_t child = ::fork();
        if (child == 0) {
            const auto parameter = Opened();
            for (int save = 0; save < kSaves; ++save) {
                parameter->WriteInteger("P" + std::to_string(process) + "N" + std::to_string(save),
                                        save);
                try {
                    parameter->SaveMerged();
                } catch (const Exception&) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto parameter = Opened();
    ASSERT_EQ(parameter->GetCount(), 3 + kProcesses * kSaves);
    EXPECT_EQ(parameter->Lines()[0], kHeader);
    EXPECT_EQ(parameter->Lines()[1], "Note without a name");
    EXPECT_EQ(parameter->Lines()[2], "Shared=kept");
    for (int process = 0; process < kProcesses; ++process) {
        for (int save = 0; save < kSaves; ++save) {
            EXPECT_EQ(
                parameter->ReadInteger("P" + std::to_string(process) + "N" + std::to_string(save)),
                save);
        }
    }
}

// A child that holds the folder's lock as a merged save does, until told to end.
class TLockHolder {
public:
    explicit TLockHolder(const std::string& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        if (child_ == 0) {
            const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            ::flock(descriptor, LOCK_EX);
            (void)!::write(ready[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        char got = 0;
        EXPECT_EQ(::read(ready[0], &got, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~TLockHolder() { End(SIGTERM); }
    TLockHolder(const TLockHolder&) = delete;
    TLockHolder& operator=(const TLockHolder&) = delete;

    void End(int signal) {
        if (child_ > 0) {
            ::kill(child_, signal);
            ::waitpid(child_, nullptr, 0);
            child_ = -1;
        }
    }

private:
    pid_t child_ = -1;
};

TEST_F(TMergedSave, AKilledLockHolderNeverBlocksTheNextSave) {
    const auto parameter = Opened();
    parameter->WriteText("A", "1");
    TLockHolder holder(folder_.Path());
    EXPECT_TRUE(IsLocked(folder_.Path()));
    holder.End(SIGKILL);
    // Free at once, without waiting: a save would not wait for it either.
    EXPECT_FALSE(IsLocked(folder_.Path()));
    parameter->SaveMerged();
    EXPECT_EQ(FileContent(Path()), "A=1\r\n");
}

TEST_F(TMergedSave, ALockHeldTooLongIsAnErrorThatNamesTheFile) {
    WriteFile(Path(), "A=1\r\n");
    const auto parameter = Opened();
    parameter->WriteText("A", "2");
    TLockHolder holder(folder_.Path());
    const auto start = std::chrono::steady_clock::now();
    ExpectRefused(*parameter, Path(), std::errc::timed_out,
                  "another program held the file's lock for 10 seconds.");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(FileContent(Path()), "A=1\r\n");
    EXPECT_EQ(parameter->Lines(), (Lines{"A=2"}));
    // The lock comes once the holder goes, and the save after it goes through.
    holder.End(SIGTERM);
    parameter->SaveMerged();
    EXPECT_EQ(FileContent(Path()), "A=2\r\n");
}

} // namespace
