#pragma once
// The window layer's texts are code page 936 byte strings; the controls take
// UTF-16. Converting at the boundary makes the window read right whatever the
// user's ANSI code page is.
#include <string>
#include <string_view>

namespace platform::win32 {

inline constexpr unsigned kTextCodePage = 936;

std::wstring WideFromCp936(std::string_view text);
std::string Cp936FromWide(std::wstring_view text);

} // namespace platform::win32
