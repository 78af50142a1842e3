// SPDX-License-Identifier: MIT
#include "platform/com/OleError.h"

#include <array>
#include <utility>

#include "platform/base/Format.h"

namespace wexo {

namespace {

// Turns failed result codes into exceptions with a Japanese text. OleCheck throws what OleSysError
// builds, and its text comes from OleErrorMessage, which searches this table in order. The array
// size must match the entries: a spare one would be {0, nullptr}, and S_OK would then find a null
// text.
constexpr std::array<std::pair<HRESULT, const char*>, 14> messageTexts = {{
    {E_UNEXPECTED, "予期しないエラーが発生しました"},
    {E_NOINTERFACE, "インターフェイスはサポートされていません"},
    {E_POINTER, "ポインタが正しくありません"},
    {E_FAIL, "原因のわからないエラーが発生しました"},
    {CLASS_E_NOAGGREGATION, "このクラスは集約できません"},
    {REGDB_E_CLASSNOTREG, "クラスが登録されていません"},
    {CO_E_NOTINITIALIZED, "CoInitialize が呼び出されていません"},
    {E_ACCESSDENIED, "アクセスが拒否されました"},
    {E_OUTOFMEMORY, "メモリが足りません"},
    {E_INVALIDARG, "引数が正しくありません"},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "ファイルが見つかりません"},
    {STG_E_WRITEFAULT, "ファイルへの書き込みに失敗しました"},
    {STG_E_INVALIDNAME, "ファイル名が正しくありません"},
    {STG_E_CANTSAVE, "ファイルを保存できません"},
}};

} // namespace

std::string OleErrorMessage(HRESULT code) {
    for (const auto& [known, text] : messageTexts) {
        if (known == code) {
            return text;
        }
    }
    // Unsigned for %X, padded to eight digits: S_FALSE gives 00000001.
    return Format("OLE エラー %.8X", static_cast<unsigned>(code));
}

EOleSysError OleSysError(HRESULT code) {
    return EOleSysError(OleErrorMessage(code), code);
}

void OleCheck(HRESULT code) {
    // S_FALSE passes without a throw.
    if (FAILED(code)) {
        throw OleSysError(code);
    }
}

} // namespace wexo
