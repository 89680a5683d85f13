// swhost settings: the reference of every setting, from the library's own table.
#include <cstdio>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/calendar_object.h"
#include "host/library/setting_text.h"

namespace {

// None and a value outside the enum both leave the switch and get the text after it.
const char* PageName(SettingPage page) {
    switch (page) {
        case SettingPage::General:
            return "General page";
        case SettingPage::Style:
            return "Style page";
        case SettingPage::None:
            break;
    }
    return "no page";
}

// The label, then the words, as many to a line as fit.
void PrintWords(const char* label, const std::vector<std::string>& words) {
    std::printf("  %s\n", label);
    const std::string indent = "   ";
    std::string line = indent;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i] + (i + 1 < words.size() ? "," : "");
        // The sum counts the joining blank and the comma: an indent of 3 and a word of 20 with its
        // comma make 3+1+21=25. A word too long for any line still gets one of its own; without
        // the test against indent, an empty line would come before it.
        if (line.size() + 1 + word.size() > 96 && line != indent) {
            std::printf("%s\n", line.c_str());
            line = indent;
        }
        line += " " + word;
    }
    // Prints the last, part-filled line; an empty list prints just the indent.
    std::printf("%s\n", line.c_str());
}

void PrintSetting(const Setting& setting, CSitewrightExtension& fresh) {
    std::string kind = KindName(setting.kind);
    if (setting.unit == SettingUnit::Points) kind += ", points";
    if (setting.unit == SettingUnit::Pixels) kind += ", pixels";
    std::printf("\n%s (%s; %s%s): %s\n", setting.name, kind.c_str(), PageName(setting.page),
                setting.storage == SettingStorage::BreakpointMap ? "; stored by name" : "",
                setting.description);
    std::vector<std::string> lines = ShowLines(setting, fresh);
    // front() needs at least one line from ShowLines, for an empty default too.
    std::printf("  default: %s%s\n", lines.front().c_str(),
                setting.computeDefault ? " (made when the calendar is made)" : "");
    for (size_t i = 1; i < lines.size(); ++i) std::printf("  %s\n", lines[i].c_str());
    if (setting.storage == SettingStorage::BreakpointMap)
        std::printf(
            "  stored: as the entry \"%s\" of breakpointData, only while it is not its "
            "default\n",
            setting.name);
    if (setting.example)
        std::printf("  example: swhost set site.swp %s\n    (%s)\n", setting.example,
                    setting.exampleEffect);
    if (setting.knownNames) {
        // Called with no test of its own, so a setting with knownNames needs knownNamesMissing as
        // well.
        if (const std::string missing = setting.knownNamesMissing(); !missing.empty())
            std::printf("  known: none, as %s\n", missing.c_str());
        else
            PrintWords(
                "offered (another name of one of them is taken too; any other text is refused):",
                setting.knownNames());
    }

    // Texts leave early: their choices have no numbers worth showing, so the numbered list at the
    // end is for the other kinds.
    if (setting.kind == SettingKind::Text) {
        std::vector<std::string> offered;
        // Without words the choices are shown quoted, with words bare.
        for (const SettingChoice& choice : setting.choices)
            offered.push_back(setting.words.empty() ? choice.name : QuoteText(choice.name));
        if (!offered.empty()) PrintWords("offered (any other text is kept as typed):", offered);
        std::vector<std::string> words(setting.words.begin(), setting.words.end());
        if (!words.empty()) PrintWords("names:", words);
        return;
    }
    for (const SettingChoice& choice : setting.choices)
        std::printf("  %6d  %-14s %s\n", choice.number, choice.name, ToUtf8(choice.text).c_str());
}

}  // namespace

int RunSettings(CommandContext& context) {
    Arguments args;
    // ExpectWords runs only when Parse found no error, so its result cannot overwrite an earlier
    // message.
    if (auto error = args.Parse(context.args, {}); error || (error = args.ExpectWords({})))
        return UsageError("settings", *error);
    // Loaded after the arguments are checked, so a mistyped command line is reported even when the
    // library cannot be loaded.
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // A new calendar holds the defaults, the computed ones included.
    const CalendarObject fresh(library);
    std::printf(
        "%zu settings, in the order of the calendar's stored record (those added since come\n"
        "last and are stored by name, only while they differ from their defaults). 'swhost show'\n"
        "prints them and 'swhost set NAME=VALUE' changes them: numbers in decimal or by a\n"
        "choice's name, colours as #RRGGBB, texts as they are, lists and maps one element\n"
        "(KEY=VALUE) per line.\n",
        library.settings.size());
    // One calendar serves every setting and is passed as non-const, so PrintSetting must leave it
    // unchanged, or a later setting could show a changed value as its default.
    for (const Setting& setting : library.settings) PrintSetting(setting, fresh.object());
    return 0;
}
