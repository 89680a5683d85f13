/*
 * Describes the calendar's settings as one table, a row for each, which other code walks instead
 * of naming the members itself. A row joins the member's name, its kind and a function that finds
 * the member in a given calendar with its default, choices and description. Serialize goes through
 * the rows in order to store and load the record, and the mapped settings travel as named entries
 * inside the one row of kind Map. The templates ahead of the table make the compiler check that a
 * row's kind fits its member, since the address itself is passed on without a type.
 */
#include "core/settings_table.h"

#include <type_traits>

#include "core/computed_defaults.h"
#include "core/extension.h"
#include "core/setting_choices.h"

namespace {

using C = CSitewrightExtension;

// Gives the C++ type that a member of each kind must have. The general template is declared but
// not defined, so a row whose kind has no specialization below does not compile. The types also
// decide what the record holds: Serialize passes the member itself to the archive, which picks the
// operation by type, so another type here could make stored calendars unreadable.
template <SettingKind kind>
struct MemberType;
// A signed int. As a mapped entry it is decimal text: narrowWidth at 800 is stored as "800", and
// at its default of 640 it has no entry.
template <>
struct MemberType<SettingKind::Number> : std::type_identity<int> {};
// The same type as Number, so the compiler cannot tell the two apart: a row with the wrong one of
// these kinds still builds. The Flag rows take FlagChoices() and hold 0 or 1 as their default.
template <>
struct MemberType<SettingKind::Flag> : std::type_identity<int> {};
// Unsigned, so that the whole 32-bit value survives, including special values outside the plain
// colour range. The default sits in the row's defaultNumber and is cast to unsigned before it is
// compared, as IsDefault does.
template <>
struct MemberType<SettingKind::Color> : std::type_identity<unsigned> {};
// Text goes into a mapped entry unchanged. A row of this kind without a defaultText is compared
// with the empty text.
template <>
struct MemberType<SettingKind::Text> : std::type_identity<CString> {};
// Only events has this kind. It is stored by the list's own Serialize, and its default is computed
// by a function because it does not fit defaultText or defaultNumber.
template <>
struct MemberType<SettingKind::List> : std::type_identity<CStringArray> {};
// Only breakpointData has this kind, and Serialize relies on that: when storing, it writes the map
// built from breakpointData for a Map row, whichever member the row names. A second Map row would
// need a change there first.
template <>
struct MemberType<SettingKind::Map> : std::type_identity<CMapStringToString> {};

// The member's address, for a member whose type is the kind's: a row cannot name a
// member of another type than its kind says.
template <SettingKind kind, typename MemberType<kind>::type C::*member>
void* Address(C& calendar) {
    // Points at the live member, not at a copy, so writing through it changes the calendar, and it
    // is valid only as long as that calendar. The type is lost in void*, so the pointer may be
    // cast back only to the type MemberType gives for the row's kind.
    return &(calendar.*member);
}

// Starts a row with its first three fields, so that name and address cannot name different
// members. It has to come first, because designated initializers must follow the order in which
// the fields are declared; the same holds for the fields after it. The name is more than a label:
// for a mapped setting it is the key of the stored entry. Renaming narrowWidth in the class would
// change the key too, and calendars stored before would keep their value under the old name,
// unread.
#define MEMBER(kindName, member)                    \
    .name = #member, .kind = SettingKind::kindName, \
    .address = &Address<SettingKind::kindName, &C::member>

// Short forms for the rows below. A row that names no page, such as objectId or clipOverflow,
// keeps the value that Setting itself gives the field.
constexpr SettingPage General = SettingPage::General;
// Marks the rows of the Style page; some reserved colours carry it too, as they are copied through
// that page.
constexpr SettingPage Style = SettingPage::Style;
// Used by the two font sizes; narrowWidth, the only row in pixels, writes its unit out in full.
constexpr SettingUnit Points = SettingUnit::Points;

}  // namespace

