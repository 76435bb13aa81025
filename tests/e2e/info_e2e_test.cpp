// The information windows as a user meets them: the splash at start (or none), the
// About and products windows of the Help menu, and the help file in Wine's help viewer,
// opened with F1 and with Help, Help from another current folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/core/Constants.h"
#include "e2e_input.h"
#include "e2e_support.h"
#include "winui/Registry.h"

namespace {

using e2e::RunningProgram;

// A visible top-level window of that class, of the process (or of any other process).
HWND topWindow(const char* cls, DWORD pid, bool ofThatProcess = true) {
    return e2e::FindTopWindow(cls, nullptr, pid, !ofThatProcess);
}

HWND waitForTop(const char* cls, DWORD pid, bool ofThatProcess = true, DWORD timeoutMs = 15000) {
    return e2e::WaitForWindow(cls, nullptr, timeoutMs, pid, !ofThatProcess);
}

bool waitUntilGone(HWND hwnd, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (IsWindow(hwnd) && IsWindowVisible(hwnd) && GetTickCount() - start < timeoutMs) Sleep(20);
    return !IsWindow(hwnd) || !IsWindowVisible(hwnd);
}

// Text of a window of another process, as UTF-8 (the help source's own encoding).
std::string textOf(HWND hwnd) {
    const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring w(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(hwnd, WM_GETTEXT, w.size(), reinterpret_cast<LPARAM>(w.data()));
    w.resize(static_cast<size_t>(length));
    std::string s(w.size() * 3 + 1, '\0');
    s.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(),
                                                     static_cast<int>(s.size()), nullptr, nullptr)));
    return s;
}

std::vector<std::string> listEntries(HWND list) {
    std::vector<std::string> entries;
    const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        std::wstring w(static_cast<size_t>(length) + 8, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(w.data()));
        w.resize(static_cast<size_t>(length));
        std::string s(w.size() * 3 + 1, '\0');
        s.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()),
                                                         s.data(), static_cast<int>(s.size()), nullptr, nullptr)));
        entries.push_back(s);
    }
    return entries;
}

// The child of that class whose caption is the given text (captions of another
// process's buttons are stored with the window, so GetWindowText reads them).
HWND childWithCaption(HWND parent, const char* cls, const char* caption) {
    for (int i = 0; HWND child = e2e::FindChild(parent, cls, i); ++i) {
        char text[128] = {};
        GetWindowTextA(child, text, sizeof text);
        if (lstrcmpA(text, caption) == 0) return child;
    }
    return nullptr;
}

void postClick(HWND hwnd, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(hwnd, WM_LBUTTONUP, 0, at);
}

// A click at a point of a window's client area, delivered to the window on top there.
void clickAt(HWND top, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(top, &pt);
    HWND target = WindowFromPoint(pt);
    ScreenToClient(target, &pt);
    postClick(target, pt.x, pt.y);
}

void pressKey(HWND hwnd, WORD vk) {
    PostMessageA(hwnd, WM_KEYDOWN, vk, 1);
    PostMessageA(hwnd, WM_KEYUP, vk, 0xC0000001);
}

void typeKey(WORD vk, DWORD flags = 0) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

// Alt+menu letter, then the item's letter, as a user opens a menu command.
void menuCommand(HWND main, char menu, char item) {
    SetForegroundWindow(main);
    e2e::PumpFor(200);
    typeKey(VK_MENU);
    typeKey(static_cast<WORD>(menu));
    typeKey(static_cast<WORD>(menu), KEYEVENTF_KEYUP);
    typeKey(VK_MENU, KEYEVENTF_KEYUP);
    e2e::PumpFor(300);
    typeKey(static_cast<WORD>(item));
    typeKey(static_cast<WORD>(item), KEYEVENTF_KEYUP);
}

// The topics of the help source: id to title, in source order, and the first jump of
// the contents topic.
struct HelpSource {
    std::vector<std::pair<std::string, std::string>> topics;
    std::string firstContentsJump;
    std::string helpTitle;  // @title
    std::string title(const std::string& id) const {
        for (const auto& t : topics)
            if (t.first == id) return t.second;
        return {};
    }
};

HelpSource readHelpSource() {
    HelpSource source;
    FILE* f = std::fopen(SPAN_SOURCE_DIR "/resources/help/Spanmark97.hsrc", "rb");
    if (!f) return source;
    char buffer[8192];
    std::string current;
    while (std::fgets(buffer, sizeof buffer, f)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("@title ", 0) == 0) source.helpTitle = line.substr(7);
        if (line.rfind("#topic ", 0) == 0) {
            const size_t blank = line.find(' ', 7);
            current = line.substr(7, blank - 7);
            source.topics.push_back({current, line.substr(blank + 1)});
        } else if (current == "contents" && source.firstContentsJump.empty() && line[0] != '#') {
            const size_t open = line.find("[[");
            if (open != std::string::npos) {
                const size_t end = line.find_first_of("|]", open + 2);
                source.firstContentsJump = line.substr(open + 2, end - open - 2);
            }
        }
    }
    std::fclose(f);
    return source;
}

