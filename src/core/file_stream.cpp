// A window on an open file or on bytes in memory.
#include <algorithm>

#include "core/files.h"

FileStream::FileStream(platform::File file)
    : file_(std::make_shared<platform::File>(std::move(file))), size_(file_->Size()) {}

FileStream::FileStream(Bytes contents)
    : memory_(std::make_shared<Bytes>(std::move(contents))), size_(memory_->size()) {}

bool FileStream::Read(std::span<uint8_t> into) {
    // Compares with what is left instead of adding to the position, so a huge request cannot
    // overflow; position_ never passes size_.
    if (into.size() > size_ - position_) return false;
    if (memory_) {
        std::copy_n(memory_->data() + start_ + position_, into.size(), into.begin());
    } else if (!file_->ReadAt(start_ + position_, into)) {
        return false;
    }
    position_ += into.size();
    return true;
}

std::optional<Bytes> FileStream::ReadAll() const {
    // The copy shares the data but has its own position, so a const stream can be read from its
    // start.
    FileStream whole = *this;
    whole.position_ = 0;
    Bytes contents(size_);
    if (!whole.Read(contents)) return std::nullopt;
    return contents;
}

std::optional<FileStream> FileStream::Slice(int64_t offset, int64_t length) const {
    const auto size = static_cast<int64_t>(size_);
    // With size 100, offset 90 allows a length up to 10 and offset 100 only 0. Subtracting avoids
    // overflow.
    if (offset < 0 || length < 0 || offset > size || length > size - offset) return std::nullopt;
    FileStream part = *this;
    // Adds to start_, so that a slice of a slice still counts from the start of the shared data.
    part.start_ += offset;
    part.size_ = length;
    part.position_ = 0;
    return part;
}

std::optional<Bytes> FileStream::ReadPart(int64_t offset, int64_t length) const {
    const std::optional<FileStream> part = Slice(offset, length);
    return part ? part->ReadAll() : std::nullopt;
}
