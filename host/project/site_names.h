// What a page, a folder and a file of a swhost site may be called: names the designer gives,
// and the addresses made of them.
#pragma once

#include <optional>
#include <string>

// The file in the site folder where swhost keeps what its publishes wrote.
inline constexpr char kSiteRecordName[] = ".swhost-published";

// Why name cannot be the name of one file or folder on any web server the site is uploaded
// to, or nullopt when it can: not empty, not "." or "..", no "/" or "\", no control
// character, none of < > : " | ? *, no "." at the start (the site's hidden files and
// swhost's own temporaries start so), no space or "." at the end, not a device name of
// Windows (CON, NUL, COM1, ... with or without an extension).
std::optional<std::string> UnsafeFileName(const std::string& name);

// Why text cannot be the title of a page or folder in the outline: empty, a "/" (which
// separates folders in a page's place), a control character, or white space at either end.
std::optional<std::string> UnsafeTitle(const std::string& title);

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
