/*
 * Fixes how CXmlDocument turns text into a tree, including its lenient handling of malformed
 * input, and how that tree is walked. Load replaces the whole tree below rootElement and leaves
 * currentElement where reading stopped. Most cases render the tree as one line of text and compare
 * it; others walk it with GetFirstChild and then GetNextChild, both of which take the parent. The
 * last tests use very deep and very large input.
 */
#include "site/xml_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/text_assertions.h"

namespace {

// name[key=value,...]{innerText}(child,child): keys sorted, a nameless element shown as <>.
std::string TreeText(CXmlDocument& document, CXmlElement* element) {
    // Calls itself for each child, which works because every parent keeps its own walk position.
    // It also uses stack for every level, so it suits the small trees here and not the deep one
    // further down.
    std::string text = element->tagName.IsEmpty() ? "<>" : element->tagName.ToUtf8();
    std::vector<std::pair<std::string, std::string>> attributes;
    CString key, value;
    for (POSITION pos = element->attributeMap.GetStartPosition(); pos;) {
        element->attributeMap.GetNextAssoc(pos, key, value);
        attributes.emplace_back(key.ToUtf8(), value.ToUtf8());
    }
    // The map hands out attributes in hash order; sorting makes the text independent of that and
    // of the order in the source.
    std::sort(attributes.begin(), attributes.end());
    if (!attributes.empty()) {
        text += '[';
        for (size_t i = 0; i < attributes.size(); ++i)
            text += (i ? "," : "") + attributes[i].first + "=" + attributes[i].second;
        text += ']';
    }
    if (!element->innerText.IsEmpty()) text += "{" + element->innerText.ToUtf8() + "}";
    // The separator doubles as a flag: it turns into a comma after the first child, so the closing
    // bracket below is added only when an opening one was written.
    const char* separator = "(";
    for (CXmlElement* child = document.GetFirstChild(element); child;
         child = document.GetNextChild(element)) {
        text += separator + TreeText(document, child);
        separator = ",";
    }
    if (*separator == ',') text += ')';
    return text;
}

// The first top-level element is stored in rootElement itself and not as a child of it, so its
// name opens the result. The text is built before the document goes out of scope, so nothing in it
// depends on the tree.
std::string Parse(const char16_t* text) {
    CXmlDocument document;
    EXPECT_EQ(1, document.Load(text));
    return TreeText(document, &document.rootElement);
}

// The expected text is in the form TreeText writes; the description is there to identify the case
// when it fails.
struct ReaderCase {
    const char* description;
    const char16_t* input;
    const char* expected;
};

// Many rows hold input that is not well formed, and their results are as binding as the others. In
// the row with a=1 b="2", the name a takes the next quoted text, 2, and reading goes on after it,
// so b never becomes a name. Among the numeric references, 1114112 is 0x110000, one past the last
// Unicode character, and stays as written.
const ReaderCase kReaderCases[] = {
    {"the site outline",
     u"<site><folder name=\"Blog\"><page name=\"First post\" url=\"./first-post.html\"/></folder>"
     u"<page name=\"Home\" url=\"./index.html\"></page></site>",
     "site(folder[name=Blog](page[name=First post,url=./first-post.html]),"
     "page[name=Home,url=./index.html])"},
    {"declaration, comments, doctype and layout leave no trace",
     u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<!DOCTYPE site>\r\n<site>\r\n"
     u"  <!-- the pages -->\r\n\t<page name=\"Home\" url=\"./index.html\"/>\r\n</site>\r\n",
     "site(page[name=Home,url=./index.html])"},
    {"names keep their case", u"<Site><PAGE Name=\"x\" URL=\"./x.html\"/></Site>",
     "Site(PAGE[Name=x,URL=./x.html])"},
    {"only a space splits the name from the attributes", u"<site><page\tname=\"x\"/></site>",
     "site(page\tname=\"x\")"},
    {"spaces around = and before />", u"<site><page name = \"a b\"  url= \"./x.html\" /></site>",
     "site(page[name=a b,url=./x.html])"},
    {"a value is the next quoted text: a gets 2, b is lost", u"<site><page a=1 b=\"2\"/></site>",
     "site(page[a=2])"},
    {"unquoted last value is empty", u"<site><page name='A'/></site>", "site(page[name=])"},
    {"a repeated name keeps the last value", u"<site n=\"1\" n=\"2\"/>", "site[n=2]"},
    {"the five entities in values and text",
     u"<site><page name=\"Tom &amp; Jerry &lt;3 &gt; &quot;x&quot; &apos;y&apos;\">"
     u"Q&amp;A</page></site>",
     "site(page[name=Tom & Jerry <3 > \"x\" 'y']{Q&A})"},
    {"numeric references, decimal and hexadecimal, beyond U+FFFF too",
     u"<site><page name=\"&#38;&#x26;&#x1f600;&#65;&#0000000066;\" "
     u"url=\"?a=1&#x26;b=&#34;\"/></site>",
     "site(page[name=&&\U0001F600AB,url=?a=1&b=\"])"},
    // Unknown or misspelt names, a missing ";", no digits, and numbers that are no XML character.
    {"what is no reference stays as written",
     u"<site n=\"&nbsp; &AMP; &amp &#; &#x; &#X41; &#12a; &#0; &#1; &#xD800; &#xFFFE; "
     u"&#1114112; &#99999999999999999999; & &;\">&copy;</site>",
     "site[n=&nbsp; &AMP; &amp &#; &#x; &#X41; &#12a; &#0; &#1; &#xD800; &#xFFFE; &#1114112; "
     "&#99999999999999999999; & &;]{&copy;}"},
    {"a reference is decoded once, and an \"&\" before one stays",
     u"<site n=\"&amp;amp; &#38;lt; &&amp; a&b&lt;\"/>", "site[n=&amp; &lt; && a&b<]"},
    {"a decoded < or > is text, not a tag",
     u"<site><page name=\"&lt;b&gt;\">&lt;x/&gt;</page></site>", "site(page[name=<b>]{<x/>})"},
    {"text is trimmed before it is decoded", u"<site>&#32;x&#9;</site>", "site{ x\t}"},
    {"tag and attribute names keep references", u"<si&amp;te a&amp;b=\"1\"/>",
     "si&amp;te[a&amp;b=1]"},
    // The tag ends at the value's ">", the rest of the value is text, the real ">" opens a
    // nameless element, and </site> only climbs back to the page.
    {"> inside a value", u"<site><page name=\"a>b\" url=\"./x.html\"/></site>",
     "site(page[name=a](<>{b\" url=\"./x.html\"/}))"},
    // The nameless element takes the place of the folder's close, so page B lands in the folder.
    {"> in character data leaves the rest one level deeper",
     u"<site><folder name=\"F\"><page name=\"A\"/>a > b</folder><page name=\"B\"/></site>",
     "site(folder[name=F](page[name=A],<>{a  b},page[name=B]))"},
    {"> before the root is no element", u"> <site/>", "site"},
    {"stray closing tags are ignored, later top-level elements join the root",
     u"</folder><site><page name=\"A\"/></site></site><page name=\"B\"/>",
     "site(page[name=A],page[name=B])"},
    {"an unclosed folder keeps what follows",
     u"<site><folder name=\"x\"><page name=\"A\"/><page name=\"B\"/>",
     "site(folder[name=x](page[name=A],page[name=B]))"},
    {"a < inside a tag is dropped", u"<site><pa<ge name=\"A\"/></site>", "site(page[name=A])"},
    {"text is trimmed and the last run before a tag wins",
     u"<site><page name=\"A\">  Home\tpage \r\n</page>tail<x/> end </site>",
     "site{end}(page[name=A]{Home\tpage},x)"},
    {"empty text", u"", "<>"},
    {"text without elements", u"just some text", "<>"},
    {"only a comment", u"<!-- <site> -->", "<>"},
};

TEST(XmlReader, BuildsTheTreeOfEachText) {
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.expected, Parse(c.input));
    }
}

