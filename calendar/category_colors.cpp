/*
 * Cuts a category colour setting at its bars and turns each entry that is not blank into either a
 * kept colour or a line saying why it was left out.
 */
#include "calendar/category_colors.h"

#include "calendar/css_color.h"
#include "platform/cstring.h"

namespace {

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::u16string_view text) { return "'" + ToUtf8(text) + "'"; }

}  // namespace

CategoryColors ReadCategoryColors(std::u16string_view setting) {
    CategoryColors read;
    for (;;) {
        const size_t bar = setting.find(u'|');
        const std::u16string_view entry = Trimmed(setting.substr(0, bar));
        if (!entry.empty()) {
            // "A=B=#fff" gives the name "A=B" and the colour "#fff".
            const size_t equals = entry.rfind(u'=');
            const std::u16string_view name =
                Trimmed(entry.substr(0, equals == std::u16string_view::npos ? 0 : equals));
            const std::u16string_view color = equals == std::u16string_view::npos
                                                  ? std::u16string_view()
                                                  : Trimmed(entry.substr(equals + 1));
            // Compares with kept entries only, by exact spelling, so an entry refused for its
            // colour does not block a later one of the same name. The missing "=" is tested first
            // below, because such an entry has an empty name too and would get the wrong message.
            bool known = false;
            for (const CategoryColor& kept : read.colors) known = known || kept.name == name;
            if (equals == std::u16string_view::npos)
                read.problems.push_back(Quoted(entry) + " is no NAME=COLOUR entry");
            else if (name.empty())
                read.problems.push_back(Quoted(entry) + " names no category");
            else if (!IsCssColor(ToUtf8(color)))
                read.problems.push_back(Quoted(entry) + ": " + Quoted(color) +
                                        " is no colour the browser takes");
            else if (known)
                read.problems.push_back(Quoted(entry) + ": the category " + Quoted(name) +
                                        " has a colour before it");
            else
                read.colors.push_back({std::u16string(name), std::u16string(color)});
        }
        // Has to come before the removal: npos + 1 wraps to 0, which would remove nothing and
        // repeat the last entry forever.
        if (bar == std::u16string_view::npos) break;
        setting.remove_prefix(bar + 1);
    }
    return read;
}
