// What every Wine test stands on: the Chinese ANSI code page, in which the
// system's texts are written, and the virtual desktop of a known size.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(WineEnvironment, UsesCodePage936) {
    EXPECT_EQ(GetACP(), 936u) << "LANG is not zh_CN.UTF-8, or the locale is missing";
}

TEST(WineEnvironment, ScreenIsTheVirtualDesktop) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

} // namespace
