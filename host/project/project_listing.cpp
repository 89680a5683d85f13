/*
 * Prints the outline as indented text by first building a tree of pages and folders, then walking
 * it depth first with a stack of its own instead of recursion. Tree items carry only a page's
 * index, through which the walk gets back to the project for the address and calendars.
 */
#include "host/project/project_listing.h"

#include <cstdio>
#include <vector>

#include "host/library/setting_text.h"
#include "host/project/project.h"
#include "host/project/site_outline.h"

namespace {

// A title that would turn the rest of its line around, or break it, is shown escaped.
std::string Line(size_t depth, const std::string& name, const std::string& where) {
    // Depth starts at 1, so items at the top are indented by two spaces.
    std::string left(2 * depth, ' ');
    left += EscapeControls(name);
    char line[64];
    std::snprintf(line, sizeof line, "%-30s ", left.c_str());
    // Below 30 bytes the padded form puts the address after 31; from 30 on the full name and two
    // spaces are used, so the fixed buffer never cuts a name short.
    return (left.size() < 30 ? std::string(line) : left + "  ") + EscapeControls(where) + "\n";
}

}  // namespace

std::string SiteListing(const Project& project) {
    // The outline's order, with each page's place in the project kept in its url.
    std::vector<OutlineItem> items;
    for (size_t i = 0; i < project.pages.size(); ++i)
        AddOutlinePage(items, project.pages[i].folder,
                       {OutlineItem::Kind::Page, project.pages[i].name, std::to_string(i), {}});
    const std::vector<ProjectFolder> folders = AllFolders(project);
    for (const ProjectFolder& folder : folders) AddOutlineFolder(items, folder.path);
    if (items.empty()) return "  (no pages yet: add one with 'swhost pages PROJECT add TITLE')\n";

    std::string text;
    struct Level {
        const std::vector<OutlineItem>* items;
        size_t next;
        std::string path;
    };
    std::vector<Level> open = {{&items, 0, ""}};
    while (!open.empty()) {
        Level& level = open.back();
        if (level.next == level.items->size()) {
            open.pop_back();
            continue;
        }
        // Advancing before going down lets the parent resume at its next item when the folder's
        // level is popped.
        const OutlineItem& item = (*level.items)[level.next++];
        const size_t depth = open.size();
        if (item.kind == OutlineItem::Kind::Page) {
            const ProjectPage& page = project.pages[std::stoul(item.url)];
            std::string where = page.url;
            for (const ProjectCalendar& calendar : page.calendars)
                where += "  [" + calendar.elementId + "]";
            text += Line(depth, page.name, where);
            continue;
        }
        const std::string path = level.path.empty() ? item.name : level.path + "/" + item.name;
        std::string directory;
        // If several entries have this path the last one decides; an empty directory is shown as
        // the top of the site.
        for (const ProjectFolder& folder : folders)
            if (folder.path == path) directory = folder.directory;
        text += Line(depth, item.name + "/", directory.empty() ? "(the top of the site)" : directory + "/");
        // This may move the stack's storage, so level must not be used after it; item lies in the
        // tree, which the walk leaves unchanged.
        open.push_back({&item.children, 0, path});
    }
    return text;
}
