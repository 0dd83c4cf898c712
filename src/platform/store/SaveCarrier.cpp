#include "platform/store/SaveCarrier.h"

#include <utility>

namespace {

// Before the launcher installs one (tests of other things): nothing goes out or comes in.
class NoCarrier final : public SaveCarrier {
public:
    void Send(std::string, const Words&, std::function<void(Sent)> done) override {
        Sent sent;
        sent.error = "no way to hand out a save on this device";
        done(std::move(sent));
    }
    void Receive(const Words&, std::size_t, std::function<void(Received)> got) override {
        Received received;
        received.error = "no way to take in a save on this device";
        got(std::move(received));
    }
};

NoCarrier noCarrier;
SaveCarrier* current = nullptr;

}  // namespace

void SaveCarrier::Use(SaveCarrier* carrier) {
    current = carrier;
}

SaveCarrier& SaveCarrier::Current() {
    return current != nullptr ? *current : noCarrier;
}
