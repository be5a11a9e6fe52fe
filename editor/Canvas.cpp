#include "editor/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/Numbers.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

std::int32_t atLeastOne(std::int32_t v) { return v < 1 ? 1 : v; }

// Picture pixels [from, to) of one picture row into out; a transparent
// picture pixel shows fill.
void pictureRow(const Picture& picture, std::int32_t row, std::int32_t from, std::int32_t to, std::uint32_t* out,
                std::uint32_t fill) {
    const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width);
    const std::uint8_t* src = &picture.rgb[(base + static_cast<std::size_t>(from)) * 3];
    if (picture.mask.empty()) {
        for (std::int32_t x = from; x < to; ++x, src += 3) *out++ = rgbPixel(src[0], src[1], src[2]);
        return;
    }
    for (std::int32_t x = from; x < to; ++x, src += 3)
        *out++ = picture.transparentAt(static_cast<std::int64_t>(base + x)) ? fill : rgbPixel(src[0], src[1], src[2]);
}

// Makes the surface w x h in place, keeping its pixels where they were,
// cut at the new right and bottom edges. Only the growth needs memory, so
// the old and the new surface never need room at once. False, with the
// surface untouched, when the memory cannot be had.
bool reshapeKeeping(Surface& surface, std::int32_t w, std::int32_t h) {
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t oldCount = surface.pixels.size();
    if (count > oldCount && !surface.pixels.resize(count)) return false;
    const std::int32_t oldW = surface.width;
    const std::int32_t rows = std::min(surface.height, h);
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(oldW, w)) * sizeof(std::uint32_t);
    std::uint32_t* const p = surface.pixels.data();
    const auto at = [](std::int32_t y, std::int32_t width) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    // Wider rows move up the buffer, so they go last row first; narrower
    // rows move down, first row first. Either way no row is overwritten
    // before it has moved.
    if (w > oldW) {
        for (std::int32_t y = rows - 1; y > 0; --y) std::memmove(p + at(y, w), p + at(y, oldW), rowBytes);
    } else if (w < oldW) {
        for (std::int32_t y = 1; y < rows; ++y) std::memmove(p + at(y, w), p + at(y, oldW), rowBytes);
    }
    if (count < oldCount) surface.pixels.resize(count);
    surface.width = w;
    surface.height = h;
    return true;
}

}  // namespace

Canvas::Canvas(const CanvasSetup& setup)
    : outerWidth_(clampSize(setup.outerWidth)),
      outerHeight_(clampSize(setup.outerHeight)),
      border_(setup.border),
      backgroundColour_(setup.backgroundColour & 0xFFFFFFu),
      pictureMode_(setup.pictureMode),
      autoRedraw_(setup.autoRedraw) {
    if (!rebuildSurface(false)) throw std::bad_alloc();
}

std::int32_t Canvas::clientWidth() const { return std::max(0, outerWidth_ - 2 * border_); }
std::int32_t Canvas::clientHeight() const { return std::max(0, outerHeight_ - 2 * border_); }

void Canvas::setWidth(std::int32_t width) { setOuterSize(clampSize(width), outerHeight_); }
void Canvas::setHeight(std::int32_t height) { setOuterSize(outerWidth_, clampSize(height)); }
void Canvas::setSize(std::int32_t width, std::int32_t height) { setOuterSize(clampSize(width), clampSize(height)); }

void Canvas::setOuterSize(std::int32_t width, std::int32_t height) {
    if (width == outerWidth_ && height == outerHeight_) return;
    const std::int32_t oldWidth = outerWidth_;
    const std::int32_t oldHeight = outerHeight_;
    outerWidth_ = width;
    outerHeight_ = height;
    if (!rebuildSurface(true)) {
        // The surface could not grow: the canvas keeps its size and its map.
        outerWidth_ = oldWidth;
        outerHeight_ = oldHeight;
        return;
    }
    if (onResized) onResized();
}

void Canvas::setBackgroundColour(std::uint32_t rgb) {
    backgroundColour_ = rgb & 0xFFFFFFu;
    rebuildSurface(false);
}

