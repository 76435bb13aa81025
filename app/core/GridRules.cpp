#include "app/core/GridRules.h"

#include "winui/core/FailureText.h"

#include <algorithm>

namespace span {

void HeaderMouseDown(HeaderGrid& g, int col, int row) {
    if (col == 0 && row == 0) {
        if (g.selection.left == 0 && g.selection.top == 0)
            g.selection = MakeGridRect(g.fixedCols, g.fixedRows, g.fixedCols, g.fixedRows);
        else
            g.selection = MakeGridRect(0, 0, g.colCount - 1, g.rowCount - 1);
        return;
    }
    if (col < g.fixedCols && g.colCount > g.fixedCols) {
        g.selection = MakeGridRect(0, row, g.colCount - 1, row);
        g.anchor = row;
    }
    if (row < g.fixedRows && g.rowCount > g.fixedRows) {
        g.selection = MakeGridRect(col, 0, col, g.rowCount - 1);
        g.anchor = col;
    }
}

GridCursor HeaderMouseMove(HeaderGrid& g, bool leftOnly, int col, int row) {
    const GridCursor cursor = col < g.fixedCols || row < g.fixedRows ? GridCursor::UpArrow : GridCursor::Default;
    if (!leftOnly) return cursor;

    if (row >= g.topRow + g.visibleRows) g.topRow = std::min(g.topRow + 1, std::max(g.rowCount - g.visibleRows, g.fixedRows));
    if (row <= g.fixedRows) g.topRow = std::max(g.topRow - 1, g.fixedRows);
    if (col >= g.leftCol + g.visibleCols) g.leftCol = std::min(g.leftCol + 1, std::max(g.colCount - g.visibleCols, g.fixedCols));
    if (col <= g.fixedCols) g.leftCol = std::max(g.leftCol - 1, g.fixedCols);

    if (g.selection.left == 0)
        g.selection = MakeGridRect(0, std::min(g.anchor, row), g.colCount - 1, std::max(g.anchor, row));
    if (g.selection.top == 0)
        g.selection = MakeGridRect(std::min(g.anchor, col), 0, std::max(g.anchor, col), g.rowCount - 1);
    return cursor;
}

void WriteCopyTableText(const winui::GridCells& cells, const GridRect& s, winui::PieceWriter& out) {
    for (int r = s.top; r <= s.bottom; ++r) {
        for (int c = s.left; c <= s.right; ++c) {
            if (c != s.left) out.put('\t');
            out.put(cells.get(c, r));
        }
        out.put("\r\n", 2);
    }
    out.finish();
}

std::string CopyTableText(const winui::GridCells& cells, const GridRect& s) {
    std::string text;
    winui::PieceWriter out([&](const char* data, size_t size) { text.append(data, size); });
    WriteCopyTableText(cells, s, out);
    return text;
}

uint64_t CopyTableTextSize(const winui::GridCells& cells, const GridRect& s) {
    uint64_t size = 0;
    for (int r = s.top; r <= s.bottom; ++r) {
        size += 2;
        for (int c = s.left; c <= s.right; ++c) size += cells.get(c, r).size() + (c != s.left ? 1 : 0);
    }
    return size;
}

std::string CopyTooLargeText(uint64_t size, char thousandSeparator) {
    const uint64_t mb = (size + 1024 * 1024 - 1) / (1024 * 1024);
    return "The selected cells make " + winui::GroupedNumber(mb, thousandSeparator) + " MB of text, more than the " +
           winui::GroupedNumber(kMaxClipboardText / (1024 * 1024), thousandSeparator) +
           " MB that Copy Table puts on the clipboard, so nothing was copied. Select fewer cells, or save the "
           "table with Save As Text";
}

}  // namespace span
