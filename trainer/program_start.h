#pragma once
#include <cstdint>

namespace trainer {

// The program's start routine: the runtime calls it once and takes its result
// as the exit code (closing the window ends the process before it returns).
std::int32_t ProgramStart();

} // namespace trainer
