// The per-user settings store: what the host platform keeps in the current user's registry
// area and in an application's profile. One store is a folder under the user's configuration
// folder, named by an application's registry key name and profile name, holding the file
// "settings.ini" (platform/ini_document.h).
//
// A store reads its file once, when it is opened, and answers reads from what it read. Every
// write locks the folder, reads the file again, changes the one value in what it read and
// writes the whole file through a temporary file renamed into place, so the file is never
// half written and two programs that write at once both keep their values (the later write
// of the same value wins).
#pragma once

#include <optional>
#include <string>

#include "platform/cstring.h"
#include "platform/ini_document.h"

class SettingsStore {
public:
    // The store in folder. A missing folder or file reads as an empty store; the folder is
    // made when the first value is written.
    explicit SettingsStore(CString folder);

    const CString& folder() const { return folder_; }
    CString file() const { return folder_ + u"/settings.ini"; }

    // The value as last read (at opening or at this store's last write).
    std::optional<CString> Read(const CString& section, const CString& name) const;

    // Writes one value; on failure (folder or file cannot be written) nothing changes and
    // error, when given, says why: "cannot <do> '<path>': <reason>".
    bool Write(const CString& section, const CString& name, const CString& value,
               std::string* error = nullptr);

    // Makes the section exist in the file (empty when new), writing as Write does; created
    // tells whether it was new.
    bool CreateSection(const CString& section, bool* created = nullptr,
                       std::string* error = nullptr);
    bool HasSection(const CString& section) const { return document_.HasSection(section); }

private:
    // Locks the folder, reads the file again, lets change alter it and writes it when change
    // says so.
    template <typename Change>
    bool Update(Change change, std::string* error);
    bool CreateFolder(std::string* error) const;

    CString folder_;
    IniDocument document_;
};

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config; empty when neither is set.
CString UserConfigFolder();

// The store folder of an application: <config>/<registry key>/<profile>. Nothing when either
// name is empty, ".", ".." or holds "/", so a name can never lead outside the folder.
std::optional<CString> ApplicationStoreFolder(const CString& registryKey,
                                              const CString& profileName);
