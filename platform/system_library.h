// A library of the system opened the first time one of its functions is needed, so that a
// command that never needs it does not pay for loading it: every shared object a process
// starts with adds to its start-up, which is most of what a small publish costs.
#pragma once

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

    // Why the last Function gave null, as one line.
    const std::string& Error() const { return error_; }

private:
    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

// Fills a table of function pointers whose members are named after the functions; the
// stringizing goes through a second macro so that a name the library's header renames (ICU
// adds its version to every name) is looked up under the name it has in the library.
#define DAYLOOM_EXPANDED_TEXT_(name) #name
#define DAYLOOM_EXPANDED_TEXT(name) DAYLOOM_EXPANDED_TEXT_(name)
#define DAYLOOM_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define DAYLOOM_LIBRARY_RESOLVE(name)                                                          \
    table.name =                                                                               \
        reinterpret_cast<decltype(table.name)>(library.Function(DAYLOOM_EXPANDED_TEXT(name))); \
    complete = complete && table.name != nullptr;
