// The text functions and the address parser against the plain reference
// versions, over generated input that leans on the awkward corners: two-byte
// characters, full-width digits and signs, lone lead bytes, white space, long
// digit runs and very long texts.
#include "platform/text.h"
#include "process/game_memory.h"
#include "tests/reference_models.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::uint32_t kDefaultSeed = 0x5D5u;
constexpr int kMaxReported = 10; // mismatches shown before a test gives up

// PROPERTY_SEED=<n> reruns the test with another seed.
std::uint32_t Seed() {
    const char* text = std::getenv("PROPERTY_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0))
                           : kDefaultSeed;
}

// A text as a C string literal, every byte outside printable ASCII escaped, so
// that a failing case can be pasted into a unit test.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 200;
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string quoted = "\"";
    bool afterEscape = false;
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            // A hex digit would run on into the escape before it.
            if (afterEscape && std::isxdigit(byte)) {
                quoted += "\"\"";
            }
            quoted += c;
            afterEscape = false;
        } else {
            quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            afterEscape = true;
        }
    }
    quoted += '"';
    if (text.size() > kShown) {
        quoted += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

// Builds texts from pieces chosen at random from a small table, so that the
// interesting bytes turn up far more often than in uniform random bytes.
class TextMaker {
  public:
    explicit TextMaker(std::uint32_t seed) : engine_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool OneIn(int n) { return Below(n) == 0; }
    char AnyByte() { return static_cast<char>(Below(256)); }

    // Half small numbers, half any 32-bit value.
    std::int32_t AnyInt() {
        return OneIn(2) ? Below(2001) - 1000 : static_cast<std::int32_t>(engine_());
    }

    std::string RandomBytes(int maxLength) {
        std::string text(static_cast<std::size_t>(Below(maxLength + 1)), '\0');
        for (char& c : text) {
            c = AnyByte();
        }
        return text;
    }

    // Any two-byte character: a lead byte 0x80..0xFF and any second byte.
    std::string TwoByteCharacter() { return {static_cast<char>(0x80 + Below(128)), AnyByte()}; }

    std::string FullWidthDigit() { return {'\xA3', static_cast<char>(0xB0 + Below(10))}; }

    std::string Digit() {
        return OneIn(3) ? FullWidthDigit() : std::string(1, static_cast<char>('0' + Below(10)));
    }

    std::string DigitRun(int maxLength) {
        std::string run;
        for (int n = Below(maxLength + 1); n > 0; --n) {
            run += Digit();
        }
        return run;
    }

    std::string WhiteSpace() {
        static constexpr std::string_view kBlanks[] = {" ",  "\t", "\n",      "\v",
                                                       "\f", "\r", "\xA1\xA1"};
        return std::string(kBlanks[Below(std::size(kBlanks))]);
    }

    std::string Sign() {
        static constexpr std::string_view kSigns[] = {"+", "-", "\xA3\xAB", "\xA3\xAD"};
        return std::string(kSigns[Below(std::size(kSigns))]);
    }

    // One piece of a number-like text.
    std::string NumberPiece() {
        static constexpr std::string_view kOthers[] = {
            "\xA1\xAB", "\xA1\xEE", "\xA1\xEF", "\xA3\xA1", "\xA3\xFE", "\xA3\xFF",
            "\xA3\xA0", "\xA3\xC1", "\xA1\xA2", "\xA2\xB0", "\xA3",     "\xA1",
            "\xB0\x35", "\x81\x2D", "x",        "0x",       "e",        std::string_view("\0", 1)};
        switch (Below(6)) {
        case 0:
            return Digit();
        case 1:
            return WhiteSpace();
        case 2:
            return Sign();
        case 3:
            return TwoByteCharacter();
        case 4:
            return std::string(1, AnyByte());
        default:
            return std::string(kOthers[Below(std::size(kOthers))]);
        }
    }

    // Mostly "blanks, sign, digits, tail"; sometimes a soup of pieces; a lone
    // lead byte at the end now and then.
    std::string NumberText() {
        std::string text;
        if (OneIn(4)) {
            for (int n = Below(12); n > 0; --n) {
                text += NumberPiece();
            }
        } else {
            for (int n = Below(4); n > 0; --n) {
                text += WhiteSpace();
            }
            if (!OneIn(3)) {
                text += Sign();
            }
            text += DigitRun(OneIn(5) ? 40 : 11);
            for (int n = Below(3); n > 0; --n) {
                text += NumberPiece();
            }
        }
        if (OneIn(8)) {
            text += static_cast<char>(0x80 + Below(128));
        }
        return text;
    }

    std::string HexText() {
        static constexpr std::string_view kDigits = "0123456789ABCDEFabcdef";
        std::string text;
        for (int n = Below(reference::kExactHexDigits + 1); n > 0; --n) {
            if (OneIn(6)) {
                text += AnyByte();
            } else {
                text += kDigits[Below(kDigits.size())];
            }
        }
        return text;
    }

    // Texts over a few letters and two-byte characters whose second byte is a
    // letter too, so that matches, near matches and false matches inside a
    // character are all common.
    std::string SearchText(int maxPieces) {
        static constexpr std::string_view kPieces[] = {
            "a",        "A",        "b",        "B",        "z",
            "[",        "`",        "\xB0\xA1", "\xB0\x61", "\xB0\x41",
            "\x81\x42", "\xA3\xC1", "\xE1\xB0", "\xFF\x61", "\x80\x80"};
        std::string text;
        for (int n = Below(maxPieces + 1); n > 0; --n) {
            text += kPieces[Below(std::size(kPieces))];
        }
        if (OneIn(6)) {
            text += static_cast<char>(0x80 + Below(128));
        }
        return text;
    }

    // A sought text: often cut out of the text at any byte, so it may begin
    // inside a character; sometimes with its case changed.
    std::string SoughtIn(std::string_view text) {
        std::string sought;
        if (text.empty() || OneIn(3)) {
            sought = SearchText(3);
        } else {
            const auto from = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
            sought = text.substr(from, static_cast<std::size_t>(Below(5)));
        }
        if (OneIn(3)) {
            for (char& c : sought) {
                if (OneIn(2) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                    c ^= 0x20;
                }
            }
        }
        return sought;
    }

    std::int32_t Start(std::size_t textSize) {
        static constexpr std::int32_t kExtremes[] = {std::numeric_limits<std::int32_t>::min(), -1,
                                                     0, std::numeric_limits<std::int32_t>::max()};
        if (OneIn(10)) {
            return kExtremes[Below(std::size(kExtremes))];
        }
        return Below(static_cast<int>(textSize) + 4) - 1;
    }

  private:
    std::mt19937 engine_;
};

// Counts mismatches so that a broken function reports a few cases, not a million.
class PropertyTest : public testing::Test {
  protected:
    void SetUp() override { RecordProperty("seed", std::to_string(seed)); }

    bool GaveUp() const { return mismatches >= kMaxReported; }

    // expected comes from a reference model or a round trip; describe() spells out
    // the arguments and runs only for a mismatch.
    template <typename T, typename Describe>
    void Compare(const char* function, T actual, T expected, Describe describe) {
        if (actual != expected) {
            ++mismatches;
            ADD_FAILURE() << function << "(" << describe() << ") gave " << actual << ", expected "
                          << expected << " (seed " << seed << "; PROPERTY_SEED=" << seed
                          << " reruns it)";
        }
    }

    void CompareNumbers(const std::string& text) {
        const auto describe = [&] { return Quoted(text); };
        Compare("ToInt", platform::ToInt(text), reference::ToInt(text), describe);
        Compare("ToShort", platform::ToShort(text), reference::ToShort(text), describe);
    }

    void CompareFind(const std::string& text, const std::string& sought, std::int32_t start,
                     bool ignoreCase) {
        Compare("FindText", platform::FindText(text, sought, start, ignoreCase),
                reference::FindText(text, sought, start, ignoreCase), [&] {
                    return Quoted(text) + ", " + Quoted(sought) + ", " + std::to_string(start) +
                           (ignoreCase ? ", true" : ", false");
                });
    }

    const std::uint32_t seed = Seed();
    TextMaker maker{seed};
    int mismatches = 0;
};

constexpr int kNumberTexts = 300'000;
constexpr int kRandomTexts = 100'000;
constexpr int kHexTexts = 300'000;
constexpr int kSearches = 300'000;
constexpr int kRoundTrips = 100'000;
constexpr std::size_t kMiB = 1 << 20;

TEST_F(PropertyTest, ToIntAndToShortMatchTheModelOnNumberTexts) {
    for (int i = 0; i < kNumberTexts && !GaveUp(); ++i) {
        CompareNumbers(maker.NumberText());
    }
}

TEST_F(PropertyTest, ToIntAndToShortMatchTheModelOnRandomBytes) {
    for (int i = 0; i < kRandomTexts && !GaveUp(); ++i) {
        CompareNumbers(maker.RandomBytes(24));
    }
}

TEST_F(PropertyTest, ToIntAndToShortMatchTheModelOnMebibyteTexts) {
    std::string digits;
    while (digits.size() < kMiB) {
        digits += maker.Digit();
    }
    std::string blanksThenNumber;
    while (blanksThenNumber.size() < kMiB) {
        blanksThenNumber += maker.WhiteSpace();
    }
    blanksThenNumber += "\xA3\xAD"
                        "123";
    std::string twoByteCharacters;
    while (twoByteCharacters.size() + 1 < kMiB) {
        twoByteCharacters += maker.TwoByteCharacter();
    }
    twoByteCharacters += '\xB0'; // a lone lead byte at the end
    for (const std::string& text : {digits, "-" + digits, blanksThenNumber, twoByteCharacters,
                                    maker.RandomBytes(static_cast<int>(kMiB))}) {
        CompareNumbers(text);
    }
}

TEST_F(PropertyTest, ParseHexTextMatchesTheModelWhereItIsExact) {
    for (int i = 0; i < kHexTexts && !GaveUp(); ++i) {
        const std::string text = maker.HexText();
        Compare("ParseHexText", process::ParseHexText(text), reference::ParseHexText(text),
                [&] { return Quoted(text); });
    }
}

// Beyond 13 digits the result is not fixed; it must still come back, with no
// sanitizer report, however long or odd the text.
TEST_F(PropertyTest, ParseHexTextTakesLongTexts) {
    std::string hex;
    while (hex.size() < kMiB) {
        hex += "0123456789ABCDEFabcdef"[maker.Below(22)];
    }
    for (const std::string& text :
         {std::string(kMiB, 'F'), std::string(kMiB, 'G'), hex,
          maker.RandomBytes(static_cast<int>(kMiB)), std::string(kMiB, '\xFF')}) {
        process::ParseHexText(text);
    }
    for (int i = 0; i < 10'000; ++i) {
        process::ParseHexText(maker.RandomBytes(64));
    }
}

// A minus sign exactly for a negative value, no leading zeros, nothing else.
bool IsPlainDecimal(std::string_view text, bool negative) {
    if (text.starts_with('-') != negative) {
        return false;
    }
    text.remove_prefix(negative ? 1 : 0);
    return !text.empty() && (text == "0" || text[0] != '0') &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The window shows values with ToText and reads typed ones with ToInt and
// ToShort: what one writes the others must read back unchanged.
TEST_F(PropertyTest, ToTextReadsBackThroughToIntAndToShort) {
    constexpr std::int32_t kEdges[] = {std::numeric_limits<std::int32_t>::min(), -1,     0,
                                       std::numeric_limits<std::int32_t>::max(), -32768, 32767};
    for (int i = 0; i < kRoundTrips && !GaveUp(); ++i) {
        const std::int32_t value =
            i < static_cast<int>(std::size(kEdges)) ? kEdges[i] : maker.AnyInt();
        const auto narrow = static_cast<std::int16_t>(value);
        const std::string wide = platform::ToText(value);
        const std::string shortText = platform::ToText(narrow);
        const auto describe = [&] { return std::to_string(value); };
        Compare("ToInt(ToText)", platform::ToInt(wide), value, describe);
        Compare("ToShort(ToText)", platform::ToShort(shortText), narrow, describe);
        Compare("IsPlainDecimal(ToText)",
                IsPlainDecimal(wide, value < 0) && IsPlainDecimal(shortText, narrow < 0), true,
                describe);
    }
}

TEST_F(PropertyTest, FindTextMatchesTheModel) {
    for (int i = 0; i < kSearches && !GaveUp(); ++i) {
        const std::string text = maker.OneIn(20) ? maker.RandomBytes(12) : maker.SearchText(12);
        const std::string sought = maker.SoughtIn(text);
        CompareFind(text, sought, maker.Start(text.size()), maker.OneIn(2));
    }
}

TEST_F(PropertyTest, FindTextMatchesTheModelInMebibyteTexts) {
    std::string text = maker.SearchText(0);
    while (text.size() < kMiB) {
        text += maker.SearchText(8);
    }
    for (int i = 0; i < 20; ++i) {
        const std::string sought = maker.SoughtIn(text.substr(text.size() - 64));
        CompareFind(text, sought, maker.Start(text.size()), maker.OneIn(2));
    }
    CompareFind(text, "Swd5", 1, false);
    CompareFind(std::string(kMiB, 'a') + "b", "aab", 1, false);
    CompareFind(std::string(kMiB, '\xB0') + "a", "a", 1, true);
}

} // namespace
