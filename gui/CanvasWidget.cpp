#include "gui/CanvasWidget.h"

#include <QImage>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

#include "gui/KeyState.h"

namespace qv {

CanvasWidget::CanvasWidget(const CanvasSetup& setup, QWidget* parent) : QFrame(parent), canvas_(setup) {
    if (canvas_.border() > 0) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(canvas_.border());
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    setFocusPolicy(Qt::NoFocus);
    // Every pixel of the drawing area is painted from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(canvas_.width(), canvas_.height());
    canvas_.onChanged = [this](const Rect& area) { modelChanged(area); };
    canvas_.onResized = [this] { modelResized(); };
}

CanvasWidget::~CanvasWidget() {
    canvas_.onChanged = nullptr;
    canvas_.onResized = nullptr;
}

void CanvasWidget::modelChanged(const Rect& area) {
    update(QRect(area.left, area.top, area.width, area.height).translated(contentsRect().topLeft()));
}

void CanvasWidget::modelResized() {
    resize(canvas_.width(), canvas_.height());
    update();
}

QPoint CanvasWidget::pixelOfScene(QPointF scenePoint) {
    return {static_cast<int>(std::floor(scenePoint.x())), static_cast<int>(std::floor(scenePoint.y()))};
}

bool CanvasWidget::clientPointOfScene(QPointF scenePoint, std::int32_t& x, std::int32_t& y) const {
    // Widget offsets are whole logical pixels; only the pointer has fractions.
    const QPoint client = pixelOfScene(scenePoint) - mapTo(window(), contentsRect().topLeft());
    if (!QRect(QPoint(0, 0), contentsRect().size()).contains(client)) return false;
    x = client.x();
    y = client.y();
    return true;
}

void CanvasWidget::raiseReleased(std::int32_t x, std::int32_t y, std::int32_t keys) { emit released(x, y, keys); }

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::MiddleButton) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        middleHeld_ = clientPointOfScene(event->scenePosition(), x, y);
        if (middleHeld_) emit middlePressed(x, y, keyStateOf(event->modifiers()));
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The widget's own position() is rounded to whole pixels; the scene
    // position keeps the fractions of a scaled screen.
    if (!clientPointOfScene(event->scenePosition(), x, y)) return;  // the border raises nothing
    emit pressed(x, y, keyStateOf(event->modifiers()));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the pressed widget; the router raises it on the
    // canvas under the pointer instead.
    event->accept();
    if (event->button() == Qt::MiddleButton) middleHeld_ = false;
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!middleHeld_ || !(event->buttons() & Qt::MiddleButton)) return;
    // Qt keeps sending moves to the pressed widget when the pointer leaves
    // it, so the drag goes on outside the canvas.
    const QPoint client = pixelOfScene(event->scenePosition()) - mapTo(window(), contentsRect().topLeft());
    emit middleDragged(client.x(), client.y(), keyStateOf(event->modifiers()));
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&CanvasWidget::wheeled))) {
        event->ignore();  // to the parent, as for any other widget
        return;
    }
    event->accept();
    QPoint turn = event->angleDelta();
    if ((event->modifiers() & Qt::ShiftModifier) && turn.x() == 0) turn = QPoint(turn.y(), 0);
    // 120 eighths of a degree make a notch; a forward or leftward turn is
    // positive and shows what lies above or to the left.
    constexpr int kNotch = 120;
    // A turn back the other way starts afresh rather than first undoing
    // the part of a notch left from before.
    if (turn.x() * wheelRest_.x() < 0) wheelRest_.setX(0);
    if (turn.y() * wheelRest_.y() < 0) wheelRest_.setY(0);
    wheelRest_ += turn;
    const int notchesLeft = wheelRest_.x() / kNotch;
    const int notchesUp = wheelRest_.y() / kNotch;
    wheelRest_ -= QPoint(notchesLeft * kNotch, notchesUp * kNotch);
    if (notchesLeft != 0 || notchesUp != 0) emit wheeled(-notchesLeft, -notchesUp, keyStateOf(event->modifiers()));
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click raises nothing (the default would
    // treat it as another press and stamp twice).
    event->accept();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    // Paints what the model holds; a canvas without a surface has already
    // forgotten what the platform repainted (see eventFilter and showEvent),
    // while a paint Qt asks for on its own (activation, scrolling, a grab)
    // keeps what it shows.
    const QRect client = contentsRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const Surface& surface = canvas_.pixels();
    // Wraps the surface without a copy; the surface outlives the painter.
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels.data()), surface.width, surface.height,
                       static_cast<qsizetype>(surface.width) * 4, QImage::Format_RGB32);
    const QColor background = QColor::fromRgb(canvas_.backgroundColour() | 0xFF000000u);
    for (const QRect& asked : event->region()) {
        const QRect area = asked & client;
        if (area.isEmpty()) continue;
        const QRect source = area.translated(-client.topLeft());
        const QRect shown = source & image.rect();
        if (!shown.isEmpty()) painter.drawImage(shown.translated(client.topLeft()), image, shown);
        // A drawing area without surface pixels (never wider than 1 pixel)
        // shows the background colour.
        const QRegion rest = QRegion(source) - QRegion(shown);
        for (const QRect& r : rest) painter.fillRect(r.translated(client.topLeft()), background);
    }
    painter.end();
    QFrame::paintEvent(event);  // the border
}

void CanvasWidget::repaintedFromOutside(const QRegion& region) {
    const QRegion lost = region & contentsRect();
    if (lost.isEmpty()) return;
    const QPoint origin = contentsRect().topLeft();
    for (const QRect& r : lost) {
        const QRect c = r.translated(-origin);
        canvas_.repaintedFromOutside(Rect{c.left(), c.top(), c.width(), c.height()});
    }
    update(lost);
}

void CanvasWidget::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    watchWindow();
    // Shown again after being hidden, with its window or on its own (a
    // minimised window restored included): the platform paints it anew.
    if (!canvas_.autoRedraw()) repaintedFromOutside(rect());
}

void CanvasWidget::watchWindow() {
    // X tells the window which part of it to show again (uncovered, mapped);
    // Qt shows it from its backing store without a paint, so the window's
    // expose is where a canvas without a surface learns what it lost.
    if (canvas_.autoRedraw()) return;
    QWindow* handle = window()->windowHandle();
    if (!handle || handle == watchedWindow_) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    handle->installEventFilter(this);
    watchedWindow_ = handle;
    connect(handle, &QObject::destroyed, this, [this] { watchedWindow_ = nullptr; });
}

bool CanvasWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose && isVisible() &&
        static_cast<QWindow*>(watched)->isExposed()) {
        // The region is in the window's logical pixels, widened by Qt to
        // whole logical pixels on a scaled screen. The window's widget and
        // its QWindow share their origin.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        const QRegion here = exposed.translated(-mapTo(window(), QPoint(0, 0))) & visibleRegion();
        repaintedFromOutside(here);
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace qv
