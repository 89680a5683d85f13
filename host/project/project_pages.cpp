/*
 * Changes a project's pages, folders and calendars. A page or folder change copies the outline
 * with CopyOf, edits that Layout and gives it to Commit, which checks the result as a whole and
 * then rebuilds the project's lists from it, so an error found on the way leaves the project
 * untouched. Calendars are not part of the copy: a Shape remembers the index of the page that
 * holds them, and Commit moves them across. Calendar changes work on the project directly, because
 * no place or address changes with them. Commit and MoveCalendar must take LinksBefore ahead of
 * the change and call FollowLinks after it.
 */
#include "host/project/project_pages.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

#include "host/library/setting_text.h"
#include "host/project/link_follow.h"
#include "host/project/project.h"
#include "host/project/site_names.h"

namespace fs = std::filesystem;

namespace {

// A page as a change leaves it, without its calendars, which stay on the project's page
// `origin` until the change is made.
struct Shape {
    // The folder is a place in the outline ("About us"), while the url is a path in the site
    // folder ("about/team.html"). The two can be spelled differently, so a move has to update
    // both.
    std::string name, url, folder;
    // An index into project.pages as it was when CopyOf ran. It goes with the shape when the
    // layout is reordered, which is how a moved page finds its calendars again.
    size_t origin = SIZE_MAX;  // none: a new page
};

// The pages and folders as a change leaves them, checked whole before they replace the
// project's.
struct Layout {
    std::vector<Shape> pages;
    std::vector<ProjectFolder> folders;
};

std::string Quoted(const std::string& text) { return "'" + EscapeControls(text) + "'"; }

// An empty part brings no slash with it, so a page at the top gets "Team" and not "/Team", and
// joining a folder with nothing gives the folder itself.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    return folder + "/" + name;
}

std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/About us/" and "About us" name one folder; "" and "/" the top.
std::string FolderKey(const std::string& name) {
    // Slashes inside the name stay, so "/About us/Staff/" becomes "About us/Staff", the form in
    // which folder paths are compared here.
    size_t start = name.find_first_not_of('/');
    if (start == std::string::npos) return "";
    size_t end = name.find_last_not_of('/');
    return name.substr(start, end - start + 1);
}