void Canvas::setBackgroundPicture(std::span<const std::uint8_t> bytes) {
    setBackgroundPictureFrom([bytes](std::span<std::uint8_t>) -> std::optional<Picture> {
        if (bytes.empty()) return std::nullopt;
        return decodePicture(bytes);
    });
}

void Canvas::setBackgroundPictureFrom(const PictureLoader& load) {
    picture_.reset();
    viewLeft_ = 0;
    viewTop_ = 0;
    // Everything drawn is about to be painted over, so its memory is free.
    const std::span<std::uint8_t> scratch(reinterpret_cast<std::uint8_t*>(surface_.pixels.data()),
                                          surface_.pixels.size() * sizeof(std::uint32_t));
    std::optional<Picture> loaded;
    try {
        loaded = load(scratch);
        if (loaded) picture_ = std::make_shared<const Picture>(std::move(*loaded));
    } catch (const std::bad_alloc&) {
        picture_.reset();  // no memory for the picture: the canvas goes on without one
    }
    rebuildSurface(false);
}

void Canvas::paintBackground(Surface& surface, const Rect& area) const {
    const std::uint32_t fill = kOpaque | backgroundColour_;
    const Picture* picture = picture_.get();
    if (picture && (picture->width < 1 || picture->height < 1)) picture = nullptr;
    const std::int32_t x0 = area.left;
    const std::int32_t x1 = area.left + area.width;

    // Where a centred picture lands, and at what size.
    std::int32_t fitLeft = 0, fitTop = 0, fitW = 0, fitH = 0;
    if (picture && pictureMode_ == PictureMode::CentredFit) {
        double scale = 1.0;
        if (picture->width > surface.width || picture->height > surface.height)
            scale = std::min(static_cast<double>(surface.width) / picture->width,
                             static_cast<double>(surface.height) / picture->height);
        fitW = static_cast<std::int32_t>(picture->width * scale);
        fitH = static_cast<std::int32_t>(picture->height * scale);
        fitLeft = (surface.width - fitW) / 2;
        fitTop = (surface.height - fitH) / 2;
    }

    for (std::int32_t y = area.top; y < area.top + area.height; ++y) {
        std::uint32_t* const out = surface.row(y);
        std::int32_t x = x0;
        if (picture) {
            switch (pictureMode_) {
                case PictureMode::TopLeft: {
                    // The view shifts the picture; what it does not cover is background.
                    const std::int64_t row = std::int64_t{y} + viewTop_;
                    if (row < 0 || row >= picture->height) break;
                    const std::int64_t first = std::clamp<std::int64_t>(-std::int64_t{viewLeft_}, x0, x1);
                    const std::int64_t end =
                        std::clamp<std::int64_t>(std::int64_t{picture->width} - viewLeft_, first, x1);
                    std::fill(out + x0, out + first, fill);
                    if (first < end)
                        pictureRow(*picture, static_cast<std::int32_t>(row),
                                   static_cast<std::int32_t>(first + viewLeft_),
                                   static_cast<std::int32_t>(end + viewLeft_), out + first, fill);
                    x = static_cast<std::int32_t>(end);
                    break;
                }
                case PictureMode::Tiled:
                    while (x < x1) {
                        const std::int32_t from = x % picture->width;
                        const std::int32_t to = std::min(picture->width, from + (x1 - x));
                        pictureRow(*picture, y % picture->height, from, to, out + x, fill);
                        x += to - from;
                    }
                    break;
                case PictureMode::CentredFit:
                    if (fitW >= 1 && fitH >= 1 && y >= fitTop && y < fitTop + fitH) {
                        // Nearest-neighbour shrink: no smoothing, as everywhere else.
                        const std::int64_t sy = static_cast<std::int64_t>(y - fitTop) * picture->height / fitH;
                        for (; x < x1; ++x) {
                            if (x < fitLeft || x >= fitLeft + fitW) {
                                out[x] = fill;
                                continue;
                            }
                            const std::int64_t sx = static_cast<std::int64_t>(x - fitLeft) * picture->width / fitW;
                            const std::int64_t index = sy * picture->width + sx;
                            const std::uint8_t* p = &picture->rgb[static_cast<std::size_t>(index) * 3];
                            out[x] = picture->transparentAt(index) ? fill : rgbPixel(p[0], p[1], p[2]);
                        }
                    }
                    break;
            }
        }
        std::fill(out + x, out + x1, fill);
    }
}

