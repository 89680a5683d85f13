/*
 * Turns a database table into event records, one line of text per row. ReadAccessRows asks for the
 * column types once, then walks the rows forward only and passes the values of date columns
 * through EventDateTimeText. A row's fields go straight into its line while its details are
 * gathered apart, because trailing empty ones are dropped differently for each.
 */
#include "output/access_rows.h"

#include <sqlext.h>

#include <string>
#include <vector>

#include "calendar/event_details.h"
#include "platform/connect_text.h"
#include "platform/database.h"
#include "platform/db_exception.h"
#include "platform/message_box.h"
#include "platform/recordset.h"

namespace {

bool IsDateTimeType(short sqlType) {
    return sqlType == SQL_TYPE_TIMESTAMP || sqlType == SQL_TIMESTAMP || sqlType == SQL_DATETIME;
}

bool IsDigits(std::u16string_view text) {
    if (text.empty()) return false;
    for (char16_t ch : text)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

// "YYYY-MM-DD HH:MM:SS" with an optional fraction after the seconds.
bool IsTimestamp(std::u16string_view t) {
    // The length is tested first because the checks below index and cut within the first 19
    // characters.
    if (t.size() < 19) return false;
    if (t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return false;
    if (!IsDigits(t.substr(0, 4)) || !IsDigits(t.substr(5, 2)) || !IsDigits(t.substr(8, 2)) ||
        !IsDigits(t.substr(11, 2)) || !IsDigits(t.substr(14, 2)) || !IsDigits(t.substr(17, 2)))
        return false;
    // At size 20 with a bare "." at the end, substr(20) is empty and IsDigits refuses it, so the
    // text is no timestamp.
    return t.size() == 19 || (t[19] == u'.' && IsDigits(t.substr(20)));
}

}  // namespace

// "a]b" becomes "[a]]b]"; undoubled, the inner "]" would end the name early.
CString QuoteAccessIdentifier(const CString& name) {
    CString quoted(u"[");
    for (char16_t ch : name.view()) {
        quoted += ch;
        if (ch == u']') quoted += ch;
    }
    quoted += u']';
    return quoted;
}

CString EventDateTimeText(const CString& timestamp) {
    std::u16string_view t = timestamp.view();
    if (!IsTimestamp(t)) return timestamp;
    const std::u16string_view date = t.substr(0, 10), time = t.substr(11, 8);
    // Tested before midnight, so "1899-12-30 00:00:00" gives "00:00:00" and not the date. A
    // fraction is lost here and below, as time holds eight characters.
    if (date == u"1899-12-30") return CString(time);
    if (time == u"00:00:00") return CString(date);
    return CString(date) + u"T" + CString(time);
}

int ReadAccessRows(const char16_t* databasePath, const char16_t* table, CStringArray& lines) {
    try {
        CDatabase database;
        database.OpenEx(u"DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" +
                        OdbcBraced(CString(databasePath).view()));
        CRecordset rows(&database);
        rows.Open(CRecordset::forwardOnly, u"SELECT * FROM " + QuoteAccessIdentifier(table));
        const short count = rows.GetODBCFieldCount();
        // A negative count would convert to a huge size.
        std::vector<bool> isDateTime(static_cast<size_t>(count > 0 ? count : 0));
        for (short i = 0; i < count; ++i) {
            CODBCFieldInfo info;
            rows.GetODBCFieldInfo(i, info);
            isDateTime[static_cast<size_t>(i)] = IsDateTimeType(info.m_nSQLType);
        }
        // Column 1 is skipped: the fields start at the second, the details after the nine.
        constexpr short kFirstDetail = 1 + static_cast<short>(kEventRecordFieldCount);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString line, value;
            std::vector<std::u16string> details;
            for (short i = 1; i < count; ++i) {
                rows.GetFieldValue(i, value);
                const CString text =
                    isDateTime[static_cast<size_t>(i)] ? EventDateTimeText(value) : value;
                if (i >= kFirstDetail) {
                    // An empty detail takes a place too, so those after it keep their positions.
                    AppendEventDetail(details.emplace_back(), text.view(), u";");
                    continue;
                }
                line += text;
                line += u';';
            }
            size_t used = details.size();
            while (used > 0 && details[used - 1].empty()) --used;
            // With no details, a row of "Trip", "2027-01-05" and seven empty fields loses eight
            // trailing ";" and ends as "Trip;2027-01-05".
            if (used == 0) line.TrimRight(u';');
            // Otherwise the nine fields keep their separators, and an escaped ";" that ends the
            // last detail stays.
            for (size_t k = 0; k < used; ++k) {
                if (k > 0) line += u';';
                line += std::u16string_view(details[k]);
            }
            lines.Add(line);
        }
        rows.Close();
        return 1;
    } catch (const CDBException& error) {
        AfxMessageBox(error.m_strError, MB_ICONEXCLAMATION);
        return 0;
    } catch (const std::exception&) {
        // Other standard exceptions give 0 without a message.
        return 0;
    }
}
