#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// An SDL stream into memory that grows as it is written: SDL_image encodes the PNG there, and
// the file is written from it by hand, because IMG_SavePNG reports success even when every
// write to the file failed (a full disk, /dev/full).
class MemoryStream {
public:
    MemoryStream() : rw_(SDL_AllocRW()) {
        if (rw_ == nullptr) {
            return;
        }
        rw_->type = SDL_RWOPS_UNKNOWN;
        rw_->hidden.unknown.data1 = this;
        rw_->size = [](SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes_.size()); };
        rw_->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
            MemoryStream& s = Of(rw);
            const Sint64 base = whence == RW_SEEK_SET   ? 0
                                : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at_)
                                                        : static_cast<Sint64>(s.bytes_.size());
            if (base + offset < 0) {
                return SDL_SetError("seek before the start of the picture");
            }
            s.at_ = static_cast<std::size_t>(base + offset);
            return static_cast<Sint64>(s.at_);
        };
        rw_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw_->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            MemoryStream& s = Of(rw);
            const std::size_t bytes = size * count;
            if (s.at_ + bytes > s.bytes_.size()) {
                s.bytes_.resize(s.at_ + bytes);
            }
            std::memcpy(s.bytes_.data() + s.at_, data, bytes);
            s.at_ += bytes;
            return count;
        };
        rw_->close = [](SDL_RWops*) { return 0; };  // freed by the stream itself
    }
    ~MemoryStream() {
        if (rw_ != nullptr) {
            SDL_FreeRW(rw_);
        }
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    SDL_RWops* rw() { return rw_; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    static MemoryStream& Of(SDL_RWops* rw) {
        return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    }

    SDL_RWops* rw_;
    std::vector<unsigned char> bytes_;
    std::size_t at_ = 0;
};

// Writes the bytes to path; false with why when any write, the flush or the close failed (a
// full disk often shows only at the flush or the close).
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes,
                std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    int failure = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = "cannot write " + path + ": " + std::strerror(failure != 0 ? failure : EIO);
        // A cut picture is no picture: it does not stay behind (a device such as /dev/full
        // is left alone).
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            std::remove(path.c_str());
        }
    }
    return ok;
}

}  // namespace

SDL_Surface* Screenshot::Read(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return nullptr;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr)
        return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    SDL_Surface* shot = Read(renderer);
    if (shot == nullptr) {
        error = std::string("cannot read the renderer's pixels: ") + SDL_GetError();
        return false;
    }
    MemoryStream png;
    const bool encoded =
        png.rw() != nullptr && IMG_SavePNG_RW(shot, png.rw(), 0) == 0 && !png.bytes().empty();
    SDL_FreeSurface(shot);
    if (!encoded) {
        error = std::string("cannot make the PNG picture: ") + IMG_GetError();
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return WriteWhole(path, png.bytes(), error);
}
