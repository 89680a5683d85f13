/*
 * Turns numbered colour messages into wx command events and delivers them synchronously.
 * SendColorMessage builds the event, whose constructor picks the type through
 * ColorMessageEventType.
 */
#include "controls/color_messages.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_COLORMSG_PREVIEW, CColorMessageEvent);
wxDEFINE_EVENT(EVT_COLORMSG_OPENED, CColorMessageEvent);
wxDEFINE_EVENT(EVT_COLORMSG_CLOSED, CColorMessageEvent);
wxDEFINE_EVENT(EVT_COLORMSG_ACCEPTED, CColorMessageEvent);
wxDEFINE_EVENT(EVT_COLORMSG_CANCELLED, CColorMessageEvent);

CColorMessageEvent::CColorMessageEvent(int message, COLORREF color, int controlId, int windowId)
    : wxCommandEvent(ColorMessageEventType(message), windowId),
      message_(message),
      color_(color),
      controlId_(controlId) {}

wxEventType ColorMessageEventType(int message) {
    switch (message) {
        case COLORMSG_PREVIEW:
            return EVT_COLORMSG_PREVIEW;
        case COLORMSG_OPENED:
            return EVT_COLORMSG_OPENED;
        case COLORMSG_CLOSED:
            return EVT_COLORMSG_CLOSED;
        case COLORMSG_ACCEPTED:
            return EVT_COLORMSG_ACCEPTED;
        case COLORMSG_CANCELLED:
            return EVT_COLORMSG_CANCELLED;
        default:
            return wxEVT_NULL;
    }
}

bool SendColorMessage(wxWindow* sender, wxWindow* target, int message, COLORREF color,
                      int controlId) {
    if (!target) return false;
    CColorMessageEvent event(message, color, controlId, sender ? sender->GetId() : wxID_ANY);
    event.SetEventObject(sender);
    // Starts with the target's topmost pushed handler. Command events left unhandled travel up to
    // parent windows, so true may come from an ancestor's handler.
    return target->GetEventHandler()->ProcessEvent(event);
}
