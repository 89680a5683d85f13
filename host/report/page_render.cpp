/*
 * Opens published pages in headless Chromium and turns the DOM it dumps into report lines. For
 * each page with calendars, ReportRenderedPages settles the address, writes the error keeper into
 * the page's file, runs Chromium and has ReadRenderedPage look for kept errors and undrawn
 * calendars. A step that fails leaves a note for the page's calendars, and the next page is taken
 * up. The PHP server and the browser profile are shared by the pages of one call.
 */
#include "host/report/page_render.h"

#include <poll.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "host/library/setting_text.h"
#include "host/report/external_tool.h"
#include "host/report/loopback_port.h"
#include "host/report/report.h"
#include "host/report/report_scripts.h"

const std::string& ErrorKeeper() {
    static const std::string keeper = "<script>" + ReportScript("error_keeper.js") + "</script>";
    return keeper;
}

namespace {

constexpr const char* kNoCalendar = "the visitor sees no calendar at all";

std::string DecodeEntities(std::string text) {
    // "&amp;" has to come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
    // first would turn it into "<". Within one entity, ++at steps over the character just put in,
    // so "&amp;amp;" becomes "&amp;" and no further.
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '},
        {"&amp;", '&'}};
    for (const auto& [entity, character] : kEntities)
        for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
            text.replace(at, entity.size(), 1, character);
    return text;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a write that fails only then shows in the
    // stream's state as well.
    out.close();
    return static_cast<bool>(out);
}

// The keeper goes before every other script, so it hears the first error.
bool KeepErrors(const std::filesystem::path& page) {
    std::optional<std::string> text = ReadFile(page);
    if (!text) return false;
    // The 6 is the length of "<head>". In a page without exactly that tag the keeper goes to the
    // very start of the text.
    const size_t head = text->find("<head>");
    text->insert(head == std::string::npos ? 0 : head + 6, ErrorKeeper());
    return WriteFile(page, *text);
}

// PHP's built-in server on the site while it lives.
class LoopbackPhp {
public:
    LoopbackPhp(const std::string& php, const std::filesystem::path& site) {
        port_ = FreeLoopbackPort();
        if (port_ == 0) return;
        pid_ = StartTool(php, {"php", "-d", "opcache.enable=0", "-S",
                               "127.0.0.1:" + std::to_string(port_), "-t", site.string()});
        // It accepts connections a moment after it starts; a server that never does is given
        // up after five seconds.
        for (int tries = 0; pid_ > 0 && tries < 100 && !LoopbackAccepts(port_); ++tries) {
            // poll with no descriptors is just a sleep of 50 ms; a hundred of them make the five
            // seconds.
            pollfd none{};
            ::poll(&none, 0, 50);
        }
        // Port 0 marks the failure, while pid_ is kept so that the destructor still ends a process
        // that never answered.
        if (!LoopbackAccepts(port_)) port_ = 0;
    }
    // Ends the server and waits for it; when none was started, pid_ is -1 and StopTool does
    // nothing.
    ~LoopbackPhp() { StopTool(pid_); }
    // A copy would stop the same process a second time.
    LoopbackPhp(const LoopbackPhp&) = delete;
    LoopbackPhp& operator=(const LoopbackPhp&) = delete;

    // 0 when the server did not start.
    int port() const { return port_; }

private:
    int pid_ = -1;
    int port_ = 0;
};

bool IsServerPage(const std::string& file) {
    return std::filesystem::path(file).extension() == ".php";
}

}  // namespace

