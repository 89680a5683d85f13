/*
 * Walks the site outline with an explicit stack of elements, and cuts page names out of links.
 */
#include "ui/page_links.h"

#include <vector>

#include "site/xml_document.h"

CXmlElement* FindPageByName(CXmlDocument& outline, const CString& name, CXmlElement* parent) {
    // The elements being walked, each with its own child cursor.
    std::vector<CXmlElement*> path{parent ? parent : &outline.rootElement};
    CXmlElement* child = outline.GetFirstChild(path.back());
    while (true) {
        if (child) {
            if (child->GetAttribute(u"name").CompareNoCase(name) == 0) return child;
            path.push_back(child);
            child = outline.GetFirstChild(child);
            continue;
        }
        // The last element on the path has no children left, so the walk goes back to its parent
        // and on to the next sibling.
        path.pop_back();
        if (path.empty()) return nullptr;
        child = outline.GetNextChild(path.back());
    }
}

CString PageNameOfLink(const CString& url) {
    // Without a "/" ReverseFind gives -1, so Mid(0) keeps the whole link.
    CString name = url.Mid(url.ReverseFind(u'/') + 1);
    int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Left(dot) : name;
}
