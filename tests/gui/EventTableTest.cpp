// Every row of the event table is fired against the controls in memory and
// must leave the one effect that only its own behaviour leaves, so a row
// bound to another behaviour, or missing, fails. Then the Qt side: a real
// click reaches its behaviour, Space clicks, disabled and hidden controls
// raise nothing.
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/EventTable.h"
#include "document/DocumentHandlers.h"
#include "editor/ControlNames.h"
#include "editor/Handlers.h"
#include "picture/PictureFiles.h"
#include "tests/gui/AppFixture.h"
#include "tests/support/FakeControls.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

namespace qv::test {
namespace {

namespace n = names;

// The marker colour the cases paint and then look for; a pixel holding it proves that a stamp,
// load or save carried that pixel through.
constexpr std::uint32_t kRed = rgbPixel(220, 20, 20);
// What the checks expect to read from an untouched or cleared map pixel: the button-face colour
// with the opaque bits set, in the form pixels().at() returns.
constexpr std::uint32_t kFace = kOpaque | kButtonFace;

// The editor over the controls in memory, as the window has it once the
// created event has run (unless a case undoes that), with a folder for files.
struct World {
    // Applies the same defaults the created event applies, so each row starts from the running
    // window's state; the Created row throws these away in its arrange step to test from zeros.
    World() { setEditorDefaults(editor.state); }

    FakeControls controls;
    // Built from controls, so it relies on controls being declared above it: members are
    // constructed in declaration order.
    Editor editor{controls};
    // Handed to every handler; willConfirm queues the answer a dialog will give, and shown() lists
    // the dialogs that came up, so a case can prove that no dialog was opened.
    ScriptedFileDialog dialog;
    // Each World gets its own folder, so files written by one case are never seen by another.
    TempFolder folder;

