/*
 * Prints the page outline the calendar library holds for one calendar as an indented tree.
 * RunOutline picks the calendar, has an outline handed to it and asks the library for the
 * resulting document, so the output shows the library's view and not the host's own list.
 * PrintTree walks that document and PrintElement turns one element into one line. The outline has
 * to be handed over before GetSiteStructure is called.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/calendar_object.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"
#include "host/project/site_outline.h"
#include "site/xml_document.h"

namespace {

bool IsOffered(const CXmlElement& element) {
    return element.tagName.CompareNoCase(u"folder") == 0 ||
           element.tagName.CompareNoCase(u"page") == 0;
}

void PrintElement(const CXmlElement& element, size_t depth) {
    // The indent stops growing at kOutlineIndentLevels; past that the level is written as a
    // number, so deep lines stay short but can still be told apart.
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
    // The open ancestors, root first, so the size of path is the depth of child: children of the
    // root print at depth 1, theirs at depth 2.
    std::vector<CXmlElement*> path{root};
    CXmlElement* child = document.GetFirstChild(root);
    while (!path.empty()) {
        // No child left under the last element of path. Popping it resumes the walk of its parent
        // where that stopped, and popping the root ends the loop.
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
            // The children of an element that is not offered are not visited; the walk goes on
            // with its next sibling.
            child = document.GetNextChild(path.back());
        }
    }
}

}  // namespace

int RunOutline(CommandContext& context) {
    constexpr Option kOptions[] = {{"--calendar", "a value"}};
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions); error || (error = args.ExpectWords({}, 1)))
        return UsageError("outline", *error);
    const std::string calendarId = args.Has("--calendar") ? *args.Value("--calendar") : "";
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    std::vector<OutlineItem> outline = SamplePages();
    CalendarObject* reader = nullptr;
    if (!args.words().empty()) {
        if (auto error = LoadProject(args.words()[0], project)) {
            std::fprintf(stderr, "swhost outline: %s\n", error->c_str());
            return 1;
        }
        HandProjectOutline(project);
        outline = ProjectOutline(project);
        // The calendar's outline (the first's by default), as seen from its page.
        ProjectCalendar* chosen = project.Choose(calendarId);
        // Only a calendar asked for by id must exist. With no id, a null result falls through to
        // the new calendar below, which gets the project's outline.
        if (!chosen && !calendarId.empty()) {
            std::fprintf(stderr, "swhost outline: the project has no calendar %s\n",
                         calendarId.c_str());
            return 1;
        }
        if (chosen) reader = &chosen->calendar;
    }
    // Without a calendar in the project, a new one reads the outline.
    std::optional<CalendarObject> own;
    if (!reader) {
        reader = &own.emplace(library);
        HandSiteStructure(*reader, outline);
    }
    PrintTree(*library.GetSiteStructure(&reader->object()));
    return 0;
}
