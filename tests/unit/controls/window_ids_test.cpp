/*
 * Checks that WindowIdOf and TemplateIdOf undo each other. IDOK, IDCANCEL and IDHELP take the
 * toolkit's own ids, other ids up to 22766 move up by 10000, and framework ids from 0xE000 land on
 * 6000 and up.
 */
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "controls/dialog_builder.h"

namespace {

TEST(WindowIds, TemplateIdsLeaveTheToolkitsRange) {
    const struct {
        int templateId, windowId;
        const char* why;
    } cases[] = {
        {IDOK, wxID_OK, "the toolkit's Enter reaches OK"},
        {IDCANCEL, wxID_CANCEL, "and its Escape Cancel"},
        {IDHELP, wxID_HELP, ""},
        {5101, 15101, "wx's own Cancel id, moved"},
        {5100, 15100, "wx's own OK id, moved"},
        {147, 10147, ""},
        {0, 10000, ""},
        {22766, 32766, "the largest id wx takes"},
        {0xE801, 8049, "the size grip, a framework id"},
        {0xE000, 6000, ""},
        {0xEF9F, 9999, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.windowId, WindowIdOf(c.templateId)) << c.templateId << " " << c.why;
        EXPECT_EQ(c.templateId, TemplateIdOf(c.windowId)) << c.windowId << " " << c.why;
    }
    // 0xEFA0 lies 4000 past 0xE000 and would land on 10000, which is already the window id of
    // template id 0.
    for (int outside : {22767, 0xDFFF, 0xEFA0, 0xFFFF, -5})
        EXPECT_EQ(wxID_ANY, WindowIdOf(outside)) << outside;
}

}  // namespace
