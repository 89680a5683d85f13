#include "controls/document_viewer.h"

#include <wx/process.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <string_view>

#include "platform/message_box.h"
#include "platform/shell_open.h"

namespace {

std::string LastLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    const size_t start = text.find_last_of('\n');
    return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

// Lives until the opener ends; then says what went wrong, if anything, and goes.
class ViewerProcess : public wxProcess {
public:
    explicit ViewerProcess(CString path) : path_(std::move(path)) { Redirect(); }

    void OnTerminate(int, int status) override {
        std::string errors;
        if (wxInputStream* stream = GetErrorStream()) {
            char buffer[4096];
            while (stream->CanRead() && !stream->Eof()) {
                stream->Read(buffer, sizeof buffer);
                if (stream->LastRead() == 0) break;
                errors.append(buffer, stream->LastRead());
            }
        }
        if (status != 0) AfxMessageBox(ViewerFailureText(path_, status, errors), MB_ICONEXCLAMATION);
        delete this;
    }

private:
    CString path_;
};

}  // namespace

CString ViewerFailureText(const CString& path, int status, const std::string& errors) {
    // A program that could not be started has only the toolkit's words on its error output.
    const bool notRun = status < 0 || status >= 127;
    std::string reason = notRun ? "" : LastLine(errors);
    if (reason.empty())
        reason = notRun ? "the program " + DocumentOpenCommand().ToUtf8() + " cannot be run"
                               : "the viewer ended with status " + std::to_string(status);
    return CString::FromUtf8("Cannot open the help document\n" + path.ToUtf8() + "\n\n" + reason +
                             (reason.ends_with('.') ? "" : "."));
}

void OpenInViewer(const CString& path) {
    const wxString program = wxString::FromUTF8(DocumentOpenCommand().ToUtf8());
    const wxString document = wxString::FromUTF8(path.ToUtf8());
    const wchar_t* argv[] = {program.wc_str(), document.wc_str(), nullptr};
    // A process that cannot be started at all is told so through OnTerminate as well.
    wxExecute(argv, wxEXEC_ASYNC, new ViewerProcess(path));
}
