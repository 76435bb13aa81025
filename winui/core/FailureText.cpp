#include "winui/core/FailureText.h"

#include <new>
#include <stdexcept>

#include "winui/core/GridCells.h"

namespace winui {

std::string GroupedNumber(long long value, char separator) {
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && separator && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string GridTooLarge::Text(int cols, int rows, char thousandSeparator) {
    return "A table of " + GroupedNumber(cols, thousandSeparator) + " by " + GroupedNumber(rows, thousandSeparator) +
           " cells is larger than this program can hold";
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
