/*
 * Cuts each embedded web file once into a list of parts and plays that list back into pages as
 * often as asked. The constructor settles the line ends, drops the lines above the begin marker
 * and has Parse make the parts; Write only reads them. The parts are views into text_, so text_
 * must not change once Parse has run. Faulty markers stop neither step: the first fault is kept
 * for Problem() and the text is still written.
 */
#include "resources/web_glue.h"

#include <memory>
#include <utility>

namespace {

constexpr std::u16string_view kOpen = u"/*@", kClose = u"@*/";
constexpr std::u16string_view kBeginLine = u"/*@begin@*/\r\n";

// The bytes as UTF-16 with every line ended by CR LF.
std::u16string PageText(std::string_view bytes) {
    const CString decoded = CString::FromUtf8(bytes);
    const std::u16string_view text = decoded.view();
    std::u16string page;
    page.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Adds a CR only where an LF lacks one: "a\nb\r\n" becomes "a\r\nb\r\n". Parse relies on
        // this when it looks for CR LF after a marker.
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) page += u'\r';
        page += text[i];
    }
    return page;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The first value wins when a name is given twice. The result is a view of the caller's text, not
// a copy.
std::u16string_view Find(std::span<const WebValue> values, std::u16string_view name, bool* found) {
    for (const WebValue& value : values)
        if (value.name == name) {
            *found = true;
            return value.text;
        }
    *found = false;
    return {};
}

bool IsOn(std::span<const WebSwitch> switches, std::u16string_view name) {
    for (const WebSwitch& s : switches)
        if (s.name == name) return s.on;
    return false;
}

using Files = std::vector<std::pair<std::u16string, std::unique_ptr<WebGlue>>>;

// Never destroyed, like the resource tables: a generator may run during the host's shutdown.
const Files& AllFiles() {
    // Built whole on the first call. The files are held by pointer because a WebGlue can be
    // neither copied nor moved when the vector grows.
    static const Files* files = [] {
        auto* all = new Files;
        for (const ResourceEntry& entry : DayloomWebFiles())
            all->emplace_back(entry.name,
                              std::make_unique<WebGlue>(std::string_view(
                                  reinterpret_cast<const char*>(entry.data), entry.size)));
        return all;
    }();
    return *files;
}

}  // namespace

const WebGlue& WebGlue::File(std::u16string_view path) {
    for (const auto& [name, glue] : AllFiles())
        if (name == path) return *glue;
    // One empty object serves all unknown paths; having no parts, it writes nothing.
    static const WebGlue* missing = [] {
        auto* glue = new WebGlue(std::string_view());
        glue->problem_ = "no such file among the embedded web files";
        return glue;
    }();
    return *missing;
}

WebGlue::WebGlue(std::string_view text) : text_(PageText(text)) {
    const size_t begin = text_.find(kBeginLine);
    // The begin line counts only at the start of a line. The cut has to come before Parse, whose
    // views it would otherwise shift.
    if (begin == 0 || (begin != std::u16string::npos && text_[begin - 1] == u'\n'))
        text_.erase(0, begin + kBeginLine.size());
    Parse();
}

void WebGlue::Parse() {
    const std::u16string_view text = text_;
    int depth = 0;
    size_t at = 0;  // the start of the text not yet in a part
    for (size_t open = text.find(kOpen); open != std::u16string_view::npos;
         open = text.find(kOpen, open)) {
        const size_t close = text.find(kClose, open + kOpen.size());
        // An opening without its close ends the search; the rest is kept as plain text below.
        if (close == std::u16string_view::npos) break;
        const std::u16string_view name =
            text.substr(open + kOpen.size(), close - open - kOpen.size());
        size_t end = close + kClose.size();
        // Alone on its line: the indentation before it and the line end after it go with it.
        size_t lineStart = open;
        while (lineStart > at && IsBlank(text[lineStart - 1])) --lineStart;
        const bool alone = (lineStart == 0 || text[lineStart - 1] == u'\n') &&
                           (end == text.size() || text.substr(end, 2) == u"\r\n");
        Part part{Kind::Value, name};
        if (name.starts_with(u"if "))
            part = {Kind::If, name.substr(3)};
        else if (name == u"else")
            part.kind = Kind::Else;
        else if (name == u"end")
            part.kind = Kind::End;
        if (part.kind != Kind::Value && !alone && problem_.empty())
            problem_ = "the marker " + ToUtf8(name) + " is not alone on its line";
        if (part.kind == Kind::If) ++depth;
        if ((part.kind == Kind::Else || part.kind == Kind::End) && depth == 0 && problem_.empty())
            problem_ = "an " + ToUtf8(name) + " marker without its if";
        if (part.kind == Kind::End && depth > 0) --depth;

        const size_t textEnd = alone ? lineStart : open;
        if (textEnd > at) parts_.push_back({Kind::Text, text.substr(at, textEnd - at)});
        parts_.push_back(part);
        if (alone && end < text.size()) end += 2;
        at = open = end;
    }
    if (at < text.size()) parts_.push_back({Kind::Text, text.substr(at)});
    if (depth > 0 && problem_.empty()) problem_ = "an if marker without its end";
}

void WebGlue::Write(CString& out, std::span<const WebValue> values,
                    std::span<const WebSwitch> switches, std::u16string_view from,
                    std::u16string_view until) const {
    struct Branch {
        bool outer;  // whether the text around the if is written
        bool taken;
    };
    std::vector<Branch> branches;
    bool started = from.empty();
    auto writing = [&] {
        return started && (branches.empty() || (branches.back().outer && branches.back().taken));
    };
    for (const Part& part : parts_) {
        switch (part.kind) {
            case Kind::Text:
                if (writing()) out += part.text;
                break;
            case Kind::Value: {
                // The marker named by `from` starts the output but is not filled itself.
                if (!started) {
                    started = part.text == from;
                    break;
                }
                // Tested even inside a branch that is off, so `until` ends the output wherever it
                // stands.
                if (!until.empty() && part.text == until) return;
                bool found = false;
                const std::u16string_view text = Find(values, part.text, &found);
                if (found && writing()) out += text;
                break;
            }
            case Kind::If: {
                // Leaves `started` out on purpose: when `from` lies inside this if, writing()
                // would still be false here and would silence the rest of the branch.
                const bool outer =
                    branches.empty() || (branches.back().outer && branches.back().taken);
                branches.push_back({outer, IsOn(switches, part.text)});
                break;
            }
            case Kind::Else:
                // Only `taken` flips; `outer` stays, so the else of an if nested in an unwritten
                // branch stays unwritten too.
                if (!branches.empty()) branches.back().taken = !branches.back().taken;
                break;
            case Kind::End:
                // Parse keeps an end without its if among the parts, so the stack can be empty
                // here.
                if (!branches.empty()) branches.pop_back();
                break;
        }
    }
}
