// FindText against the reference model. The input gives the ignore-case flag,
// the start and the sought text, and its remaining bytes are the text. The
// sought text is either read from the input or cut out of the text, maybe
// with its letters' case swapped, so that near matches come up often, such as
// a cut that begins on the second byte of a character.
#include "fuzz/fuzz_check.h"
#include "platform/text.h"
#include "tests/reference_models.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void SwapCase(std::string& text) {
    for (char& c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            c = static_cast<char>(c ^ 0x20);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool ignoreCase = input.ConsumeBool();
    // Mostly a start near the text, now and then any 32-bit value.
    const std::int32_t start = input.ConsumeBool()
                                   ? input.ConsumeIntegral<std::int32_t>()
                                   : input.ConsumeIntegralInRange<std::int32_t>(-2, 64);
    std::string sought;
    std::string text;
    if (input.ConsumeBool()) {
        const auto from = input.ConsumeIntegral<std::uint16_t>();
        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 8);
        const bool swapCase = input.ConsumeBool();
        text = input.ConsumeRemainingBytesAsString();
        sought = text.substr(from % (text.size() + 1), length);
        if (swapCase) {
            SwapCase(sought);
        }
    } else {
        sought = input.ConsumeRandomLengthString(16);
        text = input.ConsumeRemainingBytesAsString();
    }
    fuzz::ExpectSame("FindText", platform::FindText(text, sought, start, ignoreCase),
                     reference::FindText(text, sought, start, ignoreCase));
    return 0;
}
