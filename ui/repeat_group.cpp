/*
 * Moves a repeat rule between its stored text and the dialog's controls, with RepeatChoice as the
 * form in between. Init turns the rule into a choice, shows it and binds handlers; Read collects
 * the choice again and has it written as a rule. Two members steer the rest: keptRule_, while set,
 * stands in for whatever the controls say, and start_ holds the last readable start, against which
 * the next one is compared. Show fills controls without deciding which are visible, so UpdateRows
 * has to follow it.
 */
#include "ui/repeat_group.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>  // before the generic box, which needs its base
#include <wx/generic/msgdlgg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/date_picker_button.h"
#include "controls/dialog.h"
#include "platform/window_front.h"
#include "resources/dialog_list.h"
#include "ui/exception_dates.h"

namespace {

using Frequency = RepeatChoice::Frequency;
using End = RepeatChoice::End;

// Indexed by Frequency, so the order must match that enum; Never has an empty unit.
constexpr const char* kUnits[] = {"", "days", "weeks", "months", "years"};
constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Gives nullopt for text that does not read as a date, such as an empty or half-typed start.
std::optional<CivilDate> DateOf(const CString& text) {
    CivilDate date;
    if (!ReadIsoDate(text.ToUtf8(), date)) return std::nullopt;
    return date;
}

// Taken by value because Trim changes the string. Text that is not wholly a number, such as "3x",
// gives otherwise; callers pass 0, which RuleOfChoice refuses wherever the number matters.
int NumberOf(wxString text, int otherwise) {
    long value = 0;
    return text.Trim().Trim(false).ToLong(&value) ? static_cast<int>(value) : otherwise;
}

}  // namespace

void RepeatGroup::Init(const CString& rule, const CString& exdate, const CString& startdate) {
    start_ = DateOf(startdate);
    const CivilDate start = start_.value_or(kNoStartYet);
    // No choice means the controls cannot express the rule. The group is then filled as for an
    // event without a repeat, so that picking a frequency later starts from sensible days.
    std::optional<RepeatChoice> choice = ChoiceOfRule(rule.ToUtf8(), start);
    if (!choice) {
        keptRule_ = rule.ToUtf8();
        choice = ChoiceOfRule("", start);
        const RuleReading reading = ReadRecurrenceRule(*keptRule_);
        // A rule that the reader refuses has no description, so its raw text is shown.
        const std::string words =
            reading.rule.empty() ? *keptRule_ : DescribeRecurrenceRule(reading.rule);
        dialog_.GetDlgItem(IDC_EVENT_REPEAT_KEPT)
            ->SetLabel(wxString::FromUTF8("Repeats " + words + " (kept as stored; choose "
                                          "another repeat to replace it)"));
    }
    dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_EXCEPT))
        ->ChangeValue(wxString::FromUTF8(exdate.ToUtf8()));
    auto* until = dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_UNTIL));
    until->SetHint("YYYY-MM-DD");
    untilPicker_ = CDatePickerButton::AttachTo(until);
    dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_EXCEPT))
        ->SetHint("YYYY-MM-DD, YYYY-MM-DD");
    Show(*choice);
    // Show has just selected Never. Clearing the selection makes a later pick of any entry, Never
    // included, recognisable as the wish to replace the kept rule.
    if (keptRule_) dynamic_cast<wxChoice*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT))->SetSelection(-1);
    // Needs untilPicker_, so the picker must be attached before this.
    UpdateRows();

    // The radio buttons share this handler, but the kept rule is dropped only once the frequency
    // list has a selection. It must go before UpdateRows, which hides the repeat rows while a rule
    // is kept.
    auto update = [this](wxCommandEvent&) {
        if (keptRule_ && dynamic_cast<wxChoice*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT))
                                 ->GetSelection() >= 0) {
            keptRule_.reset();
            dialog_.GetDlgItem(IDC_EVENT_REPEAT_KEPT)->SetLabel("");
        }
        UpdateRows();
    };
    dialog_.Bind(wxEVT_CHOICE, update, WindowIdOf(IDC_EVENT_REPEAT));
    for (int id : {IDC_EVENT_REPEAT_ON_DAY, IDC_EVENT_REPEAT_ON_WEEKDAY, IDC_EVENT_REPEAT_END_NEVER,
                   IDC_EVENT_REPEAT_END_AFTER, IDC_EVENT_REPEAT_END_ON})
        dialog_.Bind(wxEVT_RADIOBUTTON, update, WindowIdOf(id));
    // A function set before Init stays in place.
    if (!askMove)
        askMove = [this](const CString& question) {
            wxGenericMessageDialog box(&dialog_, wxString::FromUTF8(question.ToUtf8()), "Event",
                                       wxYES_NO | wxICON_QUESTION);
            return ShowModalInFront(box) == wxID_YES;
        };
}

