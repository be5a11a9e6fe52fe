// The window in every language it speaks: the source's Chinese and each
// translation the build compiled. Every caption fits its control at the
// default font (a translation too long for its button fails here, not on
// the user's screen), the translated window shows no untranslated word, and
// no control moves or changes size with the language.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/WindowDefinition.h"
#include "app/WindowDefinitionAccessibleNames.h"
#include "editor/ControlNames.h"
#include "gui/CanvasWidget.h"
#include "gui/GroupBox.h"
#include "gui/MainWindow.h"
#include "gui/TextLabel.h"
#include "tests/gui/AppFixture.h"

namespace qv::test {
namespace {

// Passes the length explicitly, because a string_view need not end in a NUL.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The translations as built: "" stands for the source language.
std::vector<std::string> languages() {
    // The empty entry comes first, so the source language is tested even when no .qm file was
    // built.
    std::vector<std::string> found{""};
    // entryList returns bare file names, so the resource prefix is added back.
    for (const QString& file : QDir(QStringLiteral(":/translations")).entryList({QStringLiteral("quorvane_*.qm")}))
        found.push_back(":/translations/" + file.toStdString());
    return found;
}

std::string languageName(const ::testing::TestParamInfo<std::string>& info) {
    if (info.param.empty()) return "Source";
    // A file quorvane_xx.qm gives the base name quorvane_xx, and the text after the first '_'
    // names the test instance.
    return QFileInfo(qs(info.param)).completeBaseName().section(u'_', 1).toStdString();
}

bool hasChinese(const QString& text) {
    // Compiled once. \p{Han} matches any CJK ideograph, so one is enough to flag untranslated
    // text.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// Empty when the caption fits; else what reaches past the contents.
std::string overflow(QWidget* control) {
    auto describe = [](const QRectF& text, const QRectF& room) {
        return "text " + std::to_string(text.width()) + " x " + std::to_string(text.height()) + " in " +
               std::to_string(room.width()) + " x " + std::to_string(room.height());
    };
    // For a button, the room is the style's contents rectangle, and the text is measured as its
    // horizontal advance by the font's height.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetricsF metrics(button->font());
        const QRectF text(0, 0, metrics.horizontalAdvance(button->text()), metrics.height());
        if (text.width() > room.width() || text.height() > room.height()) return describe(text, room);
    } else if (auto* label = qobject_cast<TextLabel*>(control)) {
        // For a label, the shown text rectangle must lie inside the contents rectangle. An invalid
        // rectangle is not checked.
        const QRectF text = label->shownTextRect();
        const QRectF room(label->contentsRect());
        if (text.isValid() && !room.contains(text)) return describe(text, room);
    } else if (auto* group = qobject_cast<GroupBox*>(control)) {
        // For a group box, the caption rectangle must lie inside the box.
        if (!group->rect().contains(group->captionRect())) return describe(group->captionRect(), group->rect());
    }
    return {};
}

class WindowInEachLanguage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The translator is installed before the Application is built, so captions set while it is
        // created come out translated.
        if (translated()) {
            ASSERT_TRUE(translator.load(qs(GetParam())));
            QCoreApplication::installTranslator(&translator);
        }
        app = std::make_unique<Application>();
        app->raiseCreated();
    }
    void TearDown() override {
        // The application goes first, while the translator it used is still installed.
        app.reset();
        QCoreApplication::removeTranslator(&translator);
    }
    bool translated() const { return !GetParam().empty(); }
    QWidget* control(std::string_view name) {
        if (QWidget* widget = app->controls().widget(name)) return widget;
        // Falls back to the canvas lookup for names the control lookup does not return.
        return app->controls().canvasWidget(name);
    }
    // Sets the tile unit the way the user does, through the unit boxes.
    void typeUnit(const char* width, const char* height) {
        qobject_cast<QLineEdit*>(control(names::编辑框素材单位x))->setText(width);
        qobject_cast<QLineEdit*>(control(names::编辑框素材单位y))->setText(height);
        // Clicking the button applies the two typed values as the unit.
        qobject_cast<QAbstractButton*>(control(names::按钮其他大小))->click();
    }

    QTranslator translator;
    std::unique_ptr<Application> app;
};

