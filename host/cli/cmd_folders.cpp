// swhost folders: the folders of a project's outline and the site folders they publish into.
#include <cstdio>

#include "host/cli/command.h"
#include "host/cli/outline_command.h"
#include "host/project/project_listing.h"
#include "host/project/project_pages.h"

namespace {

// Everything before the last slash, so 'a/b/c' gives 'a/b'. A path without a slash gives an empty
// string, which RunFolders passes on as the parent.
std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The other half of Parent's split: 'About us/Staff' gives 'Staff'. A path that ends in a slash
// would give an empty name here, so RunFolders strips the outer slashes first.
std::string Last(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunFolders(CommandContext& context) {
    // Read by add and rename; move and remove never look at it.
    constexpr Option kOptions[] = {{"--dir", "a folder name"}};
    constexpr OutlineAction kActions[] = {{"add", 1}, {"rename", 2}, {"move", 2}, {"remove", 1}};
    return RunOutlineCommand(
        context, {"folders", kOptions, kActions,
                  [](Project& project) { std::fputs(SiteListing(project).c_str(), stdout); },
                  [](Project& project, const Arguments& args, std::string& done) {
                      const std::vector<std::string>& w = args.words();
                      // The last branch takes whatever is not add, rename or move as remove, so a
                      // new entry in kActions needs a branch of its own above it.
                      const std::string& action = w[1];
                      EditError error;
                      // A new folder's place names its parent: "About us/Staff" adds Staff to About
                      // us.
                      std::string path = w[2];
                      while (!path.empty() && path.back() == '/') path.pop_back();
                      while (!path.empty() && path.front() == '/') path.erase(0, 1);
                      // By here '/About us/Staff/' has become 'About us/Staff'; a word of nothing
                      // but slashes leaves path empty.
                      if (action == "add") {
                          error = AddFolder(project, Parent(path), Last(path), args.Text("--dir"));
                          done = "added the folder '" + path + "'";
                      } else if (action == "rename") {
                          FollowedLinks followed;
                          error = RenameFolder(project, path, w[3], args.Text("--dir"), &followed);
                          done = "renamed the folder '" + path + "' to '" + w[3] + "'";
                          // Comes after done is assigned, since a later assignment would wipe out
                          // what is added about the followed links.
                          AddFollowed(done, followed);
                      } else if (action == "move") {
                          FollowedLinks followed;
                          error = MoveFolder(project, path, w[3], &followed);
                          // An empty word, '/' or '//' holds nothing but slashes and reads as the
                          // top of the site; 'News' is quoted as typed.
                          done = "moved the folder '" + path + "' to " +
                                 (w[3].find_first_not_of('/') == std::string::npos
                                      ? "the top of the site"
                                      : "'" + w[3] + "'");
                          AddFollowed(done, followed);
                      } else {
                          error = RemoveFolder(project, path);
                          done = "removed the folder '" + path + "'";
                      }
                      return error;
                  }});
}
