/*
 * Builds the table of libical functions once, on the first call, and gives each caller that same
 * table.
 */
#include "platform/ical_library.h"

#include <cstdlib>

#include "platform/message_box.h"

const IcalFunctions& Ical() {
    static const IcalFunctions functions = [] {
        SystemLibrary library(DAYLOOM_LIBICAL_SONAME);
        IcalFunctions table;
        bool complete = true;
        DAYLOOM_ICAL_FUNCTIONS(DAYLOOM_LIBRARY_RESOLVE)
        if (!complete) {
            AfxMessageBox(
                u"Dayloom cannot go on without libical: " + CString::FromUtf8(library.Error()),
                MB_ICONERROR | MB_OK);
            // Ends at once, without static destructors or atexit handlers, as functions is still
            // being initialised.
            std::_Exit(EXIT_FAILURE);
        }
        return table;
    }();
    return functions;
}
