// The PHP and JavaScript that published pages carry: the files of resources/web (php/*.php,
// js/*.js), embedded at build time, and how a generator writes one into a page.
//
// The files are kept with LF line ends; the text a page gets ends its lines with CR LF, as all
// generated page text does. A file's page text is what follows its "/*@begin@*/" line (the
// whole file without one), so the lines above it can open PHP and say what the file is for.
// Markers are comments, so php -l and node --check read the file as it is:
//
//   /*@name@*/                            the value `name` goes here. A marker that is all its
//                                         line holds (besides its indentation) stands for the
//                                         whole line: the value brings its own lines, or none.
//   /*@if name@*/ /*@else@*/ /*@end@*/    each alone on its line: the lines between are written
//                                         only when the switch `name` is on (off, after else).
//
// A value or switch the writer does not give is empty, or off. Markers inside the PHP or
// JavaScript strings of a file work the same, so a string's content can be a value.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "platform/resources.h"

// The embedded files by their path below resources/web ("php/event_helpers.php"), as they
// are in the source tree.
std::span<const ResourceEntry> DayloomWebFiles();

struct WebValue {
    std::u16string_view name;
    std::u16string_view text;
};

struct WebSwitch {
    std::u16string_view name;
    bool on;
};

class WebGlue {
public:
    // The file at path below resources/web, read once; an unknown path gives an empty file
    // whose Problem() says so.
    static const WebGlue& File(std::u16string_view path);

    // Parses text, a file's bytes as UTF-8 with LF (or CR LF) line ends.
    explicit WebGlue(std::string_view text);
    WebGlue(const WebGlue&) = delete;
    WebGlue& operator=(const WebGlue&) = delete;

    // Appends the page text with the values and switches given. With `from`, only what follows
    // the value marker of that name; with `until`, only what precedes it, so a writer can put
    // text of its own at a marker it fills itself.
    void Write(CString& out, std::span<const WebValue> values = {},
               std::span<const WebSwitch> switches = {}, std::u16string_view from = {},
               std::u16string_view until = {}) const;

    // Empty when the file's markers are sound; else the first fault (a switch marker that is
    // not alone on its line, an else or end without its if, an if without its end).
    const std::string& Problem() const { return problem_; }

private:
    enum class Kind { Text, Value, If, Else, End };
    struct Part {
        Kind kind;
        std::u16string_view text;  // the text, or the marker's name
    };

    void Parse();

    std::u16string text_;
    std::vector<Part> parts_;
    std::string problem_;
};
