/*
 * Rewrites event links by comparing two snapshots of the site's names: one the caller takes with
 * LinksBefore ahead of its change, and one FollowLinks takes itself afterwards. A link is resolved
 * from the file its calendar stood on before, matched to a page of the old snapshot, carried
 * through origins to that page's present name, and written relative to the calendar's present
 * file. LinksTo resolves and matches the same way on a single snapshot and changes nothing. The
 * first snapshot must be taken before pages or calendars are touched, or the old places are lost.
 */
#include "host/project/link_follow.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "calendar/event_record.h"
#include "host/library/setting_values.h"
#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/project/site_links.h"

namespace fs = std::filesystem;

namespace {

// Works on the text alone, so the file need not exist: "club/./about.html" and "club/about.html"
// compare equal afterwards.
std::string Normal(const std::string& file) {
    return fs::path(file).lexically_normal().generic_string();
}

// The page index a link target names among pages (address or published file), and which of the
// two it named; a folder ("club/", "" for the top) names its index page.
std::optional<std::pair<size_t, bool>> PageNamed(
    const std::vector<std::pair<std::string, std::string>>& pages, const std::string& target) {
    // For "club/" dir is "club", which fits a page "club/index.html"; for the empty target dir is
    // empty and a top-level "index.html" fits. Only the stem is compared, so "index.php" counts
    // too.
    const bool folder = target.empty() || target.back() == '/';
    const std::string dir = folder && !target.empty() ? target.substr(0, target.size() - 1) : "";
    for (size_t i = 0; i < pages.size(); ++i) {
        // The address is tried before the published name, and the first page that fits wins. The
        // flag lets Followed answer with the same kind of name the link used.
        for (bool published : {false, true}) {
            const fs::path file(published ? pages[i].second : pages[i].first);
            const bool match =
                folder ? file.parent_path().generic_string() == dir && file.stem() == "index"
                       : file.generic_string() == target;
            if (match) return std::pair{i, published};
        }
    }
    return std::nullopt;
}

// The url's link rewritten for the page move: from the page published as `from` (before) to
// `to` (now); pages before and now by index. nullopt when it stays as it is.
std::optional<std::string> Followed(const std::string& url, const std::string& from,
                                    const std::string& to, const LinkBase& before,
                                    const std::vector<std::pair<std::string, std::string>>& now,
                                    const std::vector<size_t>& origins) {
    const std::optional<SiteLink> link = ResolveSiteLink(from, url);
    if (!link || link->outside) return std::nullopt;
    std::string target = link->target;
    const bool folder = target.empty() || target.back() == '/';
    // A target that names no page, or a page that origins no longer lists, keeps its old site path
    // and is only made relative again if the calendar's own page moved.
    if (auto named = PageNamed(before.pages, target)) {
        for (size_t i = 0; i < origins.size(); ++i) {
            // The entry is an old index and i the present one, so now is indexed by i and must be
            // at least as long as origins. SIZE_MAX equals no old index, so new pages are passed
            // over.
            if (origins[i] != named->first) continue;
            const std::string file = named->second ? now[i].second : now[i].first;
            // A folder link stays one while its page is still an index: "club/" becomes "verein/"
            // for verein/index.html, but "verein/start.html" if the page now has that name.
            target = folder && fs::path(file).stem() == "index"
                         ? fs::path(file).parent_path().generic_string() + "/"
                         : Normal(file);
            // An index page at the top has an empty parent, which gives "/" here, while the top of
            // the site is written as an empty target.
            if (target == "/") target.clear();
        }
    }
    // An unchanged target is not enough to stop: the link is relative to the calendar's page, so
    // it may need new text when that page's file differs.
    if (target == link->target && from == to) return std::nullopt;
    std::string rewritten = LinkFrom(to, target);
    // Written as the designer wrote it: "./about.html" stays in that form.
    if (url.rfind("./", 0) == 0 && rewritten.rfind("../", 0) != 0 && rewritten.rfind("./", 0) != 0)
        rewritten = "./" + rewritten;
    rewritten += link->suffix;
    // The new text can equal the old one; nullopt then keeps the caller from reporting a change.
    if (rewritten == url) return std::nullopt;
    return rewritten;
}

// Field 6, the link, of an event record, replaced by url.
CString WithUrl(const CString& record, const std::string& url) {
    const EventFields split = SplitEventRecord(record.view());
    const std::u16string_view old = split[EventField::Url];
    // The field is a view into the record's own text, so its distance from the start is the offset
    // at which the copy is edited.
    const size_t at = static_cast<size_t>(old.data() - record.view().data());
    std::u16string text(record.view());
    text.replace(at, old.size(), CString::FromUtf8(url).view());
    return CString(std::u16string_view(text));
}

std::string EventName(const std::string& id, int number, const CString& record) {
    const EventFields split = SplitEventRecord(record.view());
    return id + " event " + std::to_string(number) + " \"" + ToUtf8(split[EventField::Title]) +
           "\"";
}

}  // namespace

