/*
 * Draws a calendar's placeholder into an image in memory and writes it as a PNG file, without
 * opening a window. The calendar comes from a project, by id or else the first, or is a temporary
 * one that is given the sample pages. Arguments are checked before the toolkit and the library
 * start, and the outline is handed over before drawing.
 */
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <optional>
#include <string>

#include "host/command.h"
#include "host/library.h"
#include "host/png_file.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_outline.h"
#include "host/sitewright_extension.h"
#include "platform/device_context.h"

namespace {

// At the limit an image takes 10000 x 10000 x 3 = 300,000,000 bytes, which still fits an int.
constexpr int kMaximumSide = 10000;

// "WxH" with both sides from 1 to kMaximumSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char extra = 0;
    // The extra character catches trailing text: "300x200" converts 2 items, "300x200px" converts
    // 3 and "300" only 1. The caller's width and height stay as they were unless the size is
    // accepted.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2) return false;
    if (w < 1 || h < 1 || w > kMaximumSide || h > kMaximumSide) return false;
    width = w;
    height = h;
    return true;
}

// Draws through the calendar's own Draw onto white, as the page editor would show it.
CBitmapData DrawPlaceholder(CSitewrightExtension& calendar, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    {
        // The inner block ends the device context before the pixels are read, so drawing is
        // finished by then.
        CDC dc(image);
        calendar.Draw(&dc, CRect{0, 0, width, height});
    }
    CBitmapData bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // wxImage keeps three bytes a pixel without row padding, so 300 x 200 copies 180,000 bytes.
    // The cast makes the whole product a size_t.
    bitmap.rgb.assign(image.GetData(), image.GetData() + static_cast<size_t>(width) * height * 3);
    return bitmap;
}

}  // namespace

int RunPreview(CommandContext& context) {
    // Optional values tell an absent argument from an empty one: an empty calendar id is looked up
    // as given and does not select the first calendar.
    std::optional<std::string> projectPath, calendarId;
    std::string png;
    int width = 300, height = 200;
    const auto& args = context.args;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--png" && i + 1 < args.size()) {
            png = args[++i];
        } else if (args[i] == "--calendar" && i + 1 < args.size()) {
            calendarId = args[++i];
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], width, height)) {
                std::fprintf(stderr, "swhost preview: bad size '%s' (WxH, each 1 to %d)\n",
                             args[i].c_str(), kMaximumSide);
                return 2;
            }
        } else if (args[i][0] != '-' && !projectPath) {
            projectPath = args[i];
        } else {
            std::fprintf(stderr, "swhost preview: unexpected '%s' (try 'swhost preview --help')\n",
                         args[i].c_str());
            return 2;
        }
    }
    if (png.empty()) {
        std::fprintf(stderr, "swhost preview: missing --png FILE (try 'swhost preview --help')\n");
        return 2;
    }
    if (calendarId && !projectPath) {
        std::fprintf(stderr, "swhost preview: --calendar needs a PROJECT\n");
        return 2;
    }

    // Declared before the library and the project, so it is destroyed after them and the toolkit
    // outlives both.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "swhost preview: cannot start the drawing toolkit\n");
        return 1;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    CSitewrightExtension* calendar = nullptr;
    // Set only for a calendar created here; one found in the project is not deleted by this
    // function.
    CSitewrightExtension* own = nullptr;
    if (projectPath) {
        if (auto error = LoadProject(*projectPath, project)) {
            std::fprintf(stderr, "swhost preview: %s\n", error->c_str());
            return 1;
        }
        HandProjectOutline(project);
        ProjectCalendar* item = nullptr;
        if (calendarId) {
            item = project.FindCalendar(*calendarId);
        } else if (auto calendars = project.Calendars(); !calendars.empty()) {
            item = calendars.front();
        }
        if (!item) {
            std::fprintf(stderr, "swhost preview: project %s has no calendar%s%s\n",
                         projectPath->c_str(), calendarId ? " " : "",
                         calendarId ? calendarId->c_str() : "");
            return 1;
        }
        calendar = item->calendar;
    } else {
        calendar = own = library.CreateExtensionObject();
        HandSiteStructure(*own, SamplePages());
    }
    CBitmapData bitmap = DrawPlaceholder(*calendar, width, height);
    // The bitmap is a copy of the pixels, so the calendar can go before the file is written, and a
    // failed write needs no cleanup of its own.
    if (own) library.DeleteExtensionObject(own);
    if (auto error = WritePng(bitmap, png)) {
        std::fprintf(stderr, "swhost preview: %s\n", error->c_str());
        return 1;
    }
    std::printf("wrote %s (%d x %d)\n", png.c_str(), width, height);
    return 0;
}
