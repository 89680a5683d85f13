/*
 * Keeps one fixed table that describes each kind of data source, and gives it out whole for
 * listing or one row at a time by number.
 */
#include "calendar/data_source.h"

namespace {

// Label and pattern alternate between single bars, and a double bar ends the list.
constexpr const char16_t* kCsvFilter = u"CSV (*.csv)|*.csv|All files (*.*)|*.*||";

// The values are positional and must follow the field order of DataSourceRow. The first is the
// number FindDataSource compares; the MySQL and own-events rows have a null fifth value, so a
// reader of that field must allow for it.
constexpr DataSourceRow kSources[] = {
    {CsvLocal, "csv-file", u"CSV (local)", "a local CSV file", "CSV file",
     kLocalFile | kCsvSeparator, EventsPart::LocalRecords, true, u"csv", u"*.csv", kCsvFilter},
    {CsvOnline, "csv-online", u"CSV (online)", "a CSV file on the web server", "CSV file",
     kOnlineFile | kCsvSeparator, EventsPart::ServerReader, false, u"csv", u"*.csv", kCsvFilter},
    {MySqlOnline, "mysql-online", u"MySQL (online)", "a MySQL table", nullptr, kMySql,
     EventsPart::ServerReader, false, u"csv", u"*.csv", kCsvFilter},
    {AccessLocal, "access-file", u"MS Access Database (local)", "a local Access table", "database",
     kLocalFile | kAccessTable, EventsPart::LocalRecords, true, u"mdb", u"*.mdb",
     u"MS Access Database (*.mdb)|*.mdb|All files (*.*)|*.*||"},
    {JsonOnline, "json-online", u"JSON (online)", "a JSON document on the web server",
     "JSON document", kOnlineFile, EventsPart::ServerReader, false, u"csv", u"*.csv", kCsvFilter},
    {NoSource, "none", u"(none)", "its own events", nullptr, kEventList, EventsPart::SettingsEvents,
     true, u"csv", u"*.csv", kCsvFilter},
    {IcsLocal, "ics-file", u"iCalendar file (local)", "a local iCalendar file", "iCalendar file",
     kLocalFile, EventsPart::CalendarFile, true, u"ics", u"*.ics",
     u"iCalendar (*.ics)|*.ics|All files (*.*)|*.*||"},
    {IcsOnline, "ics-online", u"iCalendar feed (online)", "an iCalendar feed", "feed", kOnlineFile,
     EventsPart::Feed, false, u"csv", u"*.csv", kCsvFilter},
};

}  // namespace

// The span refers to static storage, so it stays valid while the program runs.
std::span<const DataSourceRow> DataSources() { return kSources; }

// Compares the stored number instead of indexing, so rows may change places freely. An unknown
// number gives nullptr, which callers must check; otherwise the pointer leads into the static
// table and is not to be freed.
const DataSourceRow* FindDataSource(int number) {
    for (const DataSourceRow& row : kSources)
        if (row.number == number) return &row;
    return nullptr;
}
