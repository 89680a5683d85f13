/*
 * Publishing runs in two steps that share a PublishPlan. PlanPublish works out the file each page
 * becomes, refuses the whole project on the first problem it finds, and notes which pages belong
 * to other publishers and where calendar files go. PublishProject then writes page after page by
 * that plan and ends with TidySite, which needs the full list of files written. Both steps must
 * get the same project, site and publisher, since the plan is matched by normalized file name and
 * by element id.
 */
#include "host/publish/publish.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/project/site_names.h"
#include "host/publish/site_record.h"
#include "host/publish/site_writer.h"
#include "host/report/report.h"
#include "platform/held_folder.h"

namespace {

// One name gives "A", two give "A and B", three give "A, B and C"; no names give an empty text.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// Why a folder the publish writes into cannot be written into, or nullopt: a link or a file
// on the way. A folder that does not exist yet is made.
std::optional<std::string> FolderProblem(const HeldFolder& site, const std::string& folder) {
    const HeldFolder held = site.Inside(folder);
    if (held.ok() || held.errorCode() == ENOENT) return std::nullopt;
    // ELOOP is the case of a link on the way, so its message adds the rule behind the refusal.
    // Other failures keep the folder's own error text.
    if (held.errorCode() == ELOOP)
        return held.error() + "; swhost writes only into folders of the site itself, never "
                              "through a link";
    return held.error();
}

// The warnings of the plan, as the report of the publish holds them.
void ReportPlan(Report& report, const PublishPlan& plan) {
    for (const std::string& entry : plan.ignored)
        report.Warning("site", ".swhost-published",
                       entry + ": ignored, as swhost writes and removes files only inside "
                               "the site and never through a link, and left out of the record");
    // PlanPublish adds a kept page only when it has at least one writer, so the list in this
    // sentence is not empty.
    for (const PublishPlan::KeptPage& page : plan.kept)
        report.Warning("site", page.file,
                       "was written by " + Listed(page.writers) + ", not by this publish: the "
                       "page '" + page.name + "' is not published over it (give --force to "
                       "replace it)");
}

}  // namespace

std::optional<std::string> PlanPublish(Project& project, const std::filesystem::path& site,
                                       const std::string& publisher, OtherPublishers others,
                                       Report& report, PublishPlan& plan) {
    const ExtensionLibrary& library = project.library();
    HandProjectOutline(project);
    // The values point into project.pages, so that list must not grow or shrink while the map is
    // in use.
    std::map<std::string, const ProjectPage*> files;
    for (const ProjectPage& page : project.pages) {
        if (!StaysInSite(page.url))
            return "page '" + page.name + "' has the url '" + page.url +
                   "', which is not a path inside the site";
        const std::string file = PublishedFileName(library, page);
        // A name no file system takes would stop the publish half-way.
        for (const auto& part : std::filesystem::path(file))
            if (part.string().size() > kMaxNameBytes)
                return "page '" + page.name + "' cannot be published as '" + file + "': its name '" +
                       part.string() + "' is " + std::to_string(part.string().size()) +
                       " bytes long, more than the " + std::to_string(kMaxNameBytes) +
                       " a file name can have; nothing was written";
        if (auto problem = PageAddressProblem(site.string(), file))
            return "page '" + page.name + "' cannot be published as '" + file + "': it " +
                   *problem + "; nothing was written";
        // The key is the normalized path, so "club/./index.html" and "club/index.html" meet here.
        // When the key is taken, emplace leaves the first page in place and the message can name
        // both. The same keys serve the folder check and the record lookup below.
        auto [other, fresh] =
            files.emplace(std::filesystem::path(file).lexically_normal().string(), &page);
        if (!fresh)
            return "the pages '" + other->second->name + "' and '" + page.name +
                   "' would both be '" + other->first + "'";
    }
    // Where the calendars' own files go: their subscribers' addresses stay.
    if (auto error = PlanCalendarFiles(project, site, publisher, report, plan.calendarFiles))
        return error;
    // A page where another page's folder must go would stop that page's publish half-way.
    std::set<std::string> folders = {"scripts", "styles"};
    // Only a file that will be written adds folders: "club/ics/a.ics" adds "club/ics" and then
    // "club". The climb ends at the empty parent of a relative path.
    for (const auto& [id, file] : plan.calendarFiles)
        for (std::filesystem::path folder = std::filesystem::path(file.address).parent_path();
             file.written && !folder.empty(); folder = folder.parent_path())
            folders.insert(folder.string());
    for (const auto& [file, page] : files) {
        // Climbs from each page's file to the site: for "club/2024/index.html" it looks up
        // "club/2024" and "club" among the pages' files. A page published as plain "club" would
        // clash, as one name cannot be both a file and a folder.
        for (std::filesystem::path folder = std::filesystem::path(file).parent_path();
             !folder.empty(); folder = folder.parent_path()) {
            folders.insert(folder.string());
            auto clash = files.find(folder.string());
            if (clash != files.end())
                return "the page '" + clash->second->name + "' is '" + clash->first +
                       "', the folder of the page '" + page->name + "'; nothing was written";
        }
    }
    // A folder swapped for a link would take the files elsewhere: the site is refused whole.
    const HeldFolder root(CString::FromUtf8(site.string()));
    // A site folder that cannot be opened, as before a first publish, has no folders to examine
    // here. PublishPage creates it later or reports why it cannot.
    if (root.ok()) {
        for (const std::string& folder : folders)
            if (auto problem = FolderProblem(root, folder)) return *problem + "; nothing was written";
    }

    const RecordedSite recorded = ReadSiteRecord(site);
    plan.ignored = recorded.ignored;
    if (others == OtherPublishers::Keep) {
        // OtherWriters compares paths as exact text, so the normalized key is passed and stored.
        // Pages are appended to kept, so the caller hands in a fresh plan.
        for (const auto& [file, page] : files) {
            std::vector<std::string> writers = recorded.OtherWriters(publisher, file);
            if (!writers.empty()) plan.kept.push_back({page->name, file, std::move(writers)});
        }
    }
    // Reached only after all the checks have passed, so a refused publish does not add these
    // warnings.
    ReportPlan(report, plan);
    return std::nullopt;
}

