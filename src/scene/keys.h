// Where keys go, and the queue through which lower layers hand key events to the key routing.
#pragma once

#include <optional>

#include "platform/keys.h"

enum class KeyDest { Game, Console, Message, Menu, ConsoleMessage };

extern KeyDest key_dest;

struct KeyEvent {
    int key = 0;
    bool down = false;
};

// Queues a press or a release. A number that is no key is dropped.
void Key_PostEvent(int key, bool down);

// Queues an event for each of the lowest `count` bits that differs. Bit 0 stands for `first_key`, and a set bit is
// down.
void Key_PostChanges(unsigned before, unsigned now, int first_key, int count);

// Takes the oldest queued event.
std::optional<KeyEvent> Key_NextEvent();
