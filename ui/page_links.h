// Links from events to pages of the site: finding a page of the site outline (site/
// xml_document.h) by its name, and the page name a page link carries.
#pragma once

#include "platform/cstring.h"

class CXmlDocument;
class CXmlElement;

// The prompt the Event editor's page field shows while no page is chosen.
inline constexpr const char16_t* kChoosePagePrompt = u"Click 'Select' to choose a page";

// The first element below parent (the root when null), parents before their children in
// document order, whose "name" attribute equals name without regard to case; null when none.
// Every element takes part, folders too. Walks without recursion, so any depth is safe.
CXmlElement* FindPageByName(CXmlDocument& outline, const CString& name,
                            CXmlElement* parent = nullptr);

// The page name of a link: the part after its last "/", without what follows its last ".";
// "./blog/First-Post.html" gives "First-Post".
CString PageNameOfLink(const CString& url);
