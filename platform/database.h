// CDatabase: one ODBC connection.
#pragma once

#include "platform/cstring.h"
#include "platform/object.h"

class CDatabase : public CObject {
public:
    // Options of OpenEx. No dialog is ever shown here, so noOdbcDialog is implied.
    static constexpr unsigned openReadOnly = 0x0004;
    static constexpr unsigned noOdbcDialog = 0x0008;

    CDatabase() = default;
    ~CDatabase() override;  // closes the connection
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Connects with an ODBC connection text such as
    // "DRIVER={Microsoft Access Driver (*.mdb)};DBQ={/path/file.mdb}" (a leading "ODBC;"
    // is dropped; OdbcBraced quotes a value). Returns true once connected; an open
    // connection is closed first. Throws CDBException with the driver's message, or with a
    // message of its own naming the connection text when the driver gives none. For the
    // Access driver the DBQ file is opened first: one that is missing, unreadable, a
    // folder, a pipe or a device is refused at once with a message naming it, and one that
    // cannot be a database (platform/access_file.h) as the driver refuses it, without its
    // reason.
    bool OpenEx(const char16_t* connect, unsigned options = 0);

    // Disconnects; safe to call when not open. Never throws.
    void Close();

    bool IsOpen() const { return m_hdbc != nullptr; }

    // The connection text given to OpenEx, without "ODBC;".
    const CString& GetConnect() const { return connect_; }

    void* m_hdbc = nullptr;  // SQLHDBC while open

private:
    void* env_ = nullptr;
    CString connect_;
};
