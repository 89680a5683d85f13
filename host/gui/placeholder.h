// The placeholder the page editor shows for a calendar: the calendar's own Draw onto white.
#pragma once

#include <memory>

#include "platform/bitmap.h"

class CalendarObject;
class wxImage;
class wxInitializer;

// The drawing toolkit started for the life of the object, without a display: enough to draw
// into an image.
class DrawingToolkit {
public:
    DrawingToolkit();
    ~DrawingToolkit();
    DrawingToolkit(const DrawingToolkit&) = delete;
    DrawingToolkit& operator=(const DrawingToolkit&) = delete;

    bool ok() const;

private:
    std::unique_ptr<wxInitializer> toolkit_;
};

// The placeholder width x height pixels, as an image and as RGB bytes. Needs the toolkit
// started (DrawingToolkit, or a GUI application).
wxImage PlaceholderImage(CalendarObject& calendar, int width, int height);
CBitmapData DrawPlaceholder(CalendarObject& calendar, int width, int height);
