/*
 * Shows the game's picture in a GDI window and turns Windows's messages into calls on
 * WindowEvents. present converts the screen to 32-bit pixels, keeps them and draws at once;
 * WM_PAINT draws the kept picture again through draw. takeEvents dispatches the waiting messages,
 * which reach handle by way of procedure, and key presses go on from keyDown to the receiver set
 * for that time. Closing just sets a flag that takeEvents reports, so the window itself lives
 * until the destructor.
 */
#include "platform/win32/win32_window.h"

#include <algorithm>
#include <string>

#include "platform/presentation_geometry.h"
#include "platform/win32/resources.h"
#include "platform/win32/scan_codes.h"
#include "platform/window/picture_scaling.h"
#include "platform/window/remembered_window.h"

namespace {

constexpr wchar_t className[] = L"Kestraval";
constexpr DWORD windowedStyle = WS_OVERLAPPEDWINDOW;
constexpr int f11ScanCode = 0x57, f12ScanCode = 0x58;

// Reads the last error itself, so call it straight after the Windows call that failed, before
// another can replace the code.
[[noreturn]] void fail(const std::string& what) {
    throw WindowError(what + " (Windows error " + std::to_string(GetLastError()) + ")");
}

void registerClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A new width or height moves the picture and its bars, so the whole client area is repainted,
    // not just the strip laid bare.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(KESTRAVAL_ICON_ID));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(KESTRAVAL_ICON_ID), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    // A second window in the same process finds the class there already, which is no failure.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        fail("cannot register the window class");
}

// The window's frame: how much wider and taller than its client area it is.
SIZE frameSize() {
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, windowedStyle, FALSE, 0);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT workArea() {
    RECT area{0, 0, baseWindowWidth, baseWindowHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The room for the window's client area on the desktop.
WindowSize roomInside(const RECT& work) {
    const SIZE frame = frameSize();
    return {work.right - work.left - frame.cx, work.bottom - work.top - frame.cy};
}

// The high bit is set while the key is down, the low bit flips with each press. Both are as of the
// last message taken from the queue, not of this instant.
bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }
bool toggledOn(int key) { return (GetKeyState(key) & 1) != 0; }

void fillBlack(HDC dc, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const RECT rect{left, top, right, bottom};
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

Win32Window::Win32Window(const WindowOptions& options, SettingsFile* remembered)
    : remembered(remembered), presentation(options.presentation) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance, procedure);
    const RECT work = workArea();
    const Settings* settings = remembered ? &remembered->settings() : nullptr;
    const WindowSize client = chosenWindowSize(options, settings, roomInside(work));
    const SIZE frame = frameSize();
    const int width = client.width + frame.cx, height = client.height + frame.cy;
    // Centred, but never left of or above the work area: in one that runs from 0 to 1920, a window
    // 1000 wide starts at 460, and one 2000 wide at 0 instead of -40.
    const int x = std::max<int>(work.left, (work.left + work.right - width) / 2);
    const int y = std::max<int>(work.top, (work.top + work.bottom - height) / 2);
    window = CreateWindowExW(0, className, L"Kestraval", windowedStyle, x, y, width, height, nullptr, nullptr,
                             instance, this);
    if (window == nullptr) fail("cannot open the window");
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    // Comes last, since toggleFullscreen saves the placement of the window just opened for the
    // later return to its frame.
    if (chosenFullscreen(options, settings)) toggleFullscreen();
}

Win32Window::~Win32Window() { DestroyWindow(window); }

void Win32Window::present(const Framebuffer& screen) {
    const auto colours = argbPalette(screen.mode);
    picture.resize(screen.pixels.size());
    std::transform(screen.pixels.begin(), screen.pixels.end(), picture.begin(),
                   [&](std::uint8_t index) { return colours[index] & 0xffffffu; });
    pictureWidth = screen.width;
    pictureHeight = screen.height;
    if (presentation == PresentationMode::sharp) shown = screen;
    const HDC dc = GetDC(window);
    draw(dc);
    ReleaseDC(window, dc);
}

