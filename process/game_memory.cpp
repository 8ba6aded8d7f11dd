/*
 * Parses hexadecimal text and moves 2-byte, 4-byte or free-length values between this program and
 * another process. The typed reads and writes convert between integers and little-endian byte
 * arrays, while the byte-level helpers open the process, make the transfer through windowsApi and
 * let ProcessHandle close it. A failed open is not reported separately: it surfaces as a failed
 * transfer, which becomes the fallback value or false.
 */
#include "process/game_memory.h"

#include "platform/text.h"
#include "process/unique_handle.h"

#include <array>
#include <cstddef>

namespace process {
namespace {

// Up to this many digits every step of the double-precision sum below is
// exact; digits further left only add multiples of 16^13, which vanish
// modulo 2^32.
constexpr std::size_t kExactDigits = 13;

ProcessHandle OpenGameProcess(ProcessId processId) {
    return ProcessHandle(
        windowsApi.OpenProcess(kProcessAllAccess, false, static_cast<std::uint32_t>(processId)));
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> ReadGameBytes(ProcessId processId, Address address) {
    // The handle is closed on both ways out. On failure the buffer is dropped whole, so a caller
    // never sees partly read bytes.
    std::array<std::uint8_t, N> buffer{};
    const ProcessHandle process = OpenGameProcess(processId);
    if (!windowsApi.ReadProcessMemory(process.get(), address, buffer.data(), N)) {
        return std::nullopt;
    }
    return buffer;
}

} // namespace

std::int32_t ParseHexText(std::string_view text) {
    // Thirteen digits stay below 16^13 = 2^52, within the 2^53 up to which a double holds every
    // integer exactly. The low digits are on the right, so the excess is cut from the left.
    if (text.size() > kExactDigits) {
        text.remove_prefix(text.size() - kExactDigits);
    }
    const double count = static_cast<double>(text.size());
    std::int64_t accumulator = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const double digit =
            platform::FindText("0123456789ABCDEF", text.substr(i, 1), 1, true) - 1.0;
        // The first digit has the highest power. For "1F", count is 2: 1 * 16^1 gives 16, then 15
        // * 16^0 brings the sum to 31.
        const double power = platform::RaiseToPower(16.0, count - static_cast<double>(i) - 1.0);
        const double sum = static_cast<double>(accumulator) + digit * power;
        accumulator = static_cast<std::int64_t>(sum);
    }
    // Going through uint32_t keeps the low 32 bits, so "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(accumulator));
}

std::int32_t ReadGameInt(ProcessId processId, Address address,
                         std::optional<std::int32_t> fallback) {
    const auto bytes = ReadGameBytes<4>(processId, address);
    if (!bytes) {
        // Without a fallback, a failed read looks the same as a stored -1.
        return fallback.value_or(-1);
    }
    const auto& b = *bytes;
    // The lowest address holds the lowest byte: 04 95 6E 00 gives 0x006E9504. Widening to unsigned
    // first keeps the shift by 24 out of the sign bit of an int.
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                     std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
}

std::int16_t ReadGameShort(ProcessId processId, Address address,
                           std::optional<std::int16_t> fallback) {
    const auto bytes = ReadGameBytes<2>(processId, address);
    if (!bytes) {
        return fallback.value_or(std::int16_t{-1});
    }
    const auto& b = *bytes;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

bool WriteGameBytes(ProcessId processId, Address address, ByteSet bytes) {
    const ProcessHandle process = OpenGameProcess(processId);
    return windowsApi.WriteProcessMemory(process.get(), address, bytes.data(),
                                         static_cast<std::uint32_t>(bytes.size()));
}

bool WriteGameInt(ProcessId processId, Address address, std::int32_t value) {
    // Shifting the unsigned form gives the two's complement bytes for negative values too: -2 is
    // written as FE FF FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    const std::array<std::uint8_t, 4> bytes = {
        static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    return WriteGameBytes(processId, address, bytes);
}

bool WriteGameShort(ProcessId processId, Address address, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    const std::array<std::uint8_t, 2> bytes = {static_cast<std::uint8_t>(v),
                                               static_cast<std::uint8_t>(v >> 8)};
    return WriteGameBytes(processId, address, bytes);
}

} // namespace process
