// What a page, a folder and a file of a swhost site may be called: names the designer gives,
// and the addresses made of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The file in the site folder where swhost keeps what its publishes wrote.
inline constexpr char kSiteRecordName[] = ".swhost-published";

// The longest name of a file or folder, and of a title: what most file systems take.
inline constexpr size_t kMaxNameBytes = 255;

// Why name cannot be the name of one file or folder on any web server the site is uploaded
// to, or nullopt when it can: not empty, not longer than kMaxNameBytes, not "." or "..", no
// "/" or "\", no control character, no bidirectional control (which shows the name in
// another order than it has), none of < > : " | ? *, no "." at the start (the site's hidden
// files and swhost's own temporaries start so), no space or "." at the end, not a device name
// of Windows (CON, NUL, COM1, ... with or without an extension).
std::optional<std::string> UnsafeFileName(const std::string& name);

// Why text cannot name a page, a folder or a title however else it is checked: longer than
// kMaxNameBytes, or holding a bidirectional control.
std::optional<std::string> NameTextProblem(const std::string& text);

// Why text cannot be the title of a page or folder in the outline: empty, longer than
// kMaxNameBytes, a "/" (which separates folders in a page's place), a control character, a
// bidirectional control, or white space at either end.
std::optional<std::string> UnsafeTitle(const std::string& title);

// The name as a host that does not tell case or Unicode's forms apart compares it (the file
// systems of Windows and macOS, and the web hosts on them): Unicode's canonical caseless form,
// the decomposed case folding of the decomposed name (ICU). Without ICU, ASCII lower-cased.
std::string FoldedName(const std::string& name);

// The path (relative, "/" between folders) of what the site folder site already holds that a
// host folding names (FoldedName) takes for pagePath or one of its folders, though it is
// another name ("Index.html" for "index.html"); nullopt when it holds none.
std::optional<std::string> FoldedTwinInSite(const std::string& site, const std::string& pagePath);

// A page or folder of a site, where it is published.
struct SiteEntry {
    std::string what;     // for messages: "the page 'Contact' (about/contact.html)"
    std::string address;  // relative to the site folder, "/" between folders
    bool page = false;
};

// Why entries of the site would be one file or folder on some host, each pair once: two names
// in one folder that differ only in case or Unicode form (FoldedName), or two pages that
// differ only as .html, .htm and .php (a page becomes .php when its events are read on the
// web server). The site's own folders (OwnSiteFolder) take part.
std::vector<std::string> SiteNameClashes(const std::vector<SiteEntry>& entries);

// The file or folder name made of a title: ASCII letters and digits in lower case, every
// other run of characters one "-" ("About us" -> "about-us", "Fixtures 2026" ->
// "fixtures-2026"). Empty when the title has no ASCII letter or digit.
std::string NameFromTitle(const std::string& title);

// The folder that holds the site's own files that a page address must not name: "scripts"
// (the calendars' script files) or "styles", with nullopt for any other path. path is
// relative to the site folder and lexically normal.
std::optional<std::string> OwnSiteFolder(const std::string& path);

// Why a page cannot be published at pagePath (relative to the site folder) in the site
// folder site, or nullopt when it can: a path that names a folder (it ends in "/", or a folder
// stands there), a file in the site's own folders (OwnSiteFolder), or swhost's record of the
// site (kSiteRecordName). Nothing is written to find out.
std::optional<std::string> PageAddressProblem(const std::string& site, const std::string& pagePath);
