#pragma once
// The map's undo history: the stamps and size changes of the map canvas, in
// memory bounded by what each one changed. A stamp keeps only the block it
// overwrote; growing the map keeps only the old size; shrinking keeps only
// the strips it cut off. Undo and redo swap those pixels with the map's, so
// they need no memory of their own beyond the map's room to grow back.
//
// The history never stands in the way of an edit: a step larger than the
// whole budget clears the history, and so does a step whose memory cannot
// be had; the edit happens either way. The oldest steps go first when the
// budget is full. An edit that changed the map drops what could be redone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "editor/Canvas.h"
#include "editor/HistoryBudget.h"

namespace qv {

class MapHistory {
public:
    // Applies an outer size to the map the way a typed size does, with the
    // layout that follows it.
    using Resize = std::function<void(std::int32_t outerWidth, std::int32_t outerHeight)>;

    explicit MapHistory(std::size_t budgetBytes = historyBudget()) : budget_(budgetBytes) {}

    // Runs draw(overwritten), which changes at most the block area of the
    // map, copies that block (cut at the map's edges) to overwritten before
    // it draws, unless that is null, and returns whether it changed a pixel.
    // A stamp that changed no pixel leaves no step: Ctrl+Z would seem to do
    // nothing.
    template <class Draw>
    void recordStamp(Canvas& map, const Rect& area, Draw&& draw) {
        std::uint32_t* const overwritten = beginStamp(map, area);
        const bool changed = draw(overwritten);
        if (overwritten) endStamp(changed);
    }
    // Runs resize with the outer size given and keeps what undoing it needs.
    // A size the map already has, or could not take, leaves no step.
    void recordResize(Canvas& map, std::int32_t outerWidth, std::int32_t outerHeight, const Resize& resize);

    // False when there was nothing to undo or redo, or when the map could not
    // take back its size (memory): the history then stays as it was.
    bool undo(Canvas& map, const Resize& resize);
    bool redo(Canvas& map, const Resize& resize);

    // New and Open: nothing before them can be undone.
    void clear();

    std::size_t undoSteps() const { return done_; }
    std::size_t redoSteps() const { return steps_.size() - done_; }
    std::size_t bytesHeld() const { return held_; }
    std::size_t budget() const { return budget_; }

private:
    // A step's pixels and bookkeeping, as the budget counts them.
    struct Step {
        enum class Kind { Stamp, Resize };
        Kind kind = Kind::Stamp;
        // Stamp: the block of the map; pixels hold the other side of it
        // (before the stamp while it is done, after it while it is undone).
        Rect area;
        // Resize: outer sizes and the surface sizes that go with them;
        // pixels hold the strips a shrink cut off, the right strip then the
        // bottom one.
        std::int32_t fromOuterWidth = 0, fromOuterHeight = 0, toOuterWidth = 0, toOuterHeight = 0;
        std::int32_t fromWidth = 0, fromHeight = 0, toWidth = 0, toHeight = 0;
        std::unique_ptr<std::uint32_t[]> pixels;
        std::size_t pixelCount = 0;
        std::size_t capacity = 0;  // pixels allocated, at least pixelCount

        std::size_t cost() const { return sizeof(Step) + std::max(pixelCount, capacity) * sizeof(std::uint32_t); }
    };

    // Room for the block a stamp is about to draw over; null when it keeps
    // nothing (off the map, over the budget, no memory).
    std::uint32_t* beginStamp(const Canvas& map, const Rect& area);
    // Keeps the step if the stamp changed the map.
    void endStamp(bool changed);
    // Memory for the step's pixels; false, with the history cleared, when
    // there is none.
    bool allocatePixels(Step& step);
    void keepAsSpare(Step& step);
    // Drops what could be redone, then the oldest steps, until cost fits;
    // false (with the history cleared) when it never can.
    bool makeRoom(std::size_t cost);
    // Keeps a step that changed the map; what was undone goes.
    void push(Step step);
    void dropOldest();
    void dropNewest();

    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
    std::size_t held_ = 0;
    std::size_t budget_;
    Step pending_;                            // a stamp being drawn
    std::unique_ptr<std::uint32_t[]> spare_;  // pixels of a step just dropped
    std::size_t spareCount_ = 0;
};

}  // namespace qv
