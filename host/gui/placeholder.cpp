/*
 * Renders a calendar through its own Draw into an image in memory, and copies the pixels out for
 * callers that want plain bytes.
 */
#include "host/gui/placeholder.h"

#include <wx/image.h>
#include <wx/init.h>

#include "host/library/calendar_object.h"
#include "platform/device_context.h"

DrawingToolkit::DrawingToolkit() : toolkit_(std::make_unique<wxInitializer>()) {}

// Defined here because the unique_ptr needs the complete wxInitializer to delete it.
DrawingToolkit::~DrawingToolkit() = default;

bool DrawingToolkit::ok() const { return toolkit_->IsOk(); }

wxImage PlaceholderImage(CalendarObject& calendar, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    {
        CDC dc(image);
        calendar->Draw(&dc, CRect{0, 0, width, height});
    }
    return image;
}

CBitmapData DrawPlaceholder(CalendarObject& calendar, int width, int height) {
    const wxImage image = PlaceholderImage(calendar, width, height);
    CBitmapData bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Three bytes a pixel: 100 x 50 gives 15000. The cast comes first so the product is not
    // computed in int.
    bitmap.rgb.assign(image.GetData(), image.GetData() + static_cast<size_t>(width) * height * 3);
    return bitmap;
}
