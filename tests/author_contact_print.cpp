// Prints 标签29's caption from the header that the test put first on the
// include path, for tests/author_contact_test.cmake.
#include "trainer/author_contact.h"

#include <cstdio>

int main() {
    const auto caption = trainer::kAuthorContactCaption;
    return std::fwrite(caption.data(), 1, caption.size(), stdout) == caption.size() ? 0 : 1;
}
