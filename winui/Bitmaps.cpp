#include "winui/Bitmaps.h"

#include <algorithm>
#include <vector>

#include "winui/Error.h"
#include "winui/Files.h"
#include "winui/Gdi.h"

namespace winui {

Bitmap SnapshotOfScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    ClientDC screen;
    BitmapHandle bitmap(CreateCompatibleBitmap(screen, w, h));
    {
        const DeviceContext memory = DeviceContext::CompatibleWith(screen);
        SelectIn picture(memory, bitmap.get());
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    }
    return Bitmap(std::move(bitmap), w, h);
}

namespace {
void paintTree(HWND window, HDC dc, POINT origin, bool client) {
    POINT old{};
    SetViewportOrgEx(dc, origin.x, origin.y, &old);
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND | (client ? 0 : PRF_NONCLIENT));
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
    // Children from the bottom of the order up, so that the top ones end up in front.
    std::vector<HWND> children;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        HWND child = *it;
        if (!IsWindowVisible(child)) continue;
        RECT r{};
        GetWindowRect(child, &r);
        // The child's corner relative to where this window's painting starts: its
        // client area for the top window, its outer corner for the children.
        POINT at{r.left, r.top};
        if (client) {
            ScreenToClient(window, &at);
        } else {
            RECT outer{};
            GetWindowRect(window, &outer);
            at.x -= outer.left;
            at.y -= outer.top;
        }
        const int sx = origin.x + at.x, sy = origin.y + at.y;
        const RegionHandle clip(CreateRectRgn(sx, sy, sx + (r.right - r.left), sy + (r.bottom - r.top)));
        SaveDC(dc);
        ExtSelectClipRgn(dc, clip.get(), RGN_AND);
        paintTree(child, dc, {sx, sy}, false);
        RestoreDC(dc, -1);
    }
}
// One scroll bar of the window, as the classic look draws it: an arrow button at each
// end, the track, and the thumb where the scroll position puts it.
void drawScrollBar(HWND window, HDC dc, int bar, RECT r) {
    const bool vertical = bar == SB_VERT;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
    const int arrow = std::min(thickness, length / 2);
    RECT first = r, second = r, track = r;
    if (vertical) {
        first.bottom = r.top + arrow;
        second.top = r.bottom - arrow;
        track = {r.left, first.bottom, r.right, second.top};
    } else {
        first.right = r.left + arrow;
        second.left = r.right - arrow;
        track = {first.right, r.top, second.left, r.bottom};
    }
    DrawFrameControl(dc, &first, DFC_SCROLL, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    DrawFrameControl(dc, &second, DFC_SCROLL, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(window, bar, &si)) return;
    const long long range = static_cast<long long>(si.nMax) - si.nMin + 1;
    const int room = vertical ? track.bottom - track.top : track.right - track.left;
    if (range <= 0 || si.nPage == 0 || si.nPage >= range || room <= 0) return;
    const int smallest = std::min(room, std::max(8, thickness / 2));
    const int thumb = std::max(smallest, static_cast<int>(room * static_cast<long long>(si.nPage) / range));
    const long long travel = range - si.nPage;
    const int at = static_cast<int>((room - thumb) * std::min<long long>(std::max(si.nPos - si.nMin, 0), travel) /
                                    std::max<long long>(travel, 1));
    RECT t = track;
    if (vertical) {
        t.top += at;
        t.bottom = t.top + thumb;
    } else {
        t.left += at;
        t.right = t.left + thumb;
    }
    FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
}

// The frame of a window of the given outer size at the DC's origin: its client edge or
// border and its scroll bars. WM_PRINT's frame is not drawn by every system (Wine draws
// none and puts the client area at the window's corner), so it is drawn here.
void drawFrame(HWND window, HDC dc, int width, int height) {
    const LONG style = GetWindowLongA(window, GWL_STYLE), exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    RECT r{0, 0, width, height};
    if (exStyle & WS_EX_CLIENTEDGE) {
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if (style & WS_BORDER) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&r, -1, -1);
    }
    const bool vertical = style & WS_VSCROLL, horizontal = style & WS_HSCROLL;
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    if (vertical) drawScrollBar(window, dc, SB_VERT, {r.right - cx, r.top, r.right, r.bottom - (horizontal ? cy : 0)});
    if (horizontal) drawScrollBar(window, dc, SB_HORZ, {r.left, r.bottom - cy, r.right - (vertical ? cx : 0), r.bottom});
    if (vertical && horizontal) {
        const RECT corner{r.right - cx, r.bottom - cy, r.right, r.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void clipTo(HDC dc, int left, int top, int right, int bottom) {
    const RegionHandle clip(CreateRectRgn(left, top, right, bottom));
    ExtSelectClipRgn(dc, clip.get(), RGN_AND);
}

// The window with its outer corner at origin (device units): its frame, its client
// area where the client area lies, and its visible children over it, bottom first.
void drawWindowTree(HWND window, HDC dc, POINT origin) {
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT inner{};
    GetClientRect(window, &inner);
    const POINT at{origin.x + client.x - outer.left, origin.y + client.y - outer.top};
    SaveDC(dc);
    clipTo(dc, origin.x, origin.y, origin.x + (outer.right - outer.left), origin.y + (outer.bottom - outer.top));
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    drawFrame(window, dc, outer.right - outer.left, outer.bottom - outer.top);
    clipTo(dc, at.x, at.y, at.x + inner.right, at.y + inner.bottom);
    SetViewportOrgEx(dc, at.x, at.y, nullptr);
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    std::vector<HWND> children;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!IsWindowVisible(*it)) continue;
        RECT r{};
        GetWindowRect(*it, &r);
        drawWindowTree(*it, dc, {origin.x + r.left - outer.left, origin.y + r.top - outer.top});
    }
    RestoreDC(dc, -1);
}
}  // namespace

