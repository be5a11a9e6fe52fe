/*
 * Sizes the undo history's memory budget from the machine's physical memory, capped at the
 * ceiling.
 */
#include "editor/HistoryBudget.h"

#include <unistd.h>
#include <algorithm>

namespace qv {

std::size_t historyBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // When sysconf cannot report memory, the ceiling stands.
    if (pages <= 0 || pageSize <= 0) return kHistoryBudgetCeiling;
    // Dividing pages before multiplying keeps the product small; 1,000,000 pages of 4096 bytes
    // give 512,000,000, so the ceiling wins.
    const std::size_t eighth = static_cast<std::size_t>(pages) / 8 * static_cast<std::size_t>(pageSize);
    return std::min(kHistoryBudgetCeiling, eighth);
}

}  // namespace qv
