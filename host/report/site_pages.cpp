/*
 * Checks a link by resolving it against the page it stands on and looking the target up among the
 * published files. Both sides are normalized the same way and compared as exact strings, so a
 * difference in letter case counts as a missing page.
 */
#include "host/report/site_pages.h"

#include <algorithm>
#include <filesystem>

#include "host/project/site_links.h"

SitePages::SitePages(std::vector<std::string> files) {
    for (const std::string& file : files)
        files_.push_back(std::filesystem::path(file).lexically_normal().string());
}

std::optional<std::string> SitePages::CheckLink(const std::string& from,
                                                const std::string& url) const {
    const std::optional<SiteLink> link = ResolveSiteLink(from, url);
    if (!link || !NamesAPage(link->target)) return std::nullopt;
    if (link->outside) return "leads out of the site, where the visitor finds no page";
    // An empty target is the site folder itself. A folder such as "blog/" counts as found when
    // "blog/index.html" or "blog/index.php" is published.
    const bool folder = link->target.empty() || link->target.back() == '/';
    const std::filesystem::path target(link->target);
    auto known = [&](const std::filesystem::path& file) {
        return std::find(files_.begin(), files_.end(), file.lexically_normal().string()) !=
               files_.end();
    };
    if (folder ? known(target / "index.html") || known(target / "index.php") : known(target))
        return std::nullopt;
    std::string pages;
    // The message names at most six pages; a seventh turns the rest into "...".
    for (size_t i = 0; i < files_.size() && i < 6; ++i) pages += (i ? ", " : "") + files_[i];
    if (files_.size() > 6) pages += ", ...";
    return "leads to '" +
           (folder ? (target / "index.html").lexically_normal().string() : target.string()) +
           "', which is not a page of the site (its pages: " + pages +
           "): the visitor finds no page there";
}
