// SPDX-License-Identifier: MIT
// One round of the store or the shortcut writer under one fault of the preloaded fault
// library. Usage:
//   fault_driver store|merged|shortcut FOLDER CALL AT KIND ERROR WITHOUT_UNNAMED_FILES
// The store round loads FOLDER/Wexo.ini into a list that holds "Seed=0", adds a value and
// saves; the merged round does the same with a merged save, which must leave the list as
// it was when it fails; the shortcut round writes the shortcut "Wexo" into FOLDER. It
// prints what the caller was told on its first line and what the library counted on its
// second.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wexo/Param.h>

#include "platform/com/Com.h"
#include "tests/faults/FaultControl.h"

using namespace wexo;

namespace {

std::string CodeOf(const EStreamError& error) {
    return std::to_string(error.Code().value());
}

std::string StoreRound(const std::string& folder, bool merged) {
    TParameter parameter(nullptr);
    parameter.SetDir(folder);
    parameter.SetFileName("Wexo.ini");
    parameter.Add("Seed=0");
    try {
        parameter.Load();
    } catch (const EFOpenError& error) {
        const bool kept = parameter.GetCount() == 1 && parameter.ReadText("Seed") == "0";
        return std::string("load-failed ") + (kept ? "kept " : "changed ") + CodeOf(error);
    }
    parameter.WriteText("Added", "yes");
    const std::vector<std::string> before = parameter.Lines();
    const auto failed = [&](const std::string& what) {
        return parameter.Lines() == before ? "save-failed " + what : "list-changed " + what;
    };
    try {
        if (merged) {
            parameter.SaveMerged();
        } else {
            parameter.Save();
        }
    } catch (const EFCreateError& error) {
        return failed("EFCreateError " + CodeOf(error));
    } catch (const EFOpenError& error) {
        return failed("EFOpenError " + CodeOf(error));
    } catch (const EWriteError& error) {
        // Only the folder's flush fails after the new file is in place, and says so.
        const bool inPlace = error.Message() != "ストリームへの書き込みエラー";
        return inPlace ? "save-not-durable " + CodeOf(error)
                       : failed("EWriteError " + CodeOf(error));
    }
    return "saved";
}

std::string ShortcutRound(const std::string& folder) {
    return CreateShortcutFile("/opt/tools/Wexo", folder, "Wexo") ? "saved" : "save-failed false";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8 || !TFaults::Present()) {
        std::fprintf(stderr,
                     "usage: LD_PRELOAD=<fault library> %s store|merged|shortcut FOLDER CALL "
                     "AT KIND ERROR WITHOUT_UNNAMED_FILES\n",
                     argv[0]);
        return 2;
    }
    const std::string round = argv[1];
    const std::string folder = argv[2];
    CoInitialize(nullptr);
    // The locale's tables load at the first comparison of names; that is no file of ours.
    TParameter warmUp(nullptr);
    warmUp.WriteText("Ä", "1");
    warmUp.ReadText("ä");
    std::string outcome;
    TFaults::Arm(argv[3], std::atol(argv[4]), static_cast<TFaultKind>(std::atoi(argv[5])),
                 std::atoi(argv[6]), std::atoi(argv[7]) != 0);
    try {
        outcome =
            round == "shortcut" ? ShortcutRound(folder) : StoreRound(folder, round == "merged");
    } catch (const std::exception& error) {
        outcome = std::string("unexpected ") + error.what();
    }
    TFaults::Disarm();
    CoUninitialize();
    std::printf("%s\n%s\n", outcome.c_str(), TFaults::Counts().c_str());
    return 0;
}
