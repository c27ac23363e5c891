// Opening, editing and sending the chat line.
#include "ui/chat.h"

#include "core/cmd.h"
#include "core/text.h"
#include "scene/client_state.h"
#include "scene/keys.h"

namespace {

constexpr size_t kMaxLength = 240;

struct {
    std::string text;
    bool team = false;
} chat;

// Without a connection the plain chat line does not open, but the console kind still does.
void Open(KeyDest destination, bool team) {
    if (destination == KeyDest::Message && !cls.connected()) return;
    key_dest = destination;
    chat.team = team;
}

// Emptying the text here makes the next Open start with a blank line, as Open itself leaves the
// text alone.
void Close() {
    chat.text.clear();
    key_dest = KeyDest::Game;
}

}  // namespace

void Key_InitChat() {
    Cmd_AddCommands({
        {"messagemode", [] { Open(KeyDest::Message, false); }},
        {"messagemode2", [] { Open(KeyDest::Message, true); }},
        {"messagemode3", [] { Open(KeyDest::ConsoleMessage, true); }},
    });
}

void Key_Message(int key) {
    switch (key) {
        // The command is built and queued before the fall into Close, which clears the text.
        case kKeyEnter: Cbuf_AddLine((chat.team ? "say_team " : "say ") + Quoted(chat.text)); [[fallthrough]];
        case kKeyEscape: Close(); break;
        case kKeyBackspace:
            if (!chat.text.empty()) chat.text.pop_back();
            break;
        default:
            if (IsPrintableKey(key) && chat.text.size() < kMaxLength) chat.text += static_cast<char>(key);
    }
}

// The console kind shows the bare prompt, although its text is sent with say_team.
std::string_view Key_ChatPrompt() {
    if (key_dest == KeyDest::ConsoleMessage) return "] ";
    return chat.team ? "say_team:" : "say:";
}

std::string_view Key_ChatText() { return chat.text; }
