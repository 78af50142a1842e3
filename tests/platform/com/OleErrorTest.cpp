// SPDX-License-Identifier: MIT
#include "platform/com/OleError.h"

#include <gtest/gtest.h>

#include "platform/com/Com.h"

using namespace wexo;

// Checks how result codes become messages and exceptions. The table runs each code through both
// OleErrorMessage and OleSysError, which must agree on the text. Codes without a message of their
// own are shown as eight uppercase hexadecimal digits, so 0x80000abc reads 80000ABC and 1 reads
// 00000001.
TEST(OleError, MessagesForKnownAndUnknownCodes) {
    struct TCase {
        HRESULT code;
        const char* message;
    };
    const TCase cases[] = {
        {CO_E_NOTINITIALIZED, "CoInitialize が呼び出されていません"},
        {REGDB_E_CLASSNOTREG, "クラスが登録されていません"},
        {E_NOINTERFACE, "インターフェイスはサポートされていません"},
        {static_cast<HRESULT>(0x8004DEADu), "OLE エラー 8004DEAD"},
        {static_cast<HRESULT>(0x80000abcu), "OLE エラー 80000ABC"},
        {0x00000001, "OLE エラー 00000001"},
    };
    for (const TCase& each : cases) {
        EXPECT_EQ(OleErrorMessage(each.code), each.message);
        const EOleSysError error = OleSysError(each.code);
        EXPECT_EQ(error.Message(), each.message);
        EXPECT_EQ(error.ErrorCode(), each.code);
    }
}

TEST(OleError, CheckRaisesOnlyForFailures) {
    EXPECT_NO_THROW(OleCheck(S_OK));
    // S_FALSE is not zero but still a success code, so a check against S_OK alone would wrongly
    // raise here.
    EXPECT_NO_THROW(OleCheck(S_FALSE));
    try {
        OleCheck(REGDB_E_CLASSNOTREG);
        FAIL() << "no error raised";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), REGDB_E_CLASSNOTREG);
        EXPECT_STREQ(error.ClassName(), "EOleSysError");
    }
}
