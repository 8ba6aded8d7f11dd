/*
 * Converts between code page 936 and UTF-16 in two passes: one call measures, the next fills a
 * string of that length.
 */
#include "platform/win32/text_codec.h"

#include <windows.h>

#include <limits>

namespace platform::win32 {

std::wstring WideFromCp936(std::string_view text) {
    // The system calls take the size as an int and reject 0, so such texts give an empty string.
    if (text.empty() || text.size() > std::numeric_limits<int>::max()) {
        return {};
    }
    const auto size = static_cast<int>(text.size());
    // The explicit size keeps a terminator out of the count: the five bytes of "标签1" give 3.
    const int length = MultiByteToWideChar(kTextCodePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kTextCodePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Cp936FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > std::numeric_limits<int>::max()) {
        return {};
    }
    const auto size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(kTextCodePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kTextCodePage, 0, text.data(), size, narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

} // namespace platform::win32
