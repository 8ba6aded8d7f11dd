#pragma once
// The runtime's text and number functions. Texts are code page 936 byte strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Full-width digits, signs and letters are folded to ASCII first; then leading
// white space, one optional sign and decimal digits, wrapping modulo 2^32.
std::int32_t ToInt(std::string_view text);
std::int16_t ToShort(std::string_view text); // the low 16 bits of ToInt

std::string ToText(std::int32_t value);
std::string ToText(std::int16_t value);

// 1-based position of the first match at or after start (1-based), on a
// character boundary; -1 for none. ignoreCase folds the ASCII letters only.
std::int32_t FindText(std::string_view text, std::string_view sought, std::int32_t start = 1,
                      bool ignoreCase = false);

double RaiseToPower(double base, double exponent);
std::string GetBlankText(std::int32_t count);

} // namespace platform
