/*
 * Prints the site outline as an indented tree, as a calendar of the extension library holds it
 * rather than from the host's own list. The outline is handed to a calendar first, then read back
 * through GetSiteStructure and printed. The calendar is one of the project's or, where there is
 * none, a temporary one that is deleted after printing.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_outline.h"
#include "host/site_outline.h"
#include "host/sitewright_extension.h"
#include "site/xml_document.h"

namespace {

// Decides two things: whether PrintElement shows the attributes or a remark, and whether PrintTree
// goes down into the element. Tag names match in any case.
bool IsOffered(const CXmlElement& element) {
    return element.tagName.CompareNoCase(u"folder") == 0 ||
           element.tagName.CompareNoCase(u"page") == 0;
}

void PrintElement(const CXmlElement& element, size_t depth) {
    // The indent is two spaces a level and stops growing at kOutlineIndentLevels; deeper lines
    // show their level as a number instead, so depth alone does not make them ever wider.
    std::string line(std::min(depth, kOutlineIndentLevels) * 2, ' ');
    if (depth > kOutlineIndentLevels) line += "(level " + std::to_string(depth) + ") ";
    line += element.tagName.IsEmpty() ? "(no name)" : element.tagName.ToUtf8();
    if (!IsOffered(element)) {
        std::printf("%s   (not offered by the page picker)\n", line.c_str());
        return;
    }
    CString name = element.GetAttribute(u"name");
    line += name.IsEmpty() ? " (no name attribute)" : " \"" + name.ToUtf8() + "\"";
    if (element.tagName.CompareNoCase(u"page") == 0) {
        CString url = element.GetAttribute(u"url");
        line += url.IsEmpty() ? "   (no url)" : "   " + url.ToUtf8();
    }
    std::printf("%s\n", line.c_str());
}

// Depth first through the elements' own walk; no recursion, so any depth prints.
void PrintTree(CXmlDocument& document) {
    CXmlElement* root = &document.rootElement;
    if (root->tagName.IsEmpty()) {
        std::printf("(empty outline)\n");
        return;
    }
    std::printf("%s\n", root->tagName.ToUtf8().c_str());
    // Holds the open elements from the root down to the parent of child, so its size is the depth
    // to print: 1 for the root's children.
    std::vector<CXmlElement*> path{root};
    CXmlElement* child = document.GetFirstChild(root);
    // With a folder A holding page B, followed by page C: A prints at level 1 and is pushed, B
    // prints at level 2 and is pushed. B and then A run out of children and are popped, and the
    // root's next child, C, prints at level 1. The loop ends when the root is popped.
    while (!path.empty()) {
        if (!child) {
            path.pop_back();
            if (!path.empty()) child = document.GetNextChild(path.back());
            continue;
        }
        PrintElement(*child, path.size());
        if (IsOffered(*child)) {
            path.push_back(child);
            child = document.GetFirstChild(child);
        } else {
            child = document.GetNextChild(path.back());
        }
    }
}

}  // namespace

int RunOutline(CommandContext& context) {
    std::string calendarId;
    // The option is known only in this position, after the project; cutting the arguments to one
    // lets the check below refuse everything else.
    if (context.args.size() == 3 && context.args[1] == "--calendar") {
        calendarId = context.args[2];
        context.args.resize(1);
    }
    if (context.args.size() > 1) {
        std::fprintf(stderr, "swhost outline: unexpected argument '%s'\n", context.args[1].c_str());
        return 2;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    std::vector<OutlineItem> outline = SamplePages();
    CSitewrightExtension* reader = nullptr;
    if (!context.args.empty()) {
        if (auto error = LoadProject(context.args[0], project)) {
            std::fprintf(stderr, "swhost outline: %s\n", error->c_str());
            return 1;
        }
        HandProjectOutline(project);
        outline = ProjectOutline(project);
        // The calendar's outline (the first's by default), as seen from its page.
        if (!calendarId.empty()) {
            ProjectCalendar* item = project.FindCalendar(calendarId);
            if (!item) {
                std::fprintf(stderr, "swhost outline: the project has no calendar %s\n",
                             calendarId.c_str());
                return 1;
            }
            reader = item->calendar;
        } else if (auto calendars = project.Calendars(); !calendars.empty()) {
            reader = calendars.front()->calendar;
        }
    }
    // Without a calendar in the project, a new one reads the outline.
    CSitewrightExtension* own = nullptr;
    // The reader is still null without a project or with one that has no calendar; outline then
    // holds the sample pages or the project's own.
    if (!reader) {
        reader = own = library.CreateExtensionObject();
        HandSiteStructure(*own, outline);
    }
    PrintTree(*library.GetSiteStructure(reader));
    // Only the calendar created here is deleted, and only after printing, because the printed
    // document was obtained through it.
    if (own) library.DeleteExtensionObject(own);
    return 0;
}
