// The colour messages between a colour popup, its picker and the picker's parent, as wx
// events. Each carries the message's number (the host's private message number), the colour
// (the host's wParam) and a control id (its lParam: 0 from the popup, the picker's template id
// from the picker). They are sent at once, as the host sends its messages: the handler has
// run when the send returns.
//
// A parent listens with, for example:
//
//   Bind(EVT_COLORMSG_ACCEPTED, &CMyDlg::OnColorAccepted, this, WindowIdOf(147));
//
// Order: OPENED when a picker opens its popup; PREVIEW for each move of the highlight; then
// CLOSED directly followed by ACCEPTED or CANCELLED.
#pragma once

#include <wx/event.h>

#include "platform/color.h"

inline constexpr int COLORMSG_PREVIEW = 2025;    // the newly highlighted colour
inline constexpr int COLORMSG_OPENED = 2026;     // the picker's colour, as the popup opens
inline constexpr int COLORMSG_CLOSED = 2027;     // the final colour
inline constexpr int COLORMSG_ACCEPTED = 2028;   // the accepted colour
inline constexpr int COLORMSG_CANCELLED = 2029;  // the colour the popup opened with

class CColorMessageEvent : public wxCommandEvent {
public:
    // windowId is the sender's window id, which Bind matches; controlId the message's lParam.
    CColorMessageEvent(int message, COLORREF color, int controlId, int windowId = wxID_ANY);

    int GetMessage() const { return message_; }
    COLORREF GetColor() const { return color_; }
    int GetControlId() const { return controlId_; }
    wxEvent* Clone() const override { return new CColorMessageEvent(*this); }

private:
    int message_;
    COLORREF color_;
    int controlId_;
};

wxDECLARE_EVENT(EVT_COLORMSG_PREVIEW, CColorMessageEvent);
wxDECLARE_EVENT(EVT_COLORMSG_OPENED, CColorMessageEvent);
wxDECLARE_EVENT(EVT_COLORMSG_CLOSED, CColorMessageEvent);
wxDECLARE_EVENT(EVT_COLORMSG_ACCEPTED, CColorMessageEvent);
wxDECLARE_EVENT(EVT_COLORMSG_CANCELLED, CColorMessageEvent);

// The event type of a COLORMSG_ number; wxEVT_NULL for another number.
wxEventType ColorMessageEventType(int message);

// Sends the message from sender to target at once; true when a handler took it. The event's
// id and object are the sender's. Nothing for a null target.
bool SendColorMessage(wxWindow* sender, wxWindow* target, int message, COLORREF color,
                      int controlId);
