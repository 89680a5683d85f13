// Captures the texts of message boxes instead of printing them, for one scope.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

// Puts Record in place as the message box hook and gives the previous hook back on destruction, so
// captures must end in the reverse order of their start. Record is static and has no instance to
// write to, hence the one list shared through Messages, which each new capture empties.
class MessageCapture {
public:
    struct Shown {
        std::string text;  // UTF-8
        unsigned type;
    };

    MessageCapture() : previous_(SetMessageBoxHook(&Record)) { Messages().clear(); }
    ~MessageCapture() { SetMessageBoxHook(previous_); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<Shown>& shown() const { return Messages(); }

private:
    static std::vector<Shown>& Messages() {
        static std::vector<Shown> messages;
        return messages;
    }
    // Returns IDOK whatever buttons type asks for.
    static int Record(const CString& text, unsigned type) {
        Messages().push_back({text.ToUtf8(), type});
        return IDOK;
    }
    MessageBoxHook previous_;
};
