// A crowd of visible top-level windows for the window finder to look through,
// titled so that none of them is the game although "Swd5" is in most of their
// titles' bytes:
//   - "Swd5" only after the first 254 bytes of a long title, in double-byte
//     and in one-byte text;
//   - "Swd5" across the 254-byte cut, so only "Sw" is left of it;
//   - "Swd5" right after a byte that begins a double-byte character, so it
//     does not start on a character boundary;
//   - plain double-byte titles.
//
//   --count N   how many windows (default 200)
//
// The windows are made and shown without activation before the message loop
// starts; they go when the process is ended. Exit code 2 on a bad command
// line, 3 when a window cannot be made.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* kWindowClass = "E2eWindowCrowd";
constexpr std::size_t kTitleReadLimit = 254; // what the finder reads of a title
constexpr int kColumns = 8;
constexpr int kWindowWidth = 120;
constexpr int kWindowHeight = 36;

// Repeats piece until the text has at least length bytes; whole pieces only,
// so double-byte characters stay whole.
std::string Repeated(std::string_view piece, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        text += piece;
    }
    return text;
}

std::string CrowdTitle(int index) {
    const std::string number = " #" + std::to_string(index);
    switch (index % 5) {
    case 0: // double-byte characters, then "Swd5" past the cut
        return Repeated("轩辕剑", kTitleReadLimit + 40) + "Swd5" + number;
    case 1: // one-byte text, "Swd5" past the cut
        return Repeated("x", kTitleReadLimit + 6) + "Swd5" + number;
    case 2: // "Swd5" across the cut: the finder sees only "Sw"
        return Repeated("y", kTitleReadLimit - 2) + "Swd5" + number;
    case 3: // 0x81 0x53 is one character; "wd5" follows it
        return "\x81Swd5" + number;
    default:
        return "仙剑奇侠传" + number;
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    int count = 200;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--count" && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "window crowd: bad argument %s\n", argv[i]);
            return 2;
        }
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    for (int index = 0; index < count; ++index) {
        const int left = (index % kColumns) * kWindowWidth;
        const int top = (index / kColumns) % 20 * kWindowHeight;
        const HWND window = CreateWindowExA(
            0, kWindowClass, CrowdTitle(index).c_str(), WS_OVERLAPPED | WS_CAPTION, left, top,
            kWindowWidth, kWindowHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (window == nullptr) {
            return 3;
        }
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
