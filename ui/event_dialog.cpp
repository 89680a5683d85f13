/*
 * Moves an event between the dialog's members and its controls, and keeps the link, repeat and
 * date controls in step while the user edits. UpdateData(true) reads the boxes into the members
 * and UpdateData(false) writes them back, so code that changes members reads first and writes
 * afterwards. The rule and exception dates go through the repeat group instead: Init at opening,
 * Read on OK. CheckDates leaves its finding in suggestion_, which TakeDateSuggestion puts into the
 * box.
 */
#include "ui/event_dialog.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/color_picker.h"
#include "controls/date_picker_button.h"
#include "controls/history_combo.h"
#include "controls/wx_text.h"
#include "platform/message_box.h"
#include "resources/dialog_list.h"
#include "site/xml_document.h"
#include "ui/date_entry.h"
#include "ui/page_links.h"
#include "ui/select_page_dialog.h"

namespace {

constexpr int kExternal = 0;
constexpr int kPage = 1;
// CheckDates names these boxes by position from kNames, so both lists must keep the same order.
constexpr int kDateBoxes[] = {IDC_EVENT_START_DATE, IDC_EVENT_END_DATE, IDC_EVENT_REPEAT_UNTIL};

// The box of an EventRecord field; a page link's field is the page's.
int BoxOfField(const std::string& field) {
    static const std::pair<const char*, int> kBoxes[] = {
        {"title", IDC_EVENT_NAME},
        {"startdate", IDC_EVENT_START_DATE},
        {"starttime", IDC_EVENT_START_TIME},
        {"enddate", IDC_EVENT_END_DATE},
        {"endtime", IDC_EVENT_END_TIME},
        {"color", IDC_EVENT_COLOR},
        {"url", IDC_EVENT_URL},
        {"rrule", IDC_EVENT_REPEAT},
        {"exdate", IDC_EVENT_REPEAT_EXCEPT},
    };
    for (const auto& [name, box] : kBoxes)
        if (field == name) return box;
    // An empty or unlisted field name ends here, which gives an unset focusField its default box.
    return IDC_EVENT_START_DATE;
}

}  // namespace

// OnInitDialog casts these two controls to the classes set here and uses the results unchecked, so
// the factories must be in place before the controls are made.
CAddDataSetDlg::CAddDataSetDlg(wxWindow* parent) : CDialog(IDD_EVENT, parent) {
    SetControlFactory(IDC_EVENT_COLOR, MakeControl<CColorPicker>);
    SetControlFactory(IDC_EVENT_URL, MakeControl<CHistoryCombo>);
}

void CAddDataSetDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_EVENT_START_DATE, startdate);
    DDX_Text(dx, IDC_EVENT_START_TIME, starttime);
    DDX_Text(dx, IDC_EVENT_END_DATE, enddate);
    DDX_Text(dx, IDC_EVENT_END_TIME, endtime);
    DDX_Text(dx, IDC_EVENT_NAME, title);
    DDX_CBString(dx, IDC_EVENT_URL, url);
    DDX_CBIndex(dx, IDC_EVENT_LINK_TYPE, linkType);
    DDX_Text(dx, IDC_EVENT_PAGE, pageName);
    DDX_PickerColor(dx, IDC_EVENT_COLOR, eventColor);
    DDX_Text(dx, IDC_EVENT_DESCRIPTION, description);
    DDX_Text(dx, IDC_EVENT_LOCATION, location);
    // The text as typed: a category that begins another's is no other.
    DDX_Text(dx, IDC_EVENT_CATEGORY, category);
    DDX_Check(dx, IDC_EVENT_CANCELLED, cancelled);
}