// The added slash keeps "About us" from counting as inside "About". An empty folder does not
// contain the whole outline here, so a caller that means the top has to treat it apart, as
// AddFolder does.
bool Inside(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// Purely textual, without a look at the disk: "about/./team.html" and "about/team.html" come out
// equal. Addresses are compared in this form but stored as they were given.
std::string Normal(const std::string& address) {
    return fs::path(address).lexically_normal().generic_string();
}

// A template because both a Shape and a ProjectPage have the folder and name it needs.
template <typename Page>
std::string PlaceOf(const Page& page) {
    return Join(page.folder, page.name);
}

// The pointer leads into layout.folders, so it holds until that vector grows, shrinks or is
// reordered, and what it points at changes when Rebase rewrites the folder. Callers copy what they
// need first.
ProjectFolder* FindFolder(Layout& layout, const std::string& key) {
    for (ProjectFolder& folder : layout.folders)
        if (folder.path == key) return &folder;
    return nullptr;
}

// The site folder pages of the outline folder are published in; nullopt when there is none.
std::optional<std::string> DirectoryOf(Layout& layout, const std::string& folder,
                                       std::string& error) {
    // An empty string is a valid answer, the top of the site, so callers must test the optional
    // itself and not whether the text is empty.
    const std::string key = FolderKey(folder);
    if (key.empty()) return std::string();
    if (ProjectFolder* found = FindFolder(layout, key)) return found->directory;
    error = "the project has no folder " + Quoted(key) +
            " (add it with 'swhost folders PROJECT add " + key + "')";
    return std::nullopt;
}

// An address or a place wins as soon as it is met, whereas a title is held back until all pages
// were seen. With the pages "Team" and "About us/Team", the name "Team" gives the first by its
// place, although two pages carry the title. Returns -1 with error set when nothing fits or
// several titles do.
int PageIndex(const Layout& layout, const std::string& name, std::string& error) {
    std::vector<int> byTitle;
    for (size_t i = 0; i < layout.pages.size(); ++i) {
        const Shape& page = layout.pages[i];
        if (Normal(page.url) == Normal(name) || PlaceOf(page) == FolderKey(name))
            return static_cast<int>(i);
        if (page.name == name) byTitle.push_back(static_cast<int>(i));
    }
    // Reached when no address or place matched, so a single page with this title is unambiguous.
    if (byTitle.size() == 1) return byTitle[0];
    if (byTitle.empty()) {
        error = "the project has no page " + Quoted(name) + " (its pages: ";
        for (size_t i = 0; i < layout.pages.size(); ++i)
            error += (i ? ", " : "") + Quoted(PlaceOf(layout.pages[i]));
        error += layout.pages.empty() ? "none)" : ")";
    } else {
        error = "several pages are titled " + Quoted(name) + "; name one by its place:";
        for (int i : byTitle) error += " " + Quoted(PlaceOf(layout.pages[i]));
    }
    return -1;
}

EditError CheckFileName(const std::string& name, const char* what) {
    if (auto unsafe = UnsafeFileName(name))
        return std::string("the ") + what + " name " + Quoted(name) + " " + *unsafe;
    return std::nullopt;
}

// The extension is compared as it is spelled, so "team.HTML" is refused. What passes here is a
// bare file name, which the callers join to the site folder themselves.
EditError CheckPageFile(const std::string& file) {
    if (auto error = CheckFileName(file, "file")) return error;
    const std::string extension = fs::path(file).extension().string();
    if (extension != ".html" && extension != ".htm" && extension != ".php")
        return "the page file " + Quoted(file) + " needs the extension .html, .htm or .php";
    return std::nullopt;
}

EditError CheckTitle(const std::string& title, const char* what) {
    if (auto unsafe = UnsafeTitle(title))
        return std::string("the ") + what + " title " + Quoted(title) + " " + *unsafe;
    return std::nullopt;
}

Layout CopyOf(const Project& project);

// What no change may leave: two pages or folders at one place or one address, a page over a
// folder or over the site's own files.
EditError CheckLayout(const Layout& layout) {
    // Pages and folders share the map of places, so a page "Staff" and a folder "Staff" in one
    // parent collide. Addresses and directories map back to the place that took them, which lets a
    // message name both sides. The folders must go first, since the page loop looks its addresses
    // up in directories.
    std::map<std::string, std::string> places, addresses, directories;
    for (const ProjectFolder& folder : layout.folders) {
        if (!places.emplace(folder.path, "folder").second)
            return "there is a folder " + Quoted(folder.path) + " already";
        // A folder without a site folder takes no directory, so several of them may stand side by
        // side. When emplace fails the map still holds the earlier folder, and that is the one the
        // message reads back.
        if (!folder.directory.empty() &&
            !directories.emplace(Normal(folder.directory), folder.path).second)
            return "the folders " + Quoted(directories[Normal(folder.directory)]) + " and " +
                   Quoted(folder.path) + " would both be published in " +
                   Quoted(folder.directory + "/");
        if (auto own = OwnSiteFolder(folder.directory))
            return "the folder " + Quoted(folder.path) + " cannot be published in " +
                   Quoted(folder.directory + "/") + ": '" + *own +
                   "/' holds the site's own files, which swhost writes";
    }
    for (const Shape& page : layout.pages) {
        const std::string place = PlaceOf(page);
        auto [other, fresh] = places.emplace(place, "page");
        if (!fresh)
            return "there is a " + other->second + " " + Quoted(place) + " already";
        const std::string address = Normal(page.url);
        auto [same, unique] = addresses.emplace(address, place);
        if (!unique)
            return "the pages " + Quoted(same->second) + " and " + Quoted(place) +
                   " would both be " + Quoted(address);
        // A page and a directory cannot share one path on disk: a folder published in "team.html"
        // would block a page with that address.
        if (directories.count(address))
            return "the page " + Quoted(place) + " cannot be " + Quoted(address) +
                   ": the folder " + Quoted(directories[address]) + " is published there";
        if (auto own = OwnSiteFolder(address))
            return "the page " + Quoted(place) + " cannot be " + Quoted(address) + ": '" + *own +
                   "/' holds the site's own files, which swhost writes";
    }
    return std::nullopt;
}

// The pages and folders as a host's file system will hold them.
std::vector<SiteEntry> EntriesOf(const Layout& layout) {
    // Folders without a site folder are left out because they put no name on the disk. The last
    // field tells pages (true) from folders (false).
    std::vector<SiteEntry> entries;
    for (const ProjectFolder& folder : layout.folders)
        if (!folder.directory.empty())
            entries.push_back({"the folder " + Quoted(folder.path) + " (" + folder.directory + "/)",
                               Normal(folder.directory), false});
    for (const Shape& page : layout.pages)
        entries.push_back(
            {"the page " + Quoted(PlaceOf(page)) + " (" + page.url + ")", Normal(page.url), true});
    return entries;
}

// The one way a changed layout gets into the project. All that can refuse the change comes before
// the first write to the project; after that the function runs through to success. Lines about
// rewritten links are appended to followed, so what a caller has collected there stays.
EditError Commit(Project& project, Layout layout, FollowedLinks* followed = nullptr) {
    if (auto error = CheckLayout(layout)) return error;
    // Names that only a host which folds them would take for one: refused when the change
    // brings them (a project that holds some already is warned of by the report).
    const std::vector<std::string> clashes = SiteNameClashes(EntriesOf(CopyOf(project)));
    // The project still has its old pages here, so a clash found in both lists was there before
    // and does not block an unrelated change.
    for (const std::string& clash : SiteNameClashes(EntriesOf(layout)))
        if (std::find(clashes.begin(), clashes.end(), clash) == clashes.end()) return clash;
    // Must be taken while the project still has its old pages and calendars, because FollowLinks
    // compares against it once they are replaced.
    const LinkBase before = LinksBefore(project);
    // Entry i tells which old page the new page i was, or SIZE_MAX for a new one. With three pages
    // of which the first moves to the end, it holds 1, 2, 0.
    std::vector<size_t> origins;
    // Only what the pages do not tell is kept.
    std::vector<::PagePlace> places;
    for (const Shape& page : layout.pages) places.push_back({page.folder, page.url});
    const std::vector<ProjectFolder> shown = FoldersOfPlaces(places);
    // A folder equal to one that FoldersOfPlaces derives from the pages is dropped from the list,
    // as AllFolders brings it back on the next copy. One without pages, or one that differs from
    // what the pages tell, stays stored.
    std::erase_if(layout.folders, [&](const ProjectFolder& folder) {
        return std::find(shown.begin(), shown.end(), folder) != shown.end();
    });
    std::vector<ProjectPage> pages;
    for (const Shape& shape : layout.pages) {
        ProjectPage& page = pages.emplace_back();
        page.name = shape.name;
        page.url = shape.url;
        page.folder = shape.folder;
        // Empties the old page, so no two shapes may have the same origin. Calendars of a page
        // that is missing from the layout are lost with the old vector, which is why RemovePage
        // refuses a page that still holds some.
        if (shape.origin != SIZE_MAX) page.calendars = std::move(project.pages[shape.origin].calendars);
        origins.push_back(shape.origin);
    }
    project.pages = std::move(pages);
    project.folders = std::move(layout.folders);
    // Runs on the finished project, since it needs the new addresses as well as the old ones in
    // before.
    FollowedLinks lines = FollowLinks(project, before, origins);
    if (followed) followed->insert(followed->end(), lines.begin(), lines.end());
    return std::nullopt;
}

// Keeps the pages in project order, so right after the copy an index into layout.pages is also one
// into project.pages. FindPage relies on this.
Layout CopyOf(const Project& project) {
    Layout layout{{}, AllFolders(project)};
    for (size_t i = 0; i < project.pages.size(); ++i) {
        const ProjectPage& page = project.pages[i];
        layout.pages.push_back({page.name, page.url, page.folder, i});
    }
    return layout;
}

// Takes every folder at or inside `from` to `to`, with the site folder `directory`, and the
// pages inside them with it.
void Rebase(Layout& layout, const std::string& from, const std::string& to,
            const std::string& fromDirectory, const std::string& directory) {
    // Carries a site folder from the old base to the new one. From "about" to "club", "about"
    // gives "." and so "club", while "about/staff" gives "staff" and so "club/staff". Without an
    // old base there is nothing to strip, and the whole path goes under the new one.
    auto moved = [&](const std::string& dir) {
        if (fromDirectory.empty()) return Join(directory, dir);
        const std::string rest = fs::path(dir).lexically_relative(fromDirectory).generic_string();
        return rest == "." ? directory : Join(directory, rest);
    };
    for (ProjectFolder& folder : layout.folders) {
        if (!Inside(folder.path, from)) continue;
        // Swaps the front of the path and keeps the rest: with "About us" renamed to "Club",
        // "About us/Staff" becomes "Club/Staff", and the folder itself, with nothing left over,
        // becomes "Club".
        folder.path = to + folder.path.substr(from.size());
        folder.directory = moved(folder.directory);
    }
    for (Shape& page : layout.pages) {
        if (!Inside(page.folder, from)) continue;
        page.folder = to + page.folder.substr(from.size());
        // The directory part is rebased and the file name kept, so "about/team.html" becomes
        // "club/team.html".
        page.url = Join(moved(fs::path(page.url).parent_path().generic_string()),
                        fs::path(page.url).filename().string());
    }
}

}  // namespace

