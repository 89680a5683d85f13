/*
 * Has node, or else chromium, compile a script and turns the engine's answer into a verdict. The
 * script is written into a scratch folder, the engine runs on it with a small embedded helper
 * script, and the helper's answer, "ok" or a line number and words, is parsed in one place for
 * both engines. Failures on the way become a NotChecked verdict with a reason, so they are not
 * mistaken for a syntax error. Line numbers must survive the whole path, which is why PHP blocks
 * are replaced line for line and the lines put before the script are subtracted.
 */
#include "host/report/script_check.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "host/report/external_tool.h"
#include "host/report/report_scripts.h"

namespace {

// A folder of its own for the files an engine reads, removed with it.
class ScratchFolder {
public:
    // mkdtemp replaces the X's in place with a unique ending and creates the folder. If it fails,
    // path_ stays empty, which Ok reports and the destructor takes as nothing to remove.
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "dayloom-check-XXXXXX");
        if (ec) pattern = "/tmp/dayloom-check-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Ok() const { return !path_.empty(); }
    // Writes a file into the folder; its path, or empty when it could not be written.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = path_ + "/" + name;
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the stream, so a write that fails late still shows in its state before
        // the path is handed out.
        out.close();
        return out ? file : std::string();
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The outcome keeps its default, NotChecked.
ScriptVerdict NotChecked(std::string engine, std::string why) {
    ScriptVerdict verdict;
    verdict.engine = std::move(engine);
    verdict.message = std::move(why);
    return verdict;
}

// "LINE WORDS" as an engine's error, or "ok".
ScriptVerdict ReadAnswer(const std::string& engine, std::string_view answer, int lineOffset) {
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.remove_suffix(1);
    ScriptVerdict verdict;
    verdict.engine = engine;
    if (answer == "ok") {
        verdict.outcome = ScriptVerdict::Outcome::Compiles;
        return verdict;
    }
    const size_t space = answer.find(' ');
    int line = 0;
    auto [end, ec] = std::from_chars(answer.data(), answer.data() + space, line);
    if (space == std::string_view::npos || ec != std::errc() || end != answer.data() + space)
        return NotChecked(engine, engine + " gave no answer");
    verdict.outcome = ScriptVerdict::Outcome::SyntaxError;
    verdict.line = line > lineOffset ? line - lineOffset : 0;
    verdict.message = std::string(answer.substr(space + 1));
    return verdict;
}

ScriptVerdict CompileWithNode(const std::string& node, const ScratchFolder& folder,
                              const std::string& script) {
    const std::string file = folder.Write("script.js", script);
    if (file.empty()) return NotChecked("node", "the script could not be written for node");
    const ToolOutcome run = RunTool(node, {"node", "-e", ReportScript("node_compile.js"), file});
    // Only status 0 is read as an answer, so a syntax error has to arrive as output and not as a
    // failing exit.
    if (run.status != 0) return NotChecked("node", "node could not be run");
    return ReadAnswer("node", run.out, 0);
}

std::string DecodeEntities(std::string text) {
    // The ampersand's entity comes last: "&amp;lt;" must end as "&lt;", and decoding the ampersand
    // first would turn it into "<".
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&amp;", '&'}};
    for (const auto& [entity, character] : kEntities)
        for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
            text.replace(at, entity.size(), 1, character);
    return text;
}

// The page holds the script inside a function that is never called, from the line after the
// error handler (js/chromium_compile.js) on; the handler writes the line and the words into
// the title, which --dump-dom prints.
ScriptVerdict CompileWithChromium(const std::string& chromium, const ScratchFolder& folder,
                                  const std::string& script) {
    const std::string handler = ReportScript("chromium_compile.js");
    const std::string page =
        folder.Write("check.html", "<!DOCTYPE html><meta charset=\"utf-8\"><script>" + handler +
                                       "</script>\n<script>function dayloomNeverCalled() {" +
                                       script + "\n}</script>");
    if (page.empty()) return NotChecked("chromium", "the script could not be written for chromium");
    std::vector<std::string> command = ChromiumCommand();
    command.insert(command.end(), {"--disable-gpu", "--user-data-dir=" + folder.path() + "/profile",
                                   "--dump-dom", "file://" + page});
    const ToolOutcome run = RunTool(chromium, command);
    if (run.status != 0 || run.out.find("</html>") == std::string::npos)
        return NotChecked("chromium", "chromium could not be run");
    const size_t open = run.out.find("<title>");
    // Without a title the handler reported nothing, which counts as a script that compiled.
    if (open == std::string::npos) return ReadAnswer("chromium", "ok", 0);
    const size_t close = run.out.find("</title>", open);
    return ReadAnswer("chromium", DecodeEntities(run.out.substr(open + 7, close - open - 7)),
                      1 + CountLineBreaks(handler));
}

}  // namespace

ScriptVerdict CompileScript(const std::string& script) {
    const std::optional<std::string> node = FindOnPath("node");
    // chromium is looked for only when node is missing, so a found node decides the engine below.
    const std::optional<std::string> chromium = node ? std::nullopt : FindOnPath("chromium");
    if (!node && !chromium)
        return NotChecked("", "no JavaScript engine (node or chromium) on PATH");
    // The folder lives until the verdict has been made, so the engine's files are there while it
    // runs.
    ScratchFolder folder;
    if (!folder.Ok()) return NotChecked("", "no temporary folder for the JavaScript engine");
    return node ? CompileWithNode(*node, folder, script)
                : CompileWithChromium(*chromium, folder, script);
}

std::string InlineScript(const std::string& headerHtml) {
    constexpr std::string_view kOpen = "<SCRIPT type=\"text/javascript\">";
    constexpr std::string_view kClose = "</SCRIPT>";
    size_t start = headerHtml.find(kOpen);
    if (start == std::string::npos) return {};
    start += kOpen.size();
    // The last closing tag ends the script, so the same text inside a string of the script does
    // not cut it short. If none follows the opening tag, the rest of the header is taken.
    const size_t end = headerHtml.rfind(kClose);
    std::string_view body(headerHtml.data() + start,
                          (end == std::string::npos || end < start ? headerHtml.size() : end) -
                              start);
    std::string script;
    for (;;) {
        const size_t php = body.find("<?php");
        if (php == std::string_view::npos) break;
        script.append(body.substr(0, php));
        size_t close = body.find("?>", php);
        // A PHP block that is not closed runs to the end of the text.
        close = close == std::string_view::npos ? body.size() : close + 2;
        script += "null";
        // For example, "a: <?php\n f() ?>, b" becomes "a: null\n, b", and b stays on its line.
        for (int i = CountLineBreaks(body.substr(php, close - php)); i > 0; --i) script += '\n';
        body.remove_prefix(close);
    }
    script.append(body);
    return script;
}

// CR LF is stepped over as a pair, so "a\r\nb\rc" counts 2. U+2028 and U+2029 are the bytes E2 80
// A8 and E2 80 A9 in UTF-8; the length is tested before the later bytes are read, so a sequence
// cut off at the end is no break.
int CountLineBreaks(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            ++count;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            ++count;
        } else if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            ++count;
            i += 2;
        }
    }
    return count;
}
