// trainer.exe: the Windows entry point hands over to the trainer's start routine.
#include "trainer/program_start.h"

#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return trainer::ProgramStart();
}

// libstdc++'s default handler for an uncaught exception writes the exception's
// type name to stderr, which a window program has not got, and so links the
// C++ name demangler and a printf: over a quarter of trainer.exe. Defined here,
// the handler ends the program as that one does, without the message.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
