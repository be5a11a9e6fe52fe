/*
 * Shows a caption as plain text with a fixed alignment. setCaption keeps the caption as written
 * and stores a version with its line breaks normalised as text(). One-line labels are painted by
 * QLabel. Wrapped labels are drawn through layOutWrapped, which shownTextRect also calls with a
 * do-nothing callback so that measuring and painting place lines alike.
 */
#include "gui/TextLabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

namespace qv {

TextLabel::TextLabel(Lines lines, Qt::Alignment horizontal, QWidget* parent) : QLabel(parent), lines_(lines) {
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::NoFrame);
    setMargin(0);
    setIndent(0);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(lines == Lines::WordWrapped);
    // Only the caller's horizontal bits are kept; the vertical alignment follows from the line
    // mode.
    setAlignment((horizontal & Qt::AlignHorizontal_Mask) |
                 (lines == Lines::WordWrapped ? Qt::AlignTop : Qt::AlignVCenter));
    // The label paints its own box of the button-face colour (the window's
    // colour here), so nothing behind it shows through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void TextLabel::setCaption(const QString& caption) {
    caption_ = caption;
    QString shown = caption;
    if (lines_ == Lines::WordWrapped) {
        // "\r\n" is replaced first so it becomes one break, not two; a lone "\r" is then a break
        // too, so "a\r\nb" and "a\rb" both show as "a\nb".
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\r', u'\n');
    } else {
        // A one-line label drops the break characters, so "a\r\nb" shows as "ab".
        shown.remove(u'\r');
        shown.remove(u'\n');
    }
    setText(shown);
}

}  // namespace qv

namespace qv {

void TextLabel::paintEvent(QPaintEvent* event) {
    if (lines_ == Lines::OneLine) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Drawing wrapped text here skips QLabel's painting, so the disabled colour is picked by hand.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    layOutWrapped([&](const QTextLayout& layout) { layout.draw(&painter, QPointF()); });
}

QRectF TextLabel::shownTextRect() const {
    if (lines_ == Lines::WordWrapped) return layOutWrapped([](const QTextLayout&) {});
    // Left-aligned or centred, and centred vertically, in fractional pixels.
    const QFontMetricsF metrics(font());
    const QRectF area(contentsRect());
    const QSizeF size(metrics.horizontalAdvance(text()), metrics.height());
    const qreal left = alignment() & Qt::AlignHCenter ? area.left() + (area.width() - size.width()) / 2 : area.left();
    return QRectF(QPointF(left, area.top() + (area.height() - size.height()) / 2), size);
}

QRectF TextLabel::layOutWrapped(const std::function<void(const QTextLayout&)>& use) const {
    const QFontMetricsF metrics(font());
    const int pixelSize = QFontInfo(font()).pixelSize();
    // A 12-pixel font with a line height of 15 steps 12 pixels, so two lines fit 24. With no pixel
    // size known, the full height is used.
    const qreal step = pixelSize > 0 ? std::min<qreal>(pixelSize, metrics.height()) : metrics.height();
    const qreal width = contentsRect().width();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    qreal y = contentsRect().top();
    QRectF bounds;
    for (const QString& paragraph : text().split(u'\n')) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(contentsRect().left(), y));
            const QRectF drawn = line.naturalTextRect();
            // Each line's height is the step, not its natural height, so the rectangle matches
            // where lines are painted.
            bounds |= QRectF(drawn.left(), y, drawn.width(), step);
            y += step;
        }
        layout.endLayout();
        use(layout);
    }
    return bounds;
}

}  // namespace qv
