// Links within a site as the visitor's browser follows them: where a link on a page leads,
// and the link that leads to a file from a page. The report checks event links with it and the
// outline's changes rewrite them with it, so both read a link alike.
#pragma once

#include <optional>
#include <string>

struct SiteLink {
    // The file or folder the link leads to, relative to the site folder and lexically normal,
    // with its percent escapes read; a folder ends in "/" ("" for the site's top, "club/").
    std::string target;
    bool outside = false;  // the path climbs out of the site ("../../x.html" from the top)
    std::string suffix;    // what follows the path: "?..." and "#...", as written
};

// Where url, on the page published as `from` (relative to the site folder), leads; nullopt for
// a link that names no file of the site by its path: empty, of another site or scheme
// ("https:", "mailto:"), from the server's root ("/..."), or to the page itself ("#...", "?...").
std::optional<SiteLink> ResolveSiteLink(const std::string& from, const std::string& url);

// True when a link target names a page: a folder (its index page), .html, .htm or .php.
bool NamesAPage(const std::string& target);

// The link from the page published as `from` to target (a SiteLink target), relative to the
// page's folder: "about.html", "../club/", "./" for the page's own folder.
std::string LinkFrom(const std::string& from, const std::string& target);
