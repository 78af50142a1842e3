// SPDX-License-Identifier: MIT
#include "main_window/WindowSettings.h"

#include <QLineEdit>
#include <algorithm>

#include "main_window/Frame.h"
#include "platform/files/Files.h"
#include "platform/locale/Locale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include <wexo/Param.h>

namespace wexo {

namespace {

constexpr const char* kHeaderLine =
    "Wexo.exe 環境設定ファイル --- このファイルは、編集しないで下さい。";

constexpr TWindowSetting kSettings[] = {TWindowSetting::Left,      TWindowSetting::Top,
                                        TWindowSetting::Width,     TWindowSetting::Height,
                                        TWindowSetting::State,     TWindowSetting::Text,
                                        TWindowSetting::FontName,  TWindowSetting::FontSize,
                                        TWindowSetting::FontStyle, TWindowSetting::FontColor};
static_assert(std::size(kSettings) == kWindowSettingCount);

constexpr const char* kNames[] = {"Left",       "Top",      "Width",    "Height",    "WindowState",
                                  "適当な文字", "FontName", "FontSize", "FontStyle", "FontColor"};
static_assert(std::size(kNames) == kWindowSettingCount);

std::size_t IndexOf(TWindowSetting setting) {
    return static_cast<std::size_t>(setting);
}
const char* NameOf(TWindowSetting setting) {
    return kNames[IndexOf(setting)];
}
bool IsBounds(TWindowSetting setting) {
    return setting <= TWindowSetting::Height;
}
// Whether a save writes what the window shows: the bounds only when it is asked to.
bool WritesShown(TWindowSetting setting, bool withBounds) {
    return withBounds || !IsBounds(setting);
}
bool IsText(TWindowSetting setting) {
    return setting == TWindowSetting::Text || setting == TWindowSetting::FontName;
}

TSettingValue ShownValue(const TFrameForm& form, TWindowSetting setting) {
    const TFont font = FontOf(*form.Edit1());
    switch (setting) {
    case TWindowSetting::Left:
        return form.Left();
    case TWindowSetting::Top:
        return form.Top();
    case TWindowSetting::Width:
        return form.Width();
    case TWindowSetting::Height:
        return form.Height();
    case TWindowSetting::State:
        return static_cast<std::int32_t>(form.WindowState());
    case TWindowSetting::Text:
        return ToUtf8(form.Edit1()->text());
    case TWindowSetting::FontName:
        return font.Name;
    case TWindowSetting::FontSize:
        return font.Size();
    case TWindowSetting::FontStyle:
        return TSettingValue(std::in_place_type<TFontStyles>, font.Style);
    case TWindowSetting::FontColor:
        return font.Color;
    }
    return {};
}

TSettingValue StoredValue(const TParameter& parameters, TWindowSetting setting) {
    const char* name = NameOf(setting);
    if (setting == TWindowSetting::FontStyle) {
        return TSettingValue(std::in_place_type<TFontStyles>, parameters.ReadFontStyle(name));
    }
    if (IsText(setting)) {
        return parameters.ReadText(name);
    }
    return parameters.ReadInteger(name);
}

void Store(TParameter& parameters, TWindowSetting setting, const TSettingValue& value) {
    const char* name = NameOf(setting);
    if (const auto* styles = std::get_if<TFontStyles>(&value)) {
        parameters.WriteFontStyle(name, *styles);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        parameters.WriteText(name, *text);
    } else {
        parameters.WriteInteger(name, std::get<std::int32_t>(value));
    }
}

// A stored state other than the three leaves the window's state as it is.
void ShowState(TFrameForm& form, std::int32_t state) {
    if (state == wsNormal || state == wsMinimized || state == wsMaximized) {
        form.SetWindowState(static_cast<TWindowState>(state));
    }
}

// One part of the edit box's font changed, the others as they are.
template <class Change> void ShowFont(TFrameForm& form, Change change) {
    TFont font = FontOf(*form.Edit1());
    change(font);
    SetFont(*form.Edit1(), font);
}

void Show(TFrameForm& form, TWindowSetting setting, const TSettingValue& value) {
    switch (setting) {
    case TWindowSetting::Left:
        form.SetLeft(std::get<std::int32_t>(value));
        return;
    case TWindowSetting::Top:
        form.SetTop(std::get<std::int32_t>(value));
        return;
    case TWindowSetting::Width:
        form.SetWidth(std::get<std::int32_t>(value));
        return;
    case TWindowSetting::Height:
        form.SetHeight(std::get<std::int32_t>(value));
        return;
    case TWindowSetting::State:
        ShowState(form, std::get<std::int32_t>(value));
        return;
    case TWindowSetting::FontName:
        ShowFont(form, [&](TFont& font) { font.Name = std::get<std::string>(value); });
        return;
    case TWindowSetting::FontSize:
        ShowFont(form, [&](TFont& font) { font.SetSize(std::get<std::int32_t>(value)); });
        return;
    case TWindowSetting::FontStyle:
        ShowFont(form, [&](TFont& font) { font.Style = std::get<TFontStyles>(value); });
        return;
    case TWindowSetting::FontColor:
        ShowFont(form, [&](TFont& font) { font.Color = std::get<std::int32_t>(value); });
        return;
    case TWindowSetting::Text:
        form.Edit1()->setText(ToQString(std::get<std::string>(value)));
        return;
    }
}

bool Names(const std::vector<std::string>& names, const char* name) {
    return std::any_of(names.begin(), names.end(), [name](const std::string& listed) {
        return SameTextIgnoringCase(listed, name);
    });
}

void AddNew(std::vector<std::string>& names, const std::vector<std::string>& more) {
    for (const std::string& name : more) {
        if (!Names(names, name.c_str())) {
            names.push_back(name);
        }
    }
}

} // namespace

TWindowSettings::TWindowSettings(TFrameForm& form, TParameter& parameters)
    : form_(form), parameters_(parameters) {}

void TWindowSettings::Restore() {
    for (const TWindowSetting setting : kSettings) {
        Show(form_, setting, StoredValue(parameters_, setting));
    }
}

void TWindowSettings::Seed() {
    MakeSeed();
    headerOwed_ = true;
}

void TWindowSettings::MakeSeed() {
    parameters_.Clear();
    parameters_.Add(kHeaderLine);
    WriteShown(form_.WindowState() != wsMaximized || !form_.isVisible());
    seed_ = true;
}

void TWindowSettings::TakeShownAsAgreed() {
    for (const TWindowSetting setting : kSettings) {
        agreed_[IndexOf(setting)] = ShownValue(form_, setting);
    }
}

bool TWindowSettings::UserChanged(TWindowSetting setting) const {
    return ShownValue(form_, setting) != agreed_[IndexOf(setting)];
}

bool TWindowSettings::AllInTheList() const {
    return std::all_of(std::begin(kSettings), std::end(kSettings), [this](TWindowSetting setting) {
        return parameters_.ValueExists(NameOf(setting));
    });
}

// Without the bounds, those that the file lacks are written as the window last agreed
// on them: a maximized window's own rectangle is not the one it returns to.
void TWindowSettings::WriteShown(bool withBounds) {
    for (const TWindowSetting setting : kSettings) {
        if (WritesShown(setting, withBounds)) {
            Store(parameters_, setting, ShownValue(form_, setting));
        } else if (!parameters_.ValueExists(NameOf(setting))) {
            Store(parameters_, setting, agreed_[IndexOf(setting)]);
        }
    }
}

void TWindowSettings::TakeIn(TWindowSetting setting, TFileNews& news) {
    TSettingValue stored;
    try {
        stored = StoredValue(parameters_, setting);
    } catch (const std::exception&) {
        if (!news.unreadable) {
            news.unreadable = std::current_exception();
        }
        return;
    }
    TSettingValue& agreed = agreed_[IndexOf(setting)];
    // A maximized window shows no bounds of its own; the close leaves the file's as they
    // are while it is maximized.
    if (IsBounds(setting) && form_.WindowState() == wsMaximized) {
        boundsKeptWhileMaximized_ = boundsKeptWhileMaximized_ || agreed != stored;
        agreed = stored;
        return;
    }
    if (UserChanged(setting)) {
        if (stored != ShownValue(form_, setting)) {
            news.bothChanged.emplace_back(NameOf(setting));
        } else {
            agreed = stored;
        }
        return;
    }
    Show(form_, setting, stored);
    agreed = ShownValue(form_, setting);
}

void TWindowSettings::ShowBoundsKeptWhileMaximized() {
    if (!boundsKeptWhileMaximized_ || form_.WindowState() == wsMaximized) {
        return;
    }
    boundsKeptWhileMaximized_ = false;
    form_.SetBounds(std::get<std::int32_t>(agreed_[IndexOf(TWindowSetting::Left)]),
                    std::get<std::int32_t>(agreed_[IndexOf(TWindowSetting::Top)]),
                    std::get<std::int32_t>(agreed_[IndexOf(TWindowSetting::Width)]),
                    std::get<std::int32_t>(agreed_[IndexOf(TWindowSetting::Height)]));
}

TFileNews TWindowSettings::Refresh() {
    if (!parameters_.FileChanged()) {
        return {};
    }
    if (seed_) {
        return TakeInFileOverSeed();
    }
    // Gone, or emptied, the file is written whole again at close, as on a first run.
    if (!FileExists(parameters_.GetFullName())) {
        MakeSeed();
        return {};
    }
    const TMergedLoad merged = parameters_.LoadMerged();
    if (parameters_.GetCount() == 0) {
        MakeSeed();
        return {};
    }
    TFileNews news;
    for (const TWindowSetting setting : kSettings) {
        if (Names(merged.changed, NameOf(setting))) {
            TakeIn(setting, news);
        } else if (Names(merged.conflicts, NameOf(setting))) {
            news.bothChanged.emplace_back(NameOf(setting));
        }
    }
    return news;
}

// The seed was never the file's: what another writer put there replaces it, and only
// the settings that the file holds count as changed.
TFileNews TWindowSettings::TakeInFileOverSeed() {
    if (!FileExists(parameters_.GetFullName())) {
        return {};
    }
    parameters_.Load();
    if (parameters_.GetCount() == 0) {
        MakeSeed();
        return {};
    }
    seed_ = false;
    TFileNews news;
    for (const TWindowSetting setting : kSettings) {
        if (parameters_.ValueExists(NameOf(setting))) {
            TakeIn(setting, news);
        }
    }
    return news;
}

TFileNews TWindowSettings::Save(bool withBounds) {
    // The first save writes the whole list, to put the header line first: it looks at the
    // file right before, so that only what another writer puts there between this look and
    // the save's lock can go.
    TFileNews news = headerOwed_ ? Refresh() : TFileNews{};
    WriteShown(withBounds);
    if (headerOwed_ &&
        (parameters_.GetCount() == 0 || parameters_.Lines().front() != kHeaderLine)) {
        parameters_.Insert(0, kHeaderLine);
    }
    AddNew(news.bothChanged, parameters_.SaveMerged());
    // A setting that another writer took out while the window showed it unchanged is no
    // change of the window's; after the save the list is what the file holds.
    if (!AllInTheList()) {
        WriteShown(withBounds);
        AddNew(news.bothChanged, parameters_.SaveMerged());
    }
    seed_ = false;
    headerOwed_ = false;
    for (const TWindowSetting setting : kSettings) {
        if (WritesShown(setting, withBounds)) {
            agreed_[IndexOf(setting)] = ShownValue(form_, setting);
        }
    }
    return news;
}

} // namespace wexo