// Row order is the record's layout. Serialize writes the values one after another without their
// names, so inserting, removing, moving or retyping a row ahead of the mapped ones shifts
// everything read after it in stored calendars. A new setting therefore goes to the end with
// storage BreakpointMap, where it is found by name and its place does not matter. Its default
// should stay fixed once published: a setting at its default has no entry, so a calendar stored
// without one takes on whatever the default is when it is loaded. The table is built once, on the
// first call.
std::span<const Setting> SettingsTable() {
    // clang-format off
    static const Setting table[] = {
    {MEMBER(Number, objectId),
     .description = "the number the host gives the calendar (SetID)"},
    {MEMBER(Number, dataSource), .page = General, .defaultNumber = NoSource,
     .choices = DataSourceChoices(),
     .description = "where the events come from"},
    {MEMBER(Text, localFilePath), .page = General, .defaultText = u"",
     .description = "the local CSV file, Access database or iCalendar file read when the page "
                    "is generated"},
    {MEMBER(Text, csvSeparator), .page = General, .defaultText = u";",
     .description = "field separator of CSV files; only its first character counts"},
    {MEMBER(Text, mysqlDatabase), .page = General, .defaultText = u"",
     .description = "MySQL database"},
    {MEMBER(Text, mysqlPassword), .page = General, .defaultText = u"",
     .description = "MySQL password"},
    {MEMBER(Text, mysqlHost), .page = General, .defaultText = u"",
     .description = "MySQL server"},
    {MEMBER(Text, mysqlTable), .page = General, .defaultText = u"",
     .description = "MySQL table with the columns name, color, url, startdate, starttime, "
                    "enddate, endtime"},
    {MEMBER(Text, mysqlUser), .page = General, .defaultText = u"",
     .description = "MySQL user name"},
    {MEMBER(Text, onlineFilePath), .page = General, .defaultText = u"",
     .description = "the CSV file or JSON document as the web server sees it, or the "
                    "iCalendar feed's address"},
    {MEMBER(Number, fontSize), .page = Style, .unit = Points, .defaultNumber = 10,
     .description = "font size of the calendar; kept per breakpoint"},
    {MEMBER(Text, fontFamily), .page = Style, .defaultText = u"Arial",
     .description = "font family of the calendar"},
    {MEMBER(Text, language), .page = General, .defaultText = u"en",
     .choices = LanguageChoices(),
     .description = "locale code of the calendar"},
    {MEMBER(Text, buttonTextMonth), .page = General, .defaultText = u"month",
     .description = "caption of the month view button"},
    {MEMBER(Text, buttonTextList), .page = General, .defaultText = u"list",
     .description = "caption of the list view button"},
    {MEMBER(Text, buttonTextToday), .page = General, .defaultText = u"today",
     .description = "caption of the today button"},
    {MEMBER(Text, buttonTextWeek), .page = General, .defaultText = u"week",
     .description = "caption of the week view button"},
    {MEMBER(Text, buttonTextDay), .page = General, .defaultText = u"day",
     .description = "caption of the day view button"},
    {MEMBER(Color, reservedColor1), .defaultNumber = 0xEBEBEB,
     .description = "reserved; stored and restored, otherwise unused"},
    {MEMBER(Number, titleFontStyle), .defaultNumber = 2,
     .choices = TitleStyleChoices(),
     .description = "style of the toolbar title"},
    {MEMBER(Number, titleFontSize), .page = Style, .unit = Points, .defaultNumber = 16,
     .description = "font size of the toolbar title"},
    {MEMBER(Number, reservedInt1), .defaultNumber = 0,
     .description = "reserved; stored and restored, otherwise unused"},
    {MEMBER(Number, reservedInt2), .defaultNumber = 1,
     .description = "reserved; stored and restored, otherwise unused"},
    {MEMBER(Flag, clipOverflow), .defaultNumber = 0, .choices = FlagChoices(),
     .description = "clip content that overflows the calendar"},
    {MEMBER(Flag, roundedButtons), .page = Style, .defaultNumber = 1, .choices = FlagChoices(),
     .description = "toolbar buttons keep rounded corners"},
    {MEMBER(Text, accessTable), .page = General, .defaultText = u"",
     .description = "table of the Access database to read"},
    {MEMBER(Text, buttonTextSubscribe), .defaultText = u"",
     .description = "caption of the subscribe button, which opens the menu of the calendar's "
                    ".ics file; empty: the word of the calendar's language"},
    {MEMBER(Text, mysqlFilter), .page = General, .defaultText = u"",
     .description = "condition placed after WHERE in the MySQL query"},
    {MEMBER(Flag, fullWidth), .page = Style, .defaultNumber = 1, .choices = FlagChoices(),
     .description = "the calendar spans the full width"},
    {MEMBER(Flag, naturalHeight), .page = Style, .defaultNumber = 0, .choices = FlagChoices(),
     .description = "the calendar takes its natural height"},
    {MEMBER(Number, weekStart), .page = General, .defaultNumber = 0,
     .choices = WeekStartChoices(),
     .description = "first day of the week"},
    {MEMBER(Color, backgroundColor), .page = Style, .defaultNumber = 0xFFFFFF,
     .description = "calendar background"},
    {MEMBER(Color, titleColor), .page = Style, .defaultNumber = 0x363636,
     .description = "toolbar title text"},
    {MEMBER(Color, reservedColor2), .page = Style, .defaultNumber = 0xEEEEEE,
     .description = "reserved; copied through the Style page unchanged"},
    {MEMBER(Color, reservedColor3), .page = Style, .defaultNumber = 0xCCCCCC,
     .description = "reserved; copied through the Style page unchanged"},
    {MEMBER(Color, buttonTextColor), .page = Style, .defaultNumber = 0xFFFFFF,
     .description = "toolbar button text"},
    {MEMBER(Color, buttonBackgroundColor), .page = Style, .defaultNumber = 0x503E2C,
     .description = "toolbar button background and border"},
    {MEMBER(Color, buttonHoverColor), .page = Style, .defaultNumber = 0x372B1E,
     .description = "toolbar button background and border when hovered or active"},
    {MEMBER(Color, eventBackgroundColor), .page = Style, .defaultNumber = 0xD88837,
     .description = "event background and border"},
    {MEMBER(Color, borderColor), .page = Style, .defaultNumber = 0xDDDDDD,
     .description = "grid border; also the frame of the placeholder"},
    {MEMBER(Color, eventTextColor), .page = Style, .defaultNumber = 0xFFFFFF,
     .description = "event text"},
    {MEMBER(Color, reservedColor4), .page = Style, .defaultNumber = 0xFFFFFF,
     .description = "reserved; copied through the Style page unchanged"},
    {MEMBER(Color, todayBackgroundColor), .page = Style, .defaultNumber = 0x28DCFF,
     .description = "background of today's cell, shown translucent"},
    {MEMBER(Color, textColor), .page = Style, .defaultNumber = 0x000000,
     .description = "calendar text; also the placeholder's label"},
    {MEMBER(Text, views), .page = General, .defaultText = u"dayGridMonth,dayGridWeek,dayGridDay",
     .choices = ViewsChoices(), .words = ViewNames(),
     .description = "view buttons on the right of the toolbar"},
    {MEMBER(Text, navigation), .page = General,
     .defaultText = u"prevYear,prev,next,nextYear today",
     .choices = NavigationChoices(), .words = NavigationNames(),
     .description = "navigation buttons on the left of the toolbar"},
    {MEMBER(Text, initialDate), .page = General, .computeDefault = DefaultInitialDate,
     .description = "date shown first, YYYY-MM-DD; empty means today"},
    {MEMBER(Text, extraOptions), .page = General, .defaultText = u"",
     .description = "further calendar options, written into the page's script as typed"},
    {MEMBER(List, events), .page = General, .computeDefault = DefaultEvents,
     .description = "the calendar's own events (data source none): "
                    "title|startdate|starttime|enddate|endtime|color|url, then "
                    "|rrule|exdate and |description|location|category|status"},
    {MEMBER(Map, breakpointData), .computeDefault = DefaultBreakpointData,
     .description = "font size per breakpoint: the breakpoint number to the size"},
    // Added after the record was fixed: named entries of the breakpoint map.
    {MEMBER(Text, calendarFileName), .defaultText = u"",
     .description = "name of the calendar's iCalendar file (letters, digits, '-', '_', '.'; "
                    ".ics is added); empty: the calendar's id, such as dayloom1.ics",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Flag, publishCalendarFile), .defaultNumber = 0, .choices = FlagChoices(),
     .description = "publish the calendar's iCalendar file also when the toolbar has no "
                    "subscribe button",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Text, subscribeMenuText), .defaultText = u"",
     .description = "captions of the subscribe button's menu, subscribe|web address|download; "
                    "empty: the words of the calendar's language",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Text, narrowView), .defaultText = u"", .choices = NarrowViewChoices(),
     .description = "the view a screen narrower than narrowWidth opens in, such as listMonth; "
                    "empty: the same view on every screen",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Number, narrowWidth), .unit = SettingUnit::Pixels, .defaultNumber = 640,
     .description = "width of the browser's window below which the calendar shows narrowView",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Text, timeZone), .page = General, .defaultText = u"",
     .description = "IANA name of the zone the calendar's times are in, such as Europe/Berlin; "
                    "empty: the times are floating, each visitor reads them on the own clock",
     .storage = SettingStorage::BreakpointMap, .knownNames = TimeZoneNames,
     .isKnownName = IsTimeZoneName, .knownNamesMissing = TimeZonesMissing,
     .example = "timeZone=Europe/Berlin",
     .exampleEffect = "the times are Berlin's: a club's 18:00 is 18:00 Berlin time, in winter "
                      "and in summer; timeZone= makes them floating again"},
    {MEMBER(Number, timesShownIn), .page = General, .defaultNumber = TimesInCalendarZone,
     .choices = TimesShownInChoices(),
     .description = "with a time zone: whether visitors see the times on the calendar's clock "
                    "or converted to their own",
     .storage = SettingStorage::BreakpointMap,
     .example = "timeZone=Europe/Berlin timesShownIn=visitor",
     .exampleEffect = "a visitor in New York sees the Berlin club's 18:00 at 12:00, at 13:00 in "
                      "the weeks when only New York has changed to summer time"},
    {MEMBER(Flag, eventDetails), .defaultNumber = 1, .choices = FlagChoices(),
     .description = "a click on an event with a description, location, category or cancelled "
                    "mark opens its details beside it (false: the click follows its link, as "
                    "for an event without them)",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Number, categoryLegend), .defaultNumber = LegendAbove, .choices = LegendChoices(),
     .description = "where the legend of the events' categories stands, with a button for each "
                    "that shows and hides its events; shown only for two categories or more",
     .storage = SettingStorage::BreakpointMap},
    {MEMBER(Number, cancelledEvents), .defaultNumber = CancelledShown,
     .choices = CancelledChoices(),
     .description = "whether a cancelled event stays on the calendar, struck through and "
                    "labelled cancelled, or is hidden",
     .storage = SettingStorage::BreakpointMap,
     .example = "cancelledEvents=hidden",
     .exampleEffect = "a match the club's file marks STATUS:CANCELLED is not on the page at "
                      "all"},
    {MEMBER(Text, categoryColors), .defaultText = u"",
     .description = "a colour for the events of each category, NAME=#RRGGBB separated by '|' "
                    "(any CSS colour); a category without one keeps its events' own colours",
     .storage = SettingStorage::BreakpointMap,
     .example = "categoryColors=Home=#2E7D32|Away=#C62828",
     .exampleEffect = "home matches are green and away matches red, on the calendar and in "
                      "its legend"},
    };
    // clang-format on
    return table;
}

#undef MEMBER
