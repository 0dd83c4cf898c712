#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

// A growable array whose buffer the caller may reach: the elements in use sit at the front of
// the buffer, the buffer's length is the capacity.
//   - Adding to a missing or full buffer allocates max(2 x capacity, 32) and copies.
//   - Insert(index, item) puts the item at index when 0 <= index < size, else appends.
//   - Remove and RemoveAt move the later elements down and clear the freed last slot (to T{});
//     Pop clears the slot it empties.
//   - Clear keeps the buffer; Release drops it.
//   - ToArray trims the buffer to exactly the elements in use (none when empty) and hands back
//     that same buffer, which the list goes on using.
//   - Element access goes to the buffer without checking against size(); only an index
//     outside the buffer is refused (std::out_of_range).
// T needs a default constructor (cleared slots hold T{}) and == for the searches.
template <class T>
class BetterList {
public:
    BetterList() = default;
    BetterList(const BetterList& other) { *this = other; }
    BetterList& operator=(const BetterList& other) {
        if (this != &other) {
            Release();
            if (other.buffer_) {
                buffer_ = std::make_unique<T[]>(static_cast<std::size_t>(other.capacity_));
                std::copy(other.buffer_.get(), other.buffer_.get() + other.capacity_,
                          buffer_.get());
                capacity_ = other.capacity_;
                size_ = other.size_;
            }
        }
        return *this;
    }
    BetterList(BetterList&&) noexcept = default;
    BetterList& operator=(BetterList&&) noexcept = default;

    int size() const { return size_; }
    int Capacity() const { return capacity_; }
    bool HasBuffer() const { return buffer_ != nullptr; }

    T& operator[](int index) { return Slot(index); }
    const T& operator[](int index) const { return const_cast<BetterList*>(this)->Slot(index); }

    void Add(const T& item) {
        if (!buffer_ || size_ == capacity_) {
            AllocateMore();
        }
        buffer_[static_cast<std::size_t>(size_++)] = item;
    }

    void Insert(int index, const T& item) {
        if (!buffer_ || size_ == capacity_) {
            AllocateMore();
        }
        if (index > -1 && index < size_) {
            for (int i = size_; i > index; --i) {
                buffer_[static_cast<std::size_t>(i)] =
                    std::move(buffer_[static_cast<std::size_t>(i - 1)]);
            }
            buffer_[static_cast<std::size_t>(index)] = item;
            ++size_;
        } else {
            Add(item);
        }
    }

    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    int IndexOf(const T& item) const {
        for (int i = 0; i < size_; ++i) {
            if (buffer_[static_cast<std::size_t>(i)] == item) {
                return i;
            }
        }
        return -1;
    }

    bool Remove(const T& item) {
        if (!buffer_) {
            return false;
        }
        const int index = IndexOf(item);
        if (index == -1) {
            return false;
        }
        ShiftDownFrom(index);
        return true;
    }

    void RemoveAt(int index) {
        if (buffer_ && index > -1 && index < size_) {
            ShiftDownFrom(index);
        }
    }

    // The last element, taken out; none when the list is empty.
    std::optional<T> Pop() {
        if (!buffer_ || size_ == 0) {
            return std::nullopt;
        }
        --size_;
        T last = std::move(buffer_[static_cast<std::size_t>(size_)]);
        buffer_[static_cast<std::size_t>(size_)] = T{};
        return last;
    }

    void Clear() { size_ = 0; }

    void Release() {
        size_ = 0;
        capacity_ = 0;
        buffer_.reset();
    }

    std::span<T> ToArray() {
        Trim();
        return {buffer_.get(), static_cast<std::size_t>(capacity_)};
    }

    // Sorts with comparer(a, b) returning an int (> 0: a goes after b) by passes of adjacent
    // swaps; until the first swap of a pass, each position that needs no swap moves the start of
    // the next pass to just before it. Equal elements keep their order.
    template <class Compare>
    void Sort(Compare comparer) {
        int start = 0;
        const int max = size_ - 1;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = start; i < max; ++i) {
                T& a = buffer_[static_cast<std::size_t>(i)];
                T& b = buffer_[static_cast<std::size_t>(i + 1)];
                if (comparer(a, b) > 0) {
                    std::swap(a, b);
                    changed = true;
                } else if (!changed) {
                    start = (i == 0) ? 0 : i - 1;
                }
            }
        }
    }

    // Enumeration over the elements in use; empty when there is no buffer.
    T* begin() { return buffer_.get(); }
    T* end() { return buffer_ ? buffer_.get() + size_ : nullptr; }
    const T* begin() const { return buffer_.get(); }
    const T* end() const { return buffer_ ? buffer_.get() + size_ : nullptr; }

private:
    T& Slot(int index) {
        if (index < 0 || index >= capacity_) {
            throw std::out_of_range("BetterList index " + std::to_string(index) +
                                    " is outside its buffer of " + std::to_string(capacity_));
        }
        return buffer_[static_cast<std::size_t>(index)];
    }

    void AllocateMore() {
        const int capacity = buffer_ ? std::max(capacity_ * 2, 32) : 32;
        auto fresh = std::make_unique<T[]>(static_cast<std::size_t>(capacity));
        if (buffer_ && size_ > 0) {
            std::move(buffer_.get(), buffer_.get() + size_, fresh.get());
        }
        buffer_ = std::move(fresh);
        capacity_ = capacity;
    }

    void Trim() {
        if (size_ > 0) {
            if (size_ < capacity_) {
                auto fresh = std::make_unique<T[]>(static_cast<std::size_t>(size_));
                std::move(buffer_.get(), buffer_.get() + size_, fresh.get());
                buffer_ = std::move(fresh);
                capacity_ = size_;
            }
        } else {
            Release();
        }
    }

    void ShiftDownFrom(int index) {
        --size_;
        for (int i = index; i < size_; ++i) {
            buffer_[static_cast<std::size_t>(i)] =
                std::move(buffer_[static_cast<std::size_t>(i + 1)]);
        }
        buffer_[static_cast<std::size_t>(size_)] = T{};
    }

    std::unique_ptr<T[]> buffer_;
    int capacity_ = 0;
    int size_ = 0;
};
