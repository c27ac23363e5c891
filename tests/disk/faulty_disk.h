// Stands between the engine and the system calls with which it writes files, by the linker's --wrap.
#pragma once

#include <string>

enum class Fault {
    Once,      // One call fails, and the disk then works again.
    FromThen,  // The disk stays full.
    Kill,      // The process dies instead of making the call.
};

// While one exists, the calls that create, write, flush or rename a file in the directory are counted from 0, and the
// one with the given number meets the fault. Every write is taken in two halves, so a file can end in its middle.
class FaultyDisk {
public:
    FaultyDisk(std::string directory, Fault fault, int number);
    FaultyDisk(const FaultyDisk&) = delete;
    ~FaultyDisk();

    // False when the engine was done before the fault was due.
    bool struck() const;

    // Whether something written has not been flushed, and whether that was so at a rename. A power cut would lose it.
    bool unflushed() const;
    bool renamed_unflushed() const;
};
