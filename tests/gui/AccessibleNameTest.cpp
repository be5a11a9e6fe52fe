// What a screen reader hears for each control of the window as built: the
// name given beside the window definition, or else the control's caption,
// and never nothing.
#include <QAbstractButton>
#include <QAccessible>
#include <QSet>

#include "app/WindowDefinition.h"
#include "app/WindowDefinitionAccessibleNames.h"
#include "editor/ControlNames.h"
#include "tests/gui/AppFixture.h"

namespace qv::test {
namespace {

QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

class AccessibleNameTest : public AppFixture {};

TEST_F(AccessibleNameTest, EveryControlIsNamedInTheCaptionsLanguage) {
    for (const ControlDefinition& d : windowControls()) {
        if (d.kind == ControlKind::FileDialog) continue;
        SCOPED_TRACE(std::string(d.name));
        QWidget* control = widget(d.name);
        if (!control) control = canvas(d.name);
        ASSERT_NE(control, nullptr);
        const QString name = spokenName(control);
        const std::string_view given = accessibleNameOf(d.name);
        if (!given.empty()) {
            EXPECT_EQ(name.toStdString(), given);
        } else {
            EXPECT_FALSE(name.trimmed().isEmpty());
            EXPECT_EQ(name.simplified().toStdString(), qs(d.caption).simplified().toStdString());
        }
    }
}

TEST_F(AccessibleNameTest, ControlsTheCaptionDoesNotExplainHaveTheirOwnName) {
    // Canvases and edit boxes have no caption, and a caption of one
    // character (a slot's letter, 画, the "*" between two numbers) says
    // nothing to someone who cannot see where it stands.
    for (const ControlDefinition& d : windowControls()) {
        const bool oneCharacter = qs(d.caption).toUcs4().size() == 1;
        const bool needsName = d.kind == ControlKind::Canvas || d.kind == ControlKind::EditBox || oneCharacter;
        if (!needsName) continue;
        SCOPED_TRACE(std::string(d.name));
        EXPECT_FALSE(accessibleNameOf(d.name).empty());
    }
    QSet<QString> seen;
    for (const AccessibleName& entry : accessibleNames()) {
        SCOPED_TRACE(std::string(entry.control));
        EXPECT_NE(widget(entry.control), nullptr) << "names a control the window does not have";
        EXPECT_FALSE(seen.contains(qs(entry.name))) << "two controls share a name";
        seen.insert(qs(entry.name));
    }
}

TEST_F(AccessibleNameTest, TheTilesetCanvasTellsHowToScrollIt) {
    QWidget* tileset = canvas(names::画板1);
    ASSERT_NE(tileset, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tileset);
    ASSERT_NE(accessible, nullptr);
    const QString description = accessible->text(QAccessible::Description);
    EXPECT_EQ(description.toStdString(), accessibleDescriptionOf(names::画板1));
    for (const char* way : {"滚轮", "Shift", "中键"}) EXPECT_TRUE(description.contains(QString::fromUtf8(way))) << way;
    EXPECT_TRUE(accessibleDescriptionOf(names::画板2).empty());
}

TEST_F(AccessibleNameTest, TheUnitLabelIsHeardWithItsCurrentCaption) {
    auto* button = widget<QAbstractButton>(names::按钮24);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(spokenName(widget(names::标签6)).simplified().toStdString(), "当前素材单位： 24*24");
}

}  // namespace
}  // namespace qv::test
