/*
 * Keeps one INI document in memory per folder and changes it only through a locked cycle of
 * reading, changing and replacing the file. Read and HasSection answer from memory, while Write
 * and CreateSection each hand Update a small change function whose result says whether the file
 * needs writing. The free functions at the end work out which folder belongs to an application.
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

std::string Failure(const char* what, const CString& path, int code) {
    return std::string("cannot ") + what + " '" + path.ToUtf8() + "': " + std::strerror(code);
}

IniDocument ReadDocument(const CString& file) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    return bytes ? IniDocument::Parse(*bytes) : IniDocument();
}

// The name becomes a single folder level, so "/" is refused; a zero unit would cut the path short
// once it is passed on as a C string.
bool IsPlainName(const CString& name) {
    return !name.IsEmpty() && name != u"." && name != u".." && name.Find(u'/') < 0 &&
           name.Find(u'\0') < 0;
}

}  // namespace

// file() uses folder_, so folder_ must stay declared before document_ in the class.
SettingsStore::SettingsStore(CString folder)
    : folder_(std::move(folder)), document_(ReadDocument(file())) {}

std::optional<CString> SettingsStore::Read(const CString& section, const CString& name) const {
    const CString* value = document_.Find(section, name);
    if (!value) return std::nullopt;
    return *value;
}

bool SettingsStore::CreateFolder(std::string* error) const {
    std::string path = folder_.ToUtf8();
    // Starts at 1 to skip the leading "/", whose prefix would be empty. "/a/b" makes "/a", then
    // "/a/b" on the last round, when slash is npos. Levels that exist already are passed over
    // through EEXIST.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = Failure("create folder", CString::FromUtf8(part), errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    return true;
}

template <typename Change>
bool SettingsStore::Update(Change change, std::string* error) {
    if (!CreateFolder(error)) return false;
    // The lock is on the folder, which stays while the file is replaced.
    FileDescriptor lock(::open(folder_.ToUtf8().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.get() < 0) {
        if (error) *error = Failure("open folder", folder_, errno);
        return false;
    }
    // A signal can interrupt the wait for another holder, so EINTR means try again, not failure.
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            if (error) *error = Failure("lock folder", folder_, errno);
            return false;
        }
    }
    // Must come after the lock: a document read earlier could miss another program's write and
    // then overwrite it.
    IniDocument current = ReadDocument(file());
    // Nothing to write, but the fresh copy is kept, so later reads also see what other programs
    // have stored.
    if (!change(current)) {
        document_ = std::move(current);
        return true;
    }
    std::string text = current.Serialize();
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size());
    if (!WriteFileAtomically(file(), bytes, error)) return false;
    // Replaced only after the file is written, so a failed write leaves reads answering with the
    // old values.
    document_ = std::move(current);
    return true;
}

bool SettingsStore::Write(const CString& section, const CString& name, const CString& value,
                          std::string* error) {
    return Update(
        [&](IniDocument& document) {
            document.Set(section, name, value);
            return true;
        },
        error);
}

bool SettingsStore::CreateSection(const CString& section, bool* created, std::string* error) {
    bool isNew = false;
    bool ok = Update(
        [&](IniDocument& document) {
            // Decided on the document just read under the lock, so of two programs creating the
            // same section only one sees it as new.
            isNew = !document.HasSection(section);
            document.AddSection(section);
            return isNew;
        },
        error);
    if (created) *created = ok && isNew;
    return ok;
}

CString UserConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return CString::FromUtf8(config);
    const char* home = std::getenv("HOME");
    if (home && home[0]) return CString::FromUtf8(home) + u"/.config";
    return CString();
}

std::optional<CString> ApplicationStoreFolder(const CString& registryKey,
                                              const CString& profileName) {
    if (!IsPlainName(registryKey) || !IsPlainName(profileName)) return std::nullopt;
    CString base = UserConfigFolder();
    if (base.IsEmpty()) return std::nullopt;
    // With base "/home/u/.config" and names "K" and "P" this gives "/home/u/.config/K/P";
    // CreateFolder makes the levels at the first write.
    return base + u"/" + registryKey + u"/" + profileName;
}
