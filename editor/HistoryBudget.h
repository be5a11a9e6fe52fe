#pragma once
// How much memory the map's undo history may hold.
#include <cstddef>

namespace qv {

inline constexpr std::size_t kHistoryBudgetCeiling = std::size_t{256} << 20;

// 256 MiB, or an eighth of the physical memory on a smaller machine: undo
// must never be what pushes the editor out of memory.
std::size_t historyBudget();

}  // namespace qv
