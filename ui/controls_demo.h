// The window of "swhost controls": one of each of the dialogs' controls, for a person to try
// them: a colour picker with and one without a default box, the font list, the URL history
// with a button that remembers the typed address, and a log of the colour messages the
// dialog receives. The dialog is resizable: the history box, the log and the buttons follow
// its edges.
#pragma once

#include "controls/dialog_resize.h"

class CControlsDemoDlg : public CDialogResize {
public:
    explicit CControlsDemoDlg(wxWindow* parent = nullptr);

    // The log's lines so far.
    wxString GetLog() const;

protected:
    const ResizeMapEntry* GetResizeMap() const override;
    bool OnInitDialog() override;

private:
    void Log(const wxString& line);
};

// Shows the demo modally over parent (may be null); closes it after closeAfterMs
// milliseconds when that is above 0. The dialog's result; -1 when it cannot be shown.
int RunControlsDemo(wxWindow* parent, int closeAfterMs);
