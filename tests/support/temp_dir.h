// A directory that lasts as long as a test.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Names are relative to the directory; folders are made as needed.
    void Write(std::string_view name, ByteSpan data) const;
    void Write(std::string_view name, std::string_view text) const { Write(name, AsBytes(text)); }
    std::optional<std::string> Read(std::string_view name) const;

    // Makes this a base directory that holds the sample game, and to which the engine may write.
    void LinkSample() const;

private:
    std::string path_;
};
