/*
 * Turns a link on a page into a path within the site and back again. ResolveSiteLink sorts out
 * links that do not belong to this scheme, decodes the path and resolves it against the folder of
 * the page; LinkFrom writes the relative link from a page to such a target. Both share one
 * spelling of targets: "" is the top of the site and a trailing "/" marks a folder. The work is on
 * text alone, and no file is looked up.
 */
#include "host/project/site_links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "http:", "mailto:", ...: a scheme before any "/", "?" or "#".
bool HasScheme(const std::string& url) {
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        // A colon in first place has no scheme before it. In "a/b:c" the slash ends the search
        // before the colon is reached.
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
        // Both digits must be there and be hexadecimal; otherwise the "%" is copied as it stands,
        // so "50%" stays "50%". "%20" becomes a space.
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

std::vector<std::string> Parts(const fs::path& folder) {
    std::vector<std::string> parts;
    // A path ending in "/" yields an empty last part, which would count as a folder level in
    // LinkFrom.
    for (const fs::path& part : folder)
        if (!part.empty() && part != ".") parts.push_back(part.string());
    return parts;
}

}  // namespace

std::optional<SiteLink> ResolveSiteLink(const std::string& from, const std::string& url) {
    if (url.empty() || HasScheme(url) || url[0] == '/' || url[0] == '#' || url[0] == '?')
        return std::nullopt;
    // Cut before decoding, so an encoded "%23" in a file name becomes "#" in the path and is not
    // taken for the start of a fragment.
    const size_t end = url.find_first_of("?#");
    const std::string path = PercentDecoded(url.substr(0, end));
    SiteLink link;
    if (end != std::string::npos) link.suffix = url.substr(end);
    const bool folder = path.empty() || path.back() == '/' || fs::path(path).filename() == "." ||
                        fs::path(path).filename() == "..";
    // From "about/team.html", "../contact.html" gives "about/../contact.html" and so
    // "contact.html". A ".." still in front after that leads above the site folder.
    fs::path target = (fs::path(from).parent_path() / path).lexically_normal();
    link.outside = !target.empty() && *target.begin() == "..";
    link.target = target.generic_string();
    // The normal form of the top is ".", which becomes "" here, and the next line adds no slash to
    // it.
    if (link.target == ".") link.target.clear();
    if (folder && !link.target.empty() && link.target.back() != '/') link.target += '/';
    return link;
}

bool NamesAPage(const std::string& target) {
    if (target.empty() || target.back() == '/') return true;
    std::string extension = fs::path(target).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".html" || extension == ".htm" || extension == ".php";
}

std::string LinkFrom(const std::string& from, const std::string& target) {
    const std::vector<std::string> base = Parts(fs::path(from).parent_path());
    const bool folder = target.empty() || target.back() == '/';
    const std::vector<std::string> to = Parts(fs::path(target));
    // Counts the leading folders both paths share. From "about/staff/list.html" to
    // "about/team.html" that is 1, so one "../" leaves "staff" and the link is "../team.html".
    size_t common = 0;
    // A file's own name is never a folder of the page's.
    const size_t folders = folder ? to.size() : to.size() - 1;
    while (common < base.size() && common < folders && base[common] == to[common]) ++common;
    std::string link;
    for (size_t i = common; i < base.size(); ++i) link += "../";
    for (size_t i = common; i < to.size(); ++i)
        link += to[i] + (i + 1 < to.size() || folder ? "/" : "");
    // Nothing is left when the target is the page's own folder; an empty link would mean the page
    // itself, so "./" is given.
    return link.empty() ? "./" : link;
}
