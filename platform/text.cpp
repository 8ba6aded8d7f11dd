#include "platform/text.h"

#include <cmath>
#include <cstddef>

namespace platform {
namespace {

// In code page 936 a byte of 0x80 or above begins a two-byte character.
bool IsLeadByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
}

bool IsWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

char ToUpperAscii(char byte) {
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}

// The ASCII character a full-width one stands for, or 0 when it has none.
char FoldFullWidth(unsigned char lead, unsigned char trail) {
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
        return static_cast<char>(trail - 0x80);
    }
    if (lead == 0xA1) {
        switch (trail) {
        case 0xA1:
            return ' ';
        case 0xAB:
            return '~';
        case 0xEE:
        case 0xEF:
            return '*';
        }
    }
    return 0;
}

// Folds full-width characters to ASCII and drops a lead byte that ends the text;
// other two-byte characters stay as they are.
std::string FoldToAscii(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLeadByte(text[i])) {
            folded += text[i];
            continue;
        }
        if (i + 1 == text.size()) {
            break;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if (const char ascii = FoldFullWidth(lead, trail); ascii != 0) {
            folded += ascii;
        } else {
            folded += text.substr(i, 2);
        }
        ++i;
    }
    return folded;
}

// Compares sought with text from pos on; the ASCII letters of single-byte
// characters fold when ignoreCase is set, the bytes of two-byte characters never.
bool MatchesAt(std::string_view text, std::size_t pos, std::string_view sought, bool ignoreCase) {
    bool inTrailByte = false;
    for (std::size_t i = 0; i < sought.size(); ++i) {
        const char want = sought[i];
        const char have = text[pos + i];
        const bool fold = ignoreCase && !inTrailByte;
        if (fold ? ToUpperAscii(want) != ToUpperAscii(have) : want != have) {
            return false;
        }
        inTrailByte = !inTrailByte && IsLeadByte(want);
    }
    return true;
}

} // namespace

std::int32_t ToInt(std::string_view text) {
    const std::string folded = FoldToAscii(text);
    std::size_t i = 0;
    while (i < folded.size() && IsWhiteSpace(folded[i])) {
        ++i;
    }
    bool negative = false;
    if (i < folded.size() && (folded[i] == '+' || folded[i] == '-')) {
        negative = folded[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32, as the conversion is meant to.
    std::uint32_t value = 0;
    for (; i < folded.size() && folded[i] >= '0' && folded[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(folded[i] - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t ToShort(std::string_view text) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ToInt(text)));
}

std::string ToText(std::int32_t value) {
    return std::to_string(value);
}

std::string ToText(std::int16_t value) {
    return std::to_string(value);
}

// Character boundaries are counted from the text's first byte, so a start
// inside a two-byte character searches from the next character on. An empty
// sought text is never found, and a start below 1 counts as 1.
std::int32_t FindText(std::string_view text, std::string_view sought, std::int32_t start,
                      bool ignoreCase) {
    if (sought.empty() || sought.size() > text.size()) {
        return -1;
    }
    const std::size_t first = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
    const std::size_t last = text.size() - sought.size();
    for (std::size_t pos = 0; pos <= last; pos += IsLeadByte(text[pos]) ? 2 : 1) {
        if (pos >= first && MatchesAt(text, pos, sought, ignoreCase)) {
            return static_cast<std::int32_t>(pos + 1);
        }
    }
    return -1;
}

double RaiseToPower(double base, double exponent) {
    return std::pow(base, exponent);
}

std::string GetBlankText(std::int32_t count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

} // namespace platform