Bitmap PaintedClientArea(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    ClientDC screen(window);
    BitmapHandle bitmap(CreateCompatibleBitmap(screen, r.right, r.bottom));
    {
        const DeviceContext memory = DeviceContext::CompatibleWith(screen);
        SelectIn picture(memory, bitmap.get());
        FillRect(memory, &r, GetSysColorBrush(COLOR_BTNFACE));
        paintTree(window, memory, {0, 0}, true);
    }
    return Bitmap(std::move(bitmap), r.right, r.bottom);
}

Bitmap PaintedWindow(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const RECT area{0, 0, r.right - r.left, r.bottom - r.top};
    ClientDC screen(window);
    BitmapHandle bitmap(CreateCompatibleBitmap(screen, area.right, area.bottom));
    {
        const DeviceContext memory = DeviceContext::CompatibleWith(screen);
        SelectIn picture(memory, bitmap.get());
        FillRect(memory, &area, GetSysColorBrush(COLOR_BTNFACE));
        drawWindowTree(window, memory, {0, 0});
    }
    return Bitmap(std::move(bitmap), area.right, area.bottom);
}

void SaveBitmapFile(const Bitmap& bitmap, const std::string& fileName) {
    const ClientDC screen;
    BITMAPINFO probe{};
    probe.bmiHeader.biSize = sizeof probe.bmiHeader;
    GetDIBits(screen, bitmap.get(), 0, 0, nullptr, &probe, DIB_RGB_COLORS);
    const int bits = probe.bmiHeader.biBitCount ? probe.bmiHeader.biBitCount : 24;
    const int colours = bits <= 8 ? (1 << bits) : 0;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + 3 * sizeof(DWORD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = bitmap.width();
    bi->bmiHeader.biHeight = bitmap.height();
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bits == 16 ? 16 : bits);
    bi->bmiHeader.biCompression = BI_RGB;
    const DWORD stride = ((bitmap.width() * bi->bmiHeader.biBitCount + 31) / 32) * 4;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * bitmap.height());
    const int lines = GetDIBits(screen, bitmap.get(), 0, static_cast<UINT>(bitmap.height()), pixels.data(), bi, DIB_RGB_COLORS);
    if (lines != bitmap.height()) ThrowLastError();

    const DWORD infoSize = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + infoSize;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
    bi->bmiHeader.biSizeImage = static_cast<DWORD>(pixels.size());
    std::string bytes(reinterpret_cast<const char*>(&fh), sizeof fh);
    bytes.append(reinterpret_cast<const char*>(info.data()), infoSize);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    ReplaceFileContent(fileName, bytes);
}

}  // namespace winui
