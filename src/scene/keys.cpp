// The key destination and the queue of key events.
#include "scene/keys.h"

#include <deque>

KeyDest key_dest = KeyDest::Game;

namespace {

std::deque<KeyEvent> pending_events;

}  // namespace

void Key_PostEvent(int key, bool down) {
    if (key >= 0 && key < kKeyCount) pending_events.push_back({key, down});
}

void Key_PostChanges(unsigned before, unsigned now, int first_key, int count) {
    for (int bit = 0; bit < count; ++bit) {
        // The shifts bind tighter than the &, so each side picks out one bit: with before 0b01 and
        // now 0b11, only bit 1 differs, and first_key + 1 is posted as down.
        if ((before ^ now) >> bit & 1) Key_PostEvent(first_key + bit, now >> bit & 1);
    }
}

std::optional<KeyEvent> Key_NextEvent() {
    if (pending_events.empty()) return std::nullopt;
    const KeyEvent event = pending_events.front();
    pending_events.pop_front();
    return event;
}
