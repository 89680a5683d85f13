// CDBException: a failed ODBC call, with the driver's own message text.
#pragma once

#include <exception>
#include <string>

#include "platform/cstring.h"

class CDBException : public std::exception {
public:
    CDBException(short retCode, CString error, CString stateNativeOrigin = CString());

    const char* what() const noexcept override { return whatUtf8_.c_str(); }

    short m_nRetCode;                // the ODBC return code of the failed call
    CString m_strError;              // the driver's messages, one per line; never empty
    CString m_strStateNativeOrigin;  // "State:S0002,Native:0,Origin:..." per message, one per line

private:
    std::string whatUtf8_;
};

// Throws a CDBException built from the diagnostics of an ODBC handle (handleType
// SQL_HANDLE_ENV, _DBC or _STMT). When the driver left no message, fallback is the
// text, so the user is never shown an empty box.
[[noreturn]] void ThrowDBExceptionFor(short retCode, short handleType, void* handle,
                                      const CString& fallback);
