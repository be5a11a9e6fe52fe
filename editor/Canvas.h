#pragma once
// The canvas raster model: a control addressed in pixels from the top-left
// corner inside its border. With autoRedraw on it keeps a drawing surface that
// holds the background and everything drawn; with it off it keeps only what
// the screen shows, which an outside repaint wipes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "picture/Picture.h"
#include "picture/Surface.h"

namespace qv {

enum class PictureMode : std::int32_t { TopLeft = 0, Tiled = 1, CentredFit = 2 };

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct CanvasSetup {
    std::int32_t outerWidth = 0;
    std::int32_t outerHeight = 0;
    std::int32_t border = 0;             // 1 for a one-pixel single line, 0 for none
    std::uint32_t backgroundColour = 0;  // 0xRRGGBB
    PictureMode pictureMode = PictureMode::TopLeft;
    bool autoRedraw = true;
};

class Canvas {
public:
    explicit Canvas(const CanvasSetup& setup);

    // Outer size, border included. Writes clamp to 0..32627 and rebuild the
    // surface keeping what was drawn. A size change is all or nothing: when
    // the memory for the new surface cannot be had, the canvas keeps its old
    // size and pixels.
    std::int32_t width() const { return outerWidth_; }
    std::int32_t height() const { return outerHeight_; }
    void setWidth(std::int32_t width);
    void setHeight(std::int32_t height);
    // Both sides in one change, so a failure cannot leave one of them applied.
    void setSize(std::int32_t width, std::int32_t height);
    std::int32_t border() const { return border_; }

    // The drawing area: outer size less the border (never negative).
    std::int32_t clientWidth() const;
    std::int32_t clientHeight() const;

    // The drawing surface, or for a canvas without autoRedraw the pixels it
    // shows. Always at least 1 x 1.
    const Surface& pixels() const { return surface_; }
    Surface& pixels() { return surface_; }

    std::uint32_t backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(std::uint32_t rgb);
    PictureMode pictureMode() const { return pictureMode_; }
    bool autoRedraw() const { return autoRedraw_; }

    // Writing the background picture forgets everything drawn. Bytes that
    // decode to no picture are dropped: the canvas then has no picture. The
    // canvas keeps the decoded picture, never the bytes.
    void setBackgroundPicture(std::span<const std::uint8_t> bytes);
    // The same for a picture that load reads and decodes. What was drawn goes
    // before load runs, and load may use the surface's memory, as scratch
    // bytes, to read the file into: a large map, its file and its picture
    // then need no more memory than the surface and the picture.
    using PictureLoader = std::function<std::optional<Picture>(std::span<std::uint8_t> scratch)>;
    void setBackgroundPictureFrom(const PictureLoader& load);
    // The decoded background picture, or null.
    const Picture* backgroundPictureDecoded() const { return picture_.get(); }

    // The picture pixel a TopLeft picture shows at the drawing area's
    // top-left corner; (0, 0) places the picture's own corner there. Moving
    // the view moves the pixels that stay in view with the picture and
    // paints the uncovered part from the decoded picture, without decoding
    // again; what leaves the area is gone. A picture write puts the view
    // back at (0, 0). Other picture modes ignore the view.
    std::int32_t viewLeft() const { return viewLeft_; }
    std::int32_t viewTop() const { return viewTop_; }
    void moveView(std::int32_t left, std::int32_t top);

    // Paints the surface afresh at the drawing-area size: background colour,
    // the background picture by pictureMode, and with keepOld the old pixels
    // at the top-left. The surface changes size in place, so the old and the
    // new one never need memory at once. False when the memory ran out: the
    // surface then stays as it was.
    bool rebuildSurface(bool keepOld);

    // The platform repainted a canvas without autoRedraw, all of it or the
    // client rectangle given: what was drawn there is gone and it shows its
    // background again; the rest keeps what it shows.
    void repaintedFromOutside();
    void repaintedFromOutside(const Rect& area);

    // Asks the view to show the pixels of this client rectangle again.
    void changed(const Rect& area);

    // Hooks for the view: a region to repaint, and a new outer size.
    std::function<void(const Rect&)> onChanged;
    std::function<void()> onResized;

private:
    void setOuterSize(std::int32_t width, std::int32_t height);
    // Paints the background over area of the surface, each pixel written once.
    void paintBackground(Surface& surface, const Rect& area) const;

    std::int32_t outerWidth_;
    std::int32_t outerHeight_;
    std::int32_t border_;
    std::uint32_t backgroundColour_;
    PictureMode pictureMode_;
    bool autoRedraw_;
    std::int32_t viewLeft_ = 0;
    std::int32_t viewTop_ = 0;
    std::shared_ptr<const Picture> picture_;
    Surface surface_;
};

}  // namespace qv
