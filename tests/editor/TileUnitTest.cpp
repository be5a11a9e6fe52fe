/*
 * Checks the tile unit handlers against the editor state and label 标签6 through the shared
 * HandlerFixture. The three preset handlers set width and height to one value. The other-unit
 * handler reads both edit boxes: text is truncated toward zero, and a box with no leading number
 * reads 0. If either box is empty, it changes nothing. Presets leave the boxes' text alone. A unit
 * change redraws neither the brush nor the tileset.
 */
#include "tests/editor/HandlerFixture.h"

namespace qv::test {
namespace {

using TileUnit = HandlerFixture;

TEST_F(TileUnit, PresetsSetTheUnitAndTheCaption) {
    struct Preset {
        void (*click)(Editor&);
        std::int32_t unit;
        const char* caption;
    };
    // The presets run 24, 16, 32, so each click starts from a different unit: a click that left
    // the state alone would still show the previous preset's value.
    for (const Preset p : {Preset{onUnit24Clicked, 24, "当前素材单位：\r\n24*24"},
                           Preset{onUnit16Clicked, 16, "当前素材单位：\r\n16*16"},
                           Preset{onUnit32Clicked, 32, "当前素材单位：\r\n32*32"}}) {
        p.click(editor);
        EXPECT_EQ(editor.state.unitWidth, p.unit);
        EXPECT_EQ(editor.state.unitHeight, p.unit);
        EXPECT_EQ(controls.caption(names::标签6), p.caption);
    }
}

TEST_F(TileUnit, OtherUnitReadsBothBoxes) {
    struct Typed {
        const char* x;
        const char* y;
        std::int32_t width, height;
        const char* secondLine;
    };
    // Worked readings: "12.9" truncates to 12, "-" and "00" read 0, "1." reads 1, "5-" stops at
    // the minus and gives 5, and a full-width nine gives 9. The caption shows the stored integers,
    // not the typed text.
    const Typed cases[] = {
        {"8", "16", 8, 16, "8*16"}, {"-5", "3", -5, 3, "-5*3"}, {"0", "00", 0, 0, "0*0"},
        {"-", "9", 0, 9, "0*9"},    {"９", "1.", 9, 1, "9*1"},  {"12.9", "5-", 12, 5, "12*5"},
    };
    for (const auto& c : cases) {
        controls.setText(names::编辑框素材单位x, c.x);
        controls.setText(names::编辑框素材单位y, c.y);
        onOtherUnitClicked(editor);
        EXPECT_EQ(editor.state.unitWidth, c.width) << c.x;
        EXPECT_EQ(editor.state.unitHeight, c.height) << c.y;
        EXPECT_EQ(controls.caption(names::标签6), std::string("当前素材单位：\r\n") + c.secondLine);
        EXPECT_EQ(controls.text(names::编辑框素材单位x), c.x);  // the boxes keep their texts
    }
}

TEST_F(TileUnit, OtherUnitWithAnEmptyBoxDoesNothing) {
    onUnit24Clicked(editor);
    // Each pair follows the 24 preset, so a box holding 8 beside an empty one must still leave
    // 24*24 in both state and caption.
    for (const auto& [x, y] : {std::pair{"", "8"}, {"8", ""}, {"", ""}}) {
        controls.setText(names::编辑框素材单位x, x);
        controls.setText(names::编辑框素材单位y, y);
        onOtherUnitClicked(editor);
        EXPECT_EQ(editor.state.unitWidth, 24);
        EXPECT_EQ(editor.state.unitHeight, 24);
        EXPECT_EQ(controls.caption(names::标签6), "当前素材单位：\r\n24*24");
    }
}

TEST_F(TileUnit, PresetsLeaveTheBoxesForALaterCustomUnit) {
    controls.setText(names::编辑框素材单位x, "8");
    controls.setText(names::编辑框素材单位y, "4");
    // The preset runs between typing and the custom click, so it must not clear or overwrite the
    // boxes.
    onUnit16Clicked(editor);
    EXPECT_EQ(controls.text(names::编辑框素材单位x), "8");
    onOtherUnitClicked(editor);
    EXPECT_EQ(editor.state.unitWidth, 8);
    EXPECT_EQ(editor.state.unitHeight, 4);
}

TEST_F(TileUnit, ChangingTheUnitRedrawsNothing) {
    dragOnTileset(0, 0, 40, 40);
    const Surface brushBefore = brush().pixels();
    const Surface tilesetBefore = tileset().pixels();
    onUnit16Clicked(editor);
    EXPECT_EQ(brush().pixels().pixels, brushBefore.pixels);
    EXPECT_EQ(tileset().pixels().pixels, tilesetBefore.pixels);
    // With the drag of 40 pixels the brush was 64 wide before the switch to 16; it keeps that size
    // rather than being recut to the new unit.
    EXPECT_EQ(brush().width(), 64);
}

}  // namespace
}  // namespace qv::test
