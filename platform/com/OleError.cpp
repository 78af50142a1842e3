#include "platform/com/OleError.h"

#include <array>
#include <utility>

#include "platform/base/Format.h"

namespace {

constexpr std::array<std::pair<HRESULT, const char*>, 15> messageTexts = {{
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
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "パスが見つかりません"},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "ディスクの空き領域が足りません"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_NAME), "ファイル名に使えない文字が含まれています"},
    {HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE), "ファイル名が長すぎます"},
}};

} // namespace

std::string OleErrorMessage(HRESULT code) {
    for (const auto& [known, text] : messageTexts) {
        if (known == code) {
            return text;
        }
    }
    return Format("OLE エラー %.8X", static_cast<unsigned>(code));
}

EOleSysError OleSysError(HRESULT code) {
    return EOleSysError(OleErrorMessage(code), code);
}

void OleCheck(HRESULT code) {
    if (FAILED(code)) {
        throw OleSysError(code);
    }
}