// The first point of the window that shows the viewer's link colour, or (-1, -1).
POINT firstLinkPixel(HWND hwnd) {
    const e2e::Screenshot shot = e2e::CaptureWindow(hwnd);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y) == RGB(0, 128, 0)) return {x, y};
    return {-1, -1};
}

class Information : public ::testing::Test {
protected:
    void SetUp() override { e2e::DeleteSettingsKey(); }
    void TearDown() override { e2e::DeleteSettingsKey(); }
};

// The maker's logo as the splash shows it: the picture file's pixels, top row first.
std::vector<COLORREF> logoPixels(int& width, int& height) {
    std::vector<COLORREF> pixels;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, SPAN_SOURCE_DIR "/resources/pictures/pellamworks-logo.bmp",
                                                     IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return pixels;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    width = info.bmWidth;
    height = info.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> bits(static_cast<size_t>(width) * height);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, height, bits.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bitmap);
    for (DWORD p : bits) pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

// What a whole picture of the splash shows, checked part by part on one captured
// frame: the grey frame and the black background, the logo pixel for pixel, the
// program's name and version in white, the three white captions and the yellow links.
struct SplashCheck {
    std::vector<COLORREF> logo;
    int logoWidth = 0, logoHeight = 0;
    SplashCheck() { logo = logoPixels(logoWidth, logoHeight); }

    static int count(const e2e::Screenshot& shot, RECT r, COLORREF colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom && y < shot.height; ++y)
            for (int x = r.left; x < r.right && x < shot.width; ++x) n += shot.at(x, y) == colour;
        return n;
    }
    // The first missing part, or empty when the frame shows the whole splash.
    std::string missing(const e2e::Screenshot& shot) const {
        if (shot.width != 380 || shot.height != 247) return "the window's size";
        if (shot.at(377, 110) != RGB(128, 128, 128) || shot.at(360, 235) != RGB(0, 0, 0))
            return "the frame and background";
        // The logo is centred over the background label (6, 368 wide), at y = 15.
        const int left = 6 + (368 - logoWidth) / 2;
        int same = 0;
        for (int y = 0; y < logoHeight; ++y)
            for (int x = 0; x < logoWidth; ++x)
                same += shot.at(left + x, 15 + y) == logo[static_cast<size_t>(y) * logoWidth + x];
        if (logo.empty() || same < logoWidth * logoHeight * 98 / 100) return "the logo";
        const COLORREF white = RGB(255, 255, 255), yellow = RGB(255, 255, 0);
        if (count(shot, {0, 69, 380, 90}, white) < 100) return "the name and version";
        if (count(shot, {0, 90, 380, 127}, white) < 100) return "the notice";
        if (count(shot, {77, 129, 160, 142}, white) < 30) return "the caption World Wide Web";
        if (count(shot, {130, 145, 160, 158}, white) < 10) return "the caption E-Mail";
        if (count(shot, {128, 161, 160, 174}, white) < 10) return "the caption Phone";
        if (count(shot, {165, 128, 375, 141}, yellow) < 30) return "the web address";
        if (count(shot, {165, 144, 375, 157}, yellow) < 30) return "the e-mail address";
        if (count(shot, {165, 161, 375, 174}, white) < 30) return "the telephone number";
        return {};
    }
};

// With the shipped catalogue the program is busy loading it while the splash is up;
// the splash must be seen whole on the screen before it closes.
TEST_F(Information, SplashIsSeenWholeWhileTheMainWindowAppearsAndGoneAfter) {
    const SplashCheck check;
    ASSERT_FALSE(check.logo.empty()) << "the logo picture could not be read";
    RunningProgram program;
    const DWORD pid = program.processId();
    HWND splash = nullptr, main = nullptr;
    bool splashBeforeMain = false, whole = false;
    int frames = 0;
    e2e::Screenshot shot, last;
    std::string lastMissing = "no frame";
    const DWORD start = GetTickCount();
    // Until the main window is there and the splash has been seen whole on the screen
    // (the screen follows the program's painting with a small delay) or has gone.
    while (GetTickCount() - start < 15000) {
        HWND now = topWindow("TfrmAbout", pid);
        if (now && !splash) {
            splash = now;
            splashBeforeMain = !topWindow("TfrmCity", pid);
        }
        if (now && !whole) {
            last = e2e::CaptureWindow(now);
            ++frames;
            lastMissing = check.missing(last);
            if (lastMissing.empty()) {
                whole = true;
                shot = last;
            }
        }
        if (!main) main = topWindow("TfrmCity", pid);
        if (main && (!now || whole)) break;
        if (splash && !now && !whole) break;  // closed before it was seen whole
        Sleep(5);
    }
    ASSERT_NE(splash, nullptr) << "no splash at start";
    EXPECT_TRUE(splashBeforeMain);
    if (!whole && last.width > 0) last.save("splash-not-whole.bmp");
    ASSERT_TRUE(whole) << "no frame of " << frames << " before the splash closed showed it whole; the last lacked "
                       << lastMissing;
    shot.save("splash.bmp");
    ASSERT_NE(program.mainWindow(), nullptr);
    const DWORD closing = GetTickCount();
    while (IsWindow(splash) && GetTickCount() - closing < 5000) Sleep(20);
    EXPECT_FALSE(IsWindow(splash)) << "the splash stayed after start-up";
    EXPECT_EQ(program.close(), 0);
}

