// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include <wexo/Export.h>

namespace wexo {

// Base of every error the system raises; it carries a finished message.
class WEXO_EXPORT Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // The class's own name, as shown when an error escapes start-up.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define WEXO_DECLARE_ERROR_CLASS(Name, Base)                                                       \
    class WEXO_EXPORT Name : public Base {                                                         \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    }

WEXO_DECLARE_ERROR_CLASS(EConvertError, Exception);
WEXO_DECLARE_ERROR_CLASS(EStringListError, Exception);
WEXO_DECLARE_ERROR_CLASS(EStreamError, Exception);
WEXO_DECLARE_ERROR_CLASS(EFOpenError, EStreamError);
WEXO_DECLARE_ERROR_CLASS(EFCreateError, EStreamError);
WEXO_DECLARE_ERROR_CLASS(EWriteError, EStreamError);
WEXO_DECLARE_ERROR_CLASS(EIntfCastError, Exception);
WEXO_DECLARE_ERROR_CLASS(EResNotFound, Exception);

// Raised to end an operation without telling the user.
class WEXO_EXPORT EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EAbort"; }
};

// A COM failure; ErrorCode is the HRESULT.
class WEXO_EXPORT EOleSysError : public Exception {
public:
    EOleSysError(std::string message, std::int32_t errorCode)
        : Exception(std::move(message)), errorCode_(errorCode) {}

    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EOleSysError"; }

private:
    std::int32_t errorCode_;
};

} // namespace wexo
