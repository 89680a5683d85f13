// Any text must give a tree whose parent links agree with its child lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "site/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One unit per byte keeps "<", ">", "/", "=" and quotes frequent.
    std::u16string text(data, data + size);
    CXmlDocument document;
    document.Load(text.c_str());

    std::vector<CXmlElement*> pending{&document.rootElement};
    while (!pending.empty()) {
        CXmlElement* element = pending.back();
        pending.pop_back();
        for (CXmlElement* child = document.GetFirstChild(element); child;
             child = document.GetNextChild(element)) {
            if (child->parentElement != element) std::abort();
            // Only a named root takes children.
            if (document.rootElement.tagName.IsEmpty()) std::abort();
            pending.push_back(child);
        }
        (void)element->GetAttribute(u"name");
    }
    document.Load(text.c_str());  // a second Load frees the first tree
    return 0;
}
