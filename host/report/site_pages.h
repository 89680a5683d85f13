// Event links checked against the pages of the site, as the visitor's browser follows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SitePages {
public:
    // The files the site's pages are published as, relative to the site folder.
    explicit SitePages(std::vector<std::string> files);

    // Why a link on the page published as `from` does not reach a page of the site, or
    // nothing. Only links within the site that name a page (.html, .htm, .php, or a folder)
    // are checked: links to other sites, to the page itself ("#..."), to the server's root
    // ("/...") and to other files are not.
    std::optional<std::string> CheckLink(const std::string& from, const std::string& url) const;

private:
    std::vector<std::string> files_;
};
