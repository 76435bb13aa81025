// The distance table in the main window, in-process: rebuilds on list and unit changes,
// the selection rules, the layout from the Setup menu, the hover frame and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <memory>

#include "app/AppConsts.h"
#include "app/AppSettings.h"
#include "app/Main.h"
#include "win_test_support.h"
#include "winui/Application.h"
#include "winui/Clipboard.h"
#include "winui/Cursor.h"
#include "winui/Gdi.h"
#include "winui/core/GridCells.h"

namespace {

using span::Settings;
using span::TfrmCity;

const char kCatalogue[] =
    "Boulder                    USA                 CO  40.000 -105.000   F\r\n"
    "London                     UK                      51.500    0.000   F\r\n"
    "Paris                      France                  48.853    2.349   F\r\n"
    "Twin Boulder               USA                 CO  40.000 -105.000   F\r\n"
    "Broken                     Nowhere              garbage    0.000   F\r\n";

class DistanceTable : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::DeleteSettingsKey();
        wintest::WriteFileBytes(span::AppPath + "cities.dat", kCatalogue);
        winui::Application::Instance().setTitle(span::AppName);
        span::LoadSettings();
        form = std::make_unique<TfrmCity>();
        pump();
    }
    void TearDown() override {
        form.reset();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        winui::Application::Instance().setMainForm(nullptr);
        wintest::DeleteSettingsKey();
        DeleteFileA((span::AppPath + "cities.dat").c_str());
    }
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // A click on entry i of the list, as the list box and the program see it.
    void click(int i) {
        TfrmCity& f = *form;
        RECT r{};
        SendMessageA(f.lstListing->handle(), LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(f.lstListing->handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(f.lstListing->handle(), WM_LBUTTONUP, 0, at);
        pump();
    }
    void pickAll(std::initializer_list<int> entries) {
        for (int i : entries) click(i);
    }
    std::string cell(int c, int r) const { return std::string(form->sgrDist->cell(c, r)); }
    std::unique_ptr<TfrmCity> form;
};

TEST_F(DistanceTable, PicksFillTheTableAndSelectTheColumnOfTheCurrentEntry) {
    TfrmCity& f = *form;
    EXPECT_EQ(f.sgrDist->colCount(), 2);
    EXPECT_EQ(cell(1, 0), "");
    click(0);  // one city: its name, an empty diagonal
    EXPECT_EQ(f.sgrDist->colCount(), 2);
    EXPECT_EQ(cell(1, 0), "Boulder");
    EXPECT_EQ(cell(0, 1), "Boulder");
    EXPECT_EQ(cell(1, 1), "");
    click(1);
    ASSERT_EQ(f.sgrDist->colCount(), 3);
    EXPECT_EQ(cell(2, 1), "7,540");
    EXPECT_EQ(cell(1, 2), "7,540");
    EXPECT_EQ(f.sgrDist->selection(), (winui::GridRect{2, 0, 2, 2}));  // London, the current entry
    click(3);  // the twin shares Boulder's coordinates
    EXPECT_EQ(cell(1, 3), "");
    EXPECT_EQ(cell(3, 2), "7,540");
    EXPECT_EQ(f.sgrDist->selection(), (winui::GridRect{3, 0, 3, 3}));
    click(3);  // unpicked again: the current entry is not picked, column 1
    EXPECT_EQ(f.sgrDist->colCount(), 3);
    EXPECT_EQ(f.sgrDist->selection(), (winui::GridRect{1, 0, 1, 2}));
}

// With no city picked the grid still shows its 2 x 2 cells: the header cells in the
// button face, the first column selected.
TEST_F(DistanceTable, TheEmptyTableShowsItsHeaderCells) {
    TfrmCity& f = *form;
    ASSERT_EQ(f.sgrDist->colCount(), 2);
    HWND grid = f.sgrDist->handle();
    RECT client{};
    GetClientRect(grid, &client);
    HDC screen = GetDC(grid);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    auto centre = [&](int c, int r) {
        const RECT cell = f.sgrDist->cellRect(c, r);
        return GetPixel(dc, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    };
    EXPECT_EQ(centre(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(centre(0, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(centre(1, 1), GetSysColor(COLOR_HIGHLIGHT));  // the selected first column
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // And on the screen, as the window paints itself.
    ASSERT_TRUE(IsWindowVisible(grid));
    InvalidateRect(grid, nullptr, FALSE);
    UpdateWindow(grid);
    const RECT corner = f.sgrDist->cellRect(0, 1);
    EXPECT_EQ(GetPixel(screen, (corner.left + corner.right) / 2, (corner.top + corner.bottom) / 2),
              GetSysColor(COLOR_BTNFACE));
    ReleaseDC(grid, screen);
}

TEST_F(DistanceTable, UnitChangeRewritesNumbersAndKeepsSelectionAndScroll) {
    TfrmCity& f = *form;
    pickAll({0, 1, 2});
    f.sgrDist->setSelection({0, 2, 3, 2});
    f.tabRight->setTabIndex(1);
    f.tabRightChange(*f.tabRight);
    EXPECT_EQ(cell(2, 1), "4,685");
    EXPECT_EQ(f.sgrDist->selection(), (winui::GridRect{0, 2, 3, 2}));
    EXPECT_EQ(Settings.Page, 1);
    f.tabRight->setTabIndex(2);
    f.tabRightChange(*f.tabRight);
    EXPECT_EQ(cell(2, 1), "4,071");
}

TEST_F(DistanceTable, CoordinatesThatAreNoNumbersAreReportedAndTheWindowStaysUsable) {
    TfrmCity& f = *form;
    pickAll({0, 1});
    wintest::MessageBoxWatcher report("Pellam Spanmark 97");
    click(4);
    EXPECT_EQ(report.wait(),
              "The coordinates of Broken, Nowhere in line 5 of Cities.dat are not numbers within their ranges "
              "(latitude -90 to 90, longitude -180 to 180), so no distances were computed.");
    EXPECT_TRUE(span::TableReady);
    EXPECT_TRUE(IsWindowEnabled(f.sgrDist->handle()));
    EXPECT_EQ(winui::ScreenCursor::Current(), nullptr);
    EXPECT_EQ(cell(3, 0), "Broken");
    EXPECT_EQ(cell(2, 1), "");
    click(4);  // unpicking it computes again
    EXPECT_EQ(cell(2, 1), "7,540");
}

TEST_F(DistanceTable, SizesPastWhatThe32BitProgramCountsAreRefusedAndTheTableStays) {
    TfrmCity& f = *form;
    pickAll({0, 1});
    // 65,536 squared wrapped to 0 cells, 65,538 squared to a few: both are refused now.
    for (int side : {65536, 65538, 100000}) {
        EXPECT_THROW(f.sgrDist->setSize(side, side), winui::GridTooLarge) << side;
        EXPECT_THROW(f.sgrDist->setSize(side, side, false), winui::GridTooLarge) << side;
    }
    EXPECT_EQ(f.sgrDist->colCount(), 3);
    EXPECT_EQ(cell(2, 1), "7,540");
}

TEST_F(DistanceTable, StretchedRowsShareTheClientHeight) {
    TfrmCity& f = *form;
    pickAll({0, 1});
    // Size the window so that the grid's client area is 128 pixels high.
    for (int i = 0; i < 5 && f.sgrDist->clientHeight() != 128; ++i) {
        RECT r{};
        GetWindowRect(f.handle(), &r);
        SetWindowPos(f.handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top + 128 - f.sgrDist->clientHeight(),
                     SWP_NOMOVE | SWP_NOZORDER);
        pump();
    }
    ASSERT_EQ(f.sgrDist->clientHeight(), 128);
    EXPECT_EQ(f.sgrDist->defaultRowHeight(), 42);  // (128 - 2 lines) / 3 rows
    Settings.HorGridlines = false;
    f.iniSettings();
    EXPECT_EQ(f.sgrDist->defaultRowHeight(), 42);  // 128 / 3
    Settings.Stretched = false;
    f.iniSettings();
    SIZE a{};
    {
        const winui::ClientDC dc(f.sgrDist->handle());
        winui::SelectIn font(dc, f.gridFont.handle());
        GetTextExtentPoint32A(dc, "A", 1, &a);
    }
    EXPECT_EQ(f.sgrDist->defaultRowHeight(), a.cy + 6);
    EXPECT_FALSE(f.sgrDist->horzLines());
}

// With stretching, n cities give n + 1 rows that share the grid's client height as it
// finally stands (after the columns have decided the horizontal scroll bar): rows *
// height + lines fills it to less than a pixel a row, or, where that would be below the
// minimum, rows keep the minimum and the grid scrolls.
TEST_F(DistanceTable, StretchedRowsFillTheClientHeightForOneToThirtyCities) {
    // 30 places; the first `picked` of them picked in the file, as a restart finds them.
    auto writeCatalogue = [](int picked) {
        std::string catalogue;
        for (int i = 1; i <= 30; ++i) {
            char line[80];
            snprintf(line, sizeof line, "%-27s%-20s%-2s%8.3f%9.3f   %c\r\n",
                     ("Place " + std::to_string(100 + i)).c_str(), "Testland", "", -60.0 + 4 * i, -170.0 + 11 * i,
                     i <= picked ? 'T' : 'F');
            catalogue += line;
        }
        wintest::WriteFileBytes(span::AppPath + "cities.dat", catalogue);
    };
    auto minimumRow = [](TfrmCity& f) {
        const winui::ClientDC dc(f.sgrDist->handle());
        winui::SelectIn font(dc, f.gridFont.handle());
        SIZE a{};
        GetTextExtentPoint32A(dc, "A", 1, &a);
        return a.cy + 6;
    };
    // The rows as the grid finally shows them, against the rule.
    auto expectFilled = [&](TfrmCity& f, const std::string& what) {
        const int rows = f.sgrDist->rowCount(), height = f.sgrDist->defaultRowHeight();
        const int client = f.sgrDist->clientHeight();
        const int used = rows * height + (rows - 1);
        const bool scrolls = (GetWindowLongA(f.sgrDist->handle(), GWL_STYLE) & WS_VSCROLL) != 0;
        if (height > minimumRow(f)) {
            EXPECT_LE(used, client) << what;
            EXPECT_LT(client - used, rows) << what << ": a blank band below the rows";
            EXPECT_FALSE(scrolls) << what;
        } else {
            EXPECT_EQ(height, minimumRow(f)) << what;
            EXPECT_LT((client - (rows - 1)) / rows, minimumRow(f) + 1) << what;
        }
    };
    Settings.Stretched = true;
    Settings.HorGridlines = true;
    form.reset();
    writeCatalogue(0);
    form = std::make_unique<TfrmCity>();
    pump();
    TfrmCity& f = *form;
    auto toggle = [&](int i) {  // brought into view first: the list is shorter than 30 entries
        SendMessageA(f.lstListing->handle(), LB_SETTOPINDEX, i, 0);
        click(i);
    };
    for (int outer : {300, 480, 700}) {
        for (int n = 1; n <= 30; ++n) {
            toggle(n - 1);
            RECT r{};
            GetWindowRect(f.handle(), &r);
            if (r.bottom - r.top != outer) {
                SetWindowPos(f.handle(), nullptr, 0, 0, r.right - r.left, outer, SWP_NOMOVE | SWP_NOZORDER);
                pump();
            }
            ASSERT_EQ(f.sgrDist->rowCount(), n + 1);
            expectFilled(f, std::to_string(n) + " cities, window " + std::to_string(outer));
        }
        for (int n = 30; n >= 1; --n) toggle(n - 1);
    }
    // A width where the columns fit only while no vertical scroll bar shows: a new row at
    // the old height brings that bar, the bar a horizontal one, and the rows must still
    // be sized for the height that remains once both have gone again.
    for (int n = 1; n <= 5; ++n) toggle(n - 1);
    ASSERT_EQ(f.sgrDist->rowCount(), 6);
    const int needed = f.sgrDist->cellRect(f.sgrDist->colCount() - 1, 0).right;
    ASSERT_GT(needed, 0);
    for (int i = 0; i < 5 && f.sgrDist->clientWidth() != needed + 4; ++i) {
        RECT r{};
        GetWindowRect(f.handle(), &r);
        SetWindowPos(f.handle(), nullptr, 0, 0, r.right - r.left + needed + 4 - f.sgrDist->clientWidth(), 480,
                     SWP_NOMOVE | SWP_NOZORDER);
        pump();
    }
    ASSERT_EQ(f.sgrDist->clientWidth(), needed + 4);
    toggle(4);
    toggle(4);
    expectFilled(f, "columns that fit only without a vertical scroll bar");

    // The first layout of a start with picks: the grid still has its first column widths
    // (and the scroll bar they bring) when the rows are sized.
    for (int picked : {3, 5, 9}) {
        form.reset();
        writeCatalogue(picked);
        form = std::make_unique<TfrmCity>();
        pump();
        ASSERT_EQ(form->sgrDist->rowCount(), picked + 1);
        expectFilled(*form, "start with " + std::to_string(picked) + " picks");
    }
}

// The hover frame writes in the table font, in every layout: after a font change too.
// Catalogue lines as the shipped cities.dat has them.
const char kShortNames[] =
    "Aden                       Yemen                   12.779   45.037   F\r\n"
    "Apia                       Samoa                  -13.833 -171.767   F\r\n"
    "Baku                       Azerbaijan              40.378   49.892   F\r\n";
const char kLongNames[] =
    "Johannesburg               South Africa           -26.202   28.044   F\r\n"
    "Ouagadougou                Burkina Faso            12.366   -1.534   F\r\n"
    "Rio de Janeiro             Brazil              RJ -22.906  -43.182   F\r\n"
    "Saint Petersburg           Russia                  59.939   30.314   F\r\n"
    "Wellington                 New Zealand            -41.287  174.776   F\r\n";

class TableWidths : public DistanceTable {
protected:
    // A new main window on another catalogue, with every city of it picked.
    void openWithAllPicked(const char* catalogue, int count) {
        form.reset();
        pump();
        wintest::WriteFileBytes(span::AppPath + "cities.dat", catalogue);
        form = std::make_unique<TfrmCity>();
        pump();
        for (int i = 0; i < count; ++i) click(i);
    }
    // The widest text of the cells in the table font, as the grid measures them.
    int widest(bool namesOnly) const {
        const winui::ClientDC dc(form->sgrDist->handle());
        winui::SelectIn font(dc, form->gridFont.handle());
        int most = 0;
        for (int r = 0; r < form->sgrDist->rowCount(); ++r)
            for (int c = 0; c < form->sgrDist->colCount(); ++c) {
                if (namesOnly && c != 0) continue;
                const std::string text = cell(c, r);
                SIZE size{};
                GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
                most = std::max<int>(most, size.cx);
            }
        return most;
    }
};

// Short names, long numbers: the table as the grid paints it shows no text cut off at a
// cell's left edge. In every cell that holds a text, the two pixel columns inside its
// left edge (inside the frame of a header cell) are the cell's background only, and
// the text, measured in the table font, fits between them and the 3-pixel margin.
TEST_F(TableWidths, ShortNamesShowEveryDistanceWhole) {
    openWithAllPicked(kShortNames, 3);
    TfrmCity& f = *form;
    ASSERT_EQ(f.sgrDist->colCount(), 4);
    ASSERT_EQ(cell(1, 2), "16,063");  // Apia - Aden, longer than any name
    HWND grid = f.sgrDist->handle();
    RECT client{};
    GetClientRect(grid, &client);
    const winui::ClientDC screen(grid);
    const winui::DeviceContext dc = winui::DeviceContext::CompatibleWith(screen);
    const winui::BitmapHandle bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
    winui::SelectIn picture(dc, bitmap.get());
    SendMessageA(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT);
    const winui::ClientDC measure(grid);
    winui::SelectIn font(measure, f.gridFont.handle());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::string text = cell(c, r);
            if (text.empty()) continue;
            RECT cellRect = f.sgrDist->cellRect(c, r);
            ASSERT_LE(cellRect.right, client.right) << "the table does not fit the test's window";
            if (c == 0 || r == 0) cellRect = {cellRect.left + 1, cellRect.top + 1, cellRect.right - 1, cellRect.bottom - 1};
            SIZE size{};
            GetTextExtentPoint32A(measure, text.c_str(), static_cast<int>(text.size()), &size);
            EXPECT_GE(cellRect.right - 3 - size.cx, cellRect.left + 2) << text << " in (" << c << ", " << r << ")";
            const COLORREF background = GetPixel(dc, cellRect.left, cellRect.top);
            int text_pixels = 0;
            for (int y = cellRect.top; y < cellRect.bottom; ++y)
                for (int x = cellRect.left; x < cellRect.left + 2; ++x) text_pixels += GetPixel(dc, x, y) != background;
            EXPECT_EQ(text_pixels, 0) << text << " in (" << c << ", " << r << ") is cut off at the left";
        }
    // The columns are the widest distance's width plus 8, wider than the names'.
    EXPECT_EQ(f.sgrDist->defaultColWidth(), widest(false) + 8);
    EXPECT_GT(widest(false), widest(true));
}

// Names wider than every distance keep the width of the widest name plus 8, in every
// unit and with another table font.
TEST_F(TableWidths, LongNamesKeepTheWidthOfTheWidestName) {
    openWithAllPicked(kLongNames, 5);
    TfrmCity& f = *form;
    ASSERT_EQ(f.sgrDist->colCount(), 6);
    for (const span::TFonts& font : {span::TFonts{"MS Sans Serif", 8, false, false},
                                     span::TFonts{"Arial", 12, true, true}, span::TFonts{"Courier New", 10, false, false}}) {
        Settings.Font = font;
        f.iniSettings();
        for (int unit = 0; unit < 3; ++unit) {
            f.tabRight->setTabIndex(unit);
            f.tabRightChange(*f.tabRight);
            f.dimensionGrid();
            EXPECT_EQ(f.sgrDist->defaultColWidth(), widest(true) + 8) << font.Name << ", unit " << unit;
            EXPECT_EQ(widest(false), widest(true)) << font.Name;
        }
    }
}

// A table font so large that one distance is wider than the whole grid (the largest
// size the program takes, asked for with a far larger one, in a narrow window): the
// layout ends, the columns hold their texts and the grid scrolls to them.
TEST_F(TableWidths, ADistanceWiderThanTheGridScrolls) {
    openWithAllPicked(kShortNames, 3);
    TfrmCity& f = *form;
    Settings.Font = {"Arial", 400, false, false};
    f.iniSettings();
    SetWindowPos(f.handle(), nullptr, 0, 0, 420, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    EXPECT_EQ(f.sgrDist->defaultColWidth(), widest(false) + 8);
    EXPECT_GT(f.sgrDist->defaultColWidth(), f.sgrDist->width());
    EXPECT_TRUE(GetWindowLongA(f.sgrDist->handle(), GWL_STYLE) & WS_HSCROLL);
    SendMessageA(f.sgrDist->handle(), WM_HSCROLL, SB_LINERIGHT, 0);
    pump();
    EXPECT_GT(f.sgrDist->leftCol(), 1);
}

TEST_F(DistanceTable, HoverFrameWritesInTheTableFont) {
    TfrmCity& f = *form;
    pickAll({0, 2});
    auto faceOf = [](HFONT font) {
        LOGFONTA lf{};
        GetObjectA(font, sizeof lf, &lf);
        return lf;
    };
    EXPECT_EQ(f.panDisplay->font(), f.gridFont.handle());
    Settings.Font = {"Arial", 10, true, false};
    f.iniSettings();
    ASSERT_EQ(f.panDisplay->font(), f.gridFont.handle());
    const LOGFONTA lf = faceOf(f.panDisplay->font());
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_GE(lf.lfWeight, FW_BOLD);
    const RECT c = f.sgrDist->cellRect(2, 1);
    SendMessageA(f.sgrDist->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(c.left + 3, c.top + 3));
    EXPECT_TRUE(f.panDisplay->visible());
    EXPECT_EQ(f.panDisplay->font(), f.gridFont.handle());
}

TEST_F(DistanceTable, SetupItemsToggleTheirChecksOnlyWhileTheTableIsReady) {
    TfrmCity& f = *form;
    winui::MenuItem& vertical = f.menu()->find("mnuVerGridlines");
    EXPECT_FALSE(vertical.checked());
    span::TableReady = false;
    f.setupChanged(vertical);
    EXPECT_FALSE(vertical.checked());
    EXPECT_FALSE(Settings.VerGridlines);
    span::TableReady = true;
    f.setupChanged(vertical);
    EXPECT_TRUE(vertical.checked());
    EXPECT_TRUE(Settings.VerGridlines);
    EXPECT_TRUE(f.sgrDist->vertLines());
    f.setupChanged(f.menu()->find("mnuHideAbout"));
    EXPECT_TRUE(Settings.HideAbout);
}

TEST_F(DistanceTable, HoverFrameReadsTheDistanceAsASentence) {
    TfrmCity& f = *form;
    pickAll({0, 2});
    const RECT c = f.sgrDist->cellRect(2, 1);
    SendMessageA(f.sgrDist->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(c.left + 3, c.top + 3));
    EXPECT_TRUE(f.panDisplay->visible());
    EXPECT_EQ(f.panDisplay->hint(), "Boulder - Paris = " + cell(2, 1) + " Kilometers");
    EXPECT_EQ(f.panDisplay->caption(), cell(2, 1) + " ");
    EXPECT_EQ(f.panDisplay->width(), c.right - c.left + 2);
    const RECT d = f.sgrDist->cellRect(1, 1);
    SendMessageA(f.sgrDist->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(d.left + 3, d.top + 3));
    EXPECT_FALSE(f.panDisplay->visible());
    EXPECT_EQ(f.panDisplay->hint(), "");
}

TEST_F(DistanceTable, HeaderPressSelectsAndReleaseScrollsTheList) {
    TfrmCity& f = *form;
    pickAll({0, 1, 2});
    const RECT h = f.sgrDist->cellRect(3, 0);
    const LPARAM at = MAKELPARAM(h.left + 2, h.top + 2);
    SendMessageA(f.sgrDist->handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(f.sgrDist->selection(), (winui::GridRect{3, 0, 3, 3}));
    SendMessageA(f.sgrDist->handle(), WM_LBUTTONUP, 0, at);
    // Select All, then Copy Table through the Edit menu's command.
    f.mnuEditClick(f.menu()->find("mnuSelectAll"));
    EXPECT_TRUE(f.sgrDist->focused());
    f.mnuEditClick(f.menu()->find("mnuCopy"));
    const std::string text = winui::GetClipboardText(f.handle());
    EXPECT_EQ(text.substr(0, 22), "\tBoulder\tLondon\tParis\r");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

}  // namespace

namespace {

// A key pressed with Alt held, as the message loop sees it: the thread's key state
// says Alt is down while the system key message is handled.
void altKey(HWND target, WORD letter) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_MENU] |= 0x80;
    SetKeyboardState(state);
    PostMessageA(target, WM_SYSKEYDOWN, letter, 0x20000001);
    PostMessageA(target, WM_SYSKEYUP, letter, 0xE0000001);
    winui::Application::Instance().processMessages();
    state[VK_MENU] &= 0x7F;
    SetKeyboardState(state);
}

TEST_F(DistanceTable, AltShortcutsSwitchUnitsAndRebuildOnlyOnAChange) {
    TfrmCity& f = *form;
    pickAll({0, 1});
    HWND edit = f.txtFindCity->handle();
    altKey(edit, 'M');
    EXPECT_EQ(f.tabRight->tabIndex(), 1);
    EXPECT_EQ(cell(2, 1), "4,685");
    f.sgrDist->setCell(2, 1, "untouched");
    altKey(edit, 'M');  // already miles: nothing is rebuilt
    EXPECT_EQ(cell(2, 1), "untouched");
    altKey(edit, 'Q');  // any other Alt key: consumed, no change
    EXPECT_EQ(cell(2, 1), "untouched");
    EXPECT_EQ(f.txtFindCity->text(), "");
    altKey(edit, 'N');
    EXPECT_EQ(f.tabRight->tabIndex(), 2);
    EXPECT_EQ(cell(2, 1), "4,071");
    altKey(edit, 'K');
    EXPECT_EQ(f.tabRight->tabIndex(), 0);
    EXPECT_EQ(cell(2, 1), "7,540");
    EXPECT_EQ(Settings.Page, 0);
}

}  // namespace
