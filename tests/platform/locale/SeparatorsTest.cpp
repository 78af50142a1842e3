// SPDX-License-Identifier: MIT
#include "platform/locale/Locale.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace wexo;

namespace {

// Sets LC_ALL for one scope; the separators are read afresh on each call.
class TUserLocale {
public:
    explicit TUserLocale(const char* name) {
        if (const char* old = std::getenv("LC_ALL")) {
            old_ = old;
        }
        ::setenv("LC_ALL", name, 1);
    }
    ~TUserLocale() {
        if (old_) {
            ::setenv("LC_ALL", old_->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }

private:
    std::optional<std::string> old_;
};

TEST(SeparatorsTest, ComeFromTheUserLocale) {
    const struct {
        const char* locale;
        char date;
        char time;
    } cases[] = {
        {"C.UTF-8", '/', ':'},     {"en_US.UTF-8", '/', ':'}, // the time format is a composite (%r)
        {"de_DE.UTF-8", '.', ':'},                            // %T
        {"cs_CZ.UTF-8", '.', ':'},                            // conversions with flags (%-d)
        {"fi_FI.UTF-8", '.', '.'}, {"hu_HU.UTF-8", '-', ':'},
        {"ja_JP.UTF-8", '/', ':'}, // 年 and 時 are no single-byte characters
        {"ja_JP.eucjp", '/', ':'}, {"xx_XX.UTF-8", '/', ':'}, // no such locale
    };
    for (const auto& c : cases) {
        TUserLocale locale(c.locale);
        EXPECT_EQ(LocaleDateSeparator(), c.date) << c.locale;
        EXPECT_EQ(LocaleTimeSeparator(), c.time) << c.locale;
    }
}

} // namespace