bool CAddDataSetDlg::OnInitDialog() {
    // The template shows them; the dialog starts without them.
    GetDlgItem(IDC_EVENT_PAGE)->Hide();
    GetDlgItem(IDC_EVENT_SELECT)->Hide();
    if (auto* box = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_EVENT_CATEGORY)))
        for (const CString& name : categories) box->Append(ToWx(name));
    // Loads the boxes from the members. It has to precede the UpdateData(true) below, which would
    // otherwise read boxes not yet loaded over the caller's values.
    CDialog::OnInitDialog();
    for (int id : {IDC_EVENT_START_DATE, IDC_EVENT_END_DATE}) {
        auto* box = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
        box->SetHint("YYYY-MM-DD");
        CDatePickerButton::AttachTo(box);
    }
    for (int id : {IDC_EVENT_START_TIME, IDC_EVENT_END_TIME})
        dynamic_cast<wxTextCtrl*>(GetDlgItem(id))->SetHint("HH:MM");
    // What the visitor's calendar makes of an end, which the designer rarely expects.
    GetDlgItem(IDC_EVENT_END_DATE)->SetToolTip(kEndDateExplained);
    GetDlgItem(IDC_EVENT_END_TIME)->SetToolTip(kEndTimeExplained);
    dynamic_cast<CHistoryCombo*>(GetDlgItem(IDC_EVENT_URL))->ReadEntries(u"URL_History");
    DetectLinkType();
    // An event without a link has nothing to detect, so the link type shown decides the layout:
    // with the default of 1 the page box opens with its prompt.
    if (url.IsEmpty()) {
        UpdateData(true);
        ApplyLinkType(linkType);
        UpdateData(false);
    }
    dynamic_cast<CColorPicker*>(GetDlgItem(IDC_EVENT_COLOR))->SetDefaultBoxText(u"default");
    repeat.Init(rrule, exdate, startdate);
    // A new start date takes the rule along once the designer leaves the box.
    GetDlgItem(IDC_EVENT_START_DATE)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // Skip lets the control finish its own focus handling, and CallAfter puts the work off
        // until the focus change is over.
        event.Skip();
        CallAfter([this] { repeat.StartChanged(StartDateText()); });
    });
    // A date box left holding a date the calendar does not read says so, with the ISO form.
    for (int id : kDateBoxes)
        GetDlgItem(id)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            event.Skip();
            CallAfter([this] { CheckDates(); });
        });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { TakeDateSuggestion(); },
        WindowIdOf(IDC_EVENT_DATE_FIX));
    // Dates that came with the event are judged at opening too, and the "Change to" button is
    // hidden when there is nothing to offer.
    CheckDates();

    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLinkTypeChanged(); },
         WindowIdOf(IDC_EVENT_LINK_TYPE));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectPage(); }, WindowIdOf(IDC_EVENT_SELECT));
    // Whatever the link logic focused, the dialog opens in the first box, or in the one asked.
    wxWindow* first = GetDlgItem(BoxOfField(focusField.ToUtf8()));
    // A page link hides the address box, so the Select button takes the focus in its place.
    if (first && !first->IsShown() && focusField == u"url") first = GetDlgItem(IDC_EVENT_SELECT);
    if (!first || !first->IsShown()) first = GetDlgItem(IDC_EVENT_START_DATE);
    first->SetFocus();
    return true;
}

void CAddDataSetDlg::ShowLinkControls(bool page) {
    GetDlgItem(IDC_EVENT_SELECT)->Show(page);
    GetDlgItem(IDC_EVENT_PAGE)->Show(page);
    GetDlgItem(IDC_EVENT_URL)->Show(!page);
    GetDlgItem(IDC_EVENT_LINK_LABEL)->SetLabel(ToWx(page ? kEventPageLabel : kEventUrlLabel));
}

// Sets the controls but not linkType, which follows at the next UpdateData(true). The colon is
// looked for first, so a link holding both ":" and "./" counts as external. A "./" link whose page
// is not in the outline, or one opened without an outline, keeps the template's layout.
void CAddDataSetDlg::DetectLinkType() {
    auto* linkTo = dynamic_cast<wxChoice*>(GetDlgItem(IDC_EVENT_LINK_TYPE));
    if (url.Find(u':') >= 0) {
        linkTo->SetSelection(kExternal);
        ShowLinkControls(false);
        return;
    }
    if (url.Find(u"./") < 0) return;
    pageName = PageNameOfLink(url);
    if (!siteStructure || !FindPageByName(*siteStructure, pageName)) return;
    linkTo->SetSelection(kPage);
    ShowLinkControls(true);
    // The members were loaded into the boxes before this runs, so the name has to be put into its
    // box directly.
    dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_EVENT_PAGE))->ChangeValue(ToWx(pageName));
}

// Changes url and pageName as members only; the callers write them to the boxes afterwards.
// Choosing a page clears the address, and url stays empty until OnSelectPage sets it.
void CAddDataSetDlg::ApplyLinkType(int type) {
    if (type == kExternal) {
        if (url.Find(u"./") < 0) url = u"http://";
        ShowLinkControls(false);
        GetDlgItem(IDC_EVENT_URL)->SetFocus();
    } else if (type == kPage) {
        ShowLinkControls(true);
        url.Empty();
        pageName = kChoosePagePrompt;
        GetDlgItem(IDC_EVENT_SELECT)->SetFocus();
    } else {
        GetDlgItem(IDC_EVENT_URL)->SetFocus();
    }
}

