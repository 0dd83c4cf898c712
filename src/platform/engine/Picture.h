#pragma once

#include <memory>
#include <string>

#include "platform/engine/ResourceFile.h"

// A picture (sprite image) found among the resources, by resource path; none when missing. The
// renderer decodes and uploads the file when it first draws it.
class Picture {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<const ResourceFile> file) : file_(std::move(file)) {}

    explicit operator bool() const { return file_ != nullptr; }
    const std::string& path() const;
    const std::string& file() const;
    friend bool operator==(const Picture& a, const Picture& b) { return a.path() == b.path(); }

private:
    std::shared_ptr<const ResourceFile> file_;
};