TEST_F(Information, HideAboutShowsNoSplashButHelpAboutStillShowsTheWindow) {
    {
        winui::RegistryKey key;
        ASSERT_EQ(key.openOrCreate(HKEY_CURRENT_USER, span::kRegKey), ERROR_SUCCESS);
        key.writeDword("HideAbout", 1);
    }
    RunningProgram program;
    const DWORD pid = program.processId();
    bool splashSeen = false;
    HWND main = nullptr;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 15000) {
        splashSeen = splashSeen || topWindow("TfrmAbout", pid);
        if (!main) main = topWindow("TfrmCity", pid);
        if (main && GetTickCount() - start > 1000) break;
        Sleep(5);
    }
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(program.mainWindow(), main);
    EXPECT_FALSE(splashSeen);

    menuCommand(main, 'H', 'A');
    HWND about = waitForTop("TfrmAbout", pid, true, 5000);
    ASSERT_NE(about, nullptr) << "Help, About opened nothing";
    e2e::PumpFor(300);
    e2e::CaptureWindow(about).save("about-box.bmp");
    EXPECT_FALSE(IsWindowEnabled(main));  // modal
    clickAt(about, 150, 167);             // "Phone"
    e2e::PumpFor(400);
    EXPECT_TRUE(IsWindowVisible(about)) << "a click on Phone closed the window";
    clickAt(about, 190, 40);  // the logo
    EXPECT_TRUE(waitUntilGone(about)) << "a click on the logo left the window open";
    EXPECT_EQ(program.close(), 0);
}

TEST_F(Information, ProductsWindowOpensFromTheHelpMenuAndClosesWithEsc) {
    RunningProgram program;
    HWND main = program.mainWindow();
    ASSERT_NE(main, nullptr);
    e2e::PumpFor(300);
    menuCommand(main, 'H', 'L');
    HWND products = waitForTop("TfrmProducts", program.processId(), true, 5000);
    ASSERT_NE(products, nullptr);
    e2e::PumpFor(300);
    char caption[64] = {};
    GetWindowTextA(products, caption, sizeof caption);
    EXPECT_STREQ(caption, "Latest Pellamworks Products");
    e2e::CaptureWindow(products).save("products.bmp");
    pressKey(e2e::FindChild(products, "Button"), VK_ESCAPE);
    EXPECT_TRUE(waitUntilGone(products));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(program.close(), 0);
}

