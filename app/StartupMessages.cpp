/*
 * While QApplication starts, Qt's message handler is replaced by one that stores each message with
 * its category. Afterwards the previous handler is restored, and it gets the stored messages
 * except platform fallback noise. A fatal message during that time ends the process at once with
 * one line on stderr.
 */
#include "app/StartupMessages.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace qv {
namespace {

struct Held {
    QtMsgType type;
    QString category;
    QString text;
};

// This is null when no custom handler was installed before; stored messages are then printed as
// plain lines.
QtMessageHandler previousHandler = nullptr;
std::vector<Held>& held() {
    static std::vector<Held> messages;
    return messages;
}

void holdingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The first thing Qt said is the reason ("could not connect to display").
        const QString reason = held().empty() ? QString() : held().front().text.section(u'\n', 0, 0).trimmed();
        std::fprintf(stderr, "quorvane: no display could be opened%s%s\n", reason.isEmpty() ? "" : ": ",
                     reason.toLocal8Bit().constData());
        std::fflush(stderr);
        // _Exit ends the process without running atexit handlers or static destructors.
        std::_Exit(-1);
    }
    // A null category is stored as empty.
    held().push_back({type, QString::fromLatin1(context.category ? context.category : ""), text});
}

}  // namespace

void holdStartupMessages() { previousHandler = qInstallMessageHandler(holdingHandler); }

bool isFallbackNoise(const QString& category, const QString& firstPlatform, const QString& loadedPlatform) {
    // Example: xcb was asked for first and wayland was loaded, so messages in qt.qpa.plugin and
    // qt.qpa.xcb are dropped.
    if (firstPlatform.isEmpty() || loadedPlatform.isEmpty() || firstPlatform == loadedPlatform) return false;
    // The plugin loader's complaint, and the failed plugin's own messages.
    return category == QLatin1String("qt.qpa.plugin") || category == QLatin1String("qt.qpa.") + firstPlatform;
}

void releaseStartupMessages(const QString& firstPlatform, const QString& loadedPlatform) {
    qInstallMessageHandler(previousHandler);
    std::vector<Held> messages;
    // Swapping empties the store, so a second release replays nothing.
    messages.swap(held());
    // Stored messages are replayed with an empty context, without their file or line.
    const QMessageLogContext context;
    for (const Held& message : messages) {
        if (isFallbackNoise(message.category, firstPlatform, loadedPlatform)) continue;
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
}

}  // namespace qv
