#pragma once
// What every fuzz target does with a disagreement: say what differed and
// abort, so that libFuzzer saves the input as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void ExpectSame(const char* function, std::int64_t actual, std::int64_t model) {
    if (actual != model) {
        std::fprintf(stderr, "%s gave %lld, the reference model %lld\n", function,
                     static_cast<long long>(actual), static_cast<long long>(model));
        std::abort();
    }
}

} // namespace fuzz
