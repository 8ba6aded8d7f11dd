// trainer.exe: the Windows entry point hands over to the trainer's start routine.
#include "trainer/program_start.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return trainer::ProgramStart();
}
