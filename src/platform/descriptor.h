// A system descriptor, of a file or a socket, that closes itself.
#pragma once

#include <utility>

namespace platform {

class Descriptor {
public:
    // A negative number holds nothing, as the system's calls return on failure.
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor();

    int number() const { return number_; }
    bool open() const { return number_ >= 0; }

private:
    int number_;
};

}  // namespace platform