void CAddDataSetDlg::OnLinkTypeChanged() {
    // Brings in the new link type, and also what was typed elsewhere, which the UpdateData(false)
    // below would otherwise overwrite with older values.
    UpdateData(true);
    ApplyLinkType(linkType);
    UpdateData(false);
}

void CAddDataSetDlg::OnSelectPage() {
    // What was typed in the other boxes is kept when the members go back into them.
    UpdateData(true);
    CSelectPageDlg picker;
    picker.siteStructure = siteStructure;
    picker.preselectName = pageName;
    // Cancelling leaves the link as it was, in the members and in the boxes.
    if (picker.DoModal() != IDOK) return;
    if (CXmlElement* page = picker.selectedElement) {
        pageName = page->GetAttribute(u"name");
        url = page->GetAttribute(u"url");
    }
    linkType = kPage;
    // This also writes the page's link into the hidden address box, which matters because the next
    // UpdateData(true) reads url from there.
    UpdateData(false);
}

// Reports one date at a time, the first that does not read. The old suggestion is dropped before
// the search, so the button cannot offer a form for a date since corrected.
void CAddDataSetDlg::CheckDates() {
    static constexpr const char* kNames[] = {"Start date", "End date", "Ends on"};
    auto* note = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_EVENT_DATE_NOTE));
    wxWindow* fix = GetDlgItem(IDC_EVENT_DATE_FIX);
    wxString text = ToWx(kEventDateHint);
    suggestion_ = {};
    for (size_t i = 0; i < std::size(kDateBoxes); ++i) {
        auto* box = dynamic_cast<wxTextCtrl*>(GetDlgItem(kDateBoxes[i]));
        // The end of a repeat counts only while the group asks for one.
        if (!box->IsShown() || !box->IsEnabled()) continue;
        const std::string typed = box->GetValue().utf8_string();
        const DateEntryCheck check = CheckDateEntry(typed);
        if (check.reads) continue;
        // A static text takes "&" as a mnemonic mark, so the typed text is escaped: "3&4" is set
        // as "3&&4" and shows as typed.
        text = wxString::FromUTF8(std::string(kNames[i]) + " \"") +
               wxControl::EscapeMnemonics(wxString::FromUTF8(typed)) +
               wxString::FromUTF8("\" " + check.problem + ".");
        suggestion_ = {kDateBoxes[i], check.suggestion};
        break;
    }
    note->SetLabel(text);
    // Wrap breaks the label it finds, so it must follow each SetLabel.
    note->Wrap(note->GetSize().x);
    fix->SetLabel(wxString::FromUTF8("Chan&ge to " + suggestion_.text));
    // A date that could be read two ways has a problem but no suggestion: the note shows without
    // the button.
    fix->Show(!suggestion_.text.empty());
}

void CAddDataSetDlg::TakeDateSuggestion() {
    if (suggestion_.text.empty()) return;
    auto* box = dynamic_cast<wxTextCtrl*>(GetDlgItem(suggestion_.box));
    box->ChangeValue(wxString::FromUTF8(suggestion_.text));
    box->SetFocus();
    // The focus goes into the box here rather than out of it, so the repeat group is told
    // directly.
    if (suggestion_.box == IDC_EVENT_START_DATE) repeat.StartChanged(StartDateText());
    // Moves on to the next unread date: with 2026/3/4 as start and 2026/3/6 as end, taking the
    // first suggestion brings up the second.
    CheckDates();
}

// Reads the box itself, since startdate lags behind the typing until the next UpdateData(true).
CString CAddDataSetDlg::StartDateText() const {
    return FromWx(dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_EVENT_START_DATE))->GetValue());
}

void CAddDataSetDlg::OnOK() {
    // Enter in the start box confirms before the box is left.
    repeat.StartChanged(StartDateText());
    CString reason;
    // A rule that does not read returns before the address is remembered. Unread dates do not hold
    // up OK; CheckDates only informs.
    if (!repeat.Read(rrule, exdate, reason)) {
        AfxMessageBox(reason, MB_ICONEXCLAMATION);
        return;
    }
    dynamic_cast<CHistoryCombo*>(GetDlgItem(IDC_EVENT_URL))->RememberText();
    CDialog::OnOK();
}
