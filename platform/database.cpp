#include "platform/database.h"

#include "platform/db_exception.h"
#include "platform/odbc_api.h"

CDatabase::~CDatabase() { Close(); }

bool CDatabase::OpenEx(const char16_t* connect, unsigned) {
    Close();
    connect_ = connect ? connect : u"";
    if (connect_.Left(5).CompareNoCase(u"ODBC;") == 0) connect_ = connect_.Mid(5);

    const OdbcApi& odbc = Odbc();
    SQLHENV env = SQL_NULL_HENV;
    SQLRETURN rc = odbc.allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    if (!SQL_SUCCEEDED(rc))
        throw CDBException(rc, u"cannot open the database: no ODBC environment could be made");
    rc = odbc.setEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (SQL_SUCCEEDED(rc)) rc = odbc.allocHandle(SQL_HANDLE_DBC, env, &dbc);
    if (!SQL_SUCCEEDED(rc)) {
        odbc.freeHandle(SQL_HANDLE_ENV, env);
        throw CDBException(rc,
                           u"cannot open the database: no ODBC connection handle could be made");
    }
    // The narrow connect is deliberate: after a wide one, unixODBC refuses the catalogue
    // calls that the Access driver has only in narrow form. Later calls stay wide.
    std::string text = connect_.ToUtf8();
    rc = odbc.driverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                            0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        CString fallback;
        fallback.Format(
            u"cannot open the database '%s': the ODBC driver gave no reason (is the file there "
            u"and readable, and the driver registered?)",
            connect_.c_str());
        try {
            ThrowDBExceptionFor(rc, SQL_HANDLE_DBC, dbc, fallback);
        } catch (...) {
            odbc.freeHandle(SQL_HANDLE_DBC, dbc);
            odbc.freeHandle(SQL_HANDLE_ENV, env);
            throw;
        }
    }
    env_ = env;
    m_hdbc = dbc;
    return true;
}

void CDatabase::Close() {
    const OdbcApi& odbc = Odbc();
    if (m_hdbc) {
        odbc.disconnect(m_hdbc);
        odbc.freeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = nullptr;
    }
    if (env_) {
        odbc.freeHandle(SQL_HANDLE_ENV, env_);
        env_ = nullptr;
    }
}
