// Takes a stream of server messages apart. It throws on anything that a client could not read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "net/protocol.h"

struct Stream {
    using Numbers = std::vector<float>;

    struct Message {
        int code = 0;
        Numbers numbers;  // The fields in their order: coordinates and angles decoded, a message's bits included.
        std::vector<std::string> texts;
    };
    using Update = std::map<UpdateBit, float>;  // The fields that an entity update carried.

    explicit Stream(ByteSpan bytes);

    // Of the messages of one code: the numbers of each, and all texts joined.
    std::vector<Numbers> All(ServerCode code) const;
    std::string Text(ServerCode code) const;

    std::vector<Message> messages;
    std::map<int, Update> updates;  // By entity number.
};
