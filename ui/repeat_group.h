// The Event editor's Repeat group: its controls filled from a stored rule and exception
// dates, shown as the choice asks, and read back. The rules live in ui/repeat_rule.h.
#pragma once

#include <functional>
#include <optional>

#include "platform/cstring.h"
#include "ui/repeat_rule.h"

class CDatePickerButton;
class CDialog;

class RepeatGroup {
public:
    explicit RepeatGroup(CDialog& dialog) : dialog_(dialog) {}

    // Fills the controls from rule and exdate for an event starting on startdate, and binds
    // their handlers. A rule the controls cannot show is kept as it is.
    void Init(const CString& rule, const CString& exdate, const CString& startdate);
    // The rule and exception dates the controls hold; false, with reason, when they hold
    // none that reads (the dialog stays open).
    bool Read(CString& rule, CString& exdate, CString& reason) const;
    // The start date box changed: a rule that followed the old start follows the new one, and
    // so do its exception dates; a weekly rule on the old weekday only moves when askMove says
    // yes (the first start an event gets moves it unasked).
    void StartChanged(const CString& startdate);

    // Asked with the question; a message box unless a test sets it.
    std::function<bool(const CString&)> askMove;

private:
    RepeatChoice ChoiceOfControls() const;
    void Show(const RepeatChoice& choice);
    void UpdateRows();
    void FollowExceptions(const std::string& oldRule, CivilDate oldStart,
                          const std::string& newRule, CivilDate newStart);

    CDialog& dialog_;
    std::optional<std::string> keptRule_;  // a rule the controls cannot show
    std::optional<CivilDate> start_;
    CDatePickerButton* untilPicker_ = nullptr;  // beside the end date of the repeats
};
