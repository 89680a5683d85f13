/*
 * Decides whether names and addresses can be used on a web host and whether two of them would
 * collide there. The checks that return an optional string give nullopt for a good name, otherwise
 * a phrase starting with a verb, which the caller puts after the name. UnsafeFileName and
 * UnsafeTitle share NameTextProblem for length and text direction. FoldedName is the one measure
 * of sameness: FoldedTwinInSite applies it to what is on disk, SiteNameClashes to a list of
 * entries through digests built from it.
 */
#include "host/project/site_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "host/library/setting_text.h"
#include "platform/icu_library.h"

namespace {

// Takes one byte. The bytes of a multi-byte UTF-8 character are 0x80 or more and so pass as no
// control.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char above 0x7F can be.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The stem ends at the first dot, not the last: "con.tar.gz" gives "CON" and counts as a device.
// The digit must be 1 to 9 and end the stem, so "com1.txt" matches while "com0" and "com10" do
// not.
bool IsDeviceName(const std::string& name) {
    const std::string stem = Upper(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

// The limit counts bytes, not characters: 128 letters of two bytes each make 256 and are refused.
std::optional<std::string> NameTextProblem(const std::string& text) {
    if (text.size() > kMaxNameBytes)
        return "is " + std::to_string(text.size()) + " bytes long, more than the " +
               std::to_string(kMaxNameBytes) + " a file name can have";
    if (const char32_t c = FirstBidiControl(text)) {
        // Room for "U+", up to eight hex digits and the terminator, 11 bytes in all; four digits
        // is only the minimum that %04X pads to.
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return std::string("holds the bidirectional control ") + code +
               ", which shows it in another order than it has";
    }
    return std::nullopt;
}

namespace {

// Text in ICU's normal form NFD; empty when it cannot be made.
std::u16string Decomposed(const IcuFunctions& icu, const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = icu.unorm2_getNFDInstance(&status);
    if (U_FAILURE(status)) return {};
    // A first guess that suits most text, not an upper bound: ten times U+0390 decomposes to 30
    // units, but the buffer has 10 * 2 + 8 = 28.
    std::u16string out(text.size() * 2 + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length = icu.unorm2_normalize(
            nfd, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
            reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
        // On overflow ICU still returns the full length needed, so the second pass has enough
        // room. The status must be reset before that pass, as ICU functions do nothing when
        // entered with a failure.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<size_t>(length));
            continue;
        }
        if (U_FAILURE(status)) return {};
        out.resize(static_cast<size_t>(length));
        return out;
    }
    return {};
}

// Full case folding turns one UTF-16 unit into at most three, so this buffer suffices and, unlike
// in Decomposed, no second attempt is needed. Empty on failure.
std::u16string CaseFolded(const IcuFunctions& icu, const std::u16string& text) {
    std::u16string out(text.size() * 3 + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = icu.u_strFoldCase(
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
        U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string FoldedName(const std::string& name) {
    // ASCII folds to its lower case, and most names are ASCII: ICU is not opened for them.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x80; }))
        return Lower(name);
    // Without ICU, or when the name cannot be converted, the result is the plain lower-casing, so
    // the function still answers for a non-ASCII name.
    const IcuFunctions* icu = Icu();
    const std::u16string text = icu ? IcuFromUtf8(name) : std::u16string();
    if (text.empty()) return Lower(name);
    // Decomposing first makes a composed and a decomposed accent alike: "É" in either form becomes
    // "E" plus U+0301, then "e" plus U+0301. The second decomposition is needed because folding
    // need not leave its result in normal form. A step that fails yields empty text, which ends in
    // the fallback below.
    const std::string folded = IcuToUtf8(Decomposed(*icu, CaseFolded(*icu, Decomposed(*icu, text))));
    return folded.empty() ? Lower(name) : folded;
}

namespace {

// The page's file without its extension, when the extension is one a page may have.
std::optional<std::string> PageStem(const std::string& address) {
    // "about/contact.HTML" gives "about/contact". A name that is only ".html" has no extension for
    // std::filesystem, so it gives nullopt.
    const std::filesystem::path path(address);
    const std::string extension = Lower(path.extension().string());
    if (extension != ".html" && extension != ".htm" && extension != ".php") return std::nullopt;
    return (path.parent_path() / path.stem()).generic_string();
}

// A path as two digests grown a name at a time: of its names as a host folding them sees
// them, and of the names as they are. Digests keep the claims of a deep path small.
struct PathDigest {
    uint64_t folded = 14695981039346656037ULL, exact = 14695981039346656037ULL;  // FNV-1a

    // Continues from the given hash, so a digest can be extended without the text already mixed
    // in. The multiplication wraps modulo 2^64, which is well defined for unsigned values.
    static uint64_t Mix(uint64_t hash, std::string_view text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
        return hash;
    }
    // Returns a new digest and leaves this one alone, so several names can be tried under one
    // parent. The "/" mixed in before each name keeps the boundaries apart: "ab/c" and "a/bc" are
    // different input.
    PathDigest Then(std::string_view name) const {
        PathDigest next = *this;
        next.folded = Mix(Mix(folded, "/"), FoldedName(std::string(name)));
        next.exact = Mix(Mix(exact, "/"), name);
        return next;
    }
};

}  // namespace

// Goes down one name at a time and returns the first twin met. For "club/index.html", a site
// holding "Club" gives "Club"; one holding "club/Index.html" gives that path.
std::optional<std::string> FoldedTwinInSite(const std::string& site, const std::string& pagePath) {
    std::filesystem::path folder = site, walked;
    for (const auto& part : std::filesystem::path(pagePath).lexically_normal()) {
        const std::string name = part.string(), folded = FoldedName(name);
        std::error_code ec;
        // With the error code, a folder that is missing or cannot be opened gives an empty loop
        // instead of an exception, so a path not yet on disk has no twin.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string other = entry.path().filename().string();
            if (other != name && FoldedName(other) == folded) return (walked / other).generic_string();
        }
        folder /= name;
        walked /= name;
    }
    return std::nullopt;
}

// Each entry claims the names it would occupy, and a clash is a claim whose key is already held
// under a different exact name. The first claimant stays the holder, and later claims are compared
// with it.
std::vector<std::string> SiteNameClashes(const std::vector<SiteEntry>& entries) {
    // kWhole and kOwn have the same value but never meet: kWhole is put only in Holder::prefix,
    // kOwn only in Holder::entry. For the site's own folders, prefix is an index into kOwnFolders
    // instead of a length.
    constexpr size_t kWhole = SIZE_MAX;                 // a claim of the entry itself
    constexpr size_t kOwn = SIZE_MAX;                   // an entry that is the site's own folder
    constexpr std::string_view kOwnFolders[] = {"scripts", "styles"};
    // Who holds a name: an entry, or the folder of its first `prefix` bytes; the name as it is.
    struct Holder {
        size_t entry, prefix;
        uint64_t exact, whole;  // whole: the holder's own address, folded
    };
    // The key's char separates two sets of names: 'F' for what stands in a folder as a file or
    // folder, 'P' for pages with their extension removed.
    std::map<std::pair<char, uint64_t>, Holder> names;
    // The messages' two descriptions, in order. Two pages can collide on up to three claims, and
    // this keeps the pair from being reported again.
    std::set<std::pair<std::string, std::string>> told;
    std::vector<std::string> clashes;
    auto describe = [&](const Holder& holder) {
        if (holder.entry == kOwn)
            return "the site's own folder '" + std::string(kOwnFolders[holder.prefix]) + "/'";
        const SiteEntry& entry = entries[holder.entry];
        if (holder.prefix == kWhole) return entry.what;
        return entry.what + "'s folder '" + entry.address.substr(0, holder.prefix) + "/'";
    };
    constexpr const char* kCase =
        "differ only in case or Unicode form: on a host that does not tell those apart "
        "(Windows, macOS) one would replace the other";
    constexpr const char* kExtension =
        "differ only in .html, .htm or .php: a page whose calendar reads its events on the web "
        "server is published as .php, and then one would replace the other";
    // Equal exact digests mean the same name, such as a folder two pages share, and are no clash.
    // The extension message needs a page claim whose full folded addresses differ: "a.html"
    // against "a.php" gets it, "a.html" against "A.html" gets the one about case.
    auto claim = [&](char kind, uint64_t folded, const Holder& holder, bool pages) {
        auto [held, fresh] = names.emplace(std::pair(kind, folded), holder);
        if (fresh || held->second.exact == holder.exact) return;
        const std::string first = describe(held->second), second = describe(holder);
        if (!told.insert({first, second}).second) return;
        const bool extension = pages && held->second.whole != holder.whole;
        clashes.push_back(first + " and " + second + " " + (extension ? kExtension : kCase));
    };
    // These claims come first so that the site's folders are the holders. An entry under
    // "scripts/" then matches exactly and passes, while one under "Scripts/" is reported.
    for (size_t i = 0; i < std::size(kOwnFolders); ++i) {
        const PathDigest own = PathDigest().Then(kOwnFolders[i]);
        claim('F', own.folded, {kOwn, i, own.exact, own.folded}, false);
    }
    for (size_t index = 0; index < entries.size(); ++index) {
        const SiteEntry& entry = entries[index];
        const std::string_view address = entry.address;
        PathDigest parent;
        size_t start = 0;
        // Claims each folder above the entry: "club/news/a.html" claims "club" with prefix 4 and
        // "club/news" with prefix 9, and leaves "a.html" as the name.
        for (size_t slash = address.find('/'); slash != std::string_view::npos;
             slash = address.find('/', start)) {
            parent = parent.Then(address.substr(start, slash - start));
            claim('F', parent.folded, {index, slash, parent.exact, parent.folded}, false);
            start = slash + 1;
        }
        const std::string_view name = address.substr(start);
        const PathDigest whole = parent.Then(name);
        if (!entry.page) {
            claim('F', whole.folded, {index, kWhole, whole.exact, whole.folded}, false);
            continue;
        }
        // A page also stands where a folder of its name (or, as .php, of that name) would: its
        // claims as a folder are its own, never equal to a folder's.
        const uint64_t asPage = PathDigest::Mix(whole.exact, "\x01page");
        const std::optional<std::string> stem = PageStem(std::string(name));
        if (stem) {
            const PathDigest bare = parent.Then(*stem);
            // This claim must precede the 'F' claims below: two pages differing in extension also
            // meet there, and the first message told for a pair is the one kept.
            claim('P', bare.folded, {index, kWhole, whole.exact, whole.folded}, true);
            // For a page that is already .php, this and the next claim have the same key. Both
            // carry asPage, so the page does not clash with itself.
            claim('F', parent.Then(*stem + ".php").folded, {index, kWhole, asPage, whole.folded},
                  false);
        }
        claim('F', whole.folded, {index, kWhole, asPage, whole.folded}, false);
    }
    return clashes;
}

std::optional<std::string> UnsafeFileName(const std::string& name) {
    if (name.empty()) return "is empty";
    if (auto unsafe = NameTextProblem(name)) return unsafe;
    // Stands before the test for a leading "." so that these two names get the message about
    // folders.
    if (name == "." || name == "..") return "names a folder, not a file";
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "holds a folder separator ('/' or '\\')";
        if (IsControl(c)) return "holds a control character";
        if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return std::string("holds '") + static_cast<char>(c) +
                   "', which some web servers do not allow in a file name";
    }
    // Reading the first and last byte here relies on the empty name having been turned away at the
    // top.
    if (name[0] == '.') return "starts with '.', which hides a file on a web server";
    if (name.back() == '.' || name.back() == ' ')
        return "ends in a space or '.', which some web servers drop";
    if (IsDeviceName(name)) return "is the name of a device on Windows servers";
    return std::nullopt;
}

std::optional<std::string> UnsafeTitle(const std::string& title) {
    if (title.empty()) return "is empty";
    if (auto unsafe = NameTextProblem(title)) return unsafe;
    if (title.find('/') != std::string::npos) return "holds '/', which separates folders";
    for (unsigned char c : title)
        if (IsControl(c)) return "holds a control character";
    if (std::isspace(static_cast<unsigned char>(title.front())) ||
        std::isspace(static_cast<unsigned char>(title.back())))
        return "starts or ends with white space";
    return std::nullopt;
}

// A gap is only remembered, and its "-" is written when the next kept character arrives, so none
// stands at either end: " About  us!" gives "about-us".
std::string NameFromTitle(const std::string& title) {
    std::string name;
    bool gap = false;
    for (unsigned char c : title) {
        // isalnum depends on the locale and may accept bytes above 0x7F; the second test limits it
        // to ASCII.
        if (std::isalnum(c) && c < 0x80) {
            if (gap && !name.empty()) name += '-';
            name += static_cast<char>(std::tolower(c));
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// Compares the whole first name of the path, case included: "scripts/x.js" gives "scripts", while
// "scripts.html" and "Scripts/x.js" give nullopt. The empty path has to leave early, as it has no
// first name to read.
std::optional<std::string> OwnSiteFolder(const std::string& path) {
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (normal.empty()) return std::nullopt;
    const std::string top = normal.begin()->string();
    if (top == "scripts" || top == "styles") return top;
    return std::nullopt;
}

std::optional<std::string> PageAddressProblem(const std::string& site,
                                              const std::string& pagePath) {
    // Normalizing first lets the tests see where the path really leads: "a/../scripts/x.html" is
    // judged as "scripts/x.html".
    const std::filesystem::path normal = std::filesystem::path(pagePath).lexically_normal();
    // An empty path skips this test and is caught by the last one, where it stands for the site
    // folder itself.
    if (!pagePath.empty() && (pagePath.back() == '/' || normal.filename().empty() ||
                              normal.filename() == "." || normal.filename() == ".php"))
        return "names a folder, not a page";
    if (auto own = OwnSiteFolder(normal.string()))
        return "lies in '" + *own + "/', which holds the site's own " +
               (*own == "scripts" ? "script" : "style") + " files that swhost writes";
    if (normal.string() == kSiteRecordName || normal.string() == std::string(kSiteRecordName) + ".php")
        return "is the record swhost keeps of the files it wrote into the site";
    // The error code makes a path that does not exist count as no folder instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(site) / normal, ec))
        return "is a folder in the site";
    return std::nullopt;
}