bool IsPlainElementId(const std::string& id) {
    // Compares plain ASCII ranges, so the answer does not depend on the locale and accented
    // letters are refused.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (id.empty() || !letter(id[0])) return false;
    for (char c : id)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
    return true;
}

// Searches a copy but returns a pointer into the project itself. It holds until project.pages is
// replaced, as Commit does.
ProjectPage* FindPage(Project& project, const std::string& name, std::string& error) {
    const Layout layout = CopyOf(project);
    const int index = PageIndex(layout, name, error);
    return index < 0 ? nullptr : &project.pages[static_cast<size_t>(index)];
}

EditError AddPage(Project& project, const std::string& title, const std::string& folder,
                  const std::string& file, std::string* address) {
    // The title is checked before it is used as a place in the outline or turned into a file name.
    if (auto error = CheckTitle(title, "page")) return error;
    Layout layout = CopyOf(project);
    std::string error;
    const std::optional<std::string> directory = DirectoryOf(layout, folder, error);
    if (!directory) return error;
    std::string name = file;
    if (name.empty()) {
        // "index.html" is given out at the top while no page has that address. The next page
        // without a file, say "Fixtures", gets "fixtures.html", and so does a page in a folder
        // even if the site has no index yet.
        const bool hasIndex = std::any_of(layout.pages.begin(), layout.pages.end(),
                                          [](const Shape& p) { return Normal(p.url) == "index.html"; });
        if (directory->empty() && !hasIndex) {
            name = "index.html";
        } else {
            name = NameFromTitle(title);
            if (name.empty())
                return "the title " + Quoted(title) +
                       " gives no file name of letters and digits: give one with --file";
            name += ".html";
        }
    }
    // Names made from a title pass the same check as names given by the caller.
    if (auto bad = CheckPageFile(name)) return bad;
    // The origin keeps its default, so Commit gives the page an empty calendar list.
    Shape page{title, Join(*directory, name), FolderKey(folder)};
    layout.pages.push_back(page);
    if (address) *address = page.url;
    return Commit(project, std::move(layout));
}

