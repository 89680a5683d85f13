// A library of the system opened the first time one of its functions is needed, so that a
// command that never needs it does not pay for loading it: every shared object a process
// starts with adds to its start-up, which is most of what a small publish costs.
//
// Every library opened this way fails the same way: the library never ends the process; the
// table of its functions is there whole or not at all, and what is missing is said as one line
// that names the library or its first missing function; the feature that needs the library
// says what it cannot do, and the rest of the work goes on.
#pragma once

#include <mutex>
#include <string>

class SystemLibrary {
public:
    // soname: the name the library is installed under, e.g. "libpng16.so.16".
    explicit SystemLibrary(std::string soname) : soname_(std::move(soname)) {}
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The address of the function, opening the library if it is not open yet; null when the
    // library or the function is missing (Error() says which).
    void* Function(const char* name);

    // Why the last Function gave null, as one line: the library's file and what is wrong
    // ("libical.so.3: cannot open shared object file: No such file or directory"), or the
    // function missing from it (".../libical.so.3: undefined symbol: icalcomponent_new").
    const std::string& Error() const { return error_; }

private:
    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

// What a feature says when a library it needs is missing: "libical cannot be used
// (libical.so.3: cannot open shared object file: No such file or directory)".
inline std::string LibraryMissingText(const std::string& library, const std::string& missing) {
    return library + " cannot be used (" + missing + ")";
}

// A library's table of functions, filled the first time it is asked for by resolve, which
// looks the functions up in turn and stops at the first it does not find (false).
template <class Functions>
class LibraryFunctions {
public:
    using Resolve = bool (*)(SystemLibrary& library, Functions& table);
    LibraryFunctions(std::string soname, Resolve resolve)
        : library_(std::move(soname)), resolve_(resolve) {}
    LibraryFunctions(const LibraryFunctions&) = delete;
    LibraryFunctions& operator=(const LibraryFunctions&) = delete;

    // The table, or null when the library or one of its functions is missing.
    const Functions* Table() {
        std::call_once(once_, [this] {
            found_ = resolve_(library_, table_);
            if (!found_) missing_ = library_.Error();
        });
        return found_ ? &table_ : nullptr;
    }

    // Empty when Table() is there; else what is missing, as SystemLibrary::Error() says it.
    const std::string& Missing() {
        Table();
        return missing_;
    }

private:
    SystemLibrary library_;
    Resolve resolve_;
    Functions table_{};
    std::once_flag once_;
    bool found_ = false;
    std::string missing_;
};

// Fills a table of function pointers whose members are named after the functions, inside a
// Resolve that starts with `bool complete = true;` and returns complete; the stringizing
// goes through a second macro so that a name the library's header renames (ICU adds its
// version to every name) is looked up under the name it has in the library.
#define DAYLOOM_EXPANDED_TEXT_(name) #name
#define DAYLOOM_EXPANDED_TEXT(name) DAYLOOM_EXPANDED_TEXT_(name)
#define DAYLOOM_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define DAYLOOM_LIBRARY_RESOLVE(name)                                                              \
    if (complete) {                                                                                \
        table.name =                                                                               \
            reinterpret_cast<decltype(table.name)>(library.Function(DAYLOOM_EXPANDED_TEXT(name))); \
        complete = table.name != nullptr;                                                          \
    }
