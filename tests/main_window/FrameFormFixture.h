// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "main_window/Frame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"
#include "tests/platform/files/TempFolder.h"
#include "tests/platform/ui/ModalWatcher.h"
#include "tests/platform/ui/TestApplication.h"
#include <wexo/Param.h>

using namespace wexo;

inline constexpr const char* kHeaderLine =
    "Wexo.exe 環境設定ファイル --- このファイルは、編集しないで下さい。";

// What a first run closed unchanged writes.
inline const std::string kFirstRunFile =
    std::string(kHeaderLine) +
    "\r\nLeft=194\r\nTop=115\r\nWidth=635\r\nHeight=478\r\n"
    "WindowState=0\r\n適当な文字=東京都特許許可局\r\n"
    "FontName=ＭＳ Ｐゴシック\r\nFontSize=9\r\nFontStyle=[]\r\nFontColor=0\r\n";

// A later run's file, every setting other than designed.
inline const std::string kChangedFile =
    std::string(kHeaderLine) + "\r\nLeft=20\r\nTop=30\r\nWidth=500\r\nHeight=400\r\n"
                               "WindowState=0\r\n適当な文字=abc\r\nFontName=IPAGothic\r\n"
                               "FontSize=12\r\nFontStyle=[fsBold,fsUnderline]\r\nFontColor=255\r\n";

// The file with its first `from` replaced by `to`.
inline std::string WithLine(std::string file, const std::string& from, const std::string& to) {
    return file.replace(file.find(from), from.size(), to);
}

// The real window in a fresh application. Its parameter file goes to a temporary
// folder: the test sets Dir and FileName before the show, as any owner of a
// TParameter may, and Open keeps what was set. HOME points to a temporary folder
// too, so that special folders and shortcuts stay away from the account's own.
class FrameFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_CONFIG_DIRS"}) {
            ::unsetenv(name);
        }
        ::setenv("HOME", home_.Path().c_str(), 1);
        application_.emplace(arguments_.argc, arguments_.argv);
        application_->Initialize();
        BeforeTheWindowIsCreated();
        form_ = application_->CreateForm<TFrameForm>();
        FrameForm = form_;
        boxes_.emplace();
    }

    void TearDown() override {
        boxes_.reset();
        application_.reset();
    }

    // Where a test sets up the desktop that the window starts on.
    virtual void BeforeTheWindowIsCreated() {}

    void KeepParametersIn(const std::string& folder) {
        form_->Parameter1->SetDir(folder);
        form_->Parameter1->SetFileName("Wexo.ini");
    }
    void KeepParametersInTemp() { KeepParametersIn(files_.Path().string()); }
    std::string ParameterFile() const { return files_ / "Wexo.ini"; }

    static void WriteFile(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    const std::vector<TShownBox>& Boxes() const { return boxes_->Shown(); }
    std::vector<std::string> ListedLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form_->ListBox1()->count(); ++i) {
            lines.push_back(ToUtf8(form_->ListBox1()->item(i)->text()));
        }
        return lines;
    }

    TTempFolder home_;
    TTempFolder files_;
    TTestArguments arguments_;
    std::optional<TApplication> application_;
    TFrameForm* form_ = nullptr;
    std::optional<TMessageBoxReader> boxes_;
};
