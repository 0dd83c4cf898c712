#include "economy/DataConfig.h"

#include <cmath>
#include <cstdint>

#include "numbers/StringMathShow.h"

std::string DataConfig::SeedPriceBase(int seedID) {
    // All in 32-bit floats and integers, as the curve was tuned.
    const float id = static_cast<float>(seedID);
    const int markIndex = static_cast<int>(id / 72.4843f);
    const std::int32_t remainder =
        static_cast<std::int32_t>((static_cast<std::int64_t>(seedID) * 10000) % 724843);
    const float exponent = (static_cast<float>(remainder) / 10000.0f) * 0.0953f;
    const float value =
        static_cast<float>(std::pow(static_cast<double>(2.71828f), static_cast<double>(exponent)));
    if (markIndex < 0) {
        // No animal count is negative; a negative index has no mark to give.
        return StringMathShow::FloatToText(value);
    }
    return StringMathShow::FloatToText(value) + StringMathShow::GetMarkByIndex(markIndex);
}