TEST_P(WindowInEachLanguage, EveryCaptionFitsItsControl) {
    for (const ControlDefinition& d : windowControls()) {
        // The file dialog has no widget to measure.
        if (d.kind == ControlKind::FileDialog) continue;
        SCOPED_TRACE(std::string(d.name) + " \"" + app->controls().caption(d.name) + "\"");
        QWidget* widget = control(d.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(overflow(widget), "");
    }
    // The unit label again with every unit the editor writes into it: the
    // presets, and the widest numbers two typed characters give.
    QWidget* unitLabel = control(names::标签6);
    // Each preset rewrites 标签6's caption, so each one is measured again.
    for (const std::string_view preset : {names::按钮32, names::按钮24, names::按钮16}) {
        qobject_cast<QAbstractButton*>(control(preset))->click();
        SCOPED_TRACE(app->controls().caption(names::标签6));
        EXPECT_EQ(overflow(unitLabel), "");
    }
    // Two characters give at most 99 or -9, and the mixed pair covers a negative width with a
    // two-digit height.
    for (const auto& [width, height] : {std::pair{"99", "99"}, std::pair{"-9", "-9"}, std::pair{"-8", "88"}}) {
        typeUnit(width, height);
        SCOPED_TRACE(app->controls().caption(names::标签6));
        EXPECT_EQ(overflow(unitLabel), "");
    }
}

TEST_P(WindowInEachLanguage, CaptionsAndNamesAreInTheLanguage) {
    for (const ControlDefinition& d : windowControls()) {
        if (d.kind == ControlKind::FileDialog) continue;
        SCOPED_TRACE(std::string(d.name));
        const QString caption = qs(app->controls().caption(d.name));
        const QString name = control(d.name)->accessibleName();
        if (translated()) {
            EXPECT_FALSE(hasChinese(caption)) << caption.toStdString();
            EXPECT_FALSE(hasChinese(name)) << name.toStdString();
            // A translated caption only has to be non-empty where the source caption held Chinese.
            // Captions such as "A" may stay as they are.
            if (hasChinese(qs(d.caption))) {
                EXPECT_FALSE(caption.trimmed().isEmpty());
            }
            if (!accessibleNameOf(d.name).empty()) {
                EXPECT_FALSE(name.trimmed().isEmpty());
            }
        } else {
            EXPECT_EQ(caption, qs(d.caption));
            EXPECT_EQ(name, qs(accessibleNameOf(d.name)));
        }
    }
    // The title is the same in every language.
    EXPECT_EQ(app->controls().caption(mainWindowDefinition().name), "Quorvane");
    // The caption the editor composes follows the window's language too.
    qobject_cast<QAbstractButton*>(control(names::按钮24))->click();
    // 标签6's caption is two lines joined by CRLF: a translated heading, then the unit as
    // width*height.
    const QStringList unitLines = qs(app->controls().caption(names::标签6)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(unitLines.size(), 2);
    EXPECT_EQ(hasChinese(unitLines[0]), !translated()) << unitLines[0].toStdString();
    EXPECT_EQ(unitLines[1], "24*24");
}

TEST_P(WindowInEachLanguage, TheMapDialogNamesItsFileTypeInTheLanguage) {
    QStringList shown;
    // The click blocks in the modal dialog's loop, so this timer, which fires inside that loop,
    // reads the filters and rejects the dialog.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->nameFilters();
            dialog->reject();
        }
    });
    poll.start();
    const ModalDeadline deadline;
    qobject_cast<QAbstractButton*>(control(names::按钮打开))->click();
    // The dialog offers exactly one filter, whose wording is translated while its pattern stays "
    // (*.bmp)".
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(hasChinese(shown[0]), !translated()) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(" (*.bmp)")) << shown[0].toStdString();
}

TEST_P(WindowInEachLanguage, NoControlMovesOrChangesSize) {
    for (const ControlDefinition& d : windowControls()) {
        if (d.kind == ControlKind::FileDialog) continue;
        SCOPED_TRACE(std::string(d.name));
        const QWidget* widget = control(d.name);
        EXPECT_EQ(widget->geometry(), QRect(d.left, d.top, d.width, d.height));
    }
    // The window's outer size comes from the same definition in every language.
    EXPECT_EQ(app->window().outerSize(), QSize(mainWindowDefinition().outerWidth, mainWindowDefinition().outerHeight));
}

// One instance per language file found at start, named by languageName.
INSTANTIATE_TEST_SUITE_P(Translations, WindowInEachLanguage, ::testing::ValuesIn(languages()), languageName);

}  // namespace
}  // namespace qv::test
