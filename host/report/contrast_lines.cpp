/*
 * Turns each finding of the library's contrast check into a line of the report: a warning from
 * level 2 up, a note below.
 */
#include "host/report/contrast_lines.h"

#include "host/library/library.h"
#include "host/report/report.h"

void ReportContrast(Report& report, const std::string& elementId, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const EventColors& events) {
    struct Target {
        Report& report;
        const std::string& elementId;
    } target{report, elementId};
    // The lambda captures nothing, so it converts to a plain function pointer; the report and the
    // id reach it through context.
    auto visit = [](void* context, int level, const CString* subject, const CString* text) {
        Target& t = *static_cast<Target*>(context);
        if (level >= 2)
            t.report.Warning(t.elementId, subject->ToUtf8(), text->ToUtf8());
        else
            t.report.Note(t.elementId, subject->ToUtf8(), text->ToUtf8());
    };
    library.CheckContrast(&calendar, &events.colors(), &events.names(), visit, &target);
}
