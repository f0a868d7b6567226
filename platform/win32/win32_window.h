// The game's window on the Win32 API: the picture converted to RGB and
// stretched by GDI at a whole-number scale with black borders, or sharply
// scaled to fill the window's 4:3 area, the key messages by scan
// code, the modifier keys as Windows keeps them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/presentation_geometry.h"
#include "platform/window/game_window.h"

class Win32Window : public GameWindow {
public:
    // The settings file, when given, opens the window as it was left (where
    // the command line is silent) and remembers full screen and the size.
    // There is no game pad: the keyboard plays alone.
    Win32Window(const WindowOptions& options, SettingsFile* remembered);  // throws WindowError
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void present(const Framebuffer& screen) override;
    int refreshMilliseconds() const override;
    void setTitle(const std::string& title) override;
    void takeEvents(WindowEvents& to) override;
    void waitForEvents(int milliseconds, WindowEvents& to) override;
    ModifierKeys modifierKeys() const override;
    bool hasFocus() const override { return focused; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void keyDown(LPARAM lParam);
    void draw(HDC dc);
    // The picture at the size of `area`, sharply scaled.
    void drawSharp(HDC dc, const PixelRect& area);
    void toggleFullscreen();
    void rememberSize() const;

    SettingsFile* remembered;
    HWND window = nullptr;
    // The picture last presented, 0x00RRGGBB, at the screen's own size: a
    // repaint draws it again.
    std::vector<std::uint32_t> picture;
    int pictureWidth = 0, pictureHeight = 0;
    const PresentationMode presentation;
    Framebuffer shown;                       // the screen last presented, for the sharp scaling
    std::vector<std::uint32_t> sharpPicture;  // at the size of the window's 4:3 area
    bool focused = true;
    bool closed = false;
    bool fullscreen = false;
    WINDOWPLACEMENT windowedPlacement{};
    WindowEvents* events = nullptr;  // while the messages that came are handled
};
