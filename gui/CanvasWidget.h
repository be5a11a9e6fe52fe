#pragma once
// Shows a canvas model and reports its left-button presses. The frame is the
// canvas's one-pixel border; contentsRect() is the drawing area, one picture
// pixel per logical pixel. Releases are raised by the MouseRouter, which
// delivers them to the canvas under the pointer. A canvas without a drawing
// surface forgets what X has repainted of it: the part of its window's
// expose region that falls on it, or all of it when it is shown again.
//
// A canvas whose wheel signal is connected takes the wheel over it and
// reports whole notches (a high-resolution wheel's small steps added up);
// any other canvas leaves the wheel to its parent, the scroll area around a
// large map. A press of the middle button inside the drawing area and the
// pointer's moves while it stays held are reported too, in client pixels
// that may lie outside the canvas once the pointer leaves it.
#include <QFrame>
#include <QPoint>
#include <QRegion>
#include <cstdint>

#include "editor/Canvas.h"

namespace qv {

class CanvasWidget : public QFrame {
    Q_OBJECT
public:
    CanvasWidget(const CanvasSetup& setup, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }

    // The logical pixel of the top-level window under a mouse event's scene
    // position: the floor of the floating-point position, so that every
    // device pixel of a logical pixel gives that pixel at any scale.
    static QPoint pixelOfScene(QPointF scenePoint);

    // The client pixel under a scene position (see pixelOfScene). False on
    // the border and outside.
    bool clientPointOfScene(QPointF scenePoint, std::int32_t& x, std::int32_t& y) const;

    // Called by the router for a release over this canvas.
    void raiseReleased(std::int32_t x, std::int32_t y, std::int32_t keys);

signals:
    void pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
    void released(std::int32_t x, std::int32_t y, std::int32_t keys);
    // Notches right and down (negative: left and up). Shift turns a vertical
    // wheel sideways.
    void wheeled(std::int32_t columns, std::int32_t rows, std::int32_t keys);
    void middlePressed(std::int32_t x, std::int32_t y, std::int32_t keys);
    void middleDragged(std::int32_t x, std::int32_t y, std::int32_t keys);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modelChanged(const Rect& area);
    void modelResized();
    // The platform repainted this part of the widget (widget coordinates).
    void repaintedFromOutside(const QRegion& region);
    void watchWindow();

    Canvas canvas_;
    QObject* watchedWindow_ = nullptr;
    // Wheel turns not yet a whole notch, in eighths of a degree.
    QPoint wheelRest_;
    bool middleHeld_ = false;
};

}  // namespace qv
