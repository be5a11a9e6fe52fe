/*
 * Installs the start-up's choice of language in a bare core application, then prints the caption
 * for 保存 and Qt's file-dialog text for Open, so the parent test can read what that choice gave.
 */
#include "tests/gui/WindowLanguageChild.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/WindowLanguage.h"
#include "gui/TranslatedCaption.h"

namespace qv::test {

int runWindowLanguageChild(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    installWindowLanguage();
    std::printf("%s\n%s\n", translatedCaption("保存").toUtf8().constData(),
                QCoreApplication::translate("QPlatformTheme", "Open").toUtf8().constData());
    return 0;
}

}  // namespace qv::test
