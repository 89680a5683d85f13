// The pages and folders of a project as a designer reads them: the outline, each folder with
// its site folder, each page with its address and its calendars.
#pragma once

#include <string>

class Project;

// One line an item, indented two spaces a folder down, in the order of the outline:
//   Home                         index.html
//   About us/                    about/
//     Contact                    about/contact.html  [dayloom2]
std::string SiteListing(const Project& project);
