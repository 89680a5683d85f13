/*
 * Judges names and titles before they become files, folders or page addresses, and makes a file
 * name from a title. The checks return nullopt when they find nothing wrong and otherwise the rest
 * of a sentence that the caller starts with the name; OwnSiteFolder instead returns the reserved
 * folder it found. Only PageAddressProblem looks at the disk, the others work on the text alone.
 */
#include "host/project/site_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsDeviceName(const std::string& name) {
    // The stem ends at the first dot, so "con.html" counts as CON. The length test lets "COM10"
    // through and the digit test "COM0".
    const std::string stem = Upper(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::optional<std::string> UnsafeFileName(const std::string& name) {
    if (name.empty()) return "is empty";
    if (name == "." || name == "..") return "names a folder, not a file";
    // Bytes from 0x80 up pass, so UTF-8 letters are allowed.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "holds a folder separator ('/' or '\\')";
        if (IsControl(c)) return "holds a control character";
        if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return std::string("holds '") + static_cast<char>(c) +
                   "', which some web servers do not allow in a file name";
    }
    if (name[0] == '.') return "starts with '.', which hides a file on a web server";
    if (name.back() == '.' || name.back() == ' ')
        return "ends in a space or '.', which some web servers drop";
    if (IsDeviceName(name)) return "is the name of a device on Windows servers";
    return std::nullopt;
}

std::optional<std::string> UnsafeTitle(const std::string& title) {
    if (title.empty()) return "is empty";
    if (title.find('/') != std::string::npos) return "holds '/', which separates folders";
    for (unsigned char c : title)
        if (IsControl(c)) return "holds a control character";
    if (std::isspace(static_cast<unsigned char>(title.front())) ||
        std::isspace(static_cast<unsigned char>(title.back())))
        return "starts or ends with white space";
    return std::nullopt;
}

std::string NameFromTitle(const std::string& title) {
    std::string name;
    bool gap = false;
    for (unsigned char c : title) {
        if (std::isalnum(c) && c < 0x80) {
            // A dash is written only when a further letter or digit follows, so runs become one
            // dash and the ends get none: "Club & News!" gives "club-news".
            if (gap && !name.empty()) name += '-';
            name += static_cast<char>(std::tolower(c));
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

std::optional<std::string> OwnSiteFolder(const std::string& path) {
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (normal.empty()) return std::nullopt;
    // Only the first part counts: "./styles/a.html" is inside styles, "about/styles" is not.
    const std::string top = normal.begin()->string();
    if (top == "scripts" || top == "styles") return top;
    return std::nullopt;
}

std::optional<std::string> PageAddressProblem(const std::string& site,
                                              const std::string& pagePath) {
    // Normalised, "about/." ends in an empty file name and is caught as a folder; "about/.php" has
    // an extension but no page name.
    const std::filesystem::path normal = std::filesystem::path(pagePath).lexically_normal();
    if (!pagePath.empty() && (pagePath.back() == '/' || normal.filename().empty() ||
                              normal.filename() == "." || normal.filename() == ".php"))
        return "names a folder, not a page";
    if (auto own = OwnSiteFolder(normal.string()))
        return "lies in '" + *own + "/', which holds the site's own " +
               (*own == "scripts" ? "script" : "style") + " files that swhost writes";
    if (normal.string() == kSiteRecordName || normal.string() == std::string(kSiteRecordName) + ".php")
        return "is the record swhost keeps of the files it wrote into the site";
    std::error_code ec;
    // With ec a failed lookup gives false and no exception, so a path that does not exist yet is
    // accepted.
    if (std::filesystem::is_directory(std::filesystem::path(site) / normal, ec))
        return "is a folder in the site";
    return std::nullopt;
}
