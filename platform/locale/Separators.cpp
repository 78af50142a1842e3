// SPDX-License-Identifier: MIT
#include <langinfo.h>
#include <locale.h>
#include <string>

#include "platform/locale/Locale.h"

namespace wexo {

namespace {

// Composite conversions name their separators only through what they stand for.
std::string ExpandComposites(const std::string& format) {
    std::string expanded;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            expanded += format[i];
            continue;
        }
        const char conversion = format[i + 1];
        const char* meaning = conversion == 'D'   ? "%m/%d/%y"
                              : conversion == 'F' ? "%Y-%m-%d"
                              : conversion == 'T' ? "%H:%M:%S"
                              : conversion == 'R' ? "%H:%M"
                              : conversion == 'r' ? "%I:%M:%S %p"
                                                  : nullptr;
        if (meaning != nullptr) {
            expanded += meaning;
        } else {
            expanded += format.substr(i, 2);
        }
        ++i;
    }
    return expanded;
}

// The end of the conversion that starts at the '%' at `at`: flags, width,
// an E or O modifier, then the conversion letter.
std::size_t ConversionEnd(const std::string& format, std::size_t at) {
    std::size_t i = at + 1;
    while (i < format.size() &&
           std::string_view("_-0^#").find(format[i]) != std::string_view::npos) {
        ++i;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        ++i;
    }
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) {
        ++i;
    }
    return i < format.size() ? i + 1 : i;
}

// The text between the first two conversions of the format, when it is one byte.
char SeparatorOf(nl_item formatItem, char fallback) {
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == nullptr) {
        return fallback;
    }
    const std::string format = ExpandComposites(nl_langinfo_l(formatItem, locale));
    freelocale(locale);
    const std::size_t first = format.find('%');
    if (first == std::string::npos) {
        return fallback;
    }
    const std::size_t literalStart = ConversionEnd(format, first);
    const std::size_t literalEnd = format.find('%', literalStart);
    if (literalEnd == std::string::npos || literalEnd - literalStart != 1) {
        return fallback;
    }
    const char separator = format[literalStart];
    // A lone byte of a multibyte character is no character of its own.
    return static_cast<unsigned char>(separator) < 0x80 ? separator : fallback;
}

} // namespace

char LocaleDateSeparator() {
    return SeparatorOf(D_FMT, '/');
}

char LocaleTimeSeparator() {
    return SeparatorOf(T_FMT, ':');
}

} // namespace wexo
