// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <system_error>

#include <wexo/Export.h>

/// \file
/// Exception and the error classes that the parameter store and its platform raise.

namespace wexo {

/// \brief Base of every error the store raises; it carries a finished message.
///
/// Catch it to report any of them:
/// \code
/// try {
///     settings.Save();
/// } catch (const wexo::Exception& error) {
///     std::fprintf(stderr, "%s\n", error.what()); // "ファイル /opt/Wexo.ini を作成できません"
/// }
/// \endcode
class WEXO_EXPORT Exception : public std::exception {
public:
    /// An error with its finished message, which may hold any bytes (NUL included).
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    /// The message as a C string; it ends at a NUL that the message may hold.
    const char* what() const noexcept override { return message_.c_str(); }
    /// The name of the error's class ("EValueName", "EFCreateError", ...), as an error
    /// box names an error that escapes a program's start-up.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

/// Declares an error class `Name` derived from `Base`, with Base's constructors and
/// its own ClassName().
#define WEXO_DECLARE_ERROR_CLASS(Name, Base)                                                       \
    class WEXO_EXPORT Name : public Base {                                                         \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    }

/// A text that is no number: TParameter::ReadInteger() raises it with the message
/// "'%s' は整数ではありません".
WEXO_DECLARE_ERROR_CLASS(EConvertError, Exception);
/// An index outside the list: TParameter::Insert() and TParameter::Delete() raise
/// it with the message "リストのインデックスが範囲を超えています (%d)".
WEXO_DECLARE_ERROR_CLASS(EStringListError, Exception);
/// Base of the errors of reading and writing the parameter file. Code() gives the
/// operating system's reason, so that a caller can tell a full disk from a folder it may
/// not write into; the message stays the same for every reason.
class WEXO_EXPORT EStreamError : public Exception {
public:
    /// An error with a finished message and the system's reason (empty where there is none).
    explicit EStreamError(std::string message, std::error_code code = {})
        : Exception(std::move(message)), code_(code) {}

    /// The system's reason: an errno value of std::generic_category(), such as
    /// std::errc::no_space_on_device; empty where the system gave none.
    const std::error_code& Code() const noexcept { return code_; }
    const char* ClassName() const noexcept override { return "EStreamError"; }

private:
    std::error_code code_;
};

/// A file that is there but cannot be opened for reading: "ファイル %s は開けません".
WEXO_DECLARE_ERROR_CLASS(EFOpenError, EStreamError);
/// A file that cannot be created: "ファイル %s を作成できません".
WEXO_DECLARE_ERROR_CLASS(EFCreateError, EStreamError);
/// A write that did not complete: "ストリームへの書き込みエラー"; or a saved file whose
/// folder could not be flushed to disk: "ファイル %s
/// を保存しましたが、ディスクへの書き込みを確認できません".
WEXO_DECLARE_ERROR_CLASS(EWriteError, EStreamError);
/// An object without an interface that it was asked for: "Interface はサポートされていません".
WEXO_DECLARE_ERROR_CLASS(EIntfCastError, Exception);
/// A stored resource that a program looked for, such as a window's layout, is not there.
WEXO_DECLARE_ERROR_CLASS(EResNotFound, Exception);

/// Raised to end an operation without telling the user; an error display passes it
/// over in silence.
class WEXO_EXPORT EAbort : public Exception {
public:
    /// An abort with the message "Operation aborted".
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EAbort"; }
};

/// \brief A failed COM call, such as the creation of the shell link object that
/// TParameter::CreateShortcut() needs.
///
/// The message is the result code's text, or "OLE エラー %.8X" for a code without
/// one; for example 0x800401F0 (CO_E_NOTINITIALIZED, a thread without a COM
/// apartment) gives "CoInitialize が呼び出されていません".
class WEXO_EXPORT EOleSysError : public Exception {
public:
    /// An error with its message and the failed call's result code.
    EOleSysError(std::string message, std::int32_t errorCode)
        : Exception(std::move(message)), errorCode_(errorCode) {}

    /// The failed call's result code (an HRESULT, negative for a failure).
    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EOleSysError"; }

private:
    std::int32_t errorCode_;
};

} // namespace wexo
