#include "gui/MouseRouter.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "gui/CanvasWidget.h"
#include "gui/KeyState.h"

namespace qv {
namespace {

bool holdsMouseWhilePressed(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// A window behind a modal dialog takes no input.
bool blockedByModal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && widget->window() != modal;
}

QWidget* topLevelOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

}  // namespace

bool MouseRouter::eventFilter(QObject* watched, QEvent* event) {
    // Mouse events reach the window first and its widget second: acting on
    // the window's copy handles each event once.
    if (!watched->isWindowType()) return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;

    const QWidget* under = QApplication::widgetAt(mouse->globalPosition().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        pressHeldByControl_ = holdsMouseWhilePressed(under);
        return false;
    }

    const bool held = pressHeldByControl_;
    pressHeldByControl_ = false;
    if (held) return false;
    // The window's own event keeps the fractions of a scaled screen: the
    // canvas and its pixel are both found at the floor of that position.
    QWidget* top = topLevelOf(static_cast<const QWindow*>(watched));
    if (!top || QApplication::topLevelAt(mouse->globalPosition().toPoint()) != top) return false;
    const QPointF scene = mouse->scenePosition();
    auto* canvas = qobject_cast<CanvasWidget*>(top->childAt(CanvasWidget::pixelOfScene(scene)));
    if (!canvas || !canvas->isEnabled() || !canvas->isVisible() || blockedByModal(canvas)) return false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!canvas->clientPointOfScene(scene, x, y)) return false;
    canvas->raiseReleased(x, y, keyStateOf(mouse->modifiers()));
    return false;
}

}  // namespace qv
