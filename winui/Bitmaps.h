// Pictures of windows: a copy of what the screen shows, a window painted off screen by
// itself and its children, and bitmap files.
#pragma once
#include <windows.h>

#include <string>

#include "winui/Gdi.h"

namespace winui {

// A bitmap owner (DDB), move-only.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(BitmapHandle h, int width, int height) : h_(std::move(h)), width_(width), height_(height) {}
    Bitmap(Bitmap&&) noexcept = default;
    HBITMAP get() const { return h_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    BitmapHandle h_;
    int width_ = 0, height_ = 0;
};

// The screen's pixels in the window's rectangle, in the display's colour format.
Bitmap SnapshotOfScreen(HWND window);

// The window's client area as it paints itself, with each visible child window painting
// itself at its place, in the display's colour format, drawn off screen.
Bitmap PaintedClientArea(HWND window);

// The whole window (its frame included) as it paints itself, with its visible children
// at their places, drawn off screen: whatever lies over it on the screen is not in it.
Bitmap PaintedWindow(HWND window);

// Writes a Windows BMP file at the bitmap's colour depth (throws WinError on failure).
void SaveBitmapFile(const Bitmap& bitmap, const std::string& fileName);

}  // namespace winui
