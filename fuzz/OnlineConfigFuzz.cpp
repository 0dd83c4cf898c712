// Fuzz target for the online settings text. Its reading (line ends, key:value pairs, the stop
// at a key already read) must give the map of a plain model of the rules, whatever the bytes;
// a second reading of the same text adds nothing; other line ends give the same map; every
// value survives the typed look-ups. The text is then served to the real component in a
// short headless run, which must store and read a UTF-8 text and leave anything else out.
// A crash, a sanitizer report or a broken invariant is a finding.
//
// Built by scripts/fuzz with libFuzzer; the services tests run the same entry on the seed
// corpus and on seeded mutations of it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/OnlineConfigHelper.h"

namespace OnlineConfigFuzz {

using Dic = std::map<std::string, std::string>;

inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

struct Model {
    Dic dic;
    bool stopped = false;
};

// The rules said plainly: the lines are the runs of text between line ends (a run of line
// ends of any kind only separates); a line with exactly one colon is a pair; the first key
// met again stops the reading.
inline Model Read(std::string_view text) {
    Model m;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        const std::string_view line = text.substr(i, end - i);
        i = end + 1;
        const std::size_t colon = line.find(':');
        if (line.empty() || colon == std::string_view::npos ||
            line.find(':', colon + 1) != std::string_view::npos) {
            continue;
        }
        const std::string key(line.substr(0, colon));
        if (m.dic.count(key) != 0) {
            m.stopped = true;
            break;
        }
        m.dic[key] = std::string(line.substr(colon + 1));
    }
    return m;
}

inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

inline void CheckLookUps(const std::string& value) {
    int i = 0;
    if (OnlineConfigHelper::ParseInt(value, i)) {
        int again = 0;
        Require(OnlineConfigHelper::ParseInt(std::to_string(i), again) && again == i,
                "an integer read writes back as itself");
    }
    float f = 0.0f;
    if (OnlineConfigHelper::ParseFloat(value, f)) {
        Require(std::isfinite(f), "a float read is finite");
    }
    bool b = false;
    if (OnlineConfigHelper::ParseBool(value, b)) {
        std::string lower = value;
        for (char& c : lower) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        Require(lower.find(b ? "true" : "false") != std::string::npos,
                "a boolean read says true or false");
    }
}

// The component in a short run: the scripted web serves the text.
inline void Serve(const std::string& text) {
    MainThread::Clear();
    OnlineConfigHelper::configDic().clear();
    {
        HeadlessRunner run;
        run.LoadScene("Config", [](Scene& scene) {
            scene.CreateGameObject("Services").AddComponent<OnlineConfigHelper>();
        });
        run.web().SetReply(ScriptedWeb::Reply::Answer(text));
        run.RunFrames(2);
        Require(!OnlineConfigHelper::Instance()->IsFetching(), "the answer was taken");
        const bool isText = OnlineConfigHelper::IsUtf8(text);
        Require(OnlineConfigHelper::DefalutValue() == (isText ? text : std::string()),
                "a UTF-8 text is stored as it came, anything else is not");
        Require(OnlineConfigHelper::configDic() == (isText ? Read(text).dic : Dic()),
                "the component reads what it stored");
    }
    OnlineConfigHelper::configDic().clear();
}

}  // namespace OnlineConfigFuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace OnlineConfigFuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Dic dic;
    const OnlineConfigHelper::Reading reading = OnlineConfigHelper::ReadText(text, dic);
    const Model model = Read(text);
    Require(dic == model.dic, "the map follows the rules");
    Require(reading.stopped == model.stopped, "the reading stops at a key met again");
    Require(reading.added == static_cast<int>(dic.size()), "every pair added is counted");
    for (const auto& [key, value] : dic) {
        Require(key.find_first_of(":\r\n") == std::string::npos,
                "a key holds no colon or line end");
        Require(value.find_first_of(":\r\n") == std::string::npos,
                "a value holds no colon or line end");
        CheckLookUps(value);
    }

    const Dic before = dic;
    const OnlineConfigHelper::Reading again = OnlineConfigHelper::ReadText(text, dic);
    Require(again.added == 0 && dic == before, "reading the same text again adds nothing");
    Require(again.stopped == !before.empty(), "and stops at its first pair");

    for (const std::string& other :
         {Replace(text, "\r\n", "\n"), Replace(text, "\n", "\r"), Replace(text, "\r", "\n")}) {
        Dic variant;
        OnlineConfigHelper::ReadText(other, variant);
        Require(variant == model.dic, "LF, CR and CR LF line ends give the same map");
    }

    Serve(text);
    return 0;
}
