// The date picker beside the Event editor's date boxes: where it sits, where its calendar
// opens, and what a day chosen there writes into the box.
#include "controls/date_picker_button.h"

#include <gtest/gtest.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/textctrl.h>

#include <string>
#include <string_view>

#include "resources/dialog_list.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"
#include "ui/event_dialog.h"

namespace {

// Returns the sibling of box whose box() points back to it, or null when there is none. The box
// must not be null, since its parent is read first.
CDatePickerButton* PickerOf(wxWindow*, wxWindow* box) {
    for (wxWindow* child : box->GetParent()->GetChildren())
        if (auto* button = dynamic_cast<CDatePickerButton*>(child); button && button->box() == box)
            return button;
    return nullptr;
}

class DatePickerTest : public GuiTest {
protected:
    // Runs the Event editor with the given start date; steps get the start box and its picker.
    void RunEditor(const char16_t* startdate,
                   const std::function<void(wxTextCtrl*, CDatePickerButton*)>& steps) {
        CAddDataSetDlg editor;
        editor.startdate = startdate;
        // Set up before DoModal, which returns only once the dialog is ended. A dialog other than
        // the editor skips the steps and is just closed.
        ModalDriver driver([&](wxDialog* dialog) {
            if (dialog == &editor) {
                auto* box = dynamic_cast<wxTextCtrl*>(editor.GetDlgItem(IDC_EVENT_START_DATE));
                CDatePickerButton* picker = PickerOf(&editor, box);
                if (picker) steps(box, picker);
                else ADD_FAILURE() << "no picker beside the start date";
                for (int id : {IDC_EVENT_START_DATE, IDC_EVENT_END_DATE})
                    EXPECT_NE(nullptr, PickerOf(&editor, editor.GetDlgItem(id))) << id;
            }
            // Reached even when an ASSERT in steps fails, because that returns from the steps
            // lambda alone; without this call DoModal would not return.
            dialog->EndModal(wxID_OK);
        });
        editor.DoModal();
    }
};

TEST_F(DatePickerTest, SitsBesideTheBoxWithinTheBoxsOldWidth) {
    RunEditor(u"", [](wxTextCtrl* box, CDatePickerButton* picker) {
        // GetRect is relative to the parent; the two compare directly because PickerOf returns a
        // sibling of the box.
        const wxRect b = box->GetRect(), p = picker->GetRect();
        EXPECT_EQ(b.y, p.y);
        EXPECT_EQ(b.height, p.height) << "as tall as the box";
        EXPECT_GT(p.x, b.GetRight()) << "right of the box, not over it";
        // GetRight is the last pixel inside the box: at x 10 and width 100 it is 109, so a picker
        // at 110 touches it with a difference of 1. Differences of 1 to 4 pass, a gap of at most 3
        // pixels.
        EXPECT_LT(p.x - b.GetRight(), 5);
        EXPECT_GE(b.width, 100) << "the box keeps room for a date";
    });
}

TEST_F(DatePickerTest, ADayChosenIsWrittenAsTheBoxStoresIt) {
    // The cases cross a year's end, cross the end of a 28-day February with the time kept, and
    // give a text not read as a date, where the calendar opens on today and the next day replaces
    // the whole text.
    const struct {
        const char16_t* typed;
        wxDateTime opensAt;  // the calendar's day when it opens
        std::string written;  // after Right: the next day chosen
    } cases[] = {
        {u"2026-12-31", wxDateTime(31, wxDateTime::Dec, 2026), "2027-01-01"},
        {u"2026-02-28T10:30", wxDateTime(28, wxDateTime::Feb, 2026), "2026-03-01T10:30"},
        {u"31/12/2026", wxDateTime::Today(), (wxDateTime::Today() + wxDateSpan::Day())
                                                 .Format("%Y-%m-%d").utf8_string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        RunEditor(c.typed, [&](wxTextCtrl* box, CDatePickerButton* picker) {
            ClickOn(picker);
            ASSERT_TRUE(PumpUntil([&] { return picker->calendar() && picker->calendar()->HasFocus(); }));
            auto* calendar = dynamic_cast<wxGenericCalendarCtrl*>(picker->calendar());
            ASSERT_NE(nullptr, calendar);
            EXPECT_EQ(c.opensAt.FormatISODate(), calendar->GetDate().FormatISODate());
            // Screen coordinates, so that the calendar, the box and the display can be compared
            // whatever the windows' parents are.
            const wxRect on = calendar->GetScreenRect();
            const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
            EXPECT_TRUE(screen.Contains(on)) << "the calendar opens on the screen";
            EXPECT_GE(on.y, box->GetScreenRect().GetBottom()) << "below the box";
            EXPECT_EQ(CString(c.typed).ToUtf8(), box->GetValue().utf8_string())
                << "opening changes nothing";
            if (c.typed == std::u16string_view(u"2026-12-31")) {
                MovePointerAway();
                SaveScreenshot(box->GetParent()->GetScreenRect().Union(on), "date-picker");
            }
            // Right alone must write the new day while the calendar is still open; Enter then only
            // has to close it and return the focus.
            PressKey(WXK_RIGHT);
            EXPECT_TRUE(PumpUntil([&] { return box->GetValue().utf8_string() == c.written; }))
                << box->GetValue().utf8_string();
            PressKey(WXK_RETURN);
            EXPECT_TRUE(PumpUntil([&] { return !picker->calendar(); })) << "Enter closes it";
            EXPECT_TRUE(PumpUntil([&] { return box->HasFocus(); })) << "back in the box";
        });
    }
}

}  // namespace
