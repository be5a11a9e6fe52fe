#include "editor/MapHistory.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "editor/Numbers.h"
#include "picture/LargeMemory.h"

namespace qv {
namespace {

constexpr std::size_t kFaultInAtOnce = std::size_t{64} << 10;

// The block of area that lies on the surface; empty when none does.
Rect clipped(const Rect& area, const Surface& surface) {
    const std::int64_t left = std::max<std::int64_t>(area.left, 0);
    const std::int64_t top = std::max<std::int64_t>(area.top, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{area.left} + area.width, surface.width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{area.top} + area.height, surface.height);
    if (left >= right || top >= bottom) return {};
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right - left),
            static_cast<std::int32_t>(bottom - top)};
}

bool inside(const Rect& area, const Surface& surface) {
    return area.width > 0 && area.height > 0 && clipped(area, surface) == area;
}

// The surface a canvas has at an outer size: its drawing area, at least 1 x 1.
std::int32_t surfaceExtent(std::int32_t outer, std::int32_t border) {
    return std::max(1, clampSize(outer) - 2 * border);
}

// The blocks a change from the from-size to the to-size cuts off: the right
// strip beside what stays, then the bottom strip under all of it.
struct Strips {
    Rect right;
    Rect bottom;
    std::size_t pixelCount() const {
        return static_cast<std::size_t>(right.width) * static_cast<std::size_t>(right.height) +
               static_cast<std::size_t>(bottom.width) * static_cast<std::size_t>(bottom.height);
    }
};

Strips stripsCutOff(std::int32_t fromWidth, std::int32_t fromHeight, std::int32_t toWidth, std::int32_t toHeight) {
    Strips s;
    if (fromWidth > toWidth) s.right = {toWidth, 0, fromWidth - toWidth, std::min(fromHeight, toHeight)};
    if (fromHeight > toHeight) s.bottom = {0, toHeight, fromWidth, fromHeight - toHeight};
    return s;
}

// Copies the block between the surface and a packed buffer, one way or the
// other or both (swap); returns the buffer just past the block.
enum class Transfer { Save, Restore, Swap };

std::uint32_t* transfer(Surface& surface, const Rect& area, std::uint32_t* buffer, Transfer how) {
    assert(area.width <= 0 || area.height <= 0 || inside(area, surface));
    const std::size_t rowPixels = static_cast<std::size_t>(std::max(area.width, 0));
    for (std::int32_t y = area.top; y < area.top + area.height; ++y) {
        std::uint32_t* row = surface.row(y) + area.left;
        switch (how) {
            case Transfer::Save: std::memcpy(buffer, row, rowPixels * sizeof(std::uint32_t)); break;
            case Transfer::Restore: std::memcpy(row, buffer, rowPixels * sizeof(std::uint32_t)); break;
            case Transfer::Swap: std::swap_ranges(row, row + rowPixels, buffer); break;
        }
        buffer += rowPixels;
    }
    return buffer;
}

}  // namespace

std::uint32_t* MapHistory::beginStamp(const Canvas& map, const Rect& area) {
    Step& step = pending_;
    step = Step{};
    step.area = clipped(area, map.pixels());
    step.pixelCount = static_cast<std::size_t>(step.area.width) * static_cast<std::size_t>(step.area.height);
    // A stamp wholly off the map changes nothing and keeps no step.
    if (step.pixelCount == 0 || !makeRoom(step.cost()) || !allocatePixels(step)) return nullptr;
    return step.pixels.get();
}

void MapHistory::endStamp(bool changed) {
    assert(pending_.pixels && pending_.kind == Step::Kind::Stamp);
    if (changed) push(std::move(pending_));
    pending_ = Step{};
}

bool MapHistory::allocatePixels(Step& step) {
    // Stamping one brush again and again drops steps of about the size the
    // next one needs (a stamp cut at the map's edge is a little smaller):
    // their memory is reused rather than handed back and faulted in anew.
    // The spare never outlives this call, and a step counts what it holds.
    const bool fits = spare_ && spareCount_ >= step.pixelCount && spareCount_ - step.pixelCount <= step.pixelCount / 8;
    if (fits) {
        step.pixels = std::move(spare_);
        step.capacity = spareCount_;
    } else {
        spare_.reset();
        try {
            step.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(step.pixelCount);
        } catch (const std::bad_alloc&) {
            clear();
            return false;
        }
        step.capacity = step.pixelCount;
        // Fresh pages of a large step come in by one call, not a trap each
        // as the draw first writes them.
        const std::size_t bytes = step.pixelCount * sizeof(std::uint32_t);
        if (bytes >= kFaultInAtOnce) faultIn(reinterpret_cast<std::uint8_t*>(step.pixels.get()), bytes);
    }
    spare_.reset();
    return true;
}