TEST_F(Information, HelpFromAnotherFolderShowsContentsIndexAndJumps) {
    const HelpSource source = readHelpSource();
    ASSERT_GT(source.topics.size(), 10u);
    ASSERT_FALSE(source.firstContentsJump.empty());
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    e2e::StartOptions options;
    options.currentFolder = windows;  // no help file there
    RunningProgram program(options);
    HWND main = program.mainWindow();
    ASSERT_NE(main, nullptr);
    const DWORD pid = program.processId();
    e2e::PumpFor(300);

    // Waits until the viewer's text begins with the title; returns what it shows.
    auto showing = [](HWND text, const std::string& title) {
        std::string shown;
        for (int i = 0; i < 100 && shown.rfind(title, 0) != 0; ++i, Sleep(50)) shown = textOf(text);
        return shown.substr(0, 80);
    };
    const std::string contents = source.title("contents");

    // Help, Help opens the contents topic.
    menuCommand(main, 'H', 'H');
    HWND viewer = waitForTop("MS_WINHELP", pid, false);
    ASSERT_NE(viewer, nullptr) << "Help, Help opened no help viewer";
    HWND text = e2e::FindChild(viewer, "RichEdit20A");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(showing(text, contents).rfind(contents, 0), 0u);
    PostMessageA(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntilGone(viewer));

    // So does F1.
    pressKey(main, VK_F1);
    viewer = waitForTop("MS_WINHELP", pid, false);
    ASSERT_NE(viewer, nullptr) << "F1 opened no help viewer";
    text = e2e::FindChild(viewer, "RichEdit20A");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(showing(text, contents).rfind(contents, 0), 0u);
    e2e::PumpFor(300);
    e2e::CaptureWindow(viewer).save("help-contents.bmp");
    // The viewer's caption is the help file's title.
    ASSERT_EQ(source.helpTitle, "Pellam Spanmark 97 Help");
    EXPECT_EQ(textOf(viewer), source.helpTitle);

    // The keyword index lists every topic's title and opens the topic picked.
    PostMessageA(childWithCaption(viewer, "Button", "&Index"), BM_CLICK, 0, 0);
    HWND index = waitForTop("#32770", pid, false, 5000);
    ASSERT_NE(index, nullptr) << "no index";
    HWND list = e2e::FindChild(index, "ListBox");
    ASSERT_NE(list, nullptr);
    e2e::PumpFor(300);
    e2e::CaptureWindow(index).save("help-index.bmp");
    // So is the end of the index's caption, after the viewer's own words.
    const std::string indexCaption = textOf(index);
    EXPECT_GT(indexCaption.size(), source.helpTitle.size()) << indexCaption;
    EXPECT_EQ(indexCaption.substr(indexCaption.size() - std::min(indexCaption.size(), source.helpTitle.size())),
              source.helpTitle);
    const std::vector<std::string> entries = listEntries(list);
    for (const auto& topic : source.topics)
        EXPECT_NE(std::find(entries.begin(), entries.end(), topic.second), entries.end()) << topic.second;
    const std::string picked = source.title("print");
    const auto at = std::find(entries.begin(), entries.end(), picked);
    ASSERT_NE(at, entries.end()) << picked;
    SendMessageW(list, LB_SETCURSEL, at - entries.begin(), 0);
    PostMessageA(childWithCaption(index, "Button", "OK"), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitUntilGone(index));
    EXPECT_EQ(showing(text, picked).rfind(picked, 0), 0u);

    // Back to the contents; a click on its first jump opens that topic.
    PostMessageA(childWithCaption(viewer, "Button", "Summary"), BM_CLICK, 0, 0);
    showing(text, contents);
    e2e::PumpFor(300);
    const POINT link = firstLinkPixel(text);
    ASSERT_GE(link.x, 0) << "no link drawn in the contents topic";
    postClick(text, link.x + 2, link.y);
    const std::string target = source.title(source.firstContentsJump);
    EXPECT_EQ(showing(text, target).rfind(target, 0), 0u);
    e2e::PumpFor(300);
    e2e::CaptureWindow(viewer).save("help-jump.bmp");
    PostMessageA(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntilGone(viewer));

    // Closing the program tells the viewer that it is no longer needed: it ends.
    EXPECT_EQ(program.close(), 0);
    const DWORD closed = GetTickCount();
    while (FindWindowA("MS_WINHELP", nullptr) && GetTickCount() - closed < 5000) Sleep(50);
    EXPECT_EQ(FindWindowA("MS_WINHELP", nullptr), nullptr);
}

TEST_F(Information, MissingHelpFileIsReportedByTheViewerAlone) {
    e2e::StartOptions options;
    options.withHelp = false;
    RunningProgram program(options);
    HWND main = program.mainWindow();
    ASSERT_NE(main, nullptr);
    const DWORD pid = program.processId();
    e2e::PumpFor(300);
    pressKey(main, VK_F1);
    HWND box = waitForTop("#32770", pid, false);
    ASSERT_NE(box, nullptr) << "the viewer reported nothing";
    std::string message;
    for (int i = 0; HWND label = e2e::FindChild(box, "Static", i); ++i) message += textOf(label);
    EXPECT_NE(message.find(program.folder() + "Spanmark97.hlp"), std::string::npos) << message;
    e2e::CaptureWindow(box).save("help-missing.bmp");
    EXPECT_EQ(topWindow("#32770", pid), nullptr) << "the program reported something itself";
    PostMessageA(childWithCaption(box, "Button", "&No"), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitUntilGone(box));
    e2e::PumpFor(500);
    EXPECT_EQ(topWindow("#32770", pid), nullptr);

    // The viewer stays, hidden, until the program says at its end that it is done with it.
    EXPECT_EQ(program.close(), 0);
    const DWORD closed = GetTickCount();
    while (FindWindowA("MS_WINHELP", nullptr) && GetTickCount() - closed < 5000) Sleep(50);
    EXPECT_EQ(FindWindowA("MS_WINHELP", nullptr), nullptr);
}

}  // namespace
