#include "app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "art/icon/ApplicationIcon.h"

namespace qv {

void presentAsDesktopApplication() {
    QIcon icon;
    for (const IconPng& png : applicationIconPngs()) {
        QPixmap pixmap;
        if (pixmap.loadFromData(reinterpret_cast<const uchar*>(png.png.data()), static_cast<uint>(png.png.size()),
                                "PNG"))
            icon.addPixmap(pixmap);
    }
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // The X window's class (WM_CLASS) is the application name; the menu
    // entry's StartupWMClass names it, so that desktops tie the running
    // window to its entry whatever name the program was started by.
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
}

}  // namespace qv
