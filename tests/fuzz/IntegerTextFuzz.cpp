// SPDX-License-Identifier: MIT
// ReadInteger of arbitrary value text agrees with the reference integer rules,
// and every refusal is the named error with its exact message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/IntegerTextReference.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

const std::string kName = "n";
const std::string kEmptyValueMarker = "\x1A";

std::string NotFoundMessage(const std::string& name) {
    return "Name '" + name + "' is not found in parameters.";
}

std::string NotAnIntegerMessage(const std::string& text) {
    return "'" + text + "' は整数ではありません";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), size);
    TParameter parameter(nullptr);
    // No line of a parameter file holds these, so the store takes no such line.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        try {
            parameter.Add(kName + "=" + value);
            FuzzFailure("a line holding a line break or a NUL was taken");
        } catch (const EUnstorableText&) {
            FuzzCheck(parameter.GetCount() == 0, "a refused line was stored");
        }
        return 0;
    }
    parameter.Add(kName + "=" + value);

    if (value.empty()) {
        try {
            parameter.ReadInteger(kName);
            FuzzFailure("an empty value was read as an integer");
        } catch (const EValueName& error) {
            FuzzCheck(error.Message() == NotFoundMessage(kName), "message: " + error.Message());
        }
        return 0;
    }

    // The typed read sees the marker as the empty text.
    const std::string text = value == kEmptyValueMarker ? std::string() : value;
    const std::optional<std::int32_t> expected = ReferenceIntegerFromText(text);
    try {
        const std::int32_t actual = parameter.ReadInteger(kName);
        FuzzCheck(expected.has_value(), "accepted '" + text + "' as " + std::to_string(actual));
        FuzzCheck(actual == *expected, "read '" + text + "' as " + std::to_string(actual) +
                                           ", expected " + std::to_string(*expected));
    } catch (const EConvertError& error) {
        FuzzCheck(!expected.has_value(), "refused '" + text + "'");
        FuzzCheck(error.Message() == NotAnIntegerMessage(text), "message: " + error.Message());
    }
    return 0;
}
