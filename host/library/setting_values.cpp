/*
 * Turns a setting's name into a reference to the calendar's member, through which callers both
 * read and write. The three typed functions differ only in the accessor and the kind word they
 * pass to Member, which does the lookup and throws when it fails.
 */
#include "host/library/setting_values.h"

#include <stdexcept>

namespace {

template <typename T>
T& Member(std::span<const Setting> table, CSitewrightExtension& calendar, std::string_view name,
          T* (Setting::*typed)(CSitewrightExtension&) const, const char* kind) {
    const Setting* setting = FindSetting(table, name);
    // An unknown name and an accessor that returns null both end in the same exception, so no
    // caller receives a null reference.
    T* member = setting ? (setting->*typed)(calendar) : nullptr;
    if (!member)
        throw std::runtime_error("the library's settings table has no " + std::string(kind) + " '" +
                                 std::string(name) + "': it does not match this swhost");
    return *member;
}

}  // namespace

int& NumberSetting(std::span<const Setting> table, CSitewrightExtension& calendar,
                   std::string_view name) {
    return Member(table, calendar, name, &Setting::Number, "number");
}

CString& TextSetting(std::span<const Setting> table, CSitewrightExtension& calendar,
                     std::string_view name) {
    return Member(table, calendar, name, &Setting::Text, "text");
}

CStringArray& ListSetting(std::span<const Setting> table, CSitewrightExtension& calendar,
                          std::string_view name) {
    return Member(table, calendar, name, &Setting::List, "list");
}