EditError RenamePage(Project& project, const std::string& name, const std::string& title,
                     const std::string& file, FollowedLinks* followed) {
    if (auto error = CheckTitle(title, "page")) return error;
    if (!file.empty())
        if (auto error = CheckPageFile(file)) return error;
    Layout layout = CopyOf(project);
    std::string error;
    const int index = PageIndex(layout, name, error);
    if (index < 0) return error;
    Shape& page = layout.pages[static_cast<size_t>(index)];
    page.name = title;
    // The directory is taken from the current address and not from the outline folder, so a rename
    // changes the last part alone: "about/team.html" with the file "staff.html" becomes
    // "about/staff.html".
    if (!file.empty()) page.url = Join(fs::path(page.url).parent_path().generic_string(), file);
    return Commit(project, std::move(layout), followed);
}

EditError MovePage(Project& project, const std::string& name, const std::string& folder,
                   FollowedLinks* followed) {
    Layout layout = CopyOf(project);
    std::string error;
    const int index = PageIndex(layout, name, error);
    if (index < 0) return error;
    const std::optional<std::string> directory = DirectoryOf(layout, folder, error);
    if (!directory) return error;
    // A copy, because the erase that follows would leave a reference pointing at another page. The
    // copy keeps the origin, and with it the calendars.
    Shape page = layout.pages[static_cast<size_t>(index)];
    layout.pages.erase(layout.pages.begin() + index);
    page.folder = FolderKey(folder);
    page.url = Join(*directory, fs::path(page.url).filename().string());
    layout.pages.push_back(page);
    return Commit(project, std::move(layout), followed);
}