TEST(XmlReader, KeepsTrimmedAttributeTextAndLooksUpNamesExactly) {
    CXmlDocument document;
    // The attribute text is kept raw, from after the tag name to before the "/", with inner
    // spacing and &lt; untouched. GetAttribute returns the decoded value instead.
    document.Load(u"<site><Page   Name=\"x\"  url=\"./x.html\"  q=\"&lt;\" /></site>");
    CXmlElement* page = document.GetFirstChild(&document.rootElement);
    ASSERT_NE(nullptr, page);
    EXPECT_U16_EQ(u"Page", page->tagName);
    EXPECT_U16_EQ(u"Name=\"x\"  url=\"./x.html\"  q=\"&lt;\"", page->attributeText);
    EXPECT_U16_EQ(u"<", page->GetAttribute(u"q"));
    EXPECT_U16_EQ(u"x", page->GetAttribute(u"Name"));
    // Lookup is by exact case, and a name that is absent gives empty text, not an error.
    EXPECT_U16_EQ(u"", page->GetAttribute(u"name"));
    EXPECT_U16_EQ(u"./x.html", page->GetAttribute(u"url"));
    EXPECT_EQ(&document.rootElement, page->parentElement);
    EXPECT_EQ(nullptr, document.rootElement.parentElement);
}

