#pragma once
// The language of the window, chosen from the session's languages at start-up
// as every program of the desktop chooses it: no setting of our own.
#include <QString>
#include <QStringList>

namespace qv {

struct WindowLanguage {
    enum class Captions { Source, English };
    Captions captions;
    // Whose Qt translations the dialogs speak: a locale name such as "zh_CN",
    // "zh_TW" or "en".
    QString qtTexts;
};

// From the languages in the user's order of preference, as
// QLocale::uiLanguages() gives them (BCP 47 names: "zh-CN", "fr", "C"): the
// first that the window speaks; English when the list names languages but
// none of them; the source Chinese when it names none (the C and POSIX
// locales, an empty list).
WindowLanguage chooseWindowLanguage(const QStringList& uiLanguages);

// Chooses from the session's languages and installs the translators in the
// application, before the window is built.
void installWindowLanguage();

}  // namespace qv
