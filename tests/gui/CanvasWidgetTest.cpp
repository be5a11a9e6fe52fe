// A canvas widget shows its model's pixels one to one inside its border, and
// follows the model's size; the palette canvas loses its drawing when the
// platform repaints it.
#include <QGroupBox>
#include <QImage>
#include <QScreen>
#include <QWheelEvent>

#include "tests/gui/AppFixture.h"

namespace qv::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;

void paint(Canvas& canvas, const Rect& area, std::uint32_t colour) {
    Surface& s = canvas.pixels();
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) s.row(y)[x] = colour;
    canvas.changed(area);
}

// Every client pixel of the widget's picture equals the model's pixel.
::testing::AssertionResult showsModel(CanvasWidget* widget) {
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Surface& s = widget->canvas().pixels();
    const QPoint origin = widget->contentsRect().topLeft();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (shown.pixel(origin.x() + x, origin.y() + y) != s.at(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

class CanvasWidgetTest : public AppFixture {};

TEST_F(CanvasWidgetTest, ShowsTheTilesetAndADrawing) {
    EXPECT_TRUE(showsModel(canvas("画板1")));
    paint(controls().canvas("画板2"), {10, 20, 30, 5}, kRed);
    EXPECT_TRUE(showsModel(canvas("画板2")));
    const QImage shown = canvas("画板2")->grab().toImage();
    EXPECT_EQ(shown.pixel(1 + 10, 1 + 20), kRed);
    EXPECT_EQ(shown.pixel(1 + 39, 1 + 24), kRed);
    EXPECT_NE(shown.pixel(1 + 40, 1 + 24), kRed);
    // The one-pixel border is drawn around the drawing area.
    EXPECT_EQ(qGray(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(shown.pixel(513, 513)), 0);
}

TEST_F(CanvasWidgetTest, BrushCanvasHasNoBorder) {
    CanvasWidget* brush = canvas("画板3");
    EXPECT_EQ(brush->contentsRect(), brush->rect());
    paint(controls().canvas("画板3"), {0, 0, 1, 1}, kRed);
    EXPECT_EQ(brush->grab().toImage().pixel(0, 0), kRed);
}

TEST_F(CanvasWidgetTest, FollowsTheModelsSize) {
    controls().setWidth("画板2", 802);
    controls().setHeight("画板2", 602);
    EXPECT_EQ(canvas("画板2")->size(), QSize(802, 602));
    EXPECT_EQ(canvas("画板2")->contentsRect().size(), QSize(800, 600));
    EXPECT_EQ(controls().width("画板2"), 802);
    controls().setWidth("画板2", -5);
    EXPECT_EQ(controls().width("画板2"), 0);
    EXPECT_EQ(canvas("画板2")->width(), 0);
}

TEST_F(CanvasWidgetTest, PaletteKeepsWhatItShowsUntilRepaintedFromOutside) {
    Canvas& palette = controls().canvas("画板4");
    const std::uint32_t background = kOpaque | palette.backgroundColour();
    paint(palette, {0, 0, 32, 32}, kRed);
    QApplication::processEvents();
    // The paint the drawing asked for is no repaint from outside.
    EXPECT_EQ(palette.pixels().at(5, 5), kRed);
    // What the window shows, read from the screen: grabbing the widget
    // would paint it anew.
    const QPoint at = canvas("画板4")->mapTo(&window(), QPoint(1 + 5, 1 + 5));
    const QImage onScreen = window().screen()->grabWindow(window().winId(), at.x(), at.y(), 1, 1).toImage();
    EXPECT_EQ(onScreen.pixel(0, 0), kRed);

    // Hidden and shown again: the platform repaints it, the drawing is gone.
    widget("分组框1")->hide();
    widget("分组框1")->show();
    (void)QTest::qWaitFor([&] { return palette.pixels().at(5, 5) == background; }, 2000);
    EXPECT_EQ(palette.pixels().at(5, 5), background);
}

TEST_F(CanvasWidgetTest, PaletteForgetsOnlyTheExposedPart) {
    Canvas& palette = controls().canvas("画板4");
    const std::uint32_t background = kOpaque | palette.backgroundColour();
    const QPoint origin = canvas("画板4")->mapTo(&window(), canvas("画板4")->contentsRect().topLeft());
    struct Case {
        const char* name;
        QRegion exposed;  // window coordinates
        QRegion lost;     // palette client pixels
    };
    const Case cases[] = {
        {"the map canvas", QRegion(600, 50, 300, 300), QRegion()},
        {"the palette's left half and beyond", QRegion(0, origin.y() - 20, origin.x() + 128, 200),
         QRegion(0, 0, 128, 64)},
        {"two pieces",
         QRegion(origin.x() + 10, origin.y() + 5, 4, 3) + QRegion(origin.x() + 250, origin.y() + 60, 50, 50),
         QRegion(10, 5, 4, 3) + QRegion(250, 60, 6, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint(palette, {0, 0, 256, 64}, kRed);
        QApplication::processEvents();
        QExposeEvent expose(c.exposed);
        QCoreApplication::sendEvent(handle(), &expose);
        QApplication::processEvents();
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x)
                if (palette.pixels().at(x, y) != (c.lost.contains(QPoint(x, y)) ? background : kRed)) ++wrong;
        EXPECT_EQ(wrong, 0);
        // A paint Qt asks for on its own forgets nothing.
        canvas("画板4")->repaint();
        EXPECT_EQ(palette.pixels().at(200, 30), kRed);
    }
}

TEST_F(CanvasWidgetTest, CanvasesWithASurfaceSurviveRepaints) {
    paint(controls().canvas("画板2"), {0, 0, 8, 8}, kRed);
    window().hide();
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QApplication::processEvents();
    EXPECT_EQ(controls().canvas("画板2").pixels().at(3, 3), kRed);
    EXPECT_TRUE(showsModel(canvas("画板2")));
}

// The wheel over the tileset: whole notches of 120 eighths of a degree,
// small steps added up, Shift and a horizontal wheel sideways. The built-in
// tileset is 640 x 1408, so both ways have room.
TEST_F(CanvasWidgetTest, TheTilesetTakesTheWheelInWholeNotches) {
    CanvasWidget* tileset = canvas("画板1");
    const QPointF at(100, 100);
    const auto turn = [&](QPoint delta, Qt::KeyboardModifiers keys = {}) {
        QWheelEvent event(at, tileset->mapToGlobal(at), QPoint(), delta, Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tileset, &event);
        return event.isAccepted();
    };
    const auto view = [&] { return QPoint(tileset->canvas().viewLeft(), tileset->canvas().viewTop()); };

    EXPECT_TRUE(turn({0, -40}));
    EXPECT_TRUE(turn({0, -40}));
    EXPECT_EQ(view(), QPoint(0, 0)) << "two thirds of a notch";
    turn({0, -40});
    EXPECT_EQ(view(), QPoint(0, 32));
    turn({0, -360});
    EXPECT_EQ(view(), QPoint(0, 128));
    turn({0, 120});
    EXPECT_EQ(view(), QPoint(0, 96)) << "forward is up";
    turn({0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(view(), QPoint(32, 96)) << "Shift turns the wheel sideways";
    turn({-240, 0});
    EXPECT_EQ(view(), QPoint(96, 96)) << "a horizontal wheel";
    turn({120, 0});
    EXPECT_EQ(view(), QPoint(64, 96));
    // Half a notch down, then a notch up: up at once, the half forgotten.
    turn({0, -60});
    turn({0, 120});
    EXPECT_EQ(view(), QPoint(64, 64));
    EXPECT_TRUE(showsModel(tileset));

    // The other canvases leave the wheel to their parent.
    CanvasWidget* map = canvas("画板2");
    QWheelEvent overMap(at, map->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                        false);
    QCoreApplication::sendEvent(map, &overMap);  // sent, not spontaneous: no propagation
    EXPECT_FALSE(overMap.isAccepted());
}

// The picture follows a middle-button drag by whole cells, also once the
// pointer has left the canvas; a press on the border starts no drag.
TEST_F(CanvasWidgetTest, TheTilesetFollowsAMiddleDrag) {
    CanvasWidget* tileset = canvas("画板1");
    QTest::mousePress(handle(), Qt::MiddleButton, {}, inWindow("画板1", 200, 400));
    QTest::mouseMove(handle(), inWindow("画板1", 200, 380));
    EXPECT_EQ(tileset->canvas().viewTop(), 0);
    QTest::mouseMove(handle(), inWindow("画板1", 150, 300));
    EXPECT_EQ(tileset->canvas().viewTop(), 96);
    EXPECT_EQ(tileset->canvas().viewLeft(), 32);
    QTest::mouseMove(handle(), inWindow("画板1", 600, 100));  // over the map, far right
    EXPECT_EQ(tileset->canvas().viewTop(), 288);
    EXPECT_EQ(tileset->canvas().viewLeft(), 0);
    QTest::mouseRelease(handle(), Qt::MiddleButton, {}, inWindow("画板1", 600, 100));
    QTest::mouseMove(handle(), inWindow("画板1", 200, 500));
    EXPECT_EQ(tileset->canvas().viewTop(), 288) << "moves after the release";

    QTest::mousePress(handle(), Qt::MiddleButton, {}, inWindow("画板1", -1, 300));  // the border
    QTest::mouseMove(handle(), inWindow("画板1", 300, 0));
    QTest::mouseRelease(handle(), Qt::MiddleButton, {}, inWindow("画板1", 300, 0));
    EXPECT_EQ(tileset->canvas().viewTop(), 288);
    EXPECT_EQ(tileset->canvas().viewLeft(), 0);
}

}  // namespace
}  // namespace qv::test
