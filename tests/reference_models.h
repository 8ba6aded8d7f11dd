#pragma once
// Plain reference versions of the text functions and the address parser, for
// the property test and the fuzzers to compare the real ones with. They favour
// being obviously right over being fast: fold into a new text first, then read
// it with wide arithmetic. Byte escapes only, so the file reads the same under
// any execution character set.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

// In code page 936 a byte of 0x80 or above begins a two-byte character.
inline bool IsLeadByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
}

// The ASCII text that a number typed into an edit box is read from: A3A1..A3FE
// stand for 0x21..0x7E, A1A1 for a blank, A1AB for a tilde, A1EE and A1EF for
// an asterisk; other two-byte characters are kept, and a lead byte with no
// second byte is dropped.
inline std::string FoldFullWidth(std::string_view text) {
    std::string folded;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsLeadByte(text[i])) {
            folded.push_back(text[i]);
            i += 1;
            continue;
        }
        if (i + 1 == text.size()) {
            break;
        }
        const unsigned code =
            static_cast<unsigned char>(text[i]) * 0x100u + static_cast<unsigned char>(text[i + 1]);
        if (code >= 0xA3A1 && code <= 0xA3FE) {
            folded.push_back(static_cast<char>(code - 0xA3A1 + 0x21));
        } else if (code == 0xA1A1) {
            folded.push_back(' ');
        } else if (code == 0xA1AB) {
            folded.push_back('~');
        } else if (code == 0xA1EE || code == 0xA1EF) {
            folded.push_back('*');
        } else {
            folded.append(text.substr(i, 2));
        }
        i += 2;
    }
    return folded;
}

// White space, one optional sign, decimal digits; modulo 2^64, which callers
// narrow further.
inline std::uint64_t ReadDecimal(std::string_view text) {
    const std::string folded = FoldFullWidth(text);
    const std::string_view s = folded;
    std::size_t i = std::min(s.find_first_not_of(" \t\n\v\f\r"), s.size());
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::uint64_t value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(s[i] - '0');
        ++i;
    }
    return negative ? 0 - value : value;
}

inline std::int32_t ToInt(std::string_view text) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadDecimal(text)));
}

inline std::int16_t ToShort(std::string_view text) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadDecimal(text)));
}

// ASCII letters of one-byte characters in lower case; two-byte characters,
// whose second byte may look like a letter, stay as they are.
inline std::string LowerAsciiLetters(std::string_view text) {
    std::string lowered(text);
    for (std::size_t i = 0; i < lowered.size(); i += IsLeadByte(lowered[i]) ? 2 : 1) {
        if (lowered[i] >= 'A' && lowered[i] <= 'Z') {
            lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
        }
    }
    return lowered;
}

// Tries every character boundary of the text in turn. An empty sought text is
// never found; a start below 1 counts as 1.
inline std::int32_t FindText(std::string_view text, std::string_view sought, std::int32_t start,
                             bool ignoreCase) {
    if (sought.empty()) {
        return -1;
    }
    const std::string haystack = ignoreCase ? LowerAsciiLetters(text) : std::string(text);
    const std::string needle = ignoreCase ? LowerAsciiLetters(sought) : std::string(sought);
    const std::int64_t first = std::max<std::int64_t>(start, 1) - 1;
    const std::string_view h = haystack;
    for (std::size_t pos = 0; pos < h.size(); pos += IsLeadByte(h[pos]) ? 2 : 1) {
        if (static_cast<std::int64_t>(pos) >= first && h.substr(pos).starts_with(needle)) {
            return static_cast<std::int32_t>(pos + 1);
        }
    }
    return -1;
}

// Where the double-precision sum of the address parser is exact: every
// partial sum stays below 2^53.
inline constexpr std::size_t kExactHexDigits = 13;

inline std::int64_t HexDigitValue(char byte) {
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    if (byte >= 'A' && byte <= 'F') {
        return byte - 'A' + 10;
    }
    if (byte >= 'a' && byte <= 'f') {
        return byte - 'a' + 10;
    }
    return -2; // not a digit: its position in the digit string, -1, less one
}

// The sum of digit * 16^place in exact integers, low 32 bits. Only for texts of
// up to kExactHexDigits bytes.
inline std::int32_t ParseHexText(std::string_view text) {
    std::int64_t value = 0;
    for (const char byte : text) {
        value = value * 16 + HexDigitValue(byte);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace reference
