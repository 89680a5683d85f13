// What the warnings box says and where Go back leads, from the report's lines, as plain text:
// the lines as paragraphs in a designer's reading (the report's "warning: <calendar>: " cut),
// wrapped to the box's width, and the place a line names: a setting, or an event with a field.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_table.h"

// The subject of a report line ("textColor on backgroundColor", "event 3 \"Lunch\""), or
// empty for a line without one.
std::string WarningSubject(const std::string& reportLine);

// The paragraph of a report line: "startdate \"2024-3-12\" is not a date ..." after its subject.
std::string WarningParagraph(const std::string& reportLine);

// The warnings left when those the sheet has just asked about are taken out: a line whose
// subject is one of askedSubjects (the contrast pairs of the sheet's own question, "textColor
// on backgroundColor"). The same colours on an event's own colour are another pair and stay.
std::vector<std::string> WarningsNotAsked(const std::vector<std::string>& warnings,
                                          const std::vector<std::string>& askedSubjects);

// Where the property sheet shows a setting: the label of its control ("Filename") and the
// caption of its page ("General"); an empty label where no control shows it.
struct SettingPlaceWords {
    std::string label, page;
};

// The report line with the settings that its subject names put in the words of the sheet:
// "onlineFilePath" as "URL (General page)", "textColor on backgroundColor" as "Calendar: Text
// on Calendar: Background (Style page)". A name without a label stays as it is.
std::string InSheetWords(const std::string& reportLine,
                         const std::function<SettingPlaceWords(const std::string&)>& wordsOf);

// text wrapped at blanks into lines no wider than width as measure counts it; a word wider than
// that (a long path) goes on a line of its own, broken after a "/" where it can be, else cut.
// Paragraph breaks ("\n") stay.
std::string WrapText(std::string_view text, int width,
                     const std::function<int(std::string_view)>& measure);

// Where Go back takes the designer for a warning: the setting (its member name) the line is
// about, or the number (from 1) of an event kept in the settings and the field at fault. A
// line about a line of the local CSV file or a row of the Access table leads to the file's
// name (localFilePath), where the designer turns to the file; all empty for a line about
// nothing on the sheet.
struct WarningPlace {
    std::string setting;
    int eventNumber = 0;
    std::string field;
};
WarningPlace PlaceOfWarning(const std::string& reportLine, std::span<const Setting> settings);
