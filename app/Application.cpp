/*
 * Builds the main window's widgets from the window definition and connects each event-table row to
 * its handler. The constructor creates the controls in definition order through build, which
 * registers each one under its name in controls_. bindEvents then looks those names up, so it must
 * run after building. Every handler runs through runHandler with the editor and the file dialog,
 * so a memory failure drops only that one event. raiseCreated and showCentred are called
 * separately, after construction.
 */
#include "app/Application.h"

#include <QApplication>
#include <QScreen>
#include <QShortcut>
#include <new>
#include <stdexcept>
#include <string>

#include "app/DefaultTilesetBytes.h"
#include "app/EventTable.h"
#include "app/WindowDefinition.h"
#include "app/WindowDefinitionAccessibleNames.h"
#include "gui/CanvasWidget.h"
#include "gui/EditBox.h"
#include "gui/GroupBox.h"
#include "gui/MainWindow.h"
#include "gui/PlainButton.h"
#include "gui/TextLabel.h"
#include "gui/TranslatedCaption.h"
#include "gui/WindowPlacement.h"

namespace qv {
namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// QRgb is 0xAARRGGBB, so the mask drops the alpha byte: an opaque 0xFFF0F0F0 becomes 0xF0F0F0.
std::uint32_t buttonFaceColour() { return QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFFu; }

// Running out of memory in a handler (a huge map, a huge picture) must not
// end the program: the event is dropped as if it had no handler. Any other
// exception is a fault and is left to end the program.
template <typename Call>
void runHandler(Call&& call) {
    try {
        call();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

// A row the window cannot raise would leave its behaviour unreachable.
[[noreturn]] void unboundRow(const EventRow& row, const char* why) {
    // The message names the row's control and the reason, e.g. "event table: 按钮画 is no button".
    throw std::runtime_error("event table: " + std::string(row.control) + " " + why);
}

}  // namespace

// Members are initialised in their declaration order in the header: editor_ takes controls_, and
// dialog_ takes the window. Both must stay declared after what they use.
Application::Application() : window_(std::make_unique<MainWindow>()), editor_(controls_), dialog_(window_.get()) {
    const MainWindowDefinition& main = mainWindowDefinition();
    window_->setObjectName(fromUtf8(main.name));
    window_->setWindowTitle(translatedCaption(main.caption));
    window_->setOuterSize(QSize(main.outerWidth, main.outerHeight));
    controls_.setMainWindow(main.name, window_.get());
    // Definition order matters. build looks a control's parent up among the controls already
    // added, and throws if it is not there yet.
    for (const ControlDefinition& definition : windowControls()) build(definition);
    // bindEvents finds controls by name, so every control must exist first. A row it cannot bind
    // throws out of this constructor.
    bindEvents();
    // As a filter on the application object, the router sees the events of every object before
    // that object does.
    qApp->installEventFilter(&router_);
}

Application::~Application() = default;

void Application::build(const ControlDefinition& d) {
    // Children of the main window go in its client area. Any other parent is looked up by name,
    // and a null result means the parent has not been built yet.
    QWidget* parent = d.parent == mainWindowDefinition().name ? window_->clientArea() : controls_.widget(d.parent);
    // A file dialog has no widget. It is only registered by name, and its parent is not checked.
    if (d.kind == ControlKind::FileDialog) {
        controls_.addComponent(d.name);
        return;
    }
    if (!parent) throw std::runtime_error("window definition: a control before its parent");

    QWidget* widget = nullptr;
    switch (d.kind) {
        case ControlKind::Canvas: {
            CanvasSetup setup;
            setup.outerWidth = d.width;
            setup.outerHeight = d.height;
            setup.border = d.canvas.border;
            // Canvases start with the current palette's button colour as background, with its
            // alpha dropped.
            setup.backgroundColour = buttonFaceColour();
            setup.pictureMode = d.canvas.pictureMode;
            setup.autoRedraw = d.canvas.autoRedraw;
            auto* canvas = new CanvasWidget(setup, parent);
            if (d.canvas.picture == StartPicture::DefaultTileset)
                canvas->canvas().setBackgroundPicture(defaultTilesetBytes());
            // Canvases are registered here through addCanvas, and skip the addControl call further
            // down.
            controls_.addCanvas(d.name, canvas);
            widget = canvas;
            break;
        }
        case ControlKind::GroupBox: {
            auto* group = new GroupBox(translatedCaption(d.caption), parent);
            // Group boxes never take keyboard focus.
            group->setFocusPolicy(Qt::NoFocus);
            widget = group;
            break;
        }
        case ControlKind::Label: {
            // The definition's line and alignment enums are mapped onto TextLabel's own.
            auto* label = new TextLabel(
                d.label.lines == LabelLines::WordWrapped ? TextLabel::Lines::WordWrapped : TextLabel::Lines::OneLine,
                d.label.align == LabelAlign::Centred ? Qt::AlignHCenter : Qt::AlignLeft, parent);
            label->setCaption(translatedCaption(d.caption));
            widget = label;
            break;
        }
        case ControlKind::EditBox: {
            auto* edit = new EditBox(parent);
            edit->setMaxGbkBytes(d.maxGbkBytes);
            // An edit box's caption is its starting text. It is taken as it is and not translated,
            // unlike the captions of the other kinds.
            edit->setText(fromUtf8(d.caption));
            widget = edit;
            break;
        }
        case ControlKind::Button: {
            auto* button = new PlainButton(parent);
            button->setText(translatedCaption(d.caption));
            widget = button;
            break;
        }
        // Never reached, since file dialogs return above; the case makes the switch name every
        // ControlKind.
        case ControlKind::FileDialog: return;
    }
    widget->setObjectName(fromUtf8(d.name));
    // An accessible name and description are set only when their lookup gives a non-empty text,
    // and are translated like captions.
    if (const std::string_view name = accessibleNameOf(d.name); !name.empty())
        widget->setAccessibleName(translatedCaption(name));
    if (const std::string_view description = accessibleDescriptionOf(d.name); !description.empty())
        widget->setAccessibleDescription(translatedCaption(description));
    // Other controls take the definition's outer size. A canvas is only moved, keeping the size
    // its setup gave it.
    if (d.kind != ControlKind::Canvas) {
        widget->setGeometry(d.left, d.top, d.width, d.height);
        controls_.addControl(d.name, widget);
    } else {
        widget->move(d.left, d.top);  // its size is the canvas model's
    }
    // Only edit boxes and buttons follow the tab-stop flag. Without it they still take focus by
    // click, but Tab skips them.
    if (d.kind == ControlKind::EditBox || d.kind == ControlKind::Button)
        widget->setFocusPolicy(d.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // The window itself is still hidden, so setVisible(true) only marks a control to appear along
    // with it.
    widget->setEnabled(d.enabled);
    widget->setVisible(d.visible);
}

// Checks each row against the built controls before connecting it. Any mismatch throws through
// unboundRow, so a wrong table stops start-up instead of leaving a control that does nothing.
void Application::bindEvents() {
    for (const EventRow& row : eventTable()) {
        switch (row.kind) {
            // Created rows are only checked, not connected: they must name the main window and
            // have a click handler.
            case EventKind::Created:
                // Raised by raiseCreated.
                if (row.control != mainWindowDefinition().name || !row.click) unboundRow(row, "is not the window");
                break;
            case EventKind::Clicked: {
                // qobject_cast gives null both for an unknown name and for a widget that is no
                // QAbstractButton.
                auto* button = qobject_cast<QAbstractButton*>(controls_.widget(row.control));
                if (!button || !row.click) unboundRow(row, "is no button");
                // The button is also the connection's context, so the connection ends with it. The
                // handler pointer is copied into the lambda.
                QObject::connect(button, &QAbstractButton::clicked, button,
                                 [this, handler = row.click] { runHandler([&] { handler(editor_, dialog_); }); });
                break;
            }
            case EventKind::KeyPressed: {
                if (row.control != mainWindowDefinition().name || !row.click || row.keys.empty())
                    unboundRow(row, "is no key of the window");
                auto* shortcut =
                    new QShortcut(QKeySequence(fromUtf8(row.keys), QKeySequence::PortableText), window_.get());
                // QKeySequence gives an empty sequence for text it cannot read, such as a misspelt
                // modifier.
                if (shortcut->key().isEmpty()) unboundRow(row, "has keys Qt does not read");
                shortcut->setContext(Qt::WindowShortcut);
                QObject::connect(shortcut, &QShortcut::activated, shortcut,
                                 [this, handler = row.click] { runHandler([&] { handler(editor_, dialog_); }); });
                break;
            }
            case EventKind::Pressed:
            case EventKind::Released: {
                CanvasWidget* canvas = controls_.canvasWidget(row.control);
                if (!canvas || !row.mouse) unboundRow(row, "is no canvas");
                // Both signals carry x, y and keys, so the same lambda serves either one.
                auto signal = row.kind == EventKind::Pressed ? &CanvasWidget::pressed : &CanvasWidget::released;
                QObject::connect(canvas, signal, canvas,
                                 [this, handler = row.mouse](std::int32_t x, std::int32_t y, std::int32_t keys) {
                                     runHandler([&] { handler(editor_, dialog_, x, y, keys); });
                                 });
                break;
            }
            case EventKind::Wheeled:
            case EventKind::MiddlePressed:
            case EventKind::MiddleDragged: {
                CanvasWidget* canvas = controls_.canvasWidget(row.control);
                if (!canvas || !row.mouse) unboundRow(row, "is no canvas");
                // Picks one of the three signals, which all carry x, y and keys like the press
                // signals.
                auto signal = row.kind == EventKind::Wheeled         ? &CanvasWidget::wheeled
                              : row.kind == EventKind::MiddlePressed ? &CanvasWidget::middlePressed
                                                                     : &CanvasWidget::middleDragged;
                QObject::connect(canvas, signal, canvas,
                                 [this, handler = row.mouse](std::int32_t x, std::int32_t y, std::int32_t keys) {
                                     runHandler([&] { handler(editor_, dialog_, x, y, keys); });
                                 });
                break;
            }
        }
    }
}

void Application::raiseCreated() {
    // Runs the Created rows in table order, each guarded on its own. bindEvents has already
    // required a click handler on each of them, which is why row.click is called without a check.
    for (const EventRow& row : eventTable())
        if (row.kind == EventKind::Created) runHandler([&] { row.click(editor_, dialog_); });
}

void Application::showCentred() {
    // primaryScreen is null when Qt has no screen. The position is then worked out from empty
    // rectangles.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    const QRect available = screen ? screen->availableGeometry() : whole;
    const QPoint at = centredWindowPosition(whole, available, window_->outerSize());
    window_->showAt(at.x(), at.y());
}

}  // namespace qv
