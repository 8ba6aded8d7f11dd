// What every Wine test stands on: the Chinese ANSI code page, in which the
// system's texts are written, the virtual desktop of a known size, and the
// prefix that cmake/wine-run.sh was asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace {

TEST(WineEnvironment, UsesCodePage936) {
    EXPECT_EQ(GetACP(), 936u) << "LANG is not zh_CN.UTF-8, or the locale is missing";
}

TEST(WineEnvironment, ScreenIsTheVirtualDesktop) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

// Most players have 64-bit Windows, where the 32-bit programs run under WoW64;
// a run meant for the 64-bit prefix must not pass in a 32-bit one.
TEST(WineEnvironment, RunsInThePrefixAskedFor) {
    const char* arch = std::getenv("TRAINER_WINE_ARCH");
    ASSERT_NE(arch, nullptr) << "not started through cmake/wine-run.sh";
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_EQ(wow64 != FALSE, std::string_view{arch} == "win64") << "TRAINER_WINE_ARCH=" << arch;
}

} // namespace
