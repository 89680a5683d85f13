/*
 * Fills one shared table of libical's functions through a function-local static, created on first
 * use; Ical hands out the all-null table when the library gave none.
 */
#include "platform/ical_library.h"

namespace {

bool Resolve(SystemLibrary& library, IcalFunctions& table) {
    bool complete = true;
    DAYLOOM_ICAL_FUNCTIONS(DAYLOOM_LIBRARY_RESOLVE)
    return complete;
}

LibraryFunctions<IcalFunctions>& Library() {
    static LibraryFunctions<IcalFunctions> ical(DAYLOOM_LIBICAL_SONAME, Resolve);
    return ical;
}

}  // namespace

const std::string& IcalMissing() { return Library().Missing(); }

const IcalFunctions& Ical() {
    static const IcalFunctions none{};
    static const IcalFunctions* const table = Library().Table();
    return table ? *table : none;
}
