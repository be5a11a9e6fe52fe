#include "document/DocumentHandlers.h"
#include "editor/ControlNames.h"
#include "editor/Numbers.h"
#include "editor/ToNumber.h"

namespace qv {
namespace {

// Shown and hidden together, always in this order.
constexpr std::string_view kMapSizeInputs[] = {names::mapWidthBox, names::mapHeightBox, names::mapSizeTimesLabel,
                                               names::applyMapSizeButton};

// Up to the start size of the map canvas (512 and its border) the layout is fixed.
constexpr double kMapThreshold = 514;
constexpr double kMapGroupLeft = 754;
constexpr double kWindowWidth = 1065;
constexpr double kMapGroupTop = 520;
constexpr double kWindowHeight = 695;
constexpr double kBrushCanvasTop = 528;

// The place or size that follows the map: fixed up to the threshold, then
// growing with the map.
std::int32_t following(std::int32_t mapExtent, double fixed) {
    if (mapExtent > kMapThreshold) return truncToInt32(mapExtent + fixed - kMapThreshold);
    return truncToInt32(fixed);
}

}  // namespace

void onSetMapSizeClicked(Editor& editor) {
    for (const std::string_view name : kMapSizeInputs) editor.controls.setVisible(name, true);
}

void resizeMap(Editor& editor, std::int32_t outerWidth, std::int32_t outerHeight) {
    Controls& controls = editor.controls;
    Canvas& map = controls.canvas(names::mapCanvas);
    // Both sides change at once: a map too large for memory keeps its old
    // size and pixels whole, never one side of the new size.
    map.setSize(outerWidth, outerHeight);

    const std::int32_t width = map.width();
    controls.setLeft(names::mapGroup, following(width, kMapGroupLeft));
    controls.setWidth(names::mainWindow, following(width, kWindowWidth));

    const std::int32_t height = map.height();
    controls.setTop(names::mapGroup, following(height, kMapGroupTop));
    controls.setHeight(names::mainWindow, following(height, kWindowHeight));
    controls.setTop(names::brushCanvas, following(height, kBrushCanvasTop));
}

void onApplyMapSizeClicked(Editor& editor) {
    Controls& controls = editor.controls;
    const std::string widthText = controls.text(names::mapWidthBox);
    if (widthText.empty()) return;
    const std::string heightText = controls.text(names::mapHeightBox);
    if (heightText.empty()) return;

    // The 2 is the canvas's border, so the drawing area gets the typed size.
    // Numbers beyond the 32-bit range saturate before the canvas clamps them.
    const std::int32_t width = truncToInt32(toNumber(widthText) + 2);
    const std::int32_t height = truncToInt32(toNumber(heightText) + 2);
    editor.history.recordResize(controls.canvas(names::mapCanvas), width, height,
                                [&editor](std::int32_t w, std::int32_t h) { resizeMap(editor, w, h); });

    for (const std::string_view name : kMapSizeInputs) controls.setVisible(name, false);
    controls.setText(names::mapWidthBox, "");
    controls.setText(names::mapHeightBox, "");
}

}  // namespace qv
