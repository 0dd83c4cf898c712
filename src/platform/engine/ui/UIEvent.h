#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A list of callbacks run in the order they were added (a button's click, a video's success).
// A callback may add or remove listeners while the list runs: those added run from the next
// Invoke, those removed are skipped at once.
class UIEvent {
public:
    using Listener = std::function<void()>;
    using Id = std::uint32_t;

    Id AddListener(Listener listener) {
        const Id id = next_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(Id id) {
        for (auto& e : listeners_) {
            if (e.id == id) {
                e.id = 0;
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) {
            e.id = 0;
        }
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& e : listeners_) {
            n += e.id != 0 ? 1 : 0;
        }
        return n;
    }
    void Invoke() {
        ++running_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].id != 0) {
                Listener call = listeners_[i].call;  // the entry may go while it runs
                call();
            }
        }
        --running_;
        Compact();
    }

private:
    struct Entry {
        Id id;
        Listener call;
    };
    void Compact() {
        if (running_ > 0) {
            return;
        }
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> listeners_;
    Id next_ = 1;
    int running_ = 0;
};