// A picture of 32-bit pixels, top row first, as GDI takes it.
BITMAPINFO bitmapOf(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The picture in its area of the client area (a whole-number scale, or the
// largest 4:3 area when sharp), with black bars around it;
// nearest-neighbour stretching by whole numbers keeps the pixels sharp.
void Win32Window::draw(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    const bool sharp = presentation == PresentationMode::sharp;
    const PixelRect area = sharp ? presentationRect(client.right, client.bottom)
                                 : wholeScaleRect(pictureWidth, pictureHeight, client.right, client.bottom);
    if (picture.empty() || area.width == 0 || area.height == 0) {
        fillBlack(dc, 0, 0, client.right, client.bottom);
        return;
    }
    if (sharp) {
        drawSharp(dc, area);
    } else {
        const BITMAPINFO info = bitmapOf(pictureWidth, pictureHeight);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, area.x, area.y, area.width, area.height, 0, 0, pictureWidth, pictureHeight,
                      picture.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    const int right = area.x + area.width, bottom = area.y + area.height;
    // The bars go round the picture, not under it, so no black shows through before it. With a
    // picture of 960 by 600 at (20, 50) in a client area of 1000 by 700, the top bar takes rows 0
    // to 49, the bottom one 650 to 699, and the sides columns 0 to 19 and 980 to 999 between them.
    fillBlack(dc, 0, 0, client.right, area.y);
    fillBlack(dc, 0, bottom, client.right, client.bottom);
    fillBlack(dc, 0, area.y, area.x, bottom);
    fillBlack(dc, right, area.y, client.right, bottom);
}

void Win32Window::drawSharp(HDC dc, const PixelRect& area) {
    sharpPicture.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    scalePictureSharp(shown, area.width, area.height, sharpPicture.data(), area.width);
    const BITMAPINFO info = bitmapOf(area.width, area.height);
    SetDIBitsToDevice(dc, area.x, area.y, static_cast<DWORD>(area.width), static_cast<DWORD>(area.height), 0, 0, 0,
                      static_cast<UINT>(area.height), sharpPicture.data(), &info, DIB_RGB_COLORS);
}

// The title in UTF-8, as the game's messages are.
void Win32Window::setTitle(const std::string& title) {
    // The first call only measures. As the size is given, the length leaves out the terminating
    // zero, which c_str supplies; an empty title gives 0 and clears the text.
    const int length = MultiByteToWideChar(CP_UTF8, 0, title.data(), static_cast<int>(title.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, title.data(), static_cast<int>(title.size()), wide.data(), length);
    SetWindowTextW(window, wide.c_str());
}

int Win32Window::refreshMilliseconds() const {
    const HDC dc = GetDC(window);
    const int hertz = GetDeviceCaps(dc, VREFRESH);
    ReleaseDC(window, dc);
    // Windows answers 0 or 1 for the hardware's default rate, taken here as 60. The division
    // rounds down: 60 Hz gives 16, 144 Hz gives 6.
    return hertz > 1 ? 1000 / hertz : 1000 / 60;
}

void Win32Window::takeEvents(WindowEvents& to) {
    // Set just for the dispatching: a game key handled at another time finds no receiver and is
    // dropped. A drag of the frame keeps DispatchMessageW busy until the mouse button is let go,
    // and repaints then come from the kept picture.
    events = &to;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    events = nullptr;
    if (closed) to.windowClosed();
}

void Win32Window::waitForEvents(int milliseconds, WindowEvents& to) {
    // A negative wait is raised to 0, since -1 cast to DWORD would be INFINITE.
    // MWMO_INPUTAVAILABLE ends the wait also for messages that were already in the queue, seen but
    // not taken.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max(milliseconds, 0)), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    takeEvents(to);
}

ModifierKeys Win32Window::modifierKeys() const {
    return {
        .rightShift = held(VK_RSHIFT),
        .leftShift = held(VK_LSHIFT),
        .ctrl = held(VK_CONTROL),
        .alt = held(VK_MENU),
        .scrollLock = toggledOn(VK_SCROLL),
        .numLock = toggledOn(VK_NUMLOCK),
        .capsLock = toggledOn(VK_CAPITAL),
        .insert = toggledOn(VK_INSERT),
    };
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Until CreateWindowExW returns, the object's own handle is still null, so the messages sent
    // during creation go to Windows's default handling and handle never runs without a window to
    // work on.
    if (self == nullptr || self->window != window) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

// Messages are answered here; what they mean for the game is passed on
// after they have been handled (closing ends the run in takeEvents).
LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Answered without DefWindowProcW, which would destroy the window while the run may
            // still draw in it.
            closed = true;
            return 0;
        case WM_SETFOCUS:
            focused = true;
            return 0;
        case WM_KILLFOCUS:
            focused = false;
            return 0;
        // Keys pressed with Alt, and F10, come as system keys; all but F4 go the way of the plain
        // ones.
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4) {  // Alt+F4 closes the window, as anywhere on Windows
                closed = true;
                return 0;
            }
            [[fallthrough]];
        case WM_KEYDOWN:
            keyDown(lParam);
            return 0;
        // Alt and F10 are the game's keys, not the way into a window menu.
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_GETMINMAXINFO: {
            // No smaller than a quarter of the picture's area.
            const SIZE frame = frameSize();
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {baseWindowWidth / 2 + frame.cx,
                                                                     baseWindowHeight / 2 + frame.cy};
            return 0;
        }
        // The player has moved or resized the window, or maximised it.
        case WM_EXITSIZEMOVE:
            // Sent once as a drag ends, while WM_SIZE comes at each step, so the size is not
            // stored all the way along. The maximise button starts no drag, hence the case below.
            rememberSize();
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MAXIMIZED) rememberSize();
            break;
        case WM_ERASEBKGND:
            return 1;  // the picture and its bars cover the whole client area
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint marks the area as painted; without it WM_PAINT would keep coming and the
            // loop in takeEvents would not end.
            const HDC dc = BeginPaint(window, &paint);
            draw(dc);
            EndPaint(window, &paint);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Window::keyDown(LPARAM lParam) {
    // Bits 16 to 23 hold the scan code, bit 24 the extended flag, bit 30 whether the key was down
    // before: 0x01480001 is a first press of 0x48 with the flag, the Up arrow.
    const int scanCode = static_cast<int>((lParam >> 16) & 0xFF);
    const bool extended = ((lParam >> 24) & 1) != 0;
    const bool repeated = ((lParam >> 30) & 1) != 0;
    // Full screen and pictures belong to the window, not the game.
    if ((scanCode == f11ScanCode || scanCode == f12ScanCode) && !extended) {
        // A held F11 would otherwise flip the window to and fro, and a held F12 ask for picture
        // after picture.
        if (repeated) return;
        if (scanCode == f11ScanCode) {
            toggleFullscreen();
            rememberFullscreen(remembered, fullscreen);
        }
        if (scanCode == f12ScanCode && events != nullptr) events->pictureAsked();
        return;
    }
    const Win32KeyState state{.shift = held(VK_SHIFT), .capsLock = toggledOn(VK_CAPITAL), .numLock = toggledOn(VK_NUMLOCK)};
    const auto press = pcKeyPressOfScanCode(scanCode, extended, state);
    if (press && events != nullptr) events->keyPressed(*press);
}

// Full screen is a window without a frame that covers its monitor; back in
// a frame, the window takes its place and size from before.
void Win32Window::toggleFullscreen() {
    if (!fullscreen) {
        // Saved before the style and size change, since this is what the way back restores;
        // GetWindowPlacement needs the length filled in.
        windowedPlacement.length = sizeof windowedPlacement;
        GetWindowPlacement(window, &windowedPlacement);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = monitor.rcMonitor;
        // This replaces the whole style, so WS_VISIBLE has to be given again. The frame goes with
        // SWP_FRAMECHANGED in the next call.
        SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
        SetWindowLongPtrW(window, GWL_STYLE, windowedStyle | WS_VISIBLE);
        SetWindowPlacement(window, &windowedPlacement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    // Flipped last, so a WM_SIZE sent during the calls above is still handled with the old value.
    fullscreen = !fullscreen;
    InvalidateRect(window, nullptr, FALSE);
}

void Win32Window::rememberSize() const {
    RECT client;
    if (GetClientRect(window, &client)) rememberWindowSize(remembered, fullscreen, client.right, client.bottom);
}
