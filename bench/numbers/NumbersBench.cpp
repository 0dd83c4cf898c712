// Decimal-string arithmetic side by side: ours, the literal digit loops (LiteralStringMath)
// and GMP doing the same job from and to decimal strings (mpz_set_str, the operation,
// mpz_get_str) — the fair yardstick, since our contract is strings in and strings out.
// Names read BM_<operation>_<Ours|Literal|Gmp>/<digits>.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "LiteralStringMath.h"
#include "numbers/DecimalLimbs.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"

namespace {

// The fixed seed makes the digits repeatable from run to run. n must be at least 1, because the
// first character is always written.
std::string RandomDigits(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '0');
    for (char& c : s) {
        c = static_cast<char>('0' + rng() % 10);
    }
    // Replaces the first digit with 1 to 9, so the number really has n digits and no leading zero.
    s[0] = static_cast<char>('1' + rng() % 9);
    return s;
}

struct Operands {
    std::string a;       // n digits
    std::string b;       // n digits, below a
    std::string shortK;  // nine digits
    std::string aPlus;   // a with its last digit changed: comparison reads every digit
};

// Seeds depend only on n, so at a given size all implementations get identical operands.
Operands MakeOperands(std::size_t n) {
    Operands o;
    o.a = RandomDigits(n, 1000 + static_cast<std::uint32_t>(n));
    o.b = RandomDigits(n, 2000 + static_cast<std::uint32_t>(n));
    // Text order equals numeric order here because both have n digits and no leading zero. The
    // swap keeps a - b from going negative, which the literal subtraction would answer with
    // nullopt.
    if (o.b > o.a) {
        std::swap(o.a, o.b);
    }
    o.shortK = RandomDigits(9, 3);
    o.aPlus = o.a;
    // Changes the last digit without a carry, 9 to 8 and otherwise one up: "39" becomes "38" and
    // "34" becomes "35". The length and all earlier digits stay equal.
    o.aPlus.back() = o.aPlus.back() == '9' ? '8' : static_cast<char>(o.aPlus.back() + 1);
    return o;
}

// These live at namespace scope because the division benchmarks take their addresses as template
// arguments, which needs static storage.
const std::string kE8 = "100000000";
const std::string kE10 = "10000000000";

// GMP from and to strings, with its numbers set up once outside the timed loop.
class GmpStrings {
public:
    GmpStrings() {
        mpz_init(x_);
        mpz_init(y_);
        mpz_init(r_);
    }
    ~GmpStrings() {
        mpz_clear(x_);
        mpz_clear(y_);
        mpz_clear(r_);
    }
    // Copying would leave two objects holding the same GMP memory, and both destructors would
    // clear it.
    GmpStrings(const GmpStrings&) = delete;
    GmpStrings& operator=(const GmpStrings&) = delete;

    // Covers the full round trip: parse both operands, apply op, then write the result as text.
    // The numbers and the buffer are reused between calls, so their storage need not be set up
    // afresh each time.
    template <typename Op>
    std::string Run(const std::string& a, const std::string& b, Op op) {
        mpz_set_str(x_, a.c_str(), 10);
        mpz_set_str(y_, b.c_str(), 10);
        op(r_, x_, y_);
        // mpz_sizeinbase does not count the sign or the terminator, so two more bytes are reserved
        // for them.
        buffer_.resize(mpz_sizeinbase(r_, 10) + 2);
        mpz_get_str(buffer_.data(), 10, r_);
        // Built from the C string, so it ends at the terminator even when the buffer is longer
        // than the number.
        return std::string(buffer_.data());
    }

    // Parsing is timed here too, but no text is written, since the result is just a sign.
    int Compare(const std::string& a, const std::string& b) {
        mpz_set_str(x_, a.c_str(), 10);
        mpz_set_str(y_, b.c_str(), 10);
        return mpz_cmp(x_, y_);
    }

private:
    mpz_t x_;
    mpz_t y_;
    mpz_t r_;
    std::vector<char> buffer_;
};

// These wrappers give the GMP calls one common shape, so Run can take any of them as its op.
void Add(mpz_ptr r, mpz_srcptr x, mpz_srcptr y) {
    mpz_add(r, x, y);
}
void Sub(mpz_ptr r, mpz_srcptr x, mpz_srcptr y) {
    mpz_sub(r, x, y);
}
void Mul(mpz_ptr r, mpz_srcptr x, mpz_srcptr y) {
    mpz_mul(r, x, y);
}
// Truncates towards zero, which for non-negative operands is the same rounding down as the string
// division does.
void Div(mpz_ptr r, mpz_srcptr x, mpz_srcptr y) {
    mpz_tdiv_q(r, x, y);
}

// ---- add ----
void BM_Add_Ours(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMath::GetStringAdd(o.a, o.b));
    }
}
// Same operands as the other two add benchmarks, so rows with the same size compare directly.
void BM_Add_Literal(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralStringMath::GetStringAdd(o.a, o.b));
    }
}
void BM_Add_Gmp(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    // Constructed before the loop, so mpz_init is not timed while the string conversions inside
    // Run are.
    GmpStrings gmp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmp.Run(o.a, o.b, Add));
    }
}

