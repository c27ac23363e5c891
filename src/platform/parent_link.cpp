// The shared block begins with a 32-bit command, which the answer replaces with 1 for success or 0 for failure; the
// command's arguments and results follow it. Parent and thread take turns, so the block needs no lock.
#include "platform/parent_link.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <system_error>
#include <thread>

#include "platform/terminal.h"

namespace {

enum class Command : int32_t { TypeText = 2, ReadLines = 3, GetHeight = 4, SetHeight = 5 };

constexpr size_t kWordSize = sizeof(int32_t);
// MapAndServe refuses anything smaller, so the handlers may read two argument words without
// checking the size again.
constexpr size_t kSmallestBlock = 3 * kWordSize;  // A command and two arguments.

// Filled in before the thread starts and left alone while it runs, so the thread reads the
// descriptors without a lock.
struct {
    int shared_block = 0;
    int request_event = 0;
    int reply_event = 0;
    int done_event = -1;
    std::thread thread;
} parent;

// Copies the bytes, so the position need not be aligned. The index is not checked; the smallest
// block size covers the ones used here.
int32_t Word(std::span<const char> bytes, size_t index) {
    int32_t word = 0;
    std::memcpy(&word, &bytes[index * kWordSize], kWordSize);
    return word;
}

void SetFirstWord(std::span<char> bytes, int32_t word) { std::memcpy(bytes.data(), &word, kWordSize); }

bool TypeText(std::span<char> payload) {
    // Without a terminating zero the text runs to the end of the block, never past it.
    const auto end = std::find(payload.begin(), payload.end(), '\0');
    std::replace(payload.begin(), end, '\n', '\r');
    platform::TypeAtTerminal({payload.begin(), end});
    return true;
}

bool ReadLines(std::span<char> payload) {
    const std::optional<std::string> text = platform::ReadScreenLines(Word(payload, 0), Word(payload, 1));
    // The text needs one byte more for its terminating zero: 25 rows of 80 columns take a payload
    // of 2001 bytes. Both arguments have been read by now, so the result may overwrite them.
    if (!text || text->size() >= payload.size()) return false;
    std::memcpy(payload.data(), text->c_str(), text->size() + 1);
    return true;
}

bool GetHeight(std::span<char> payload) {
    // The height goes into the word after the command, since the first word is kept for success or
    // failure.
    SetFirstWord(payload, platform::ScreenHeight());
    return true;
}

void Serve(std::span<char> block) {
    const std::span<char> payload = block.subspan(kWordSize);
    // The command is read before the answer replaces it, and each result is in place before the
    // answer is written. An unknown command leaves the first word as it was.
    switch (static_cast<Command>(Word(block, 0))) {
        case Command::TypeText: return SetFirstWord(block, TypeText(payload));
        case Command::ReadLines: return SetFirstWord(block, ReadLines(payload));
        case Command::GetHeight: return SetFirstWord(block, GetHeight(payload));
        case Command::SetHeight: return SetFirstWord(block, platform::SetScreenHeight(Word(payload, 0)));
    }
}

// Mapped anew for each request, since the parent may have resized it.
bool MapAndServe() {
    struct stat status;
    if (fstat(parent.shared_block, &status) != 0) return false;
    const size_t size = status.st_size;
    if (size < kSmallestBlock) return false;

    // MAP_SHARED is what carries the answer to the parent; a private mapping would keep it here.
    void* const block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, parent.shared_block, 0);
    if (block == MAP_FAILED) return false;
    Serve({static_cast<char*>(block), size});
    // Unmapped before the reply event is raised, after which the parent may change the block
    // again.
    munmap(block, size);
    return true;
}

// False when the thread is to end.
bool WaitForRequest() {
    // Waits on both events without a time limit, so the thread can be ended while no request is
    // coming.
    pollfd events[] = {{.fd = parent.done_event, .events = POLLIN}, {.fd = parent.request_event, .events = POLLIN}};
    while (poll(events, std::size(events), -1) < 0) {
        if (errno != EINTR) return false;
    }
    eventfd_t requests = 0;
    // The end takes precedence over a request that arrives with it. Reading the request resets the
    // event; otherwise the next poll would report the same request again.
    return events[0].revents == 0 && eventfd_read(parent.request_event, &requests) == 0;
}

void ServeParent() {
    while (WaitForRequest()) {
        // A block that cannot be used ends the thread, and no reply is raised for that request.
        if (!MapAndServe()) return Sys_Printf("Invalid hfileBuffer\n");
        eventfd_write(parent.reply_event, 1);
    }
}

}  // namespace

void Sys_StartConsoleThread(int shared_block, int request_event, int reply_event) {
    if (shared_block == 0 || request_event == 0 || reply_event == 0) return;
    parent.shared_block = shared_block;
    parent.request_event = request_event;
    parent.reply_event = reply_event;

    parent.done_event = eventfd(0, EFD_CLOEXEC);
    if (parent.done_event < 0) return Sys_Printf("Couldn't create heventDone\n");
    try {
        parent.thread = std::thread(ServeParent);
    } catch (const std::system_error&) {
        // The thread object stays unjoinable here, so Sys_SignalConsoleThread will do nothing and
        // this is the only close.
        close(parent.done_event);
        Sys_Printf("Couldn't create ZHOST thread\n");
    }
}

void Sys_SignalConsoleThread() {
    if (!parent.thread.joinable()) return;
    eventfd_write(parent.done_event, 1);
    // The join comes before the close, since the thread may still be polling the descriptor. It
    // also makes a second call return at the check above.
    parent.thread.join();
    close(parent.done_event);
}
