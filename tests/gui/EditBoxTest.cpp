// The edit boxes take typed digits and minus signs only; pasted text is not
// filtered; the tile unit boxes hold at most two GBK bytes however the text
// arrives.
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

#include <QDropEvent>

#include "gui/EditBox.h"
#include "tests/gui/AppFixture.h"

namespace qv::test {
namespace {

class EditBoxTest : public AppFixture {
protected:
    // The text once queued work has run: the cut after a paste waits for
    // the event loop.
    static QString settled(QLineEdit* edit, const QString& expected) {
        (void)QTest::qWaitFor([&] { return edit->text() == expected; }, 1000);
        // If the expected text never comes within a second, the current text is returned so the
        // comparison shows what the box holds.
        return edit->text();
    }
    QLineEdit* box(std::string_view name) {
        QLineEdit* edit = widget<QLineEdit>(name);
        // Focus is given so key clicks and the paste shortcut arrive as they would from a user in
        // this box.
        edit->setFocus();
        return edit;
    }
    static void pasteWithKeys(QLineEdit* edit, const QString& text) {
        // The clipboard is overwritten first so Ctrl+V pastes exactly this text.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(EditBoxTest, TypingKeepsDigitsAndMinusOnly) {
    struct Case {
        const char* typed;
        const char* result;
    };
    // "123" keeps "12" because the unit box holds two bytes; "--" stays because each character is
    // checked alone, not the number's form.
    const Case cases[] = {
        {"a", ""}, {".", ""}, {"a.b ,+", ""}, {"123", "12"}, {"-5", "-5"}, {"1x", "1"}, {"--", "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* edit = box("编辑框素材单位x");
        // Cleared per case so the two-byte limit counts only this case's typing.
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result));
    }
}

TEST_F(EditBoxTest, EditingKeysStillWork) {
    QLineEdit* edit = box("编辑框素材单位y");
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "-");
    // Home puts the cursor first, so the minus goes in front of the 1.
    EXPECT_EQ(edit->text(), "-1");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // select all, not a typed 'a'
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(EditBoxTest, MapSizeBoxesFilterTypingWithoutALimit) {
    controls().setVisible("编辑框1", true);
    QLineEdit* edit = box("编辑框1");
    // The letters, both points and the space are dropped, leaving six characters, more than a unit
    // box could hold.
    QTest::keyClicks(edit, "8x0.0 0-9");
    EXPECT_EQ(edit->text(), "8000-9");
}

TEST_F(EditBoxTest, PasteIntoUnitBoxIsCutToTwoBytes) {
    struct Case {
        const char* before;
        const char* pasted;
        const char* result;
    };
    // A Chinese character is two GBK bytes, so one fits; in "a中" the character would need a third
    // byte and is dropped whole rather than split. "1" then "23" gives "123", cut to "12".
    const Case cases[] = {
        {"", "12.5", "12"}, {"", "1", "1"},   {"1", "23", "12"}, {"", "中文", "中"},
        {"", "a中", "a"},   {"", "ab", "ab"}, {"12", "3", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Pass 0 pastes with Ctrl+V, pass 1 through QLineEdit::paste, and both must cut alike.
        for (int how = 0; how < 2; ++how) {
            QLineEdit* edit = box("编辑框素材单位x");
            edit->setText(QString::fromUtf8(c.before));
            // The cursor goes to the end without selecting, so the paste appends to the text
            // already there.
            edit->end(false);
            if (how == 0) {
                pasteWithKeys(edit, QString::fromUtf8(c.pasted));
            } else {
                // The context menu's Paste.
                QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
                edit->paste();
            }
            EXPECT_EQ(settled(edit, QString::fromUtf8(c.result)), QString::fromUtf8(c.result));
            // The controls layer must report the cut text, not what was pasted.
            EXPECT_EQ(controls().text("编辑框素材单位x"), c.result);
        }
    }
}

TEST_F(EditBoxTest, TypingIntoAFullUnitBoxIsRefused) {
    QLineEdit* edit = box("编辑框素材单位x");
    pasteWithKeys(edit, "中");
    EXPECT_EQ(settled(edit, QStringLiteral("中")), QStringLiteral("中"));
    // A further digit would make three bytes, so it is refused.
    QTest::keyClicks(edit, "1");
    EXPECT_EQ(edit->text(), "中");
    // Typing over a selection replaces it.
    edit->selectAll();
    // Replacing the selection frees its bytes, so both digits fit.
    QTest::keyClicks(edit, "42");
    EXPECT_EQ(edit->text(), "42");
}

TEST_F(EditBoxTest, PasteIntoMapSizeBoxIsNotFiltered) {
    controls().setVisible("编辑框1", true);
    QLineEdit* edit = box("编辑框1");
    pasteWithKeys(edit, "12.5");
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "12.5");
    // The second paste is appended at the cursor, and letters and Chinese text stay.
    pasteWithKeys(edit, "px 一百 and more text");
    QApplication::processEvents();
    EXPECT_EQ(controls().text("编辑框1"), "12.5px 一百 and more text");
}

TEST_F(EditBoxTest, DroppedTextIsCutToo) {
    QLineEdit* edit = box("编辑框素材单位y");
    QMimeData data;
    data.setText("987");
    // Enter, move and drop are sent in the order a real drag delivers them.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    // The dropped "987" is cut to its first two bytes, as a paste is.
    EXPECT_EQ(settled(edit, QStringLiteral("98")), QStringLiteral("98"));
}

TEST_F(EditBoxTest, TextWrittenByTheProgramIsKept) {
    // Five bytes stay: text the program writes is not cut, only what the user types, pastes or
    // drops.
    controls().setText("编辑框素材单位x", "12345");
    QApplication::processEvents();
    EXPECT_EQ(controls().text("编辑框素材单位x"), "12345");
}

}  // namespace
}  // namespace qv::test
