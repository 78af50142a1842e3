// SPDX-License-Identifier: MIT
#pragma once
// A test's own parameter file in a temporary folder, and components on it.

#include <memory>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"
#include <wexo/Param.h>

class TParameterFileTest : public ::testing::Test {
protected:
    std::string Path() const { return folder_ / "Wexo.ini"; }

    // A component on the test's file, loaded when the file is there.
    std::unique_ptr<wexo::TParameter> Opened() const {
        auto parameter = std::make_unique<wexo::TParameter>(nullptr);
        parameter->SetDir(folder_.Path());
        parameter->SetFileName("Wexo.ini");
        parameter->Load();
        return parameter;
    }

    // A save that writes replaces the file, so its inode tells whether one wrote.
    ino_t Inode() const {
        struct stat status {};
        ::stat(Path().c_str(), &status);
        return status.st_ino;
    }

    TTempFolder folder_;
};
