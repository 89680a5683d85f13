/*
 * Turns the diagnostics of a failed ODBC call into a single exception, gathering the messages and
 * their origins in two texts before it throws.
 */
#include "platform/db_exception.h"

#include "platform/odbc_api.h"

// whatUtf8_ is built from m_strError, since error has been moved from by then; this relies on
// m_strError being declared before it.
CDBException::CDBException(short retCode, CString error, CString stateNativeOrigin)
    : m_nRetCode(retCode),
      m_strError(std::move(error)),
      m_strStateNativeOrigin(std::move(stateNativeOrigin)),
      whatUtf8_(m_strError.ToUtf8()) {}

void ThrowDBExceptionFor(short retCode, short handleType, void* handle, const CString& fallback) {
    CString error;
    CString origins;
    if (handle) {
        // Records are numbered from 1, and the first one that cannot be fetched ends the loop.
        for (SQLSMALLINT record = 1;; ++record) {
            SQLWCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
            SQLSMALLINT length = 0;
            SQLRETURN rc = Odbc().getDiagRec(handleType, handle, record, state, &native, message,
                                             SQL_MAX_MESSAGE_LENGTH + 1, &length);
            if (!SQL_SUCCEEDED(rc)) break;
            // The driver reports the full length even of a message it had to cut, so without this
            // cap the text would be read past the buffer.
            if (length > SQL_MAX_MESSAGE_LENGTH) length = SQL_MAX_MESSAGE_LENGTH;
            // Drivers end some messages with a line break of their own.
            CString text(FromSqlText(message, static_cast<size_t>(length)));
            text.Trim();
            if (text.IsEmpty()) continue;
            if (!error.IsEmpty()) error += u'\n';
            error += text;
            CString origin;
            origin.Format(u"State:%s,Native:%d", FromSqlText(state, 5).c_str(),
                          static_cast<int>(native));
            if (!origins.IsEmpty()) origins += u'\n';
            origins += origin;
        }
    }
    if (error.IsEmpty()) error = fallback;
    throw CDBException(retCode, error, origins);
}
