// The named values of the settings that take one of a set, for the settings table.
#pragma once

#include <span>

#include "core/settings_table.h"

// dataSource: the data source list of the General page, by DataSource value.
std::span<const SettingChoice> DataSourceChoices();
// weekStart: Sunday or Monday.
std::span<const SettingChoice> WeekStartChoices();
// titleFontStyle: normal, italic, bold, bold italic.
std::span<const SettingChoice> TitleStyleChoices();
// timesShownIn: the calendar's zone or the visitor's own.
std::span<const SettingChoice> TimesShownInChoices();
// Every flag: the "false" and "true" items of the Style page's lists.
std::span<const SettingChoice> FlagChoices();
// language: "en", FullCalendar's own, then the 77 codes of its locales bundle.
std::span<const SettingChoice> LanguageChoices();
// views and navigation: the texts the page's lists offer ...
std::span<const SettingChoice> ViewsChoices();
std::span<const SettingChoice> NavigationChoices();
// narrowView: the views that suit a narrow screen.
std::span<const SettingChoice> NarrowViewChoices();
// categoryLegend: where the legend of the events' categories stands (LegendPlace).
std::span<const SettingChoice> LegendChoices();
// cancelledEvents: whether cancelled events show, struck through, or not at all.
std::span<const SettingChoice> CancelledChoices();
// ... and the names those texts are made of.
std::span<const char* const> ViewNames();
std::span<const char* const> NavigationNames();
