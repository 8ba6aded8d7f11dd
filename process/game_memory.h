#pragma once
// Single-value reads and writes in the game process. Each call opens the
// process, makes one transfer and closes it again; nothing is kept.
#include "process/windows_api.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace process {

using ByteSet = std::span<const std::uint8_t>;

// Hexadecimal address text to its 32-bit value ("006E9504" -> 0x6E9504).
std::int32_t ParseHexText(std::string_view text);

// A failed read gives the fallback when one is given, else -1.
std::int32_t ReadGameInt(ProcessId processId, Address address,
                         std::optional<std::int32_t> fallback = std::nullopt);
std::int16_t ReadGameShort(ProcessId processId, Address address,
                           std::optional<std::int16_t> fallback = std::nullopt);

// True exactly when the system's write call reported success.
bool WriteGameInt(ProcessId processId, Address address, std::int32_t value);
bool WriteGameShort(ProcessId processId, Address address, std::int16_t value);
bool WriteGameBytes(ProcessId processId, Address address, ByteSet bytes);

} // namespace process
