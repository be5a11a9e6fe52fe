#pragma once
// The controls' window-definition names, and the roles by which handlers
// reach them.
#include <string_view>

namespace qv::names {

inline constexpr std::string_view 主窗口 = "主窗口";

inline constexpr std::string_view 画板1 = "画板1";
inline constexpr std::string_view 画板2 = "画板2";
inline constexpr std::string_view 画板3 = "画板3";
inline constexpr std::string_view 画板4 = "画板4";
inline constexpr std::string_view 分组框1 = "分组框1";
inline constexpr std::string_view 分组框2 = "分组框2";
inline constexpr std::string_view 通用对话框1 = "通用对话框1";

inline constexpr std::string_view 标签1 = "标签1";
inline constexpr std::string_view 标签2 = "标签2";
inline constexpr std::string_view 标签3 = "标签3";
inline constexpr std::string_view 标签4 = "标签4";
inline constexpr std::string_view 标签5 = "标签5";
inline constexpr std::string_view 标签6 = "标签6";

inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 编辑框2 = "编辑框2";
inline constexpr std::string_view 编辑框素材单位x = "编辑框素材单位x";
inline constexpr std::string_view 编辑框素材单位y = "编辑框素材单位y";

inline constexpr std::string_view 按钮打开A = "按钮打开A";
inline constexpr std::string_view 按钮打开B = "按钮打开B";
inline constexpr std::string_view 按钮打开C = "按钮打开C";
inline constexpr std::string_view 按钮打开D = "按钮打开D";
inline constexpr std::string_view 按钮A = "按钮A";
inline constexpr std::string_view 按钮B = "按钮B";
inline constexpr std::string_view 按钮C = "按钮C";
inline constexpr std::string_view 按钮D = "按钮D";
inline constexpr std::string_view 按钮画 = "按钮画";
inline constexpr std::string_view 按钮取 = "按钮取";
inline constexpr std::string_view 按钮32 = "按钮32";
inline constexpr std::string_view 按钮24 = "按钮24";
inline constexpr std::string_view 按钮16 = "按钮16";
inline constexpr std::string_view 按钮其他大小 = "按钮其他大小";
inline constexpr std::string_view 按钮新建 = "按钮新建";
inline constexpr std::string_view 按钮打开 = "按钮打开";
inline constexpr std::string_view 按钮保存 = "按钮保存";
inline constexpr std::string_view 按钮另存为 = "按钮另存为";
inline constexpr std::string_view 按钮设置分辨率 = "按钮设置分辨率";
inline constexpr std::string_view 按钮确定 = "按钮确定";

// What each control is for: handlers name the controls by these roles; the
// window-definition names above stay the source of truth.
inline constexpr std::string_view mainWindow = 主窗口;        // the main window
inline constexpr std::string_view tilesetCanvas = 画板1;      // the tileset canvas: brushes are taken from it
inline constexpr std::string_view mapCanvas = 画板2;          // the map canvas: the map itself
inline constexpr std::string_view brushCanvas = 画板3;        // the brush canvas: the current brush
inline constexpr std::string_view paletteCanvas = 画板4;      // the scratch palette canvas
inline constexpr std::string_view tilesetGroup = 分组框1;     // the group box of the tileset slots and the tile unit
inline constexpr std::string_view mapGroup = 分组框2;         // the group box of the map commands and the map size
inline constexpr std::string_view fileDialog = 通用对话框1;   // the one file dialog
inline constexpr std::string_view saveHintLabel = 标签1;      // the hint to save often
inline constexpr std::string_view mapSizeTimesLabel = 标签2;  // the "*" between the map width and height boxes
inline constexpr std::string_view loadRowLabel = 标签3;       // the hint beside the row of slot load buttons
inline constexpr std::string_view chooseRowLabel = 标签4;     // the hint beside the row of slot choose buttons
inline constexpr std::string_view unitTimesLabel = 标签5;     // the "*" between the tile unit boxes
inline constexpr std::string_view unitLabel = 标签6;          // the current tile unit
inline constexpr std::string_view mapWidthBox = 编辑框1;      // the typed map width
inline constexpr std::string_view mapHeightBox = 编辑框2;     // the typed map height
inline constexpr std::string_view unitWidthBox = 编辑框素材单位x;   // the typed tile unit width
inline constexpr std::string_view unitHeightBox = 编辑框素材单位y;  // the typed tile unit height
inline constexpr std::string_view loadSlotAButton = 按钮打开A;      // loads slot A's picture into the tileset
inline constexpr std::string_view loadSlotBButton = 按钮打开B;      // loads slot B's picture
inline constexpr std::string_view loadSlotCButton = 按钮打开C;      // loads slot C's picture
inline constexpr std::string_view loadSlotDButton = 按钮打开D;      // loads slot D's picture
inline constexpr std::string_view chooseSlotAButton = 按钮A;        // chooses slot A's picture file
inline constexpr std::string_view chooseSlotBButton = 按钮B;        // chooses slot B's picture file
inline constexpr std::string_view chooseSlotCButton = 按钮C;        // chooses slot C's picture file
inline constexpr std::string_view chooseSlotDButton = 按钮D;        // chooses slot D's picture file
inline constexpr std::string_view drawModeButton = 按钮画;          // the palette's Draw mode
inline constexpr std::string_view takeModeButton = 按钮取;          // the palette's Take mode
inline constexpr std::string_view unit32Button = 按钮32;            // a 32 x 32 tile unit
inline constexpr std::string_view unit24Button = 按钮24;            // a 24 x 24 tile unit
inline constexpr std::string_view unit16Button = 按钮16;            // a 16 x 16 tile unit
inline constexpr std::string_view otherUnitButton = 按钮其他大小;   // the typed tile unit
inline constexpr std::string_view newButton = 按钮新建;             // New
inline constexpr std::string_view openButton = 按钮打开;            // Open
inline constexpr std::string_view saveButton = 按钮保存;            // Save
inline constexpr std::string_view saveAsButton = 按钮另存为;        // Save As
inline constexpr std::string_view mapSizeButton = 按钮设置分辨率;   // shows the map size boxes
inline constexpr std::string_view applyMapSizeButton = 按钮确定;    // applies the typed map size

}  // namespace qv::names
