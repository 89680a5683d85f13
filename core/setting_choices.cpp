/*
 * Holds the fixed sets of values that settings can take and hands them out as spans, which the
 * settings table puts into its rows. Each choice joins a number, a narrow name and a UTF-16 text;
 * number settings hold the number, while text settings such as language and views hold the text,
 * as their defaults show. The spans point into storage that lives as long as the program, so a row
 * can keep them.
 */
#include "core/setting_choices.h"

#include <vector>

namespace {

constexpr SettingChoice kWeekStarts[] = {
    {0, "sunday", u"Sunday"},
    {1, "monday", u"Monday"},
};

// The numbers combine like bits: italic is 1, bold is 2, and both together are 3. The settings
// table's default of 2 is therefore bold.
constexpr SettingChoice kTitleStyles[] = {
    {0, "normal", u"normal"},
    {1, "italic", u"italic"},
    {2, "bold", u"bold"},
    {3, "bold-italic", u"bold italic"},
};

// The numbers come from the enumerators, one of which is also the settings table's default, so
// both follow a change of the enumeration.
constexpr SettingChoice kTimesShownIn[] = {
    {TimesInCalendarZone, "calendar", u"the calendar's zone"},
    {TimesInVisitorZone, "visitor", u"the visitor's zone"},
};

constexpr SettingChoice kFlags[] = {
    {0, "false", u"false"},
    {1, "true", u"true"},
};

// Pasting u before the literal gives the name and the text from one argument: LANGUAGE(1, "af")
// becomes { 1, "af", u"af" }. The argument has to be a plain string literal for that.
#define LANGUAGE(n, code) \
    { n, code, u##code }
// clang-format off
constexpr SettingChoice kLanguages[] = {
    LANGUAGE(0, "en"),     LANGUAGE(1, "af"),     LANGUAGE(2, "ar-dz"),   LANGUAGE(3, "ar-kw"),
    LANGUAGE(4, "ar-ly"),  LANGUAGE(5, "ar-ma"),  LANGUAGE(6, "ar-sa"),   LANGUAGE(7, "ar-tn"),
    LANGUAGE(8, "ar"),     LANGUAGE(9, "az"),     LANGUAGE(10, "bg"),     LANGUAGE(11, "bn"),
    LANGUAGE(12, "bs"),    LANGUAGE(13, "ca"),    LANGUAGE(14, "cs"),     LANGUAGE(15, "cy"),
    LANGUAGE(16, "da"),    LANGUAGE(17, "de-at"), LANGUAGE(18, "de"),     LANGUAGE(19, "el"),
    LANGUAGE(20, "en-au"), LANGUAGE(21, "en-gb"), LANGUAGE(22, "en-nz"),  LANGUAGE(23, "eo"),
    LANGUAGE(24, "es"),    LANGUAGE(25, "et"),    LANGUAGE(26, "eu"),     LANGUAGE(27, "fa"),
    LANGUAGE(28, "fi"),    LANGUAGE(29, "fr"),    LANGUAGE(30, "fr-ch"),  LANGUAGE(31, "gl"),
    LANGUAGE(32, "he"),    LANGUAGE(33, "hi"),    LANGUAGE(34, "hr"),     LANGUAGE(35, "hu"),
    LANGUAGE(36, "hy-am"), LANGUAGE(37, "id"),    LANGUAGE(38, "is"),     LANGUAGE(39, "it"),
    LANGUAGE(40, "ja"),    LANGUAGE(41, "ka"),    LANGUAGE(42, "kk"),     LANGUAGE(43, "km"),
    LANGUAGE(44, "ko"),    LANGUAGE(45, "ku"),    LANGUAGE(46, "lb"),     LANGUAGE(47, "lt"),
    LANGUAGE(48, "lv"),    LANGUAGE(49, "mk"),    LANGUAGE(50, "ms"),     LANGUAGE(51, "nb"),
    LANGUAGE(52, "ne"),    LANGUAGE(53, "nl"),    LANGUAGE(54, "nn"),     LANGUAGE(55, "pl"),
    LANGUAGE(56, "pt-br"), LANGUAGE(57, "pt"),    LANGUAGE(58, "ro"),     LANGUAGE(59, "ru"),
    LANGUAGE(60, "si-lk"), LANGUAGE(61, "sk"),    LANGUAGE(62, "sl"),     LANGUAGE(63, "sm"),
    LANGUAGE(64, "sq"),    LANGUAGE(65, "sr-cyrl"), LANGUAGE(66, "sr"),   LANGUAGE(67, "sv"),
    LANGUAGE(68, "ta-in"), LANGUAGE(69, "th"),    LANGUAGE(70, "tr"),     LANGUAGE(71, "ug"),
    LANGUAGE(72, "uk"),    LANGUAGE(73, "uz-cy"), LANGUAGE(74, "uz"),     LANGUAGE(75, "vi"),
    LANGUAGE(76, "zh-cn"), LANGUAGE(77, "zh-tw"),
};
// clang-format on
#undef LANGUAGE

// Name and text are the same characters here, so a preset has no short name of its own.
#define PRESET(n, text) \
    { n, text, u##text }
// Row 0 repeats the settings table's default for views character for character; if only one of
// them changes, the default is no longer among the choices.
constexpr SettingChoice kViews[] = {
    PRESET(0, "dayGridMonth,dayGridWeek,dayGridDay"),
    PRESET(1, "dayGridMonth,dayGridWeek,dayGridDay,listDay"),
    PRESET(2, "dayGridMonth,timeGridWeek,timeGridDay,listMonth"),
    PRESET(3, "dayGridYear,dayGridMonth,timeGridWeek"),
    PRESET(4, "dayGridMonth,timeGridWeek,timeGridDay,listWeek"),
};

// In FullCalendar's toolbar texts a comma joins buttons into a group and a space starts the next
// one: "prev,next today" is a pair followed by a single button. Row 0 is again the setting's
// default.
constexpr SettingChoice kNavigation[] = {
    PRESET(0, "prevYear,prev,next,nextYear today"),
    PRESET(1, "prev,next today"),
    PRESET(2, "today prev,next"),
};
// The default of narrowView, the empty text, is not among these: it means that no other view is
// used.
constexpr SettingChoice kNarrowViews[] = {
    PRESET(0, "listMonth"), PRESET(1, "listWeek"), PRESET(2, "listDay"), PRESET(3, "dayGridDay"),
};
#undef PRESET

// The numbers are written out here while the settings table's default is LegendAbove, so "above"
// has to keep that enumerator's number.
constexpr SettingChoice kLegendPlaces[] = {
    {0, "none", u"none"},
    {1, "above", u"above the calendar"},
    {2, "below", u"below the calendar"},
};

constexpr SettingChoice kCancelledShows[] = {
    {0, "shown", u"shown struck through"},
    {1, "hidden", u"hidden"},
};

// The views of FullCalendar's standard bundle.
constexpr const char* kViewNames[] = {
    "dayGridDay", "dayGridWeek", "dayGridMonth", "dayGridYear", "timeGridDay",    "timeGridWeek",
    "listDay",    "listWeek",    "listMonth",    "listYear",    "multiMonthYear",
};

// The toolbar's navigation buttons.
constexpr const char* kNavigationNames[] = {"prevYear", "prev",  "next",
                                            "nextYear", "today", "subscribe"};

}  // namespace

std::span<const SettingChoice> DataSourceChoices() {
    // Filled on the first call and left unchanged after it, which keeps the returned span valid.
    // Reading DataSources() means a new source needs no second entry here.
    static const std::vector<SettingChoice> choices = [] {
        std::vector<SettingChoice> list;
        for (const DataSourceRow& source : DataSources())
            list.push_back({source.number, source.name, source.text});
        return list;
    }();
    return choices;
}
std::span<const SettingChoice> WeekStartChoices() { return kWeekStarts; }
std::span<const SettingChoice> TitleStyleChoices() { return kTitleStyles; }
std::span<const SettingChoice> TimesShownInChoices() { return kTimesShownIn; }
std::span<const SettingChoice> FlagChoices() { return kFlags; }
std::span<const SettingChoice> LanguageChoices() { return kLanguages; }
std::span<const SettingChoice> ViewsChoices() { return kViews; }
std::span<const SettingChoice> NavigationChoices() { return kNavigation; }
std::span<const SettingChoice> NarrowViewChoices() { return kNarrowViews; }
std::span<const SettingChoice> LegendChoices() { return kLegendPlaces; }
std::span<const SettingChoice> CancelledChoices() { return kCancelledShows; }
// Wider than the presets: listYear and multiMonthYear are in none of them.
std::span<const char* const> ViewNames() { return kViewNames; }
// The subscribe button is a valid word although no preset contains it.
std::span<const char* const> NavigationNames() { return kNavigationNames; }
