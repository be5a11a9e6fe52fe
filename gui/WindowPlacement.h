#pragma once
// Where the main window first appears.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace qv {

// Centred on the screen by its outer size (halves truncated towards zero),
// but never with its frame's top-left corner off the screen's available
// area: a title bar above the screen cannot be grabbed to move the window.
// A window larger than the area therefore starts at the area's top-left.
inline QPoint centredWindowPosition(const QRect& screen, const QRect& available, QSize outer) {
    const int left = screen.left() + (screen.width() - outer.width()) / 2;
    const int top = screen.top() + (screen.height() - outer.height()) / 2;
    return QPoint(std::max(left, available.left()), std::max(top, available.top()));
}

}  // namespace qv
