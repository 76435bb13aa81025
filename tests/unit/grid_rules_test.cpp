// The header press and drag rules and Copy Table, on a table of cities.
#include <gtest/gtest.h>

#include "app/core/GridRules.h"

namespace span {
namespace {

// A table of n cities (n + 1 square), showing `visible` scrolling rows and columns.
HeaderGrid table(int n, int visible = 10) {
    HeaderGrid g;
    g.colCount = g.rowCount = n + 1;
    g.selection = MakeGridRect(1, 1, 1, 1);
    g.visibleCols = g.visibleRows = visible;
    return g;
}

TEST(HeaderPress, ColumnRowAndCorner) {
    HeaderGrid g = table(5);
    HeaderMouseDown(g, 3, 0);
    EXPECT_EQ(g.selection, MakeGridRect(3, 0, 3, 5));
    EXPECT_EQ(g.anchor, 3);
    HeaderMouseDown(g, 0, 2);
    EXPECT_EQ(g.selection, MakeGridRect(0, 2, 5, 2));
    EXPECT_EQ(g.anchor, 2);
    HeaderMouseDown(g, 0, 0);
    EXPECT_EQ(g.selection, MakeGridRect(0, 0, 5, 5));
    HeaderMouseDown(g, 0, 0);
    EXPECT_EQ(g.selection, MakeGridRect(1, 1, 1, 1));
    HeaderMouseDown(g, 2, 3);  // a data cell: left to the grid control
    EXPECT_EQ(g.selection, MakeGridRect(1, 1, 1, 1));
    EXPECT_EQ(g.anchor, 2);
}

TEST(HeaderDrag, RowRangeFollowsThePointerBothWays) {
    HeaderGrid g = table(6);
    HeaderMouseDown(g, 0, 2);
    HeaderMouseMove(g, true, 0, 5);
    EXPECT_EQ(g.selection, MakeGridRect(0, 2, 6, 5));
    HeaderMouseMove(g, true, 0, 1);
    EXPECT_EQ(g.selection, MakeGridRect(0, 1, 6, 2));
    HeaderMouseMove(g, false, 0, 6);  // right button or a modifier: nothing
    EXPECT_EQ(g.selection, MakeGridRect(0, 1, 6, 2));
}

TEST(HeaderDrag, ColumnRangeAndCursor) {
    HeaderGrid g = table(6);
    HeaderMouseDown(g, 4, 0);
    EXPECT_EQ(HeaderMouseMove(g, true, 2, 0), GridCursor::UpArrow);
    EXPECT_EQ(g.selection, MakeGridRect(2, 0, 4, 6));
    EXPECT_EQ(HeaderMouseMove(g, true, 3, 3), GridCursor::Default);
    EXPECT_EQ(g.selection, MakeGridRect(3, 0, 4, 6));
    EXPECT_EQ(HeaderMouseMove(g, false, -1, -1), GridCursor::UpArrow);
}

TEST(HeaderDrag, AutoScrollsOneStepPerMovement) {
    HeaderGrid g = table(20, 5);
    g.topRow = 4;
    HeaderMouseDown(g, 0, 6);
    for (int expected : {3, 2, 1, 1}) {  // onto the header row: up one per movement, not past row 1
        HeaderMouseMove(g, true, 0, 0);
        EXPECT_EQ(g.topRow, expected);
    }
    for (int i = 0; i < 30; ++i) HeaderMouseMove(g, true, 0, g.topRow + 5);  // the partly visible row
    EXPECT_EQ(g.topRow, 16);                                                 // 21 rows - 5 visible
    g.leftCol = 1;
    HeaderMouseDown(g, 3, 0);
    HeaderMouseMove(g, true, 6, 0);
    EXPECT_EQ(g.leftCol, 2);
    HeaderMouseMove(g, true, 7, 0);
    EXPECT_EQ(g.leftCol, 3);
}

TEST(HeaderDrag, RightButtonPressSelectsButMovingDoesNothing) {
    HeaderGrid g = table(4, 2);
    HeaderMouseDown(g, 2, 0);
    EXPECT_EQ(g.selection, MakeGridRect(2, 0, 2, 4));
    HeaderMouseMove(g, false, 4, 0);
    EXPECT_EQ(g.selection, MakeGridRect(2, 0, 2, 4));
    EXPECT_EQ(g.leftCol, 1);
}

TEST(CopyTable, ColumnAndWholeTable) {
    winui::GridCells cells(4, 4);
    const char* names[] = {"Paris", "London", "Rome"};
    for (int i = 0; i < 3; ++i) {
        cells.set(i + 1, 0, names[i]);
        cells.set(0, i + 1, names[i]);
    }
    cells.set(2, 1, "344");
    cells.set(2, 3, "1,434");
    EXPECT_EQ(CopyTableText(cells, MakeGridRect(2, 0, 2, 3)), "London\r\n344\r\n\r\n1,434\r\n");

    winui::GridCells two(3, 3);
    two.set(1, 0, "Paris");
    two.set(2, 0, "London");
    two.set(0, 1, "Paris");
    two.set(0, 2, "London");
    two.set(2, 1, "344");
    two.set(1, 2, "344");
    EXPECT_EQ(CopyTableText(two, MakeGridRect(0, 0, 2, 2)),
              "\tParis\tLondon\r\nParis\t\t344\r\nLondon\t344\t\r\n");
    EXPECT_EQ(CopyTableText(two, MakeGridRect(2, 2, 3, 3)), "\t\r\n\t\r\n");  // outside reads empty
    EXPECT_EQ(CopyTableText(two, MakeGridRect(-1, -1, -1, -1)), "\r\n");

    // Written in pieces of any size, the text is the same, and its size is known first.
    for (const GridRect& sel : {MakeGridRect(0, 0, 2, 2), MakeGridRect(2, 2, 3, 3), MakeGridRect(-1, -1, -1, -1),
                                MakeGridRect(1, 0, 1, 2)}) {
        std::string pieces;
        winui::PieceWriter out([&](const char* data, size_t size) {
            EXPECT_LE(size, 5u + 6u);  // a piece ends after the write that fills it
            pieces.append(data, size);
        }, 5);
        WriteCopyTableText(two, sel, out);
        EXPECT_EQ(pieces, CopyTableText(two, sel));
        EXPECT_EQ(CopyTableTextSize(two, sel), CopyTableText(two, sel).size());
    }
}

TEST(CopyTable, TooLargeForTheClipboardIsMeasuredWithoutBeingBuilt) {
    // 4,769 x 4,769 cells of "20,015" and their tabs: far beyond the clipboard's limit,
    // counted without overflow.
    winui::GridCells big(2, 2);
    big.set(1, 1, "20,015");
    const uint64_t perRow = CopyTableTextSize(big, MakeGridRect(1, 1, 1, 1));
    EXPECT_EQ(perRow, 8u);
    const uint64_t rows = 4769, cols = 4769;
    EXPECT_GT(rows * (cols * 7 + 1), kMaxClipboardText);
    EXPECT_EQ(CopyTooLargeText(142 * 1024 * 1024 + 5),
              "The selected cells make 143 MB of text, more than the 64 MB that Copy Table puts on the clipboard, "
              "so nothing was copied. Select fewer cells, or save the table with Save As Text");
    // The sizes are grouped like every other count.
    EXPECT_EQ(CopyTooLargeText(1234ull * 1024 * 1024, '.').rfind("The selected cells make 1.234 MB of text", 0), 0u);
}

}  // namespace
}  // namespace span