// Stops at the first page that fails. Pages written before it stay in the site and in written,
// while the record is not updated and no old file is removed.
std::optional<std::string> PublishProject(Project& project, const std::filesystem::path& site,
                                          std::optional<int> breakpoint, const PublishPlan& plan,
                                          std::vector<std::string>& written,
                                          const std::string& publisher,
                                          std::vector<std::string>& removed) {
    const ExtensionLibrary& library = project.library();
    HandProjectOutline(project);
    for (ProjectPage& page : project.pages) {
        PageToPublish published;
        published.fileName = PublishedFileName(library, page);
        // The plan's kept pages hold normalized names, so the comparison needs the same form:
        // "./index.html" would not match "index.html".
        const std::string normal =
            std::filesystem::path(published.fileName).lexically_normal().string();
        // A skipped page never enters written. Its file still survives TidySite, because the other
        // publisher's entry in the record lists it.
        if (std::any_of(plan.kept.begin(), plan.kept.end(),
                        [&](const PublishPlan::KeptPage& kept) { return kept.file == normal; }))
            continue;
        published.title = page.name;
        published.language = project.siteLanguage;
        for (ProjectCalendar& item : page.calendars) {
            // The breakpoint must be set before PublishPage, which takes the calendar's HTML and
            // CSS as they stand at that moment.
            if (breakpoint) item.calendar->LoadBreakpointData(*breakpoint, 0);
            const auto file = plan.calendarFiles.find(item.elementId);
            // An empty address makes PublishPage place the file beside the page, named after the
            // element id with ".ics". That is the case when the plan has no entry for the calendar
            // or does not mark it as written.
            published.calendars.push_back(
                {&item.calendar, item.elementId,
                 file != plan.calendarFiles.end() && file->second.written ? file->second.address
                                                                           : ""});
        }
        if (auto error = PublishPage(site, published, written))
            return project.pages.size() > 1 ? *error + "; the site is not complete" : *error;
    }
    // Runs only once no page has failed: with a partial list, the files of pages not yet reached
    // would look abandoned and could be removed.
    return TidySite(site, publisher, written, removed, AddressesOf(plan.calendarFiles));
}
