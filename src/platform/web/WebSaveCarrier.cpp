/*
 * Sends each save request to the page's JavaScript under a number and brings the answer back to
 * the callback waiting under it. Send and Receive park the callback in a map, then call the page;
 * the exported functions pass its answer to OnSent or OnReceived. Those build a result and post it
 * to the main thread, where the callback is taken from its map and run. The static current_ leads
 * from these free functions to the carrier, and an answer that finds no carrier or no entry is
 * dropped.
 */
#include "platform/web/WebSaveCarrier.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/engine/MainThread.h"

extern "C" {
// web/velmora_transfer.js
void velmora_save_send(int id, const char* text, int length, const char* title, const char* confirm,
                       const char* cancel);
void velmora_save_receive(int id, int maxBytes, const char* title, const char* confirm,
                          const char* cancel);
void velmora_save_close();

EMSCRIPTEN_KEEPALIVE void velmora_save_sent(int id, int how, const char* error) {
    WebSaveCarrier::OnSent(id, how, error);
}

EMSCRIPTEN_KEEPALIVE void velmora_save_received(int id, int how, const char* text, int length) {
    WebSaveCarrier::OnReceived(id, how, text, length);
}
}

WebSaveCarrier::WebSaveCarrier() {
    current_ = this;
}

WebSaveCarrier::~WebSaveCarrier() {
    velmora_save_close();
    // If another carrier was made in the meantime, current_ already points to it and must stay.
    if (current_ == this) {
        current_ = nullptr;
    }
}

void WebSaveCarrier::Send(std::string text, const Words& words,
                          std::function<void(SaveCarrier::Sent)> done) {
    const int id = nextId_++;
    sends_.emplace(id, std::move(done));
    // The page only borrows these pointers: text is destroyed when Send returns.
    velmora_save_send(id, text.data(), static_cast<int>(text.size()), words.title.c_str(),
                      words.confirm.c_str(), words.cancel.c_str());
}

void WebSaveCarrier::Receive(const Words& words, std::size_t maxBytes,
                             std::function<void(SaveCarrier::Received)> got) {
    const int id = nextId_++;
    receives_.emplace(id, std::move(got));
    velmora_save_receive(id, static_cast<int>(maxBytes), words.title.c_str(), words.confirm.c_str(),
                         words.cancel.c_str());
}

void WebSaveCarrier::OnSent(int id, int how, const char* error) {
    SaveCarrier::Sent sent;
    // Closing the box (0) gives ok false with no error text, so the caller can tell it from a
    // failure (-1), which has one.
    sent.ok = how == 1;
    if (how < 0) {
        sent.error = error != nullptr && error[0] != '\0' ? error : "the page could not copy it";
    }
    MainThread::Post([id, sent = std::move(sent)]() mutable {
        if (current_ == nullptr) {
            return;
        }
        auto it = current_->sends_.find(id);
        if (it == current_->sends_.end()) {
            return;
        }
        // Moved out and erased before the call, so a repeated answer finds nothing and the
        // callback is free to start another send.
        auto done = std::move(it->second);
        current_->sends_.erase(it);
        done(std::move(sent));
    });
}

void WebSaveCarrier::OnReceived(int id, int how, const char* text, int length) {
    SaveCarrier::Received received;
    // The text is copied here because the posted work runs later, when the page's buffer may be
    // gone.
    if (how == 1 && text != nullptr && length >= 0) {
        received.text = std::string(text, static_cast<std::size_t>(length));
    }
    received.tooLong = how == 2;
    if (received.tooLong) {
        received.error = "the pasted text is longer than a save can be";
    }
    MainThread::Post([id, received = std::move(received)]() mutable {
        if (current_ == nullptr) {
            return;
        }
        auto it = current_->receives_.find(id);
        if (it == current_->receives_.end()) {
            return;
        }
        auto got = std::move(it->second);
        current_->receives_.erase(it);
        got(std::move(received));
    });
}
