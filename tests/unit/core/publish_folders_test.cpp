/*
 * Checks how GetPublishSubFolder picks a folder for a file name from records of the form
 * kind|folder. It takes the last extension of the last path component, compares it without regard
 * to case, and lets the latest matching record win. Where nothing matches, the result is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/extension.h"
#include "tests/support/text_assertions.h"

namespace {

TEST(GetPublishSubFolder, FindsTheFolderOfTheFileKind) {
    struct Case {
        const char* name;
        std::vector<const char16_t*> records;
        const char16_t* fileName;
        const char16_t* folder;
    };
    // The kind is compared whole: "js" does not match "json|data", although it starts the same.
    // For archive.tar.js the kind is "js", so the "tar" record plays no part.
    const Case cases[] = {
        {"kind matches without regard to case",
         {u"css|styles", u"JS|Scripts"},
         u"x.js",
         u"scripts"},
        {"the file's extension is lower-cased", {u"js|scripts"}, u"X.JS", u"scripts"},
        {"a later record wins", {u"js|a", u"js|b"}, u"x.js", u"b"},
        {"only the last extension counts",
         {u"js|scripts", u"tar|archives"},
         u"archive.tar.js",
         u"scripts"},
        {"no extension", {u"js|scripts"}, u"README", u""},
        {"a dot in a folder is no extension", {u"js|scripts"}, u"dir.js/README", u""},
        {"the extension of the last component", {u"css|styles"}, u"dir.js/site.css", u"styles"},
        {"no record for the kind", {u"css|styles"}, u"x.js", u""},
        {"no records at all", {}, u"x.js", u""},
        {"record without a folder", {u"js"}, u"x.js", u""},
        {"extra fields are ignored", {u"js|scripts|more"}, u"x.js", u"scripts"},
        {"a record for a longer kind", {u"json|data"}, u"x.js", u""},
    };
    for (const Case& c : cases) {
        // A new calendar for each case keeps records of one case out of the next.
        CSitewrightExtension calendar;
        CStringArray records;
        for (const char16_t* record : c.records) records.Add(record);
        calendar.SetPublishFolders(records);
        EXPECT_U16_EQ(c.folder, calendar.GetPublishSubFolder(c.fileName)) << c.name;
    }
}

TEST(GetPublishSubFolder, StoredRecordsBecomeLowerCase) {
    CSitewrightExtension calendar;
    CStringArray records;
    records.Add(u"css|styles");
    records.Add(u"JS|Scripts");
    calendar.SetPublishFolders(records);
    // The result is dropped on purpose; what counts is the state of the stored records after a
    // lookup.
    calendar.GetPublishSubFolder(u"x.js");
    EXPECT_U16_EQ(u"js|scripts", calendar.publishFolders[1]);
    EXPECT_U16_EQ(u"JS|Scripts", records[1]) << "the caller's array is a copy";
}

}  // namespace
