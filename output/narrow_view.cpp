#include "output/narrow_view.h"

#include <string_view>

#include "core/extension.h"
#include "core/setting_choices.h"

using namespace std::string_view_literals;

namespace {

// The width test, in the window's CSS pixels.
CString NarrowTest(const CSitewrightExtension& calendar) {
    CString test;
    test.Format(u"window.innerWidth < %d", calendar.narrowWidth);
    return test;
}

}  // namespace

bool HasNarrowView(const CSitewrightExtension& calendar) {
    if (calendar.narrowWidth <= 0) return false;
    for (const char* view : ViewNames())
        if (calendar.narrowView == CString::FromUtf8(view)) return true;
    return false;
}

void AppendNarrowState(CString& script, const CSitewrightExtension& calendar) {
    if (!HasNarrowView(calendar)) return;
    script += u"      var narrowScreen = "sv;
    script += NarrowTest(calendar);
    script += u", wideView = 'dayGridMonth';\r\n"sv;
}

void AppendNarrowOptions(CString& script, const CSitewrightExtension& calendar) {
    if (!HasNarrowView(calendar)) return;
    // narrowView is one of the view names, which need no escaping.
    const CString view = u"'" + calendar.narrowView + u"'";
    script += u"         initialView: narrowScreen ? "sv;
    script += view;
    script += u" : wideView,\r\n"sv;
    // A calendar of natural height grows to its content on every screen already.
    const bool grows = calendar.naturalHeight == 0;
    if (grows) script += u"         contentHeight: narrowScreen ? 'auto' : null,\r\n"sv;
    script += u"         windowResize: function()\r\n"sv;
    script += u"         {\r\n"sv;
    script += u"            if (("sv;
    script += NarrowTest(calendar);
    script += u") == narrowScreen) return;\r\n"sv;
    script += u"            narrowScreen = !narrowScreen;\r\n"sv;
    script += u"            if (narrowScreen) wideView = calendar.view.type;\r\n"sv;
    if (grows) script += u"            calendar.setOption('contentHeight', narrowScreen ? 'auto' : null);\r\n"sv;
    script += u"            calendar.changeView(narrowScreen ? "sv;
    script += view;
    script += u" : wideView);\r\n"sv;
    script += u"         },\r\n"sv;
}
