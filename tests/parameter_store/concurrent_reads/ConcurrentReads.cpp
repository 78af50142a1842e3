// SPDX-License-Identifier: MIT
// Eight threads call the const members of one freshly loaded component at once,
// from its first lookup on. ThreadSanitizer ends the program with a failure on
// any race; the program itself checks what every reader saw.
#include <wexo/Param.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace wexo;

namespace {

constexpr int kReaders = 8;
constexpr int kNames = 2000;

std::filesystem::path TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wexo-readers-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

// Reads every name in its own order; the number of wrong answers.
int ReadEverything(const TParameter& parameter, int reader) {
    int wrong = 0;
    for (int step = 0; step < kNames; ++step) {
        const int name = (step * (2 * reader + 1) + reader) % kNames;
        const std::string key = "Name" + std::to_string(name);
        wrong += parameter.ReadInteger(key) != name;
        wrong += parameter.ReadText("NAME" + std::to_string(name), "none") != std::to_string(name);
        wrong += !parameter.ValueExists(key);
        wrong += parameter.ReadFontStyle("Style", 0) != fsBold;
        wrong += parameter.Lines()[static_cast<std::size_t>(name) + 1] !=
                 key + "=" + std::to_string(name);
    }
    wrong += parameter.GetCount() != kNames + 2;
    wrong += parameter.ReadInteger("Missing", -1) != -1;
    wrong += parameter.GetFullName().empty();
    return wrong;
}

} // namespace

int main() {
    const std::filesystem::path folder = TemporaryFolder();
    {
        std::ofstream file(folder / "Wexo.ini", std::ios::binary);
        file << "header\r\n";
        for (int name = 0; name < kNames; ++name) {
            file << "Name" << name << "=" << name << "\r\n";
        }
        file << "Style=[fsBold]\r\n";
    }
    TParameter parameter(nullptr);
    parameter.SetDir(folder.string());
    parameter.SetFileName("Wexo.ini");
    parameter.Load();

    std::vector<int> wrong(kReaders, 0);
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        readers.emplace_back([&, reader] { wrong[reader] = ReadEverything(parameter, reader); });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    std::filesystem::remove_all(folder);
    int total = 0;
    for (const int count : wrong) {
        total += count;
    }
    std::printf("%d readers, %d wrong answers\n", kReaders, total);
    return total == 0 ? 0 : 1;
}
