#include "output/local_sources.h"

#include "core/extension.h"

// The readers come with the local-sources work; until then the array is empty.
void AppendLocalEvents(const CSitewrightExtension&, CString& script) {
    script += u"   var events = [\r\n";
    script += u"      ];\r\n";
}