EditError RemovePage(Project& project, const std::string& name) {
    Layout layout = CopyOf(project);
    std::string error;
    const int index = PageIndex(layout, name, error);
    if (index < 0) return error;
    // The calendars have to be looked up in the project, as the shapes do not carry them.
    const ProjectPage& page = project.pages[layout.pages[static_cast<size_t>(index)].origin];
    if (!page.calendars.empty()) {
        std::string ids;
        for (const ProjectCalendar& item : page.calendars) ids += " " + item.elementId;
        return "the page " + Quoted(PlaceOf(page)) + " holds the calendar(s)" + ids +
               ": move them to another page or remove them first ('swhost calendars')";
    }
    // LinksTo takes the index of a page in the project, hence the origin.
    const std::vector<std::string> links =
        LinksTo(project, layout.pages[static_cast<size_t>(index)].origin);
    if (!links.empty()) {
        std::string named;
        for (const std::string& link : links) named += (named.empty() ? " " : ", ") + link;
        return "the page " + Quoted(PlaceOf(page)) + " is linked from" + named +
               ": change or remove those links first ('swhost events PROJECT --calendar ID "
               "edit N url=...')";
    }
    layout.pages.erase(layout.pages.begin() + index);
    return Commit(project, std::move(layout));
}

EditError AddFolder(Project& project, const std::string& parent, const std::string& title,
                    const std::string& directory) {
    if (auto error = CheckTitle(title, "folder")) return error;
    Layout layout = CopyOf(project);
    std::string error;
    const std::optional<std::string> parentDirectory = DirectoryOf(layout, parent, error);
    if (!parentDirectory) return error;
    std::string name = directory.empty() ? NameFromTitle(title) : directory;
    if (name.empty())
        return "the title " + Quoted(title) +
               " gives no folder name of letters and digits: give one with --dir";
    if (auto bad = CheckFileName(name, "folder")) return bad;
    const std::string path = Join(FolderKey(parent), title);
    // Inside its parent: after the parent's last folder, so the outline keeps its order.
    auto at = layout.folders.end();
    // Leaves at behind the last folder that is the parent or inside it. With "A", "A/B" and "C", a
    // new folder in "A" goes between "A/B" and "C"; one at the top goes to the end.
    for (auto it = layout.folders.begin(); it != layout.folders.end(); ++it)
        if (!FolderKey(parent).empty() && Inside(it->path, FolderKey(parent))) at = it + 1;
    layout.folders.insert(at, {path, Join(*parentDirectory, name)});
    return Commit(project, std::move(layout));
}

EditError RenameFolder(Project& project, const std::string& name, const std::string& title,
                       const std::string& directory, FollowedLinks* followed) {
    if (auto error = CheckTitle(title, "folder")) return error;
    if (!directory.empty())
        if (auto error = CheckFileName(directory, "folder")) return error;
    Layout layout = CopyOf(project);
    const std::string key = FolderKey(name);
    ProjectFolder* folder = FindFolder(layout, key);
    if (!folder) return "the project has no folder " + Quoted(key);
    // Copied before Rebase, which overwrites the directory of this very folder while it still
    // needs the old value for the others.
    const std::string fromDirectory = folder->directory;
    // Replaces the last part of the site folder: "about/staff" with the directory "team" gives
    // "about/team". Without a new directory both values are equal, and the pages keep their
    // addresses while their places change.
    const std::string toDirectory =
        directory.empty() ? fromDirectory
                          : Join(fs::path(fromDirectory).parent_path().generic_string(), directory);
    Rebase(layout, key, Join(Parent(key), title), fromDirectory, toDirectory);
    return Commit(project, std::move(layout), followed);
}

EditError MoveFolder(Project& project, const std::string& name, const std::string& parent,
                     FollowedLinks* followed) {
    Layout layout = CopyOf(project);
    const std::string key = FolderKey(name), parentKey = FolderKey(parent);
    ProjectFolder* folder = FindFolder(layout, key);
    if (!folder) return "the project has no folder " + Quoted(key);
    // Covers the folder itself and anything below it. Moving "A" into "A/B" would make its new
    // path "A/B/A", under a parent that moves along.
    if (Inside(parentKey, key))
        return "the folder " + Quoted(key) + " cannot move into itself";
    std::string error;
    const std::optional<std::string> parentDirectory = DirectoryOf(layout, parentKey, error);
    if (!parentDirectory) return error;
    const std::string fromDirectory = folder->directory;
    // The folder takes the last part of its site folder with it: "about/staff" moved into "Club",
    // published in "club", becomes "club/staff". If it has none, a name is made from its title.
    std::string own = LastPart(fromDirectory);
    if (own.empty()) own = NameFromTitle(LastPart(key));
    Rebase(layout, key, Join(parentKey, LastPart(key)), fromDirectory, Join(*parentDirectory, own));
    // The moved folders go last, after those of their new parent.
    std::stable_partition(layout.folders.begin(), layout.folders.end(), [&](const ProjectFolder& f) {
        // Tests the new path, since Rebase has already renamed the folders. The partition is
        // stable, so the moved folder and those inside it keep their order among themselves.
        return !Inside(f.path, Join(parentKey, LastPart(key)));
    });
    return Commit(project, std::move(layout), followed);
}