    Canvas& canvas(std::string_view name) { return controls.canvas(name); }
    // Writes straight into the canvas's pixel rows, y then x, and the caller keeps the rectangle
    // inside the canvas; for example, paint(画板3, 0, 0, 32, 32, kRed) fills the first 32-pixel
    // cell.
    void paint(std::string_view name, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h,
               std::uint32_t colour) {
        for (std::int32_t y = y0; y < y0 + h; ++y)
            for (std::int32_t x = x0; x < x0 + w; ++x) canvas(name).pixels().row(y)[x] = colour;
    }
    // The colour of the first pixel of the picture in a file, if it has one.
    std::optional<std::uint32_t> firstPixelOfFile(const std::string& path) {
        const auto picture = decodePicture(fileBytes(path));
        // Empty when decoding fails or yields fewer than three colour bytes, so a file that was
        // never written compares unequal to std::optional(kRed).
        if (!picture || picture->rgb.size() < 3) return std::nullopt;
        // Packs the first three bytes as red, green and blue, the same way kRed is built, so a
        // saved red pixel reads back equal to kRed.
        return rgbPixel(picture->rgb[0], picture->rgb[1], picture->rgb[2]);
    }
};

// One expected table row: control, kind and keys name the row, arrange prepares a fresh World, and
// check looks for the effect that only that row's behaviour leaves.
struct RowCase {
    std::string_view control;
    EventKind kind;
    std::function<void(World&)> arrange;
    std::function<void(World&)> check;
    std::int32_t x = 0;  // for mouse rows, in the canvas's client pixels
    std::int32_t y = 0;
    // Compared exactly against the row's keys, so non-key rows rely on the empty default matching
    // the table's empty keys.
    std::string_view keys{};  // for key rows
};

// Slot pictures, each one colour, so a load shows which slot it read.
constexpr std::uint32_t kSlotColour[] = {rgbPixel(200, 0, 0), rgbPixel(0, 200, 0), rgbPixel(0, 0, 200),
                                         rgbPixel(200, 200, 0)};

// Writes four 8x8 one-colour BMPs, slotA.bmp to slotD.bmp, and points slot i at file i; index i
// also picks kSlotColour[i], so slot and colour stay paired.
void fillSlots(World& w) {
    for (int i = 0; i < 4; ++i) {
        const std::string path = w.folder.file(std::string("slot") + char('A' + i) + ".bmp");
        putFile(path, makeBmp(8, 8, [i](std::int32_t, std::int32_t) { return kSlotColour[i]; }));
        slotPath(w.editor.state, static_cast<Slot>(i)) = path;
    }
}

// All four slots are filled, so a button bound to the wrong slot loads a different colour into
// 画板1's first pixel and fails the check.
RowCase loadSlotCase(std::string_view control, Slot slot) {
    return {control, EventKind::Clicked, fillSlots,
            [slot](World& w) { EXPECT_EQ(w.canvas(n::画板1).pixels().at(0, 0), kSlotColour[static_cast<int>(slot)]); }};
}

// The dialog answers chosen.bmp; only the named slot may take that path.
RowCase chooseSlotCase(std::string_view control, Slot slot) {
    return {control, EventKind::Clicked, [](World& w) { w.dialog.willConfirm(w.folder.file("chosen.bmp")); },
            [slot](World& w) {
                // Checks every slot, so a row that writes the wrong slot fails both on that slot
                // and on the one it left empty.
                for (const Slot s : {Slot::A, Slot::B, Slot::C, Slot::D})
                    EXPECT_EQ(slotPath(w.editor.state, s), s == slot ? w.folder.file("chosen.bmp") : "");
            }};
}

RowCase unitCase(std::string_view control, std::int32_t unit) {
    // From a unit that none of the buttons sets.
    return {control, EventKind::Clicked, [](World& w) { setTileUnit(w.editor, 20, 12); },
            [unit](World& w) {
                // The caption takes both sides, so matching unitCaption(unit, unit) also proves
                // the height was set and not left at 12.
                EXPECT_EQ(w.editor.state.unitWidth, unit);
                EXPECT_EQ(w.controls.caption(n::标签6), unitCaption(unit, unit));
            }};
}

// The map commands, raised by their buttons or by their keys: a key must do
// exactly what its button does.

// A red pixel on a map that has a file, map.bmp.
void mapWithAFile(World& w) {
    // The path is set but the file is not written, so finding map.bmp afterwards proves the
    // behaviour wrote it.
    w.editor.state.mapPath = w.folder.file("map.bmp");
    w.paint(n::画板2, 0, 0, 1, 1, kRed);
}

// The same, with other.bmp the answer to a dialog, should one come.
void mapWithAFileAndAnAnswer(World& w) {
    // The waiting answer lets Save and Save As be told apart: only Save As may use it.
    mapWithAFile(w);
    w.dialog.willConfirm(w.folder.file("other.bmp"));
}

RowCase newCase(std::string_view control, EventKind kind, std::string_view keys = {}) {
    // New writes the map to its file and then plains it; Save only writes.
    return {control,
            kind,
            mapWithAFile,
            [](World& w) {
                // The file holding red shows the map was written before it was cleared; the
                // cleared canvas and empty path follow.
                EXPECT_EQ(w.firstPixelOfFile(w.folder.file("map.bmp")), std::optional(kRed));
                EXPECT_EQ(w.canvas(n::画板2).pixels().at(0, 0), kFace);
                EXPECT_EQ(w.editor.state.mapPath, "");
                // No dialog was shown, so a row bound to Save As, which asks for a name, fails
                // here.
                EXPECT_TRUE(w.dialog.shown().empty());
            },
            0,
            0,
            keys};
}

// Writes a red 8x8 picture and answers the dialog with it; only an open both takes the path and
// shows the red pixel on 画板2.
RowCase openCase(std::string_view control, EventKind kind, std::string_view keys = {}) {
    return {control,
            kind,
            [](World& w) {
                putFile(w.folder.file("open.bmp"), makeBmp(8, 8, [](std::int32_t, std::int32_t) { return kRed; }));
                w.dialog.willConfirm(w.folder.file("open.bmp"));
            },
            [](World& w) {
                EXPECT_EQ(w.editor.state.mapPath, w.folder.file("open.bmp"));
                EXPECT_EQ(w.canvas(n::画板2).pixels().at(0, 0), kRed);
            },
            0,
            0,
            keys};
}

// The dialog is ready to answer other.bmp, but Save must write map.bmp without asking; an empty
// shown() list rules out a Save As binding.
RowCase saveCase(std::string_view control, EventKind kind, std::string_view keys = {}) {
    return {control,
            kind,
            mapWithAFileAndAnAnswer,
            [](World& w) {
                EXPECT_EQ(w.firstPixelOfFile(w.folder.file("map.bmp")), std::optional(kRed));
                EXPECT_EQ(w.editor.state.mapPath, w.folder.file("map.bmp"));
                EXPECT_EQ(w.canvas(n::画板2).pixels().at(0, 0), kRed);
                EXPECT_TRUE(w.dialog.shown().empty());
            },
            0,
            0,
            keys};
}

// map.bmp was never written by arrange, so its absence shows Save As wrote only the chosen file
// and moved mapPath to it.
RowCase saveAsCase(std::string_view control, EventKind kind, std::string_view keys = {}) {
    return {control,
            kind,
            mapWithAFileAndAnAnswer,
            [](World& w) {
                EXPECT_EQ(w.firstPixelOfFile(w.folder.file("other.bmp")), std::optional(kRed));
                EXPECT_FALSE(fileExists(w.folder.file("map.bmp")));
                EXPECT_EQ(w.editor.state.mapPath, w.folder.file("other.bmp"));
            },
            0,
            0,
            keys};
}

// A red stamp at (64, 32) of the map, as a press there leaves it.
void stampRed(World& w) {
    // Fills the first 32x32 cell of 画板3 with red before the press copies it onto the map.
    w.paint(n::画板3, 0, 0, 32, 32, kRed);
    // With the default 32-pixel unit, (70, 40) falls in cell (2, 1): 70/32 = 2 and 40/32 = 1, so
    // the stamp's corner is map pixel (64, 32).
    onMapPressed(w.editor, 70, 40, 0);
}

// Undo takes the stamp back; with nothing undone there is nothing to redo,
// so a redo row bound here would leave the stamp.
RowCase undoCase(std::string_view keys) {
    // The stamped pixel must be back to kFace; a redo binding leaves it red.
    return {n::主窗口, EventKind::KeyPressed,
            stampRed,  [](World& w) { EXPECT_EQ(w.canvas(n::画板2).pixels().at(64, 32), kFace); },
            0,         0,
            keys};
}

// Redo gives the undone stamp back; an undo row bound here would find
// nothing left to undo.
RowCase redoCase(std::string_view keys) {
    // Arrange stamps and then undoes, so only a redo restores red at (64, 32).
    return {n::主窗口,
            EventKind::KeyPressed,
            [](World& w) {
                stampRed(w);
                onUndoPressed(w.editor);
            },
            [](World& w) { EXPECT_EQ(w.canvas(n::画板2).pixels().at(64, 32), kRed); },
            0,
            0,
            keys};
}

// Built once and shared by both table tests; order does not matter, since each case is matched to
// its row by control, kind and keys.
const std::vector<RowCase>& rowCases() {
    static const std::vector<RowCase> cases = {
        // The state before the created event is all zeros: Take mode, no unit.
        {n::主窗口, EventKind::Created,
         [](World& w) {
             w.editor.state = EditorState{};
             // A left-over path shows that the created event clears mapPath rather than leaving it
             // untouched.
             w.editor.state.mapPath = "/left/over.bmp";
         },
         [](World& w) {
             EXPECT_EQ(w.editor.state.unitWidth, 32);
             EXPECT_EQ(w.editor.state.unitHeight, 32);
             EXPECT_EQ(w.editor.state.paletteMode, PaletteMode::Draw);
             EXPECT_EQ(w.editor.state.mapPath, "");
         }},
        {n::画板1, EventKind::Pressed, nullptr,
         [](World& w) {
             // A press at (40, 70) gives cell (1, 2): 40/32 = 1 and 70/32 = 2.
             EXPECT_EQ(w.editor.state.tilesetPressCell, (Cell{1, 2}));
             EXPECT_EQ(w.editor.state.tilesetPressed, 1);
         },
         40, 70},
        // Both drags pressed at cell (1, 0); only the tileset's has colours there.
        {n::画板1, EventKind::Released,
         [](World& w) {
             // Tileset press at (40, 10), cell (1, 0), followed by a 画板4 press in Take mode at the
             // same point, so both canvases have a pending drag.
             onTilesetPressed(w.editor, 40, 10, 0);
             setPaletteMode(w.editor, PaletteMode::Take);
             onPalettePressed(w.editor, 40, 10, 0);
         },
         [](World& w) {
             // The release at (100, 70) spans columns 1 to 3 (100/32 = 3), giving three cells, 3 x
             // 32 = 96 pixels wide.
             EXPECT_EQ(w.canvas(n::画板3).width(), 96);
             // The copy starts at cell (1, 0) of the tileset, which is pixel (32, 0).
             EXPECT_EQ(w.canvas(n::画板3).pixels().at(0, 0), w.canvas(n::画板1).pixels().at(32, 0));
         },
         100, 70},
        {n::画板2, EventKind::Pressed, [](World& w) { w.paint(n::画板3, 0, 0, 32, 32, kRed); },
         [](World& w) {
             // The stamp lands on 画板2 alone; 画板4 staying at kFace catches a row bound to 画板4's
             // press.
             EXPECT_EQ(w.canvas(n::画板2).pixels().at(64, 32), kRed);
             EXPECT_EQ(w.canvas(n::画板4).pixels().at(64, 32), kFace);
         },
         70, 40},
        {n::画板4, EventKind::Pressed, [](World& w) { w.paint(n::画板3, 0, 0, 32, 32, kRed); },
         [](World& w) {
             EXPECT_EQ(w.canvas(n::画板4).pixels().at(64, 32), kRed);
             EXPECT_EQ(w.canvas(n::画板2).pixels().at(64, 32), kFace);
         },
         70, 40},
        {n::画板4, EventKind::Released,
         [](World& w) {
             // Red exists only at cell (1, 0) of 画板4, so a red copy proves the copy came from 画板4
             // and not from the tileset.
             w.paint(n::画板4, 32, 0, 32, 32, kRed);
             onTilesetPressed(w.editor, 40, 10, 0);
             setPaletteMode(w.editor, PaletteMode::Take);
             onPalettePressed(w.editor, 40, 10, 0);
         },
         [](World& w) {
             // Press and release share the cell at (40, 10), so exactly one 32-pixel cell is
             // copied.
             EXPECT_EQ(w.canvas(n::画板3).width(), 32);
             EXPECT_EQ(w.canvas(n::画板3).pixels().at(0, 0), kRed);
         },
         40, 10},
        // The created event sets Draw too, but touches no button.
        {n::按钮画, EventKind::Clicked, [](World& w) { setPaletteMode(w.editor, PaletteMode::Take); },
         [](World& w) {
             EXPECT_EQ(w.editor.state.paletteMode, PaletteMode::Draw);
             // The button for the current mode is disabled and the other is enabled.
             EXPECT_TRUE(w.controls.disabled(n::按钮画));
             EXPECT_FALSE(w.controls.disabled(n::按钮取));
         }},
        {n::按钮取, EventKind::Clicked, nullptr,
         [](World& w) {
             EXPECT_EQ(w.editor.state.paletteMode, PaletteMode::Take);
             EXPECT_TRUE(w.controls.disabled(n::按钮取));
             EXPECT_FALSE(w.controls.disabled(n::按钮画));
         }},
        unitCase(n::按钮32, 32),
        unitCase(n::按钮24, 24),
        unitCase(n::按钮16, 16),
        {n::按钮其他大小, EventKind::Clicked,
         [](World& w) {
             // Unequal sides, 40 and 8, show that each box feeds its own side of the caption and
             // that no preset size is used.
             w.controls.setText(n::编辑框素材单位x, "40");
             w.controls.setText(n::编辑框素材单位y, "8");
         },
         [](World& w) { EXPECT_EQ(w.controls.caption(n::标签6), unitCaption(40, 8)); }},
        newCase(n::按钮新建, EventKind::Clicked),
        openCase(n::按钮打开, EventKind::Clicked),
        saveCase(n::按钮保存, EventKind::Clicked),
        saveAsCase(n::按钮另存为, EventKind::Clicked),
        chooseSlotCase(n::按钮A, Slot::A),
        chooseSlotCase(n::按钮B, Slot::B),
        chooseSlotCase(n::按钮C, Slot::C),
        chooseSlotCase(n::按钮D, Slot::D),
        loadSlotCase(n::按钮打开A, Slot::A),
        loadSlotCase(n::按钮打开B, Slot::B),
        loadSlotCase(n::按钮打开C, Slot::C),
        loadSlotCase(n::按钮打开D, Slot::D),
        {n::按钮设置分辨率, EventKind::Clicked, nullptr,
         [](World& w) {
             // The resolution button reveals both boxes, the label and the OK button.
             for (const auto name : {n::编辑框1, n::编辑框2, n::标签2, n::按钮确定})
                 EXPECT_TRUE(w.controls.visible(name));
         }},
        {n::按钮确定, EventKind::Clicked,
         [](World& w) {
             // The map canvas ends 2 pixels larger than typed each way: 100 x 60 becomes 102 x 62.
             w.controls.setText(n::编辑框1, "100");
             w.controls.setText(n::编辑框2, "60");
         },
         [](World& w) {
             EXPECT_EQ(w.canvas(n::画板2).width(), 102);
             EXPECT_EQ(w.canvas(n::画板2).height(), 62);
         }},
        // The tileset in memory is 640 x 1408: it scrolls 4 cells sideways, 28 down.
        {n::画板1, EventKind::Wheeled, nullptr,
         [](World& w) {
             // For wheel rows x and y carry steps: 1 and 3 cells scroll 32 and 96 pixels; the
             // map's view must not move.
             EXPECT_EQ(w.canvas(n::画板1).viewLeft(), 32);
             EXPECT_EQ(w.canvas(n::画板1).viewTop(), 96);
             EXPECT_EQ(w.canvas(n::画板2).viewTop(), 0);
         },
         1, 3},
        {n::画板1, EventKind::MiddlePressed, [](World& w) { scrollTileset(w.editor, 0, 5); },
         [](World& w) {
             EXPECT_EQ(w.editor.state.tilesetDrag.x, 40);
             EXPECT_EQ(w.editor.state.tilesetDrag.y, 400);
             EXPECT_EQ(w.editor.state.tilesetDrag.viewTop, 160);
             EXPECT_EQ(w.canvas(n::画板1).viewTop(), 160) << "a press alone moves nothing";
         },
         40, 400},
        {n::画板1, EventKind::MiddleDragged, [](World& w) { onTilesetMiddlePressed(w.editor, 40, 400, 0); },
         [](World& w) { EXPECT_EQ(w.canvas(n::画板1).viewTop(), 288); }, 40, 100},
        newCase(n::主窗口, EventKind::KeyPressed, "Ctrl+N"),
        openCase(n::主窗口, EventKind::KeyPressed, "Ctrl+O"),
        saveCase(n::主窗口, EventKind::KeyPressed, "Ctrl+S"),
        saveAsCase(n::主窗口, EventKind::KeyPressed, "Ctrl+Shift+S"),
        undoCase("Ctrl+Z"),
        redoCase("Ctrl+Shift+Z"),
        redoCase("Ctrl+Y"),
    };
    return cases;
}

// Used only in trace and failure messages.
const char* kindName(EventKind kind) {
    switch (kind) {
        case EventKind::Created: return "created";
        case EventKind::Clicked: return "clicked";
        case EventKind::Pressed: return "pressed";
        case EventKind::Released: return "released";
        case EventKind::Wheeled: return "wheeled";
        case EventKind::MiddlePressed: return "middle pressed";
        case EventKind::MiddleDragged: return "middle dragged";
        case EventKind::KeyPressed: return "key";
    }
    // Reached only by a value that names no enumerator.
    return "?";
}

// Selects which handler pointer a row must carry; any kind not listed here counts as a mouse kind
// and gets coordinates.
bool isMouse(EventKind kind) {
    return kind != EventKind::Created && kind != EventKind::Clicked && kind != EventKind::KeyPressed;
}

TEST(EventTableTest, EveryRowRunsItsOwnBehaviour) {
    for (const RowCase& c : rowCases()) {
        SCOPED_TRACE(std::string(c.control) + " " + kindName(c.kind) + " " + std::string(c.keys));
        std::vector<const EventRow*> rows;
        // Matches rows on all three keys, so a key row is told apart from a click on the same
        // control.
        for (const EventRow& row : eventTable())
            if (row.control == c.control && row.kind == c.kind && row.keys == c.keys) rows.push_back(&row);
        // Zero rows means the event is unbound; two means it is bound twice.
        ASSERT_EQ(rows.size(), 1u) << "rows for this event";
        const EventRow& row = *rows.front();
        // Calling the other pointer would call a null handler, so the kind is checked before
        // anything runs.
        ASSERT_TRUE(isMouse(c.kind) ? row.mouse != nullptr : row.click != nullptr) << "a handler of the event's kind";

        // A fresh World for each case, so no state, canvas or file carries over between rows.
        World world;
        if (c.arrange) c.arrange(world);
        if (isMouse(c.kind))
            row.mouse(world.editor, world.dialog, c.x, c.y, 0);
        else
            row.click(world.editor, world.dialog);
        c.check(world);
    }
}

// The opposite direction: a table row with no case here fails, so every binding has its effect
// checked.
TEST(EventTableTest, NoRowWithoutItsBehaviourCase) {
    for (const EventRow& row : eventTable()) {
        const auto& cases = rowCases();
        const bool covered = std::any_of(cases.begin(), cases.end(), [&](const RowCase& c) {
            return c.control == row.control && c.kind == row.kind && c.keys == row.keys;
        });
        EXPECT_TRUE(covered) << row.control << " " << kindName(row.kind) << " " << row.keys;
    }
}

// Runs against the real window and its widgets, set up by AppFixture.
class EventBindingTest : public AppFixture {};

// A real mouse click on each button must reach the same behaviour as the table row.
TEST_F(EventBindingTest, ClicksReachTheirBehaviour) {
    QTest::mouseClick(widget<QPushButton>("按钮取"), Qt::LeftButton);
    EXPECT_EQ(app->editor().state.paletteMode, PaletteMode::Take);
    EXPECT_TRUE(controls().disabled("按钮取"));
    EXPECT_FALSE(controls().disabled("按钮画"));

    QTest::mouseClick(widget<QPushButton>("按钮24"), Qt::LeftButton);
    EXPECT_EQ(app->editor().state.unitWidth, 24);
    EXPECT_EQ(controls().caption("标签6"), "当前素材单位：\r\n24*24");

    QTest::mouseClick(widget<QPushButton>("按钮设置分辨率"), Qt::LeftButton);
    EXPECT_TRUE(controls().visible("编辑框1"));
    EXPECT_TRUE(controls().visible("按钮确定"));
}

// The keys reach the window's handlers from anywhere in it, an edit box
// included: no edit box claims Ctrl+S.
TEST_F(EventBindingTest, TheDesktopKeysRunTheMapCommandsFromAnyControl) {
    TempFolder folder;
    const std::string map = folder.file("map.bmp");
    // Key clicks go to the window handle, so the window must be active before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const std::string boxText = controls().text(n::编辑框素材单位x);
    // Once with a button focused and once with the edit box, to show that the box does not take
    // Ctrl+S or Ctrl+N.
    for (const std::string_view focus : {n::按钮取, n::编辑框素材单位x}) {
        SCOPED_TRACE(std::string(focus));
        // Removed before each pass, so the file's existence afterwards can only come from Ctrl+S.
        std::remove(map.c_str());
        // Set again on each pass because Ctrl+N at the end of the previous pass cleared it.
        app->editor().state.mapPath = map;
        widget(focus)->setFocus();
        QTest::keyClick(handle(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(fileExists(map)) << "Ctrl+S saved";
        QTest::keyClick(handle(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(app->editor().state.mapPath, "") << "Ctrl+N made a new map";
    }
    // Had the box taken the keys, S or N would have changed its text.
    EXPECT_EQ(controls().text(n::编辑框素材单位x), boxText) << "the edit box took no letter";
}

// Undo and redo act on the map from any control but an edit box, which
// keeps them for its own text.
TEST_F(EventBindingTest, UndoKeysReachTheMapButAnEditBoxKeepsThem) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // A reference into the live canvas, so mapPixel always reads the current map.
    const Canvas& map = app->editor().controls.canvas(n::画板2);
    const auto mapPixel = [&] { return map.pixels().at(64, 32); };
    const std::uint32_t plain = mapPixel();
    // Only 画板3's first pixel is red; the stamp at (70, 40) carries it to map pixel (64, 32).
    controls().canvas(n::画板3).pixels().row(0)[0] = kRed;
    QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(n::画板2, 70, 40));
    ASSERT_EQ(mapPixel(), kRed);

    widget(n::按钮取)->setFocus();
    QTest::keyClick(handle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mapPixel(), plain) << "Ctrl+Z undid the stamp";
    QTest::keyClick(handle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mapPixel(), kRed) << "Ctrl+Shift+Z redid it";
    // One undo followed by Ctrl+Y, to show that Ctrl+Y redoes just as Ctrl+Shift+Z does.
    QTest::keyClick(handle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(handle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(mapPixel(), kRed) << "Ctrl+Y redid it";

    auto* box = widget<QLineEdit>(n::编辑框1);
    // The box starts hidden, so it is shown first in order to take focus and typing.
    controls().setVisible(n::编辑框1, true);
    box->setFocus();
    QTest::keyClicks(box, "12");
    ASSERT_EQ(box->text(), "12");
    // Each key is paired with the box text it must leave: undo clears "12" to empty, and redo
    // brings it back.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } keys[] = {{Qt::Key_Z, Qt::ControlModifier, ""},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "12"},
                {Qt::Key_Z, Qt::ControlModifier, ""},
                {Qt::Key_Y, Qt::ControlModifier, "12"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        QTest::keyClick(handle(), k.key, k.modifiers);
        EXPECT_EQ(box->text(), k.text) << "the box undid or redid its text";
        // The map keeps the red stamp throughout, so none of these keys reached the map's undo or
        // redo.
        EXPECT_EQ(mapPixel(), kRed) << "the map was left alone";
    }
}

TEST_F(EventBindingTest, SpaceClicksAButtonAndEnterDoesNot) {
    auto* button = widget<QPushButton>("按钮取");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    // Return and Enter leave the mode at Draw, so neither clicked the button.
    EXPECT_EQ(app->editor().state.paletteMode, PaletteMode::Draw);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(app->editor().state.paletteMode, PaletteMode::Take);
}

TEST_F(EventBindingTest, DisabledAndHiddenControlsRaiseNothing) {
    // 按钮画 starts disabled and 按钮确定 hidden.
    const auto clickAt = [this](std::string_view name) {
        QWidget* w = widget(name);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, w->mapTo(&window(), w->rect().center()));
    };
    // Set directly without touching the buttons, so 按钮画 stays disabled; a click that got through
    // would switch the mode back to Draw.
    app->editor().state.paletteMode = PaletteMode::Take;
    clickAt("按钮画");
    EXPECT_EQ(app->editor().state.paletteMode, PaletteMode::Take);

    controls().setText("编辑框1", "100");
    controls().setText("编辑框2", "100");
    clickAt("按钮确定");
    // Had the hidden OK been clicked, the 100 x 100 typed size would give 102; the width staying
    // at 514 shows nothing ran.
    EXPECT_EQ(controls().width("画板2"), 514);
}

}  // namespace
}  // namespace qv::test
