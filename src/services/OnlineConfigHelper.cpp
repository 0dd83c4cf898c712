/*
 * Fetches a text of settings, keeps it in the settings store and answers typed look-ups from a map
 * filled from it. Awake starts the fetch coroutine; when the answer is in, a usable body replaces
 * the stored copy, and ReadData then fills the shared map from the store, so a failed fetch still
 * yields the settings of an earlier run. The typed getters look the key up, hand the raw text to a
 * parser and fall back to the caller's default. Values stay raw text in the map and are parsed
 * anew at each look-up.
 */
#include "services/OnlineConfigHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/store/PlayerPrefs.h"
#include "services/VelmoraConfig.h"

namespace {

constexpr const char* kTag = "OnlineConfig";

// A fixed ASCII set, so the locale plays no part and bytes above 0x7F, which may be negative as
// char, are simply not spaces.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The second argument must already be lower case: only the first is folded, and only A to Z, so
// other bytes have to match exactly.
bool EqualsIgnoringCase(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// The text as one log line: line ends and other control characters written as escapes, so
// a served text cannot break the log apart or steer a terminal.
const std::string* Lookup(const std::string& key) {
    // The pointer refers to the string inside the map, so callers copy or parse it at once; null
    // means the key is absent, which differs from an empty value.
    const auto& dic = OnlineConfigHelper::configDic();
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : &it->second;
}

}  // namespace

std::map<std::string, std::string>& OnlineConfigHelper::configDic() {
    // Built at the first call, so a look-up made before the component exists still finds a valid,
    // empty map.
    static std::map<std::string, std::string> dic;
    return dic;
}

std::string OnlineConfigHelper::GetConfigParam(const std::string& key) {
    const std::string* value = Lookup(key);
    return value != nullptr ? *value : std::string();
}

std::string OnlineConfigHelper::GetStringValue(const std::string& key,
                                               const std::string& defaultValue) {
    const std::string* value = Lookup(key);
    return value != nullptr && !value->empty() ? *value : defaultValue;
}

int OnlineConfigHelper::GetIntValue(const std::string& key, int defaultValue) {
    const std::string* value = Lookup(key);
    int parsed = 0;
    // An empty value needs no test of its own: the parser refuses text without digits, and the
    // default is returned.
    return value != nullptr && ParseInt(*value, parsed) ? parsed : defaultValue;
}

float OnlineConfigHelper::GetFloatValue(const std::string& key, float defaultValue) {
    const std::string* value = Lookup(key);
    float parsed = 0.0f;
    return value != nullptr && ParseFloat(*value, parsed) ? parsed : defaultValue;
}

bool OnlineConfigHelper::GetBolValue(const std::string& key, bool defaultValue) {
    const std::string* value = Lookup(key);
    bool parsed = false;
    return value != nullptr && ParseBool(*value, parsed) ? parsed : defaultValue;
}

std::string OnlineConfigHelper::DefalutValue() {
    return PlayerPrefs::GetString(kStoredKey, "");
}

void OnlineConfigHelper::SetDefalutValue(const std::string& value) {
    PlayerPrefs::SetString(kStoredKey, value);
    PlayerPrefs::Save();
}

// Collects the digits as a positive magnitude and applies the sign last. The output is written
// only on success, so a refused text leaves the caller's variable as it was.
bool OnlineConfigHelper::ParseInt(std::string_view text, int& out) {
    std::string_view s = TrimSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    // Up to 2^31 in magnitude; counted in 64 bits so the limit test cannot overflow.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : s) {
        if (!IsDigit(c)) {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so a very long run of digits is refused before the 64-bit count
        // could overflow.
        if (magnitude > limit) {
            return false;
        }
    }
    // The magnitude 2147483648 fits only with a minus sign: "-2147483648" reads, "2147483648" is
    // refused.
    if (!negative && magnitude == limit) {
        return false;
    }
    out = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// Checks the grammar by hand while building a plain copy for from_chars, which accepts neither a
// leading plus nor separators. For example "+1,234.5e2" becomes "1234.5e2" and reads as 123450.
// Words such as "inf" or "nan" fail here because they hold no leading digits.
bool OnlineConfigHelper::ParseFloat(std::string_view text, float& out) {
    const std::string_view s = TrimSpace(text);
    std::string number;  // the number without group separators, for from_chars
    number.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') {
            number += '-';
        }
        ++i;
    }
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            number += s[i];
            digits = true;
        } else if (s[i] != ',' || !digits) {
            break;  // a group separator only after the first digit
        }
    }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            number += s[i];
            digits = true;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, a lone "." does not.
    if (!digits) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponent += s[j];
            ++j;
        }
        const std::size_t first = j;
        for (; j < s.size() && IsDigit(s[j]); ++j) {
            exponent += s[j];
        }
        if (j == first) {
            return false;
        }
        number += exponent;
        i = j;
    }
    // Whatever the grammar did not consume refuses the whole text, such as the comma in "1.2,3",
    // since separators count only before the point.
    if (i != s.size()) {
        return false;
    }
    float value = 0.0f;
    const char* end = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

