#pragma once

#include <memory>
#include <string>

#include "platform/engine/ResourceFile.h"

// A sound clip found among the resources, by resource path; none (false) when missing. Only the
// lookup lives here; the audio backend decodes the file when it plays it.
class SoundClip {
public:
    SoundClip() = default;
    explicit SoundClip(std::shared_ptr<const ResourceFile> file) : file_(std::move(file)) {}

    explicit operator bool() const { return file_ != nullptr; }
    // The resource path it was loaded by, e.g. "Sounds/金币"; empty for none.
    const std::string& path() const;
    // The file on disk; empty for none.
    const std::string& file() const;
    // The last part of the path ("金币"), as a clip is named.
    std::string name() const;
    friend bool operator==(const SoundClip& a, const SoundClip& b) { return a.path() == b.path(); }

private:
    std::shared_ptr<const ResourceFile> file_;
};
