// The header rules of a string grid with fixed rows and columns: presses on header
// cells select whole rows and columns (the corner the whole table or one cell), left
// drags extend the range and scroll one step per movement. Portable: the Windows side
// copies the grid's state in and out.
#pragma once
#include <cstdint>
#include <string>

#include "winui/core/GridCells.h"
#include "winui/core/GridGeometry.h"
#include "winui/core/PieceWriter.h"

namespace span {

using winui::GridRect;

inline GridRect MakeGridRect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// What the rules read and change of a grid.
struct HeaderGrid {
    int colCount = 2, rowCount = 2;
    int fixedCols = 1, fixedRows = 1;
    GridRect selection;
    int anchor = 0;              // row or column of the last header press
    int leftCol = 1, topRow = 1; // first scrolling column and row shown
    int visibleCols = 1, visibleRows = 1;  // fully visible scrolling columns and rows
};

// A press of any button over the cell (col, row).
void HeaderMouseDown(HeaderGrid& grid, int col, int row);

enum class GridCursor { Default, UpArrow };
// A movement over the cell (col, row); leftOnly is true when the left button is the
// only button held and no modifier key is down. Returns the cursor to show.
GridCursor HeaderMouseMove(HeaderGrid& grid, bool leftOnly, int col, int row);

// The selected cells as text: a tab between the cells of a row, CR LF after every row;
// cells outside the table read as empty.
std::string CopyTableText(const winui::GridCells& cells, const GridRect& selection);
// The same text written in pieces, and its exact length in bytes (counted in 64 bits,
// so that no selection overflows the count), known before anything is written.
void WriteCopyTableText(const winui::GridCells& cells, const GridRect& selection, winui::PieceWriter& out);
uint64_t CopyTableTextSize(const winui::GridCells& cells, const GridRect& selection);

// The most text Copy Table puts on the clipboard: 64 MB, a full table of about 2,900
// cities. More would take the memory of every program that pastes it.
constexpr uint64_t kMaxClipboardText = 64ull * 1024 * 1024;
// Why a copy of size bytes is not made: "The selected cells make 142 MB of text ...",
// its numbers grouped by the separator ('\0' for none).
std::string CopyTooLargeText(uint64_t size, char thousandSeparator = '\0');

}  // namespace span
