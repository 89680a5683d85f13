// CAddDataSetDlg: the Event editor, the modal dialog in which the General page adds an event
// to its list or changes one: name, start and end date and time (stored as typed; nothing is
// checked), colour, and a link either to an outside address, typed into a box that remembers
// earlier addresses, or to a page of the site, chosen in the page picker.
//
// The caller sets the first seven members, the rule and exception dates (rrule, exdate), the
// details (description, location, category, cancelled), the categories to offer and
// siteStructure, runs DoModal, and on IDOK reads them back. The Repeat group (ui/repeat_group.h)
// makes the rule; OK with a repeat that does not read says why and keeps the dialog open. A
// date box left with a date in a form the visitor's calendar does not read says so below the
// dates and offers the ISO form (ui/date_entry.h); what is typed is kept unless it is taken.
//
// An event has no place for a link's target or an alpha: their controls stay disabled and are
// never read, so no choice is offered that would be lost.
#pragma once

#include <string>

#include "controls/dialog.h"
#include "platform/color.h"
#include "platform/cstring.h"
#include "platform/string_array.h"
#include "ui/repeat_group.h"

// The tooltips of the end date and end time boxes.
inline constexpr const char* kEndDateExplained =
    "For an all-day event the end date is the first day after it: start 2027-03-27 with end "
    "2027-03-29 shows 27-28 March; for three days use 2027-03-30.";
inline constexpr const char* kEndTimeExplained =
    "An end time without an end date ends on the start date.";

class CXmlDocument;

class CAddDataSetDlg : public CDialog {
public:
    explicit CAddDataSetDlg(wxWindow* parent = nullptr);

    CString title;
    CString startdate;
    CString starttime;
    CString enddate;
    CString endtime;
    COLORREF eventColor = COLOR_DEFAULT;  // COLOR_DEFAULT: the event has no colour of its own
    CString url;
    CString rrule;   // the recurrence rule, empty for an event that does not repeat
    CString exdate;  // its exception dates, YYYY-MM-DD separated by ","
    CString description;  // plain text; its lines separated by LF
    CString location;
    CString category;
    int cancelled = 0;  // 1: the event stays on the calendar, shown cancelled
    // The categories the category box offers: those of the calendar's other events.
    CStringArray categories;
    int linkType = 1;  // 0 "External web address", 1 "Page in this project"
    CString pageName;
    CXmlDocument* siteStructure = nullptr;  // not owned
    // The field whose box has the focus at opening (an EventRecord field name, "enddate");
    // empty: Start date.
    CString focusField;
    RepeatGroup repeat{*this};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    // The controls as a stored link asks: External for an address with a scheme, Page for a
    // "./" link to a page of the outline; otherwise the template's layout stays.
    void DetectLinkType();
    void ApplyLinkType(int type);
    void ShowLinkControls(bool page);
    void OnLinkTypeChanged();
    void OnSelectPage();
    CString StartDateText() const;
    // The note below the dates: the first date box (start, end, a repeat's end) that holds
    // no date the calendar reads, and the ISO form "Change to" puts there.
    void CheckDates();
    void TakeDateSuggestion();

    struct DateSuggestion {
        int box = 0;
        std::string text;
    } suggestion_;
};