bool OnlineConfigHelper::ParseBool(std::string_view text, bool& out) {
    const std::string_view s = TrimSpace(text);
    if (EqualsIgnoringCase(s, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoringCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

OnlineConfigHelper::Reading OnlineConfigHelper::ReadText(const std::string& text,
                                                         std::map<std::string, std::string>& dic) {
    // Line feeds become carriage returns; then pairs of carriage returns become one, in one
    // left-to-right pass (a CR LF pair so ends one line).
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] == '\n' ? '\r' : text[i];
        // At the last character there is no next one; the zero stands in and never equals a
        // carriage return.
        const char next = i + 1 < text.size() ? (text[i + 1] == '\n' ? '\r' : text[i + 1]) : '\0';
        joined += c;
        if (c == '\r' && next == '\r') {
            // Skips the second of the pair, so three line feeds in a row leave two carriage
            // returns; the empty line between them has no colon and is passed over below.
            ++i;
        }
    }

    Reading reading;
    std::size_t start = 0;
    // The bound includes the size itself, so the piece after a final line end is visited as an
    // empty line; the next start then lies past the end and the loop stops.
    while (start <= joined.size()) {
        std::size_t end = joined.find('\r', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string_view line(joined.data() + start, end - start);
        start = end + 1;
        const std::size_t colon = line.find(':');
        // A value cannot contain a colon: "time:12:30" is skipped whole, while "time:" adds an
        // empty value.
        if (colon == std::string_view::npos ||
            line.find(':', colon + 1) != std::string_view::npos) {
            continue;  // not exactly two pieces
        }
        std::string key(line.substr(0, colon));
        // Entries added before this line stay in the map, and the value already held for the key
        // is not replaced.
        if (dic.count(key) != 0) {
            reading.stopped = true;
            reading.stopKey = std::move(key);
            break;
        }
        dic.emplace(std::move(key), std::string(line.substr(colon + 1)));
        ++reading.added;
    }
    return reading;
}

bool OnlineConfigHelper::IsUtf8(std::string_view text) {
    // Read as unsigned bytes, because a plain char may be signed and bytes from 0x80 up would then
    // compare as negative.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        // The smallest code point that needs this many bytes; a lower result is an overlong form.
        // C0 AF decodes to 0x2F, below 0x80, and is refused, while C3 A9 gives 0xE9 and passes.
        std::uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes could be
        // read.
        if (end - p < length) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (p[k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        p += length;
    }
    return true;
}

void OnlineConfigHelper::Awake() {
    // One fetch per live component: the first of the run, and the first after each reload
    // (the old one went with its scene).
    if (!instance_) {
        fetch_ = StartCoroutine(GetOnlineConfig());
    }
    instance_ = this;
}

Coroutine OnlineConfigHelper::GetOnlineConfig() {
    WebRequest request = WebRequest::Get(VelmoraConfig::onlineConfigURL());
    request.Send();
    // The request lives in the coroutine's frame, so the reference taken here, and the result read
    // below, stay valid across the wait.
    co_await WaitUntil([&request] { return request.isDone(); });

    const WebResult& result = request.result();
    if (!result.ok()) {
        Log::Error(kTag, result.error);
    } else if (!IsUtf8(result.body)) {
        // Bytes that are not text would be stored for good and read on every later start.
        Log::Error(kTag, "the answer is not UTF-8 text (" + std::to_string(result.body.size()) +
                             " bytes); the stored copy stays");
    } else {
        // An empty but successful answer leaves the stored copy in place.
        if (!result.body.empty()) {
            SetDefalutValue(result.body);
        }
        Log::Info(kTag, "answer: " + Log::Printable(result.body));
    }
    // Runs after every outcome, failure included, and reads from the store rather than from the
    // answer.
    ReadData();
}

void OnlineConfigHelper::ReadData() {
    const std::string text = DefalutValue();
    if (text.empty()) {
        return;
    }
    // The map outlives a scene reload, so a later reading stops at the first key it already holds,
    // and the values read first stay in force for the run.
    const Reading reading = ReadText(text, configDic());
    if (reading.stopped) {
        Log::Error(kTag, "the key '" + Log::Printable(reading.stopKey) +
                             "' is already set: the rest of the online settings is not read");
    }
}