// Reads hidden and disabled controls as well, so values survive a switch of frequency and back.
// Nothing is checked here: an unreadable number becomes 0, and RuleOfChoice judges the fields its
// rule uses.
RepeatChoice RepeatGroup::ChoiceOfControls() const {
    auto choice = [this](int id) {
        return dynamic_cast<wxChoice*>(dialog_.GetDlgItem(id))->GetSelection();
    };
    auto value = [this](int id) {
        return dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(id))->GetValue();
    };
    auto on = [this](int id) {
        return dynamic_cast<wxRadioButton*>(dialog_.GetDlgItem(id))->GetValue();
    };
    RepeatChoice c;
    // With no selection the list gives -1, which counts as Never; that is the state while a rule
    // is kept.
    c.frequency = static_cast<Frequency>(std::max(0, choice(IDC_EVENT_REPEAT)));
    c.interval = NumberOf(value(IDC_EVENT_REPEAT_INTERVAL), 0);
    for (int i = 0; i < 7; ++i)
        c.weekdays[static_cast<size_t>(i)] =
            dynamic_cast<wxCheckBox*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_MONDAY + i))->GetValue();
    c.monthlyByWeekday = on(IDC_EVENT_REPEAT_ON_WEEKDAY);
    c.monthDay = NumberOf(value(IDC_EVENT_REPEAT_MONTH_DAY), 0);
    const int week = choice(IDC_EVENT_REPEAT_WEEK_NUMBER);
    // The list's entries 0 to 3 are weeks 1 to 4 and entry 4 is the last week: entry 1 gives 2,
    // entry 4 gives -1. Show maps them back the same way.
    c.weekNumber = week == 4 ? -1 : week + 1;
    c.weekday = std::max(0, choice(IDC_EVENT_REPEAT_WEEKDAY));
    c.end = on(IDC_EVENT_REPEAT_END_AFTER) ? End::After
            : on(IDC_EVENT_REPEAT_END_ON)  ? End::OnDate
                                           : End::Never;
    c.count = NumberOf(value(IDC_EVENT_REPEAT_COUNT), 0);
    c.until = value(IDC_EVENT_REPEAT_UNTIL).Trim().Trim(false).utf8_string();
    return c;
}

