/*
 * Cuts three known pieces out of a page by exact text search, line breaks included; a piece that
 * is not found leaves the page unchanged at that step.
 */
#include "tests/support/page_shell_additions.h"

namespace {

void EraseFirst(std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.erase(at, what.size());
}

}  // namespace

std::string WithoutShellAdditions(std::string page) {
    const size_t html = page.find("<html lang=\"");
    if (html != std::string::npos) {
        const size_t close = page.find("\">", html + 12);
        // Erases from the space after "<html" through the closing quote, so <html lang="en">
        // becomes <html>.
        if (close != std::string::npos) page.erase(html + 5, close + 1 - (html + 5));
    }
    EraseFirst(page,
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n");
    // The narrow-screen rule is the style element's last rule.
    const size_t rule = page.find("@media (max-width: 640px)\r\n{\r\n");
    if (rule != std::string::npos) {
        const size_t end = page.find("}\r\n}\r\n</style>\r\n", rule);
        // The 6 covers both closing braces with their line breaks, the inner rule's and the media
        // block's; the </style> line stays.
        if (end != std::string::npos) page.erase(rule, end + 6 - rule);
    }
    return page;
}
