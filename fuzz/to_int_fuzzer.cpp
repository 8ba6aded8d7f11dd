// ToInt and ToShort against the reference models on any bytes. One target
// serves both: ToShort is the same conversion narrowed to 16 bits.
#include "fuzz/fuzz_check.h"
#include "platform/text.h"
#include "tests/reference_models.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::ExpectSame("ToInt", platform::ToInt(text), reference::ToInt(text));
    fuzz::ExpectSame("ToShort", platform::ToShort(text), reference::ToShort(text));
    return 0;
}