// The reverse of ChoiceOfControls. ChangeValue, SetSelection and SetValue send no events, so
// filling the controls does not run the handlers bound in Init.
void RepeatGroup::Show(const RepeatChoice& c) {
    auto select = [this](int id, int index) {
        dynamic_cast<wxChoice*>(dialog_.GetDlgItem(id))->SetSelection(index);
    };
    auto put = [this](int id, const std::string& text) {
        dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(id))->ChangeValue(wxString::FromUTF8(text));
    };
    auto set = [this](int id, bool on) {
        dynamic_cast<wxRadioButton*>(dialog_.GetDlgItem(id))->SetValue(on);
    };
    select(IDC_EVENT_REPEAT, static_cast<int>(c.frequency));
    put(IDC_EVENT_REPEAT_INTERVAL, std::to_string(c.interval));
    for (int i = 0; i < 7; ++i)
        dynamic_cast<wxCheckBox*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_MONDAY + i))
            ->SetValue(c.weekdays[static_cast<size_t>(i)]);
    set(c.monthlyByWeekday ? IDC_EVENT_REPEAT_ON_WEEKDAY : IDC_EVENT_REPEAT_ON_DAY, true);
    put(IDC_EVENT_REPEAT_MONTH_DAY, std::to_string(c.monthDay));
    select(IDC_EVENT_REPEAT_WEEK_NUMBER, c.weekNumber == -1 ? 4 : c.weekNumber - 1);
    select(IDC_EVENT_REPEAT_WEEKDAY, c.weekday);
    set(c.end == End::After    ? IDC_EVENT_REPEAT_END_AFTER
        : c.end == End::OnDate ? IDC_EVENT_REPEAT_END_ON
                               : IDC_EVENT_REPEAT_END_NEVER,
        true);
    put(IDC_EVENT_REPEAT_COUNT, std::to_string(c.count));
    put(IDC_EVENT_REPEAT_UNTIL, c.until);
}

// Works from the controls and keptRule_ alone, so it can be called after any change. Visibility
// follows the frequency, while enabling follows the radio buttons, even for rows that are hidden
// at the moment.
void RepeatGroup::UpdateRows() {
    const RepeatChoice c = ChoiceOfControls();
    const bool repeats = c.frequency != Frequency::Never && !keptRule_;
    const bool weekly = repeats && c.frequency == Frequency::Weekly;
    const bool monthly = repeats && c.frequency == Frequency::Monthly;
    auto show = [this](int id, bool shown) { dialog_.GetDlgItem(id)->Show(shown); };
    for (int id : {IDC_EVENT_REPEAT_EVERY_LABEL, IDC_EVENT_REPEAT_INTERVAL, IDC_EVENT_REPEAT_UNIT,
                   IDC_EVENT_REPEAT_ENDS_LABEL, IDC_EVENT_REPEAT_END_NEVER,
                   IDC_EVENT_REPEAT_END_AFTER, IDC_EVENT_REPEAT_COUNT, IDC_EVENT_REPEAT_TIMES,
                   IDC_EVENT_REPEAT_END_ON, IDC_EVENT_REPEAT_UNTIL})
        show(id, repeats);
    show(IDC_EVENT_REPEAT_DAYS_LABEL, weekly);
    for (int i = 0; i < 7; ++i) show(IDC_EVENT_REPEAT_MONDAY + i, weekly);
    for (int id : {IDC_EVENT_REPEAT_ON_DAY, IDC_EVENT_REPEAT_MONTH_DAY,
                   IDC_EVENT_REPEAT_ON_WEEKDAY, IDC_EVENT_REPEAT_WEEK_NUMBER,
                   IDC_EVENT_REPEAT_WEEKDAY})
        show(id, monthly);
    // A kept rule can still have exception dates, and Read takes them from this box, so it stays
    // visible.
    const bool anyRule = repeats || keptRule_.has_value();
    show(IDC_EVENT_REPEAT_EXCEPT_LABEL, anyRule);
    show(IDC_EVENT_REPEAT_EXCEPT, anyRule);
    dialog_.GetDlgItem(IDC_EVENT_REPEAT_UNIT)->SetLabel(kUnits[static_cast<int>(c.frequency)]);
    dialog_.GetDlgItem(IDC_EVENT_REPEAT_COUNT)->Enable(c.end == End::After);
    dialog_.GetDlgItem(IDC_EVENT_REPEAT_UNTIL)->Enable(c.end == End::OnDate);
    untilPicker_->Show(repeats);
    untilPicker_->Enable(c.end == End::OnDate);
    dialog_.GetDlgItem(IDC_EVENT_REPEAT_MONTH_DAY)->Enable(!c.monthlyByWeekday);
    dialog_.GetDlgItem(IDC_EVENT_REPEAT_WEEK_NUMBER)->Enable(c.monthlyByWeekday);
    dialog_.GetDlgItem(IDC_EVENT_REPEAT_WEEKDAY)->Enable(c.monthlyByWeekday);
}