TEST(XmlReader, SecondLoadReplacesEverything) {
    CXmlDocument document;
    // The folder is closed but the site is not, so the second load starts from an unfinished tree
    // and must still leave neither the old folder nor the lang attribute behind.
    document.Load(u"<site lang=\"en\"><folder name=\"Old\"><page name=\"A\"/></folder>");
    document.Load(u"<outline><page name=\"New\"/></outline>");
    EXPECT_EQ("outline(page[name=New])", TreeText(document, &document.rootElement));
    EXPECT_U16_EQ(u"<outline><page name=\"New\"/></outline>", document.sourceText);
    // Balanced input ends with the reader back at the root.
    EXPECT_EQ(&document.rootElement, document.currentElement);

    // An unclosed first text must not leave the reader inside its old tree.
    document.Load(u"<a><b><c>");
    // The text before left three elements open. Had currentElement not been reset, it would still
    // refer to an element of the discarded tree.
    document.Load(u"");
    EXPECT_EQ("<>", TreeText(document, &document.rootElement));
    EXPECT_EQ(nullptr, document.GetFirstChild(&document.rootElement));
    EXPECT_EQ(&document.rootElement, document.currentElement);
}

TEST(XmlReader, NullTextIsEmpty) {
    CXmlDocument document;
    document.Load(u"<site/>");
    // Null is accepted like a text without elements: the call reports success, and the earlier
    // site element is gone.
    EXPECT_EQ(1, document.Load(nullptr));
    EXPECT_EQ("<>", TreeText(document, &document.rootElement));
}

// The position of a walk belongs to the parent being walked, so the inner loop over a child does
// not disturb the outer one over the root. Two walks over the same parent would share one
// position, because GetNextChild is given nothing else to tell them apart.
TEST(XmlChildWalk, NestedWalksOverDifferentElementsAreIndependent) {
    CXmlDocument document;
    document.Load(u"<r><a><a1/><a2/></a><b/><c><c1/></c></r>");
    std::vector<std::string> visited;
    CXmlElement* root = &document.rootElement;
    for (CXmlElement* child = document.GetFirstChild(root); child;
         child = document.GetNextChild(root)) {
        visited.push_back(child->tagName.ToUtf8());
        for (CXmlElement* grandchild = document.GetFirstChild(child); grandchild;
             grandchild = document.GetNextChild(child))
            visited.push_back(grandchild->tagName.ToUtf8());
    }
    EXPECT_EQ((std::vector<std::string>{"a", "a1", "a2", "b", "c", "c1"}), visited);
}

// GetNextChild gives null both before a walk has begun and after it has ended, and keeps doing so
// until GetFirstChild starts again from the first child.
TEST(XmlChildWalk, EndsAndRestarts) {
    CXmlDocument document;
    document.Load(u"<r><a/><b/></r>");
    CXmlElement* root = &document.rootElement;
    EXPECT_EQ(nullptr, document.GetNextChild(root)) << "no walk begun";
    EXPECT_U16_EQ(u"a", document.GetFirstChild(root)->tagName);
    EXPECT_U16_EQ(u"b", document.GetNextChild(root)->tagName);
    EXPECT_EQ(nullptr, document.GetNextChild(root));
    EXPECT_EQ(nullptr, document.GetNextChild(root)) << "stays ended";
    EXPECT_U16_EQ(u"a", document.GetFirstChild(root)->tagName);
    // The walk restarted on the line above, so this is b, an element without children.
    CXmlElement* leaf = document.GetNextChild(root);
    EXPECT_EQ(nullptr, document.GetFirstChild(leaf));
    EXPECT_EQ(nullptr, document.GetNextChild(leaf));
}

