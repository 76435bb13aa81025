#include "table/core/TableLimits.h"

#include <cmath>
#include <limits>

#include "winui/core/FailureText.h"

namespace span {

int MaxTableCities(uint64_t addressSpace, uint64_t bytesPerCell) {
    if (bytesPerCell == 0) bytesPerCell = 1;
    const uint64_t cells = addressSpace / 100 * kTableSharePercent / bytesPerCell;
    // The side of the square: the largest s with s * s <= cells.
    uint64_t side = static_cast<uint64_t>(std::sqrt(static_cast<double>(cells)));
    while (side > 0 && side * side > cells) --side;
    while ((side + 1) * (side + 1) <= cells) ++side;
    // Within what a 32-bit cell count can address as well, whatever the address space.
    const uint64_t most = 65535;
    if (side > most) side = most;
    return side >= 2 ? static_cast<int>(side - 1) : 1;
}

std::string TableTooLargeText(int limit, int picked, char thousandSeparator) {
    return "One table can hold at most " + winui::GroupedNumber(limit, thousandSeparator) + " cities, and " +
           winui::GroupedNumber(picked, thousandSeparator) +
           " are picked, so no distances are shown. Your picks stay as they are; pick fewer cities to see their "
           "distances";
}

}  // namespace span
