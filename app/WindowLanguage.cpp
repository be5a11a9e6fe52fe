/*
 * Chooses the caption translation and the Qt base translation from the preferred-language list,
 * then loads and installs them. chooseWindowLanguage walks the list in order and skips empty, C
 * and POSIX entries. It stops at the first entry whose primary language is Chinese or English.
 * installWindowLanguage passes it the system locale's list and installs one or two translators
 * parented to the application object.
 */
#include "app/WindowLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv {
namespace {

// Keeps only the part before the first hyphen or underscore, lowercased: "zh-Hant-TW" and "zh_TW"
// both give "zh", and "EN-us" gives "en".
QString primaryLanguage(const QString& name) { return name.section(u'-', 0, 0).section(u'_', 0, 0).toLower(); }

bool namesNoLanguage(const QString& name) {
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX");
}

// Qt has its dialog texts in both Chinese scripts; the window's captions are
// in simplified Chinese only.
QString qtChineseTexts(const QString& name) {
    const QLocale locale(name);
    // Every Chinese name whose QLocale script is not traditional, plain "zh" among them, gets the
    // simplified Qt texts.
    return locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
}

}  // namespace

WindowLanguage chooseWindowLanguage(const QStringList& uiLanguages) {
    bool namedOne = false;
    for (const QString& name : uiLanguages) {
        if (namesNoLanguage(name)) continue;
        namedOne = true;
        const QString language = primaryLanguage(name);
        if (language == QLatin1String("zh")) return {WindowLanguage::Captions::Source, qtChineseTexts(name)};
        if (language == QLatin1String("en")) return {WindowLanguage::Captions::English, QStringLiteral("en")};
    }
    // ["fr", "de"] reaches here with namedOne set and gets English. ["C"] or an empty list falls
    // through to the source Chinese.
    if (namedOne) return {WindowLanguage::Captions::English, QStringLiteral("en")};
    return {WindowLanguage::Captions::Source, QStringLiteral("zh_CN")};
}

void installWindowLanguage() {
    const WindowLanguage language = chooseWindowLanguage(QLocale::system().uiLanguages());
    // The translators belong to the application. Without Qt's translations
    // installed, its dialogs speak English.
    QCoreApplication* application = QCoreApplication::instance();
    if (language.captions == WindowLanguage::Captions::English) {
        auto* captions = new QTranslator(application);
        // If the English captions fail to load, the translator is never installed and the captions
        // stay in Chinese. Qt's dialogs still use the chosen Qt texts.
        if (captions->load(QStringLiteral(":/translations/quorvane_en.qm")))
            QCoreApplication::installTranslator(captions);
    }
    auto* qtTexts = new QTranslator(application);
    // The Qt texts load for both caption choices, for example "qtbase_zh_CN" from Qt's
    // translations directory.
    if (qtTexts->load(QStringLiteral("qtbase_") + language.qtTexts, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

}  // namespace qv