void Canvas::moveView(std::int32_t left, std::int32_t top) {
    if (left == viewLeft_ && top == viewTop_) return;
    const std::int64_t dx = std::int64_t{left} - viewLeft_;
    const std::int64_t dy = std::int64_t{top} - viewTop_;
    viewLeft_ = left;
    viewTop_ = top;
    if (pictureMode_ != PictureMode::TopLeft) return;  // nothing shown depends on the view
    const std::int32_t w = surface_.width;
    const std::int32_t h = surface_.height;
    const Rect whole{0, 0, w, h};
    if (dx <= -w || dx >= w || dy <= -h || dy >= h) {
        paintBackground(surface_, whole);
        changed(whole);
        return;
    }
    // What stays in view moves with the picture; only the uncovered strips
    // are painted from it. A step of a cell then costs one copy of the
    // surface, whatever the picture's size.
    const auto shiftX = static_cast<std::int32_t>(dx);
    const auto shiftY = static_cast<std::int32_t>(dy);
    const std::int32_t keptW = w - std::abs(shiftX);
    const std::int32_t keptH = h - std::abs(shiftY);
    const std::int32_t toX = std::max(0, -shiftX);
    const std::int32_t toY = std::max(0, -shiftY);
    const auto moveRow = [&](std::int32_t y) {
        std::memmove(surface_.row(y) + toX, surface_.row(y + shiftY) + toX + shiftX, keptW * sizeof(std::uint32_t));
    };
    // Rows move towards where they came from first, so none is overwritten
    // before it has moved.
    if (shiftY > 0) {
        for (std::int32_t y = toY; y < toY + keptH; ++y) moveRow(y);
    } else {
        for (std::int32_t y = toY + keptH - 1; y >= toY; --y) moveRow(y);
    }
    if (shiftY != 0) paintBackground(surface_, {0, shiftY > 0 ? keptH : 0, w, h - keptH});
    if (shiftX != 0) paintBackground(surface_, {shiftX > 0 ? keptW : 0, toY, w - keptW, keptH});
    changed(whole);
}

bool Canvas::rebuildSurface(bool keepOld) {
    const std::int32_t w = atLeastOne(clientWidth());
    const std::int32_t h = atLeastOne(clientHeight());
    const bool fitted = picture_ && pictureMode_ == PictureMode::CentredFit;
    const bool keeping = keepOld && !fitted && !surface_.pixels.empty();
    const std::int32_t keptW = keeping ? std::min(surface_.width, w) : 0;
    const std::int32_t keptH = keeping ? std::min(surface_.height, h) : 0;
    if (keeping) {
        if (!reshapeKeeping(surface_, w, h)) return false;
    } else {
        // What was there is painted over: the memory changes size in place.
        if (!surface_.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))) return false;
        surface_.width = w;
        surface_.height = h;
    }
    // The background shows wherever no old pixel stays.
    paintBackground(surface_, {keptW, 0, w - keptW, keptH});
    paintBackground(surface_, {0, keptH, w, h - keptH});
    changed({0, 0, w, h});
    return true;
}

void Canvas::repaintedFromOutside() { repaintedFromOutside({0, 0, surface_.width, surface_.height}); }

void Canvas::repaintedFromOutside(const Rect& area) {
    if (autoRedraw_) return;
    const std::int64_t left = std::max<std::int64_t>(area.left, 0);
    const std::int64_t top = std::max<std::int64_t>(area.top, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{area.left} + area.width, surface_.width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{area.top} + area.height, surface_.height);
    if (left >= right || top >= bottom) return;
    paintBackground(surface_, {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                               static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)});
}

void Canvas::changed(const Rect& area) {
    if (onChanged) onChanged(area);
}

}  // namespace qv
