// The texts of a grid's cells, addressed (column, row) from 0. Portable, so that the
// table can be built and measured without a window.
//
// The header row (row 0) and the header column (column 0) hold texts of any length. A
// body cell (column and row from 1) holds its text inside itself, in 8 bytes, when the
// text has at most 7 characters, as every distance text has ("20,050" is the longest):
// a table of n cities then costs 8 bytes a cell and no allocation per cell. A longer
// body text is kept apart, so that any text can still be stored.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace winui {

// Raised when a grid of the asked size cannot exist in this process: the cell count
// does not fit the address space's arithmetic or the store's limit.
class GridTooLarge : public std::length_error {
public:
    GridTooLarge(int cols, int rows) : std::length_error(Text(cols, rows, '\0')), cols_(cols), rows_(rows) {}
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // "A table of C by R cells is larger than this program can hold", the counts
    // grouped by the separator ('\0' for none). In FailureText.cpp.
    static std::string Text(int cols, int rows, char thousandSeparator);

private:
    int cols_, rows_;
};

// A body cell: up to kCapacity characters inside the cell.
struct ShortText {
    static constexpr size_t kCapacity = 7;
    static constexpr unsigned char kLong = 0xFF;  // the text is kept apart
    unsigned char size = 0;
    char text[kCapacity] = {};

    std::string_view view() const { return {text, size}; }
    // text must have at most kCapacity characters.
    void assign(const char* data, size_t n) {
        std::memcpy(text, data, n);
        size = static_cast<unsigned char>(n);
    }
};
static_assert(sizeof(ShortText) == 8, "a body cell takes 8 bytes");

class GridCells {
public:
    // What one body cell costs in the store.
    static constexpr size_t kBytesPerCell = sizeof(ShortText);

    GridCells(int cols = 2, int rows = 2) { reset(cols, rows); }

    // The number of cells of a cols x rows grid, checked: throws GridTooLarge when the
    // product overflows or more cells than a store can hold are asked for (negative
    // counts count as 0).
    static size_t CellCount(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Changes the size; cells inside both sizes keep their text. For a while both the
    // old and the new cells exist.
    void resize(int cols, int rows) {
        if (cols == cols_ && rows == rows_) return;
        GridCells next(cols, rows);
        for (int r = 0; r < rows && r < rows_; ++r)
            for (int c = 0; c < cols && c < cols_; ++c) next.set(c, r, get(c, r));
        *this = std::move(next);
    }
    // Changes the size and empties every cell; the old cells are released before the
    // new ones are made, so that only one set exists at a time. With the same size the
    // texts are emptied in place.
    void reset(int cols, int rows) {
        CellCount(cols, rows);  // a size that cannot exist is refused before anything changes
        cols = std::max(cols, 0);
        rows = std::max(rows, 0);
        const size_t bodyCount = cols > 1 && rows > 1 ? static_cast<size_t>(cols - 1) * static_cast<size_t>(rows - 1) : 0;
        longTexts_.clear();
        if (cols == cols_ && rows == rows_) {
            for (std::string& t : top_) t.clear();
            for (std::string& t : left_) t.clear();
            std::memset(static_cast<void*>(body_.data()), 0, body_.size() * sizeof(ShortText));
            return;
        }
        std::vector<ShortText>().swap(body_);
        cols_ = rows_ = 0;
        top_.assign(static_cast<size_t>(cols), std::string());
        left_.assign(static_cast<size_t>(rows), std::string());
        body_.resize(bodyCount);
        cols_ = cols;
        rows_ = rows;
    }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }
    // A cell outside the grid reads as the empty text.
    std::string_view get(int c, int r) const {
        if (!inside(c, r)) return {};
        if (r == 0) return top_[static_cast<size_t>(c)];
        if (c == 0) return left_[static_cast<size_t>(r)];
        const ShortText& cell = body_[bodyIndex(c, r)];
        if (cell.size != ShortText::kLong) return cell.view();
        const auto it = longTexts_.find(bodyIndex(c, r));
        return it == longTexts_.end() ? std::string_view() : std::string_view(it->second);
    }
    // Writes a text into a cell inside the grid; a cell outside it is left alone.
    void set(int c, int r, std::string_view text) {
        if (!inside(c, r)) return;
        if (r == 0) {
            top_[static_cast<size_t>(c)].assign(text.data(), text.size());
        } else if (c == 0) {
            left_[static_cast<size_t>(r)].assign(text.data(), text.size());
        } else {
            const size_t i = bodyIndex(c, r);
            ShortText& cell = body_[i];
            if (cell.size == ShortText::kLong) longTexts_.erase(i);
            if (text.size() <= ShortText::kCapacity) {
                cell.assign(text.data(), text.size());
            } else {
                longTexts_[i] = std::string(text);
                cell.size = ShortText::kLong;
            }
        }
    }
    // The body cell (c, r), both from 1, for writing a short text in place; its text
    // must not be kept apart (the table writes only cells it has just emptied).
    ShortText& body(int c, int r) { return body_[bodyIndex(c, r)]; }

private:
    size_t bodyIndex(int c, int r) const {
        return static_cast<size_t>(r - 1) * static_cast<size_t>(cols_ - 1) + static_cast<size_t>(c - 1);
    }
    int cols_ = 0, rows_ = 0;
    std::vector<std::string> top_;   // row 0, by column
    std::vector<std::string> left_;  // column 0, by row (entry 0 unused: the corner is in top_)
    std::vector<ShortText> body_;    // columns and rows from 1, row by row
    std::map<size_t, std::string> longTexts_;  // body texts of more than 7 characters, by body index
};

inline size_t GridCells::CellCount(int cols, int rows) {
    if (cols <= 0 || rows <= 0) return 0;
    const size_t c = static_cast<size_t>(cols), r = static_cast<size_t>(rows);
    const size_t most = std::vector<ShortText>().max_size();
    if (c > most / r)
        throw GridTooLarge(cols, rows);
    return c * r;
}

}  // namespace winui