EditError RemoveFolder(Project& project, const std::string& name) {
    Layout layout = CopyOf(project);
    const std::string key = FolderKey(name);
    if (!FindFolder(layout, key)) return "the project has no folder " + Quoted(key);
    size_t pages = 0, folders = 0;
    for (const Shape& page : layout.pages) pages += Inside(page.folder, key);
    // The folder is inside itself by the rule of Inside, so it has to be left out of the count.
    for (const ProjectFolder& folder : layout.folders) folders += folder.path != key && Inside(folder.path, key);
    if (pages || folders)
        return "the folder " + Quoted(key) + " holds " + std::to_string(pages) + " page(s) and " +
               std::to_string(folders) + " folder(s): move or remove them first";
    std::erase_if(layout.folders, [&](const ProjectFolder& f) { return f.path == key; });
    return Commit(project, std::move(layout));
}

EditError AddCalendarTo(Project& project, const std::string& name, const std::string& id,
                        std::string* placedId) {
    std::string error;
    ProjectPage* page = FindPage(project, name, error);
    if (!page) return error;
    std::string elementId = id;
    if (elementId.empty()) {
        // The empty id enters the loop and is then replaced until a free one turns up: with
        // "dayloom1" and "dayloom3" in use, "dayloom1" is found taken and "dayloom2" ends the
        // search. The search covers the whole project, not just this page.
        for (int n = 1; elementId.empty() || project.FindCalendar(elementId); ++n)
            elementId = "dayloom" + std::to_string(n);
    } else if (!IsPlainElementId(elementId)) {
        return "the calendar id " + Quoted(elementId) +
               " is not a plain name (a letter, then letters, digits, '-' and '_')";
    } else if (project.FindCalendar(elementId)) {
        return "there is a calendar " + Quoted(elementId) + " already";
    }
    // One above the highest in use, whichever page it is on: 1 and 4 give 5, and a project without
    // calendars starts at 1. Gaps are not filled.
    int objectId = 0;
    for (const ProjectCalendar* item : project.Calendars()) objectId = std::max(objectId, item->objectId);
    project.AddCalendar(*page, elementId, objectId + 1);
    if (placedId) *placedId = elementId;
    return std::nullopt;
}

EditError RemoveCalendarById(Project& project, const std::string& id) {
    for (ProjectPage& page : project.pages) {
        for (size_t i = 0; i < page.calendars.size(); ++i) {
            if (page.calendars[i].elementId != id) continue;
            // Changes the list being walked, so the function returns at once instead of going on
            // with the loop.
            project.RemoveCalendar(page, i);
            return std::nullopt;
        }
    }
    return "the project has no calendar " + Quoted(id);
}

EditError MoveCalendar(Project& project, const std::string& id, const std::string& name,
                       FollowedLinks* followed) {
    std::string error;
    ProjectPage* target = FindPage(project, name, error);
    if (!target) return error;
    const LinkBase before = LinksBefore(project);
    // The pages stay where they are, so each is its own origin.
    std::vector<size_t> origins;
    for (size_t i = 0; i < project.pages.size(); ++i) origins.push_back(i);
    for (ProjectPage& page : project.pages) {
        for (size_t i = 0; i < page.calendars.size(); ++i) {
            if (page.calendars[i].elementId != id) continue;
            // Already on that page: nothing is reordered and no link is touched.
            if (&page == target) return std::nullopt;
            // Taken out before the erase, which destroys the element in the list. The links are
            // followed after the calendar stands on its new page, since relative links count from
            // there.
            ProjectCalendar item = std::move(page.calendars[i]);
            page.calendars.erase(page.calendars.begin() + static_cast<std::ptrdiff_t>(i));
            target->calendars.push_back(std::move(item));
            FollowedLinks lines = FollowLinks(project, before, origins);
            if (followed) followed->insert(followed->end(), lines.begin(), lines.end());
            return std::nullopt;
        }
    }
    return "the project has no calendar " + Quoted(id);
}