TEST(XmlReaderScale, DeepNestingParsesAndFreesWithoutRecursion) {
    // Deep enough that a function calling itself once per level could run out of stack, either
    // while reading or while freeing the tree.
    constexpr int kDepth = 100'000;
    std::u16string text;
    for (int i = 0; i < kDepth; ++i) text += u"<folder name=\"f\">";
    // Copied before the closing tags are added, so the same nesting is tested both cut short and
    // complete.
    std::u16string unclosed = text;
    for (int i = 0; i < kDepth; ++i) text += u"</folder>";

    for (const std::u16string* input : {&unclosed, &text}) {
        auto document = std::make_unique<CXmlDocument>();
        document->Load(input->c_str());
        int depth = 0;
        CXmlElement* deepest = &document->rootElement;
        while (CXmlElement* child = document->GetFirstChild(deepest)) {
            // Each level has exactly one child, so the second step must already end the walk.
            EXPECT_EQ(nullptr, document->GetNextChild(deepest));
            deepest = child;
            ++depth;
        }
        // The first folder is the root itself, so only 99,999 steps lead down from it.
        EXPECT_EQ(kDepth - 1, depth);
        EXPECT_U16_EQ(u"f", deepest->GetAttribute(u"name"));
        // With all tags closed the reader has climbed back to the root; without them it is still
        // at the innermost folder.
        EXPECT_EQ(input == &text ? &document->rootElement : deepest, document->currentElement);
        document->Load(u"<site/>");  // Clear frees the deep tree
        // The tree is built again because the small text has replaced it, and the destructor
        // should have a deep one to free.
        document->Load(input->c_str());
        document.reset();  // and so does the destructor
    }
}

TEST(XmlReaderScale, ReadsA50MegabyteOutline) {
    // Counted in UTF-16 units: 52,428,800 of them take up twice as many bytes in memory.
    constexpr size_t kSize = 50u << 20;
    std::u16string text = u"<?xml version=\"1.0\"?>\r\n<site>\r\n";
    text.reserve(kSize + 4096);
    int folders = 0, pages = 0;
    // The size is tested only between folders, so the last folder is always complete and the text
    // may run past the target by part of one.
    while (text.size() < kSize) {
        std::u16string folder = Utf8ToUtf16("folder " + std::to_string(folders++));
        text += u"  <folder name=\"" + folder + u"\">\r\n";
        // The page number runs on across folders, which makes each name unique and lets the last
        // page be recognised at the end.
        for (int i = 0; i < 100; ++i, ++pages) {
            std::u16string page = Utf8ToUtf16("Page number " + std::to_string(pages));
            text += u"    <page name=\"" + page + u"\" url=\"./pages/a-fairly-long-address/" +
                    page + u".html\"/>\r\n";
        }
        text += u"  </folder>\r\n";
    }
    text += u"</site>\r\n";

    CXmlDocument document;
    document.Load(text.c_str());
    // A first sign that nothing was lost on the way: every tag is closed, so the reader must end
    // at the root.
    EXPECT_EQ(&document.rootElement, document.currentElement);
    int seenFolders = 0, seenPages = 0;
    CXmlElement* lastPage = nullptr;
    CXmlElement* root = &document.rootElement;
    for (CXmlElement* folder = document.GetFirstChild(root); folder;
         folder = document.GetNextChild(root)) {
        ++seenFolders;
        // Counts in the loop's step, after each page is remembered, so lastPage ends as the final
        // page of the final folder.
        for (CXmlElement* page = document.GetFirstChild(folder); page;
             page = document.GetNextChild(folder), ++seenPages)
            lastPage = page;
    }
    EXPECT_EQ(folders, seenFolders);
    EXPECT_EQ(pages, seenPages);
    ASSERT_NE(nullptr, lastPage);
    // Numbering began at 0, so the last page carries the count less one. Comparing its name and
    // address shows that the end of the text was read correctly and not merely counted.
    std::u16string last = Utf8ToUtf16("Page number " + std::to_string(pages - 1));
    EXPECT_U16_EQ(last, lastPage->GetAttribute(u"name"));
    EXPECT_U16_EQ(u"./pages/a-fairly-long-address/" + last + u".html",
                  lastPage->GetAttribute(u"url"));
}

}  // namespace
