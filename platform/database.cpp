#include "platform/database.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/access_file.h"
#include "platform/connect_text.h"
#include "platform/db_exception.h"
#include "platform/file_descriptor.h"
#include "platform/odbc_api.h"

namespace {

constexpr std::u16string_view kAccessDriver = u"Microsoft Access Driver (*.mdb)";

[[noreturn]] void ThrowCannotOpen(const CString& path, const char* reason) {
    CString message;
    message.Format(u"cannot open the database '%s': %s", path.c_str(),
                   CString::FromUtf8(reason).c_str());
    throw CDBException(SQL_ERROR, message);
}

// What a connect that fails without the driver's reason reports.
CString NoReasonGiven(const CString& connect) {
    CString message;
    message.Format(
        u"cannot open the database '%s': the ODBC driver gave no reason (is the file there "
        u"and readable, and the driver registered?)",
        connect.c_str());
    return message;
}

// The text the driver gets. The driver registered under the Access driver's name on this
// platform reads DBQ only up to the first ";", takes braces for part of the path, and blocks
// on a pipe: so the file named by DBQ is opened and checked here, and the driver reads it
// through this process's descriptor, which `file` keeps open until the connect is done.
std::string TextForDriver(const CString& connect, FileDescriptor& file) {
    std::vector<ConnectAttribute> attributes = ParseConnectText(connect.view());
    const ConnectAttribute* driver = nullptr;
    const ConnectAttribute* database = nullptr;
    for (const ConnectAttribute& attribute : attributes) {
        if (attribute.key.CompareNoCase(u"DRIVER") == 0) driver = &attribute;
        if (attribute.key.CompareNoCase(u"DBQ") == 0) database = &attribute;
    }
    if (!driver || !database || driver->value.CompareNoCase(kAccessDriver.data()) != 0)
        return connect.ToUtf8();

    const CString& path = database->value;
    file.reset(open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) ThrowCannotOpen(path, std::strerror(errno));
    struct stat info {};
    if (fstat(file.get(), &info) != 0) ThrowCannotOpen(path, std::strerror(errno));
    if (S_ISDIR(info.st_mode)) ThrowCannotOpen(path, "it is a folder");
    if (!S_ISREG(info.st_mode)) ThrowCannotOpen(path, "it is not a regular file");
    // Never handed to the driver, which would print its own lines on the terminal first.
    if (!CanBeAccessDatabase(file.get(), static_cast<uint64_t>(info.st_size)))
        ThrowCannotOpen(path, "it is not an Access database");
    const std::string before = CString(connect.view().substr(0, database->valueBegin)).ToUtf8();
    const std::string after = CString(connect.view().substr(database->valueEnd)).ToUtf8();
    return before + "/proc/self/fd/" + std::to_string(file.get()) + after;
}

}  // namespace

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
    FileDescriptor file(-1);
    std::string text;
    try {
        text = TextForDriver(connect_, file);
    } catch (...) {
        odbc.freeHandle(SQL_HANDLE_DBC, dbc);
        odbc.freeHandle(SQL_HANDLE_ENV, env);
        throw;
    }
    // The narrow connect is deliberate: after a wide one, unixODBC refuses the catalogue
    // calls that the Access driver has only in narrow form. Later calls stay wide.
    rc = odbc.driverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                            0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        try {
            ThrowDBExceptionFor(rc, SQL_HANDLE_DBC, dbc, NoReasonGiven(connect_));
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
    // Nothing open needs no driver manager, which may be missing: a destructor must not throw.
    if (!m_hdbc && !env_) return;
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