// ---- subtract ----
void BM_Sub_Ours(benchmark::State& state) {
    // MakeOperands puts the larger number in a, so the loop times a real subtraction and not the
    // early refusal of a negative one.
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMath::GetStringSub(o.a, o.b));
    }
}
void BM_Sub_Literal(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralStringMath::GetStringSub(o.a, o.b));
    }
}
void BM_Sub_Gmp(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    GmpStrings gmp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmp.Run(o.a, o.b, Sub));
    }
}

// ---- multiply by a nine-digit number ----
void BM_MulShort_Ours(benchmark::State& state) {
    // The second factor keeps nine digits at every size, so only the length of a grows along the
    // row.
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMath::GetStringMultiply(o.a, o.shortK));
    }
}
void BM_MulShort_Literal(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralStringMath::GetStringMultiply(o.a, o.shortK));
    }
}
void BM_MulShort_Gmp(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    GmpStrings gmp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmp.Run(o.a, o.shortK, Mul));
    }
}

// ---- n × n multiply ----
void BM_MulNxN_Ours(benchmark::State& state) {
    // Both factors grow with the argument, so digit-by-digit work rises with the square of the
    // size.
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMath::GetStringMultiply(o.a, o.b));
    }
}
void BM_MulNxN_Literal(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralStringMath::GetStringMultiply(o.a, o.b));
    }
}
void BM_MulNxN_Gmp(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    GmpStrings gmp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmp.Run(o.a, o.b, Mul));
    }
}

// ---- division by 10^8 and 10^10 ----
template <const std::string* Divisor>
void BM_Div_Ours(benchmark::State& state) {
    // At five digits the number is smaller than either divisor, so that row times a quotient of
    // zero.
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMath::GetStringDivide(o.a, *Divisor));
    }
}
// The divisor is a template argument, so the same body can be registered once for each constant.
template <const std::string* Divisor>
void BM_Div_Literal(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralStringMath::GetStringDivide(o.a, *Divisor));
    }
}
template <const std::string* Divisor>
void BM_Div_Gmp(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    GmpStrings gmp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmp.Run(o.a, *Divisor, Div));
    }
}

// ---- comparison (operands differing only in the last digit) ----
void BM_Compare_Ours(benchmark::State& state) {
    // The operands agree up to the last digit, so a comparison from the front cannot stop early.
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMath::CompareTwoStringNum(o.a, o.aPlus));
    }
}
void BM_Compare_Literal(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralStringMath::CompareTwoStringNum(o.a, o.aPlus));
    }
}
void BM_Compare_Gmp(benchmark::State& state) {
    const Operands o = MakeOperands(static_cast<std::size_t>(state.range(0)));
    GmpStrings gmp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmp.Compare(o.a, o.aPlus));
    }
}

// Shared argument list, so every implementation of an operation is measured at the same lengths.
void Sizes(benchmark::internal::Benchmark* b) {
    for (const int n : {5, 20, 100, 300, 1000, 10000}) {
        b->Arg(n);
    }
}
// The literal n × n product at 10000 digits takes seconds per call.
void SizesTo1000(benchmark::internal::Benchmark* b) {
    for (const int n : {5, 20, 100, 300, 1000}) {
        b->Arg(n);
    }
}

BENCHMARK(BM_Add_Ours)->Apply(Sizes);
BENCHMARK(BM_Add_Literal)->Apply(Sizes);
BENCHMARK(BM_Add_Gmp)->Apply(Sizes);
BENCHMARK(BM_Sub_Ours)->Apply(Sizes);
BENCHMARK(BM_Sub_Literal)->Apply(Sizes);
BENCHMARK(BM_Sub_Gmp)->Apply(Sizes);
BENCHMARK(BM_MulShort_Ours)->Apply(Sizes);
BENCHMARK(BM_MulShort_Literal)->Apply(Sizes);
BENCHMARK(BM_MulShort_Gmp)->Apply(Sizes);
BENCHMARK(BM_MulNxN_Ours)->Apply(Sizes);
// Takes the shorter size list, so the 10000-digit row exists only for the other two
// implementations.
BENCHMARK(BM_MulNxN_Literal)->Apply(SizesTo1000);
BENCHMARK(BM_MulNxN_Gmp)->Apply(Sizes);
// Name replaces the template expression, so the reported name keeps the pattern given at the top
// and says which divisor was used.
BENCHMARK(BM_Div_Ours<&kE8>)->Name("BM_DivE8_Ours")->Apply(Sizes);
BENCHMARK(BM_Div_Literal<&kE8>)->Name("BM_DivE8_Literal")->Apply(Sizes);
BENCHMARK(BM_Div_Gmp<&kE8>)->Name("BM_DivE8_Gmp")->Apply(Sizes);
BENCHMARK(BM_Div_Ours<&kE10>)->Name("BM_DivE10_Ours")->Apply(Sizes);
BENCHMARK(BM_Div_Literal<&kE10>)->Name("BM_DivE10_Literal")->Apply(Sizes);
BENCHMARK(BM_Div_Gmp<&kE10>)->Name("BM_DivE10_Gmp")->Apply(Sizes);
BENCHMARK(BM_Compare_Ours)->Apply(Sizes);
BENCHMARK(BM_Compare_Literal)->Apply(Sizes);
BENCHMARK(BM_Compare_Gmp)->Apply(Sizes);