// Writes rule and exdate only on success; on failure they keep their values and reason names the
// part at fault. A kept rule goes back exactly as it was stored.
bool RepeatGroup::Read(CString& rule, CString& exdate, CString& reason) const {
    const wxString exceptText =
        dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_EXCEPT))->GetValue();
    std::string text;
    if (keptRule_) {
        text = *keptRule_;
    } else {
        std::string why;
        text = RuleOfChoice(ChoiceOfControls(), why);
        // Empty text without a reason is the choice Never, which is a valid answer.
        if (text.empty() && !why.empty()) {
            reason = CString::FromUtf8("Repeat: " + why);
            return false;
        }
    }
    std::vector<CivilDate> dates;
    std::string why;
    // Without a rule the exception box is not read, so leftover or unreadable text in it cannot
    // block OK, and exdate comes out empty.
    if (!text.empty() && !ReadExceptionDates(exceptText.utf8_string(), dates, why)) {
        reason = CString::FromUtf8("Except: " + why);
        return false;
    }
    std::string joined;
    // Stored with a bare comma, as in "2024-05-06,2024-05-13"; FollowExceptions adds a space for
    // the box.
    for (const CivilDate& date : dates) joined += (joined.empty() ? "" : ",") + FormatIsoDate(date);
    rule = CString::FromUtf8(text);
    exdate = CString::FromUtf8(joined);
    return true;
}

void RepeatGroup::StartChanged(const CString& startdate) {
    const std::optional<CivilDate> now = DateOf(startdate);
    // Unreadable text leaves start_ alone, so a half-typed date does not lose the old start. With
    // a kept rule the start is still recorded, so that a repeat chosen later is compared with the
    // current one.
    if (!now || now == start_ || keptRule_) {
        if (now) start_ = now;
        return;
    }
    RepeatChoice c = ChoiceOfControls();
    std::string unused;
    // Must be taken before FollowStart changes c, since the exception dates are moved from the old
    // rule to the new.
    const std::string oldRule = RuleOfChoice(c, unused);
    // Without a start so far the days came from none the designer gave: they follow unasked.
    const bool asked = start_.has_value();
    const CivilDate old = start_.value_or(kNoStartYet);
    start_ = now;
    // FollowStart has already moved the month day and numbered weekday; the question concerns the
    // ticked weekday alone. A first start of Thursday 2024-05-09 moves the tick from kNoStartYet's
    // Monday to Thursday unasked.
    if (FollowStart(c, old, *now)) {
        const std::string question = std::string("The event repeats weekly on ") +
                                     kDayNames[WeekdayIndex(old)] + ", the day it started on. Repeat on " +
                                     kDayNames[WeekdayIndex(*now)] + " instead?";
        if (!asked || askMove(CString::FromUtf8(question))) MoveWeekday(c, *now);
    }
    Show(c);
    UpdateRows();
    // The new rule is built after the answer, so the exceptions follow the weekday actually kept.
    FollowExceptions(oldRule, old, RuleOfChoice(c, unused), *now);
}

void RepeatGroup::FollowExceptions(const std::string& oldRule, CivilDate oldStart,
                                   const std::string& newRule, CivilDate newStart) {
    auto* box = dynamic_cast<wxTextCtrl*>(dialog_.GetDlgItem(IDC_EVENT_REPEAT_EXCEPT));
    std::vector<CivilDate> dates;
    std::string reason;
    // A list that does not read stays as typed; Read reports it on OK if there is a rule.
    if (!ReadExceptionDates(box->GetValue().utf8_string(), dates, reason)) return;
    const std::vector<CivilDate> followed =
        FollowExceptionDates(dates, oldRule, oldStart, newRule, newStart);
    // Leaving the box alone here preserves the user's own spacing.
    if (followed == dates) return;
    std::string joined;
    for (const CivilDate& date : followed)
        joined += (joined.empty() ? "" : ", ") + FormatIsoDate(date);
    box->ChangeValue(wxString::FromUTF8(joined));
}
