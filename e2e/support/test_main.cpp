// main for the Wine test programs: GoogleTest with stdout in binary mode, so
// ctest reads "\n" line ends (the C runtime's text mode would write "\r\n",
// which would end up in the names of the listed tests).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

int main(int argc, char** argv) {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
