// Where a calendar's events come from: the value of its dataSource setting, and one row a
// source of what follows from it, walked by every place that would otherwise ask for the
// number (the page's script, the published files, the General page, the project outline,
// the report, swhost's events command). A new source takes the next number (0 to 7 exist):
// one row here, its reader, and its parts where a kind below is new.
//
//     if (const DataSourceRow* source = FindDataSource(calendar.dataSource))
//         if (source->eventsKnown) WriteTheCalendarFile();
#pragma once

#include <span>

// The numbers as stored in a project; they never change.
enum DataSource : int {
    CsvLocal = 0,
    CsvOnline = 1,
    MySqlOnline = 2,
    AccessLocal = 3,
    JsonOnline = 4,
    NoSource = 5,   // the events kept in the calendar's settings
    IcsLocal = 6,   // an iCalendar file read when the page is generated
    IcsOnline = 7,  // an iCalendar feed read on every visit
};

// How the page's script gets its events, and so which writer of the events array a source
// has (output/header_script.cpp) and which part of the report reads it (host/report).
enum class EventsPart {
    SettingsEvents,  // the records kept in the settings
    LocalRecords,    // the lines of a local CSV file or the rows of an Access table
    CalendarFile,    // a local iCalendar file, its repeats drawn out
    Feed,            // an iCalendar feed, read by the browser or the page's PHP
    ServerReader,    // read by the page's PHP on every visit
};

// The settings a source reads, as bits: the General page shows their controls.
enum SourceSetting : unsigned {
    kLocalFile = 1,     // localFilePath: a file on the designer's machine, with Browse
    kOnlineFile = 2,    // onlineFilePath: an address or a path on the web server
    kCsvSeparator = 4,  // csvSeparator
    kMySql = 8,  // mysqlHost, mysqlDatabase, mysqlUser, mysqlPassword, mysqlTable, mysqlFilter
    kAccessTable = 16,  // accessTable
    kEventList = 32,    // events
};

struct DataSourceRow {
    DataSource number;
    const char* name;      // the setting's value by name: "csv-file"
    const char16_t* text;  // the General page's list: "CSV (local)"
    const char* what;      // in a sentence: "a local CSV file"
    const char* file;      // the file it reads, as the report names it: "CSV file"; or nullptr
    unsigned settings;     // SourceSetting bits
    EventsPart events;
    // The events are known when the page is generated: the page holds them, the calendar can
    // have its own iCalendar file and a subscribe button, the report checks each event.
    bool eventsKnown;
    // The file the Browse button looks for: extension, pattern and the dialog's filter.
    const char16_t* extension;
    const char16_t* pattern;
    const char16_t* filter;
};

std::span<const DataSourceRow> DataSources();
// The row of a number; nullptr for one that is no source.
const DataSourceRow* FindDataSource(int number);

// Read on the web server on every visit: the page is published as PHP and loads the rrule
// plugin, as those events may repeat (a feed on another server is fetched by PHP too: see
// host/project/project_outline.cpp).
inline bool ReadsOnServer(const DataSourceRow& source) {
    return source.events == EventsPart::ServerReader;
}
