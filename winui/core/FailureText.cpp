#include "winui/core/FailureText.h"

#include <new>
#include <stdexcept>

#include "winui/core/GridCells.h"

namespace winui {

std::string GroupedNumber(uint64_t value, char separator) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && separator && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string GridTooLarge::Text(int cols, int rows, char thousandSeparator) {
    const auto number = [&](int v) {
        return v < 0 ? "-" + GroupedNumber(0ull - static_cast<uint64_t>(static_cast<int64_t>(v)), thousandSeparator)
                     : GroupedNumber(static_cast<uint64_t>(v), thousandSeparator);
    };
    return "A table of " + number(cols) + " by " + number(rows) + " cells is larger than this program can hold";
}

std::string FailureInWords(const std::exception& e, char thousandSeparator) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "There is not enough memory";
    if (const auto* grid = dynamic_cast<const GridTooLarge*>(&e))
        return GridTooLarge::Text(grid->cols(), grid->rows(), thousandSeparator);
    if (dynamic_cast<const std::length_error*>(&e)) return "There is more data than the program can hold";
    if (dynamic_cast<const std::logic_error*>(&e)) return "An internal error occurred";
    if (dynamic_cast<const std::runtime_error*>(&e)) {
        const std::string text = e.what();
        if (!text.empty()) return text;
    }
    return "An internal error occurred";
}

}  // namespace winui
