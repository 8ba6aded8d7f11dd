// ParseHexText on any bytes: equal to the exact model up to 13 bytes, where
// its double-precision steps are exact; beyond that its result is not fixed,
// and it only has to come back cleanly.
#include "fuzz/fuzz_check.h"
#include "process/game_memory.h"
#include "tests/reference_models.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The parser shares its file with the game readers and writers, which reach
// Windows through this table; nothing here calls them.
process::WindowsApi process::windowsApi{};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t address = process::ParseHexText(text);
    if (size <= reference::kExactHexDigits) {
        fuzz::ExpectSame("ParseHexText", address, reference::ParseHexText(text));
    }
    return 0;
}
