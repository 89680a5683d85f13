/*
 * Resolves a link against the page it stands on and looks the result up among the published files,
 * without touching the disk. CheckLink first drops the links it does not judge, then decodes and
 * normalises the path, and at last compares it as text. Both sides must therefore be normalised in
 * the same way.
 */
#include "host/report/site_pages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// "http:", "mailto:", ...: a scheme before any "/", "?" or "#".
bool HasScheme(const std::string& url) {
    // The first character must be a letter, and digits, "+", "-" and "." may follow.
    // "page.html?t=a:b" has no scheme because the "?" comes before the colon.
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == ':') return i > 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && (i == 0 || (!digit && c != '+' && c != '-' && c != '.'))) return false;
    }
    return false;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        // "%20" becomes 2 * 16 + 0 = 32, a space. An escape that is cut short or has other
        // characters than hex digits stays as typed.
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
            HexValue(path[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

// Capitals in the extension don't matter here, but the later lookup among the files is exact.
bool NamesAPage(const std::string& path) {
    if (path.empty() || path.back() == '/') return true;
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".html" || extension == ".htm" || extension == ".php";
}

}  // namespace

SitePages::SitePages(std::vector<std::string> files) {
    for (const std::string& file : files)
        files_.push_back(std::filesystem::path(file).lexically_normal().string());
}

std::optional<std::string> SitePages::CheckLink(const std::string& from,
                                                const std::string& url) const {
    if (url.empty() || HasScheme(url) || url[0] == '/' || url[0] == '#' || url[0] == '?')
        return std::nullopt;
    // The query and fragment are cut off before decoding, so a "%23" or "%3F" in a file name is
    // not mistaken for their start.
    std::string path = PercentDecoded(url.substr(0, url.find_first_of("?#")));
    if (!NamesAPage(path)) return std::nullopt;
    const bool folder = path.empty() || path.back() == '/';
    // From "blog/a.html", "../b.html" gives "b.html", while "../../b.html" gives "../b.html".
    // Normalising leaves ".." only at the front of a relative path, so the first part tells
    // whether the link leaves the site.
    std::filesystem::path target =
        (std::filesystem::path(from).parent_path() / path).lexically_normal();
    if (!target.empty() && *target.begin() == "..")
        return "leads out of the site, where the visitor finds no page";
    auto known = [&](const std::filesystem::path& file) {
        return std::find(files_.begin(), files_.end(), file.lexically_normal().string()) !=
               files_.end();
    };
    // A folder is reached through either index file, though the message below names only
    // index.html.
    if (folder ? known(target / "index.html") || known(target / "index.php") : known(target))
        return std::nullopt;
    std::string pages;
    for (size_t i = 0; i < files_.size() && i < 6; ++i) pages += (i ? ", " : "") + files_[i];
    if (files_.size() > 6) pages += ", ...";
    return "leads to '" +
           (folder ? (target / "index.html").lexically_normal().string() : target.string()) +
           "', which is not a page of the site (its pages: " + pages +
           "): the visitor finds no page there";
}
