/*
 * Holds the window's layout as constant data: the main window's name, its translatable caption and
 * outer size, and one ControlDefinition per control. Application builds these row by row. A group
 * box must be listed before its children, since building looks a parent up among the controls
 * already made. Canvas and label settings are shared constants. 编辑框1, 标签2, 编辑框2 and 按钮确定 start
 * hidden, and 按钮画 starts disabled.
 */
#include "app/WindowDefinition.h"

#include "app/TranslatableText.h"
#include "editor/ControlNames.h"

namespace qv {
namespace {

using K = ControlKind;
namespace n = names;

// A border of 1 takes one pixel on each side, so the 514-pixel tileset and map canvases have 512
// by 512 pixels inside. This one starts with the built-in tileset picture.
constexpr CanvasSettings kTilesetCanvas{1, PictureMode::TopLeft, true, StartPicture::DefaultTileset};
// The same as the tileset settings, but with no starting picture.
constexpr CanvasSettings kMapCanvas{1, PictureMode::TopLeft, true, StartPicture::None};
// With no border, the 32 by 32 brush canvas is all picture, drawn tiled.
constexpr CanvasSettings kBrushCanvas{0, PictureMode::Tiled, true, StartPicture::None};
// Tiled, bordered and with autoRedraw off. The 258 by 66 canvas using it has 256 by 64 pixels
// inside.
constexpr CanvasSettings kPaletteCanvas{1, PictureMode::Tiled, false, StartPicture::None};

// The label styles: wrapped text, and single lines aligned left or centred.
constexpr LabelSettings kWrapped{LabelAlign::Left, LabelLines::WordWrapped};
constexpr LabelSettings kLineLeft{LabelAlign::Left, LabelLines::OneLine};
constexpr LabelSettings kLineCentred{LabelAlign::Centred, LabelLines::OneLine};

// Two GBK bytes hold two ASCII digits, such as "32", since GBK stores each ASCII character in one
// byte. Three digits, such as "128", would not fit.
constexpr std::int32_t kUnitBoxBytes = 2;

// 1065 by 695 is the outer size, frame included. showCentred reads it back from the window to
// centre it.
constexpr MainWindowDefinition kMainWindow{n::主窗口, QT_TRANSLATE_NOOP("Window", "Quorvane"), 1065, 695};

// Captions in words are marked for translation; letters, numbers and "*" read
// the same in every language. 标签6's caption is translated line by line, as
// the editor writes it again with each unit (see kRunTimeTexts).
// name, kind, parent, left, top, width, height, caption, visible, enabled, tab stop, kind settings
const std::array<ControlDefinition, kControlCount> kControls{{
    {n::画板1, K::Canvas, n::主窗口, 0, 0, 514, 514, "", true, true, false, kTilesetCanvas},
    {n::画板2, K::Canvas, n::主窗口, 528, 0, 514, 514, "", true, true, false, kMapCanvas},
    {n::画板3, K::Canvas, n::主窗口, 528, 528, 32, 32, "", true, true, false, kBrushCanvas},
    {n::分组框1, K::GroupBox, n::主窗口, 8, 520, 498, 136, QT_TRANSLATE_NOOP("Window", "素材区"), true, true, false},
    {n::分组框2, K::GroupBox, n::主窗口, 752, 520, 288, 72, QT_TRANSLATE_NOOP("Window", "地图操作"), true, true, false},
    {n::通用对话框1, K::FileDialog, n::主窗口, 0, 0, 0, 0, "", false, true, false},

    {n::标签3,
     K::Label,
     n::分组框1,
     24,
     16,
     96,
     16,
     QT_TRANSLATE_NOOP("Window", "上面打开相应图片"),
     true,
     true,
     false,
     {},
     kLineLeft},
    {n::标签4,
     K::Label,
     n::分组框1,
     24,
     32,
     96,
     24,
     QT_TRANSLATE_NOOP("Window", "下面设置图片地址"),
     true,
     true,
     false,
     {},
     kLineLeft},
    {n::按钮打开A, K::Button, n::分组框1, 128, 8, 24, 24, "A", true, true, true},
    {n::按钮打开B, K::Button, n::分组框1, 160, 8, 24, 24, "B", true, true, true},
    {n::按钮打开C, K::Button, n::分组框1, 192, 8, 24, 24, "C", true, true, true},
    {n::按钮打开D, K::Button, n::分组框1, 224, 8, 24, 24, "D", true, true, true},
    {n::按钮A, K::Button, n::分组框1, 128, 40, 24, 16, "A", true, true, true},
    {n::按钮B, K::Button, n::分组框1, 160, 40, 24, 16, "B", true, true, true},
    {n::按钮C, K::Button, n::分组框1, 192, 40, 24, 16, "C", true, true, true},
    {n::按钮D, K::Button, n::分组框1, 224, 40, 24, 16, "D", true, true, true},
    {n::画板4, K::Canvas, n::分组框1, 8, 64, 258, 66, "", true, true, false, kPaletteCanvas},
    {n::按钮画, K::Button, n::分组框1, 272, 64, 40, 25, QT_TRANSLATE_NOOP("Window", "画"), true, false, true},
    {n::按钮取, K::Button, n::分组框1, 272, 104, 40, 25, QT_TRANSLATE_NOOP("Window", "取"), true, true, true},
    {n::按钮32, K::Button, n::分组框1, 336, 16, 48, 32, "32*32", true, true, true},
    {n::按钮24, K::Button, n::分组框1, 336, 56, 48, 32, "24*24", true, true, true},
    {n::按钮16, K::Button, n::分组框1, 336, 96, 48, 32, "16*16", true, true, true},
    {n::标签6, K::Label, n::分组框1, 400, 24, 96, 32, "当前素材单位：\r\n32*32", true, true, false, {}, kWrapped},
    {n::编辑框素材单位x, K::EditBox, n::分组框1, 400, 72, 24, 20, "", true, true, true, {}, {}, kUnitBoxBytes},
    {n::标签5, K::Label, n::分组框1, 424, 72, 16, 16, "*", true, true, false, {}, kLineCentred},
    {n::编辑框素材单位y, K::EditBox, n::分组框1, 440, 72, 24, 20, "", true, true, true, {}, {}, kUnitBoxBytes},
    {n::按钮其他大小, K::Button, n::分组框1, 400, 96, 64, 32, QT_TRANSLATE_NOOP("Window", "其他单位"), true, true,
     true},

    {n::按钮新建, K::Button, n::分组框2, 8, 16, 40, 25, QT_TRANSLATE_NOOP("Window", "新建"), true, true, true},
    {n::按钮打开, K::Button, n::分组框2, 56, 16, 40, 25, QT_TRANSLATE_NOOP("Window", "打开"), true, true, true},
    {n::按钮保存, K::Button, n::分组框2, 104, 16, 40, 25, QT_TRANSLATE_NOOP("Window", "保存"), true, true, true},
    {n::按钮另存为, K::Button, n::分组框2, 152, 16, 48, 25, QT_TRANSLATE_NOOP("Window", "另存为"), true, true, true},
    {n::标签1,
     K::Label,
     n::分组框2,
     208,
     16,
     72,
     24,
     QT_TRANSLATE_NOOP("Window", "多使用保存，防丢失"),
     true,
     true,
     false,
     {},
     kWrapped},
    {n::按钮设置分辨率, K::Button, n::分组框2, 8, 48, 72, 20, QT_TRANSLATE_NOOP("Window", "设置分辨率"), true, true,
     true},
    {n::编辑框1, K::EditBox, n::分组框2, 88, 48, 40, 20, "", false, true, true},
    {n::标签2, K::Label, n::分组框2, 128, 48, 16, 16, "*", false, true, false, {}, kLineCentred},
    {n::编辑框2, K::EditBox, n::分组框2, 144, 48, 40, 20, "", false, true, true},
    {n::按钮确定, K::Button, n::分组框2, 192, 48, 40, 20, QT_TRANSLATE_NOOP("Window", "确定"), false, true, true},
}};

// Texts that the layers below give the window at run time, for lupdate: the
// first line of the unit caption the editor composes (the window translates
// captions line by line) and the description of the map commands' file type.
[[maybe_unused]] constexpr const char* kRunTimeTexts[] = {
    QT_TRANSLATE_NOOP("Window", "当前素材单位："),
    QT_TRANSLATE_NOOP("Window", "图片（*.bmp）"),
};

}  // namespace

// Returns a reference to static data that lives for the whole program.
const MainWindowDefinition& mainWindowDefinition() { return kMainWindow; }

// The array's length is kControlCount, so a row added or removed needs that count changed too;
// more rows than the count do not compile.
const std::array<ControlDefinition, kControlCount>& windowControls() { return kControls; }

}  // namespace qv
