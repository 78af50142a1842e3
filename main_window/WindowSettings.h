// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include <wexo/FontStyle.h>

namespace wexo {

class TFrameForm;
class TParameter;

// The ten settings that the window keeps, in the order of every read and write; the
// bounds come first, so that a close while maximized can leave them out.
enum class TWindowSetting {
    Left,
    Top,
    Width,
    Height,
    State,
    Text,
    FontName,
    FontSize,
    FontStyle,
    FontColor
};
inline constexpr std::size_t kWindowSettingCount = 10;

// A setting's value, as the window shows it or as the file holds it.
using TSettingValue = std::variant<std::int32_t, std::string, TFontStyles>;

// What a look at the file found for the user to know.
struct TFileNews {
    // Settings that the user changed in the window and another writer changed otherwise.
    std::vector<std::string> bothChanged;
    // The first value that could not be read, as the start would have reported it.
    std::exception_ptr unreadable;
};

// The window's settings between its show and its close: restored from the parameter
// list or seeded into it, refreshed from the file while another writer changes it, and
// written back at close. The list holds what the file held at the last look; the window
// writes into it only at close, so a value that the window shows and the list does not
// hold is the user's.
class TWindowSettings {
public:
    TWindowSettings(TFrameForm& form, TParameter& parameters);

    // Each value takes effect as soon as it is read, so a failing read leaves the earlier
    // ones applied and raises its error.
    void Restore();
    // A first run: the header line, then the window's current values.
    void Seed();
    // Marks what the window shows now as agreed with the file, once the show is done.
    void TakeShownAsAgreed();

    // Takes in what another writer changed in the file since the last look: settings that
    // the user has not changed in the window since then follow the file, the others keep
    // the user's value.
    TFileNews Refresh();
    // Writes the settings and saves them into the file as it is now, so that every other
    // writer's line stays and all ten settings are there afterwards. While maximized the
    // bounds stay as the file has them.
    TFileNews Save(bool withBounds);
    // Bounds that the file brought while the window was maximized take effect once it is
    // no longer maximized.
    void ShowBoundsKeptWhileMaximized();

private:
    bool UserChanged(TWindowSetting setting) const;
    bool AllInTheList() const;
    void WriteShown(bool withBounds);
    void TakeIn(TWindowSetting setting, TFileNews& news);
    TFileNews TakeInFileOverSeed();
    void MakeSeed();

    TFrameForm& form_;
    TParameter& parameters_;
    // What the window showed when it last agreed with the file.
    std::array<TSettingValue, kWindowSettingCount> agreed_;
    // The list is the window's own seed, not the file's lines: none were found yet.
    bool seed_ = false;
    // The header line goes first into the file that the window writes first.
    bool headerOwed_ = false;
    bool boundsKeptWhileMaximized_ = false;
};

} // namespace wexo
