#pragma once

#include <functional>
#include <string_view>

// Where a settings store reports what went wrong with the save: damaged values, disk errors,
// recovery from a backup. The owner plugs in its logger; until then lines go to stderr.
class StoreLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // An empty sink goes back to stderr.
    void SetSink(Sink newSink) { sink = std::move(newSink); }
    void Write(Level level, std::string_view text) const;

    static std::string_view LevelName(Level level);

private:
    Sink sink;
};