void MapHistory::recordResize(Canvas& map, std::int32_t outerWidth, std::int32_t outerHeight, const Resize& resize) {
    Step step;
    step.kind = Step::Kind::Resize;
    step.fromOuterWidth = map.width();
    step.fromOuterHeight = map.height();
    step.toOuterWidth = clampSize(outerWidth);
    step.toOuterHeight = clampSize(outerHeight);
    step.fromWidth = map.pixels().width;
    step.fromHeight = map.pixels().height;
    step.toWidth = surfaceExtent(outerWidth, map.border());
    step.toHeight = surfaceExtent(outerHeight, map.border());
    const bool changes = step.toOuterWidth != step.fromOuterWidth || step.toOuterHeight != step.fromOuterHeight;
    const Strips strips = stripsCutOff(step.fromWidth, step.fromHeight, step.toWidth, step.toHeight);
    step.pixelCount = strips.pixelCount();
    bool recording = changes && makeRoom(step.cost());
    if (recording && step.pixelCount > 0) recording = allocatePixels(step);
    spare_.reset();
    if (recording && step.pixels) {
        std::uint32_t* next = transfer(map.pixels(), strips.right, step.pixels.get(), Transfer::Save);
        transfer(map.pixels(), strips.bottom, next, Transfer::Save);
    }
    resize(outerWidth, outerHeight);
    // All or nothing: a map that could not take the size kept its pixels.
    const bool applied = map.width() == step.toOuterWidth && map.height() == step.toOuterHeight;
    if (recording && applied) push(std::move(step));
}

bool MapHistory::undo(Canvas& map, const Resize& resize) {
    if (done_ == 0) return false;
    Step& step = steps_[done_ - 1];
    if (step.kind == Step::Kind::Stamp) {
        if (!inside(step.area, map.pixels())) {
            clear();  // the map changed behind the history's back: nothing in it fits any more
            return false;
        }
        transfer(map.pixels(), step.area, step.pixels.get(), Transfer::Swap);
        map.changed(step.area);
    } else {
        resize(step.fromOuterWidth, step.fromOuterHeight);
        if (map.width() != step.fromOuterWidth || map.height() != step.fromOuterHeight) return false;
        // The area the shrink cut off is back, showing the background: the
        // pixels it had go over it.
        const Strips strips = stripsCutOff(step.fromWidth, step.fromHeight, step.toWidth, step.toHeight);
        if (step.pixels) {
            std::uint32_t* next = transfer(map.pixels(), strips.right, step.pixels.get(), Transfer::Restore);
            transfer(map.pixels(), strips.bottom, next, Transfer::Restore);
            map.changed(strips.right);
            map.changed(strips.bottom);
        }
    }
    --done_;
    return true;
}

bool MapHistory::redo(Canvas& map, const Resize& resize) {
    if (done_ == steps_.size()) return false;
    Step& step = steps_[done_];
    if (step.kind == Step::Kind::Stamp) {
        if (!inside(step.area, map.pixels())) {
            clear();
            return false;
        }
        transfer(map.pixels(), step.area, step.pixels.get(), Transfer::Swap);
        map.changed(step.area);
    } else {
        // The strips are taken again: they are what the map shows now.
        const Strips strips = stripsCutOff(step.fromWidth, step.fromHeight, step.toWidth, step.toHeight);
        if (step.pixels) {
            std::uint32_t* next = transfer(map.pixels(), strips.right, step.pixels.get(), Transfer::Save);
            transfer(map.pixels(), strips.bottom, next, Transfer::Save);
        }
        resize(step.toOuterWidth, step.toOuterHeight);
        if (map.width() != step.toOuterWidth || map.height() != step.toOuterHeight) return false;
    }
    ++done_;
    return true;
}

void MapHistory::clear() {
    spare_.reset();
    steps_.clear();
    done_ = 0;
    held_ = 0;
}

bool MapHistory::makeRoom(std::size_t cost) {
    if (cost > budget_) {
        clear();
        return false;
    }
    // What could be redone goes first: the edit will drop it anyway when it
    // changes the map.
    while (held_ + cost > budget_ && steps_.size() > done_) dropNewest();
    while (held_ + cost > budget_ && done_ > 0) dropOldest();
    return true;
}

void MapHistory::push(Step step) {
    // A new edit: what was undone can no longer be redone.
    while (steps_.size() > done_) dropNewest();
    spare_.reset();
    const std::size_t cost = step.cost();
    try {
        steps_.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        clear();
        return;
    }
    held_ += cost;
    done_ = steps_.size();
    // A reused buffer may be a little larger than the room made for it.
    while (held_ > budget_ && done_ > 1) dropOldest();
    spare_.reset();
}

void MapHistory::dropOldest() {
    keepAsSpare(steps_.front());
    held_ -= steps_.front().cost();
    steps_.pop_front();
    --done_;
}

void MapHistory::dropNewest() {
    keepAsSpare(steps_.back());
    held_ -= steps_.back().cost();
    steps_.pop_back();
}

void MapHistory::keepAsSpare(Step& step) {
    if (!step.pixels) return;
    spare_ = std::move(step.pixels);
    spareCount_ = step.capacity;
}

}  // namespace qv