// ---- what the Karatsuba split buys over the quadratic product (limbs only) ----
void BM_LimbProduct(benchmark::State& state, bool split) {
    // split picks the routine, while operands, buffers and loop stay the same, so the two
    // registrations differ only in the algorithm.
    const std::size_t digits = static_cast<std::size_t>(state.range(0));
    const Operands o = MakeOperands(digits);
    const std::size_t n = DecimalLimbs::LimbCount(digits);
    std::vector<std::uint32_t> a(n);
    std::vector<std::uint32_t> b(n);
    // A product of two n-limb numbers needs up to 2n limbs.
    std::vector<std::uint32_t> out(2 * n);
    // Conversion from text happens before the loop, so unlike in the string benchmarks only the
    // product itself is timed.
    DecimalLimbs::FromDigits(o.a, a.data());
    DecimalLimbs::FromDigits(o.b, b.data());
    for (auto _ : state) {
        if (split) {
            DecimalLimbs::Multiply(a.data(), n, b.data(), n, out.data());
        } else {
            DecimalLimbs::MultiplySchoolbook(a.data(), n, b.data(), n, out.data());
        }
        benchmark::DoNotOptimize(out.data());
    }
}
// The flag is passed on as split and the middle argument becomes part of the reported name.
BENCHMARK_CAPTURE(BM_LimbProduct, Karatsuba, true)
    ->Arg(320)
    ->Arg(640)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000);
// Same sizes as the Karatsuba rows, so each pair shows whether splitting pays at that length.
BENCHMARK_CAPTURE(BM_LimbProduct, Quadratic, false)
    ->Arg(320)
    ->Arg(640)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000);

// ---- mark notation, as the economy calls it every frame ----
void BM_Mark_NumberToMarkString(benchmark::State& state) {
    // The input is made once outside the loop; only turning it into mark text is timed.
    const std::string n = RandomDigits(static_cast<std::size_t>(state.range(0)), 9);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMathShow::NumberToMarkString(n));
    }
}
BENCHMARK(BM_Mark_NumberToMarkString)->Arg(20)->Arg(1000);

void BM_Mark_MarkToNumberString(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMathShow::MarkToNumberString("12.34bb"));
    }
}
BENCHMARK(BM_Mark_MarkToNumberString);

void BM_Mark_Multiply(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMathShow::GetMarkStringMultiply("12.34bb", "1.050124"));
    }
}
BENCHMARK(BM_Mark_Multiply);

void BM_Mark_Add(benchmark::State& state) {
    for (auto _ : state) {
        // The operands carry different suffixes, so the sum is not a plain addition of two numbers
        // with the same mark.
        benchmark::DoNotOptimize(StringMathShow::GetMarkStringAdd("12.34bb", "999.9aa"));
    }
}
BENCHMARK(BM_Mark_Add);

void BM_Mark_Compare(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringMathShow::CompareTwoMarkString("12.34bb", "999.9aa"));
    }
}
BENCHMARK(BM_Mark_Compare);

// Values of the magnitudes the game writes: price factors, periods per second, prices.
std::vector<float> GameFloats() {
    // A fixed seed gives both float benchmarks the same 64 values on every run with the same
    // library.
    std::mt19937 rng(10);
    std::uniform_real_distribution<float> dist(0.01f, 1000.0f);
    std::vector<float> values(64);
    for (float& v : values) {
        v = dist(rng);
    }
    return values;
}

void BM_FloatToText(benchmark::State& state) {
    const std::vector<float> values = GameFloats();
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the values, so the time is an average over many magnitudes and not the
        // cost of one number. Call 65 starts again at the first value.
        benchmark::DoNotOptimize(StringMathShow::FloatToText(values[i++ % values.size()]));
    }
}
BENCHMARK(BM_FloatToText);

void BM_FloatToFixed8(benchmark::State& state) {
    const std::vector<float> values = GameFloats();
    std::size_t i = 0;
    for (auto _ : state) {
        // Uses the same cycle as BM_FloatToText, so the two formats can be compared on equal
        // input.
        benchmark::DoNotOptimize(StringMathShow::FloatToFixed8(values[i++ % values.size()]));
    }
}
BENCHMARK(BM_FloatToFixed8);

}  // namespace

BENCHMARK_MAIN();