RenderedPage ReadRenderedPage(const std::string& dom, const std::vector<std::string>& ids) {
    RenderedPage page;
    constexpr std::string_view kError = "<pre data-dayloom-error=\"\">";
    for (size_t at = 0; (at = dom.find(kError, at)) != std::string::npos;) {
        at += kError.size();
        // The dumped DOM writes "<" in text as "&lt;", so the first "</pre>" is the element's own
        // end and not part of the message. Without one, the rest of the dump is taken.
        const size_t end = dom.find("</pre>", at);
        page.errors.push_back(DecodeEntities(dom.substr(at, end - at)));
    }
    // The quotes around the id keep "cal1" from matching "cal10", and the space before it keeps
    // out attributes such as data-id. An id not found in the dump counts as blank.
    for (const std::string& id : ids) {
        // FullCalendar gives the element it draws in the class "fc".
        const size_t at = dom.find(" id=\"" + id + "\"");
        bool drawn = false;
        if (at != std::string::npos) {
            // The text searched runs from the id to the end of the tag, so the class is expected
            // after the id. Class "fc fc-x" passes, "fc-x" alone does not.
            const std::string tag = dom.substr(at, dom.find('>', at) - at);
            drawn = tag.find(" class=\"fc ") != std::string::npos ||
                    tag.find(" class=\"fc\"") != std::string::npos;
        }
        if (!drawn) page.blank.push_back(id);
    }
    return page;
}

void ReportRenderedPages(Report& report, const std::filesystem::path& site,
                         const std::vector<PageToRender>& pages) {
    auto noteAll = [&](const PageToRender& page, const std::string& why) {
        for (const std::string& id : page.calendarIds)
            report.Note(id, "rendered", "page '" + page.name + "' was not opened: " + why);
    };
    const std::optional<std::string> chromium = FindOnPath("chromium");
    const std::optional<std::string> php = FindOnPath("php");
    // Started by the first server page and kept until the function returns. A server that failed
    // stays here with port 0, so later server pages get their note at once, with no new wait.
    std::optional<LoopbackPhp> server;
    std::error_code ec;
    const std::filesystem::path profile = site / ".dayloom-render-profile";
    bool toldUnsandboxed = false;
    for (const PageToRender& page : pages) {
        if (page.calendarIds.empty()) continue;
        if (!chromium) {
            noteAll(page, "chromium is not on PATH");
            continue;
        }
        std::string url;
        if (IsServerPage(page.file)) {
            if (!php) {
                noteAll(page, "its events are read on the web server, and php is not on PATH");
                continue;
            }
            if (!server) server.emplace(*php, site);
            if (server->port() == 0) {
                noteAll(page, "PHP's built-in server did not start");
                continue;
            }
            url = "http://127.0.0.1:" + std::to_string(server->port()) + "/" + page.file;
        } else {
            // A file address needs the absolute path, as site may be relative.
            url = "file://" + std::filesystem::absolute(site / page.file, ec).string();
        }
        if (!KeepErrors(site / page.file)) {
            noteAll(page, "its published copy could not be read");
            continue;
        }
        std::vector<std::string> command = ChromiumCommand();
        // The time budget lets the page's timers run through five virtual seconds before the DOM
        // is dumped.
        command.insert(command.end(), {"--disable-gpu", "--allow-file-access-from-files",
                                       "--user-data-dir=" + profile.string(),
                                       "--virtual-time-budget=5000", "--dump-dom", url});
        const ToolOutcome run = RunTool(*chromium, command);
        // Told once in a call, on the first calendar of the first page that was run.
        if (!toldUnsandboxed && ChromiumUnsandboxed()) {
            report.Note(page.calendarIds.front(), "rendered", kChromiumUnsandboxed);
            toldUnsandboxed = true;
        }
        // This also catches a Chromium that could not be started or was killed, where status is
        // -1. An exit status of 0 is not enough: the dump must hold the page's closing tag.
        if (run.status != 0 || run.out.find("</html>") == std::string::npos) {
            noteAll(page, "chromium could not open it");
            continue;
        }
        const RenderedPage rendered = ReadRenderedPage(run.out, page.calendarIds);
        const std::string& first = page.calendarIds.front();
        const std::string where = "page '" + page.name + "' (" + page.file + ")";
        // An error belongs to the page and not to one calendar, so it goes to the page's first;
        // pages without calendars were skipped above.
        for (const std::string& error : rendered.errors)
            report.Warning(first, "rendered",
                           where + " raised " + QuoteText(error) + " in headless Chromium");
        for (const std::string& id : rendered.blank)
            report.Warning(id, "rendered",
                           "the calendar drew nothing on " + where + " in headless Chromium: " +
                               kNoCalendar);
    }
    // With ec given, a profile that cannot be removed, or was never made, raises no exception.
    std::filesystem::remove_all(profile, ec);
}
