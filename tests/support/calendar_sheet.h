// The window tests of the property sheet: a calendar with a small site outline, and ways to
// reach the sheet's pages and controls while a test drives it.
#pragma once

#include <wx/window.h>

#include <functional>
#include <memory>

class CPropertySheet;
class CPropertiesDlg;
class CSitewrightExtension;
class CStylePage;
class wxDialog;

// Blog (a folder with "First post") and Home.
inline constexpr const char16_t* kSampleOutline =
    u"<site><folder name=\"Blog\"><page name=\"First post\" url=\"./first-post.html\"/>"
    u"</folder><page name=\"Home\" url=\"./index.html\"/></site>";

// A new calendar (its defaults) that was given kSampleOutline.
std::unique_ptr<CSitewrightExtension> NewCalendar();

CPropertySheet* SheetOf(wxDialog* dialog);
CPropertiesDlg* GeneralPageOf(CPropertySheet* sheet);
CStylePage* StylePageOf(CPropertySheet* sheet);

// The control with the template id on parent (a page or a dialog); fails the test when it is
// missing. ControlOf gives it as T, null when it is of another class.
wxWindow* FindControl(const wxWindow* parent, int templateId);
template <typename T>
T* ControlOf(const wxWindow* parent, int templateId) {
    return dynamic_cast<T*>(FindControl(parent, templateId));
}

// Runs the calendar's property sheet as the host does (RunPropertySheet, no parent).
// sheetSteps drive the sheet and end it; each other modal dialog that opens meanwhile (the
// Event editor, the page picker, a file dialog, a message box) goes to otherSteps, which ends
// it. Returns how many dialogs opened.
int RunSheet(CSitewrightExtension& calendar, const std::function<void(CPropertySheet&)>& sheetSteps,
             const std::function<void(wxDialog*)>& otherSteps = {});

// Clicks the dialog's OK or Cancel button.
void PressOk(wxWindow* dialog);
void PressCancel(wxWindow* dialog);

class wxChoice;
// Chooses entry index of the list with the keyboard (Home, then Down index times; End for
// the last).
void ChooseByKeys(wxChoice* box, int index);

class CColorPicker;
// Opens the picker's popup with a click and clicks place in it (a grid cell, CELL_DEFAULT);
// returns when the popup is gone.
void PickInPopup(CColorPicker* picker, int place);

// Clicks the sheet's tab of page index.
void ClickTab(CPropertySheet& sheet, int index);
