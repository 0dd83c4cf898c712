#pragma once

#include <gmp.h>

#include <string>

// A GMP integer made from and written back to a decimal string: the independent oracle the
// decimal-string tests compare against.
class GmpNumber {
public:
    GmpNumber() { mpz_init(value_); }
    explicit GmpNumber(const std::string& digits) {
        mpz_init(value_);
        mpz_set_str(value_, digits.empty() ? "0" : digits.c_str(), 10);
    }
    GmpNumber(const GmpNumber&) = delete;
    GmpNumber& operator=(const GmpNumber&) = delete;
    ~GmpNumber() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

    std::string ToString() const {
        std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, value_);
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    }

private:
    mpz_t value_;
};
