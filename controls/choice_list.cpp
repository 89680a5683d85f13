/*
 * Drives the popup of a wxChoice through the GTK combo box beneath it, as GetHandle must already
 * return a live one.
 */
#include "controls/choice_list.h"

#include <gtk/gtk.h>
#include <wx/choice.h>

namespace {

// The notification comes on closing as well as opening, so the property is read first.
void PopupShown(GtkComboBox* box, GParamSpec*, gpointer data) {
    gboolean shown = FALSE;
    g_object_get(box, "popup-shown", &shown, nullptr);
    if (shown) (*static_cast<std::function<void()>*>(data))();
}

}  // namespace

void WhenListOpens(wxChoice* box, std::function<void()> opened) {
    // The signal connection owns this copy and deletes it when disconnected.
    auto* handler = new std::function<void()>(std::move(opened));
    g_signal_connect_data(
        box->GetHandle(), "notify::popup-shown", G_CALLBACK(PopupShown), handler,
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
}

void OpenList(wxChoice* box) { gtk_combo_box_popup(GTK_COMBO_BOX(box->GetHandle())); }

void CloseList(wxChoice* box) { gtk_combo_box_popdown(GTK_COMBO_BOX(box->GetHandle())); }
