/*
 * Paints a group box as two overlapping outlines, a Mid-coloured one and a Light-coloured one
 * shifted a pixel down and right, with the top edge at half the font height; the caption is then
 * drawn over a Window-coloured fill that hides the frame under it. captionRect() gives that box to
 * paintEvent.
 */
#include "gui/GroupBox.h"

#include <QPainter>

namespace qv {

namespace {
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;
}  // namespace

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
    setFlat(false);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // With a font 13 pixels high, the top edge lies at y 6, inside the caption's box.
    const int frameTop = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, frameTop, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (title().isEmpty()) return;
    const QRect caption = captionRect();
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

QRect GroupBox::captionRect() const {
    const QFontMetrics metrics(font());
    // A title 40 pixels wide gives a box 44 wide, from x 8 to 51.
    return QRect(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding, metrics.height());
}

}  // namespace qv