LinkBase LinksBefore(const Project& project) {
    const ExtensionLibrary& library = project.library();
    LinkBase base;
    for (const ProjectPage& page : project.pages) {
        const std::string published = PublishedFileName(library, page);
        base.pages.emplace_back(Normal(page.url), Normal(published));
        for (const ProjectCalendar& item : page.calendars)
            base.calendars[item.elementId] = published;
    }
    return base;
}

std::vector<std::string> FollowLinks(Project& project, const LinkBase& before,
                                     const std::vector<size_t>& origins) {
    const ExtensionLibrary& library = project.library();
    // Once is enough: published names depend on page addresses and data source settings, not on
    // event links, so the rewriting below cannot make this snapshot stale.
    const LinkBase now = LinksBefore(project);
    std::vector<std::string> followed;
    for (ProjectPage& page : project.pages) {
        for (ProjectCalendar& item : page.calendars) {
            const auto was = before.calendars.find(item.elementId);
            const std::string to = now.calendars.at(item.elementId);
            // A calendar unknown to the old snapshot has its links read from where it stands now,
            // so they change only with their target page.
            const std::string from = was == before.calendars.end() ? to : was->second;
            CStringArray& events = ListSetting(library.settings, item.calendar.object(), "events");
            for (int i = 0; i < events.GetSize(); ++i) {
                const EventFields split = SplitEventRecord(events[i].view());
                const std::string url = ToUtf8(split[EventField::Url]);
                // A link with "|" or a line break could not have been typed: it stays.
                const auto rewritten = Followed(url, from, to, before, now.pages, origins);
                if (!rewritten) continue;
                followed.push_back(EventName(item.elementId, i + 1, events[i]) + ": url " + url +
                                   " -> " + *rewritten);
                events.SetAt(i, WithUrl(events[i], *rewritten));
            }
        }
    }
    return followed;
}

std::vector<std::string> LinksTo(Project& project, size_t index) {
    const ExtensionLibrary& library = project.library();
    const LinkBase base = LinksBefore(project);
    std::vector<std::string> links;
    for (ProjectPage& page : project.pages) {
        for (ProjectCalendar& item : page.calendars) {
            const CStringArray& events =
                ListSetting(library.settings, item.calendar.object(), "events");
            for (int i = 0; i < events.GetSize(); ++i) {
                const std::string url = ToUtf8(SplitEventRecord(events[i].view())[EventField::Url]);
                const auto link = ResolveSiteLink(base.calendars.at(item.elementId), url);
                if (!link || link->outside) continue;
                // Either name of the page counts, and so does a folder link to its index, even
                // from a calendar on that same page.
                const auto named = PageNamed(base.pages, link->target);
                if (named && named->first == index)
                    links.push_back(EventName(item.elementId, i + 1, events[i]) + " (" + url + ")");
            }
        }
    }
    return links;
}
