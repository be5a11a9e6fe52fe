// Which language the window speaks: the session's list of languages decides,
// and the file dialog follows the window.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "app/WindowLanguage.h"
#include "tests/gui/WindowLanguageChild.h"

namespace qv::test {
namespace {

using Captions = WindowLanguage::Captions;

// Each case feeds a list of UI language tags straight to chooseWindowLanguage, with no environment
// involved. The first tag the window speaks decides. For example, "ja:en:zh_CN" gives English
// because en comes before zh-CN, while "de:zh_CN" gives the Chinese source captions because de is
// passed over and zh-CN is next. Lists with no Chinese or English tag, such as fr:de, fall back to
// English.
TEST(WindowLanguageTest, TheFirstLanguageTheWindowSpeaksWinsAndEnglishStandsForTheOthers) {
    struct Case {
        // Only the trace label uses this field; it is never passed to the function under test.
        const char* session;  // what gives the list
        QStringList uiLanguages;
        Captions captions;
        // The name of Qt's own translation to load: zh-TW and zh-HK both map to zh_TW, while
        // zh-SG, C and an empty list map to zh_CN.
        const char* qtTexts;
    };
    const Case cases[] = {
        {"no variable set, LANG=C, LANG=POSIX", {"C"}, Captions::Source, "zh_CN"},
        {"an empty list", {}, Captions::Source, "zh_CN"},
        {"LANG=zh_CN.UTF-8", {"zh-CN", "zh-Hans-CN", "zh"}, Captions::Source, "zh_CN"},
        {"LANG=zh_TW.UTF-8", {"zh-TW", "zh-Hant-TW"}, Captions::Source, "zh_TW"},
        {"LANG=zh_HK.UTF-8", {"zh-HK", "zh-Hant-HK"}, Captions::Source, "zh_TW"},
        {"LANG=zh_SG.UTF-8", {"zh-SG", "zh-Hans-SG"}, Captions::Source, "zh_CN"},
        {"LANG=en_GB.UTF-8", {"en-GB", "en-Latn-GB", "en"}, Captions::English, "en"},
        {"LANGUAGE=fr:de", {"fr", "fr-Latn-FR", "fr-FR", "de", "de-Latn-DE", "de-DE"}, Captions::English, "en"},
        {"LANGUAGE=de:zh_CN", {"de", "de-Latn-DE", "de-DE", "zh-CN", "zh-Hans-CN", "zh"}, Captions::Source, "zh_CN"},
        {"LANGUAGE=ja:en:zh_CN",
         {"ja", "ja-Jpan-JP", "ja-JP", "en", "en-Latn-US", "en-US", "zh-CN"},
         Captions::English,
         "en"},
    };
    for (const Case& c : cases) {
        // All cases run inside one test, so each failure is labelled with its session to show
        // which row broke.
        SCOPED_TRACE(c.session);
        const WindowLanguage chosen = chooseWindowLanguage(c.uiLanguages);
        EXPECT_EQ(chosen.captions, c.captions);
        EXPECT_EQ(chosen.qtTexts, c.qtTexts);
    }
}

// The program's start-up in a session of its own: Qt reads the variables,
// the window's captions and Qt's dialog texts follow.
TEST(WindowLanguageTest, TheSessionsVariablesChooseTheCaptionsAndTheDialogTexts) {
    // The child starts with none of LANG, LANGUAGE or LC_*, so the variables listed here are the
    // only ones it sees.
    struct Case {
        std::vector<std::pair<QString, QString>> variables;
        const char* caption;  // 保存 as shown
        const char* open;     // the file dialog's Open button
    };
    const char* const chinese = "打开";
    const Case cases[] = {
        {{}, "保存", chinese},
        {{{"LANG", "C"}}, "保存", chinese},
        {{{"LANG", "POSIX"}}, "保存", chinese},
        {{{"LANG", "C.UTF-8"}}, "保存", chinese},
        {{{"LANG", "zh_CN.UTF-8"}}, "保存", chinese},
        {{{"LANG", "zh_TW.UTF-8"}}, "保存", "開啟"},
        {{{"LANG", "en_US.UTF-8"}}, "Save", "Open"},
        {{{"LANG", "fr_FR.UTF-8"}}, "Save", "Open"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "zh_CN.UTF-8"}}, "Save", "Open"},
        {{{"LANGUAGE", "de:zh_CN"}, {"LANG", "de_DE.UTF-8"}}, "保存", chinese},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "Save", "Open"},
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "保存", chinese},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "保存", chinese},
    };
    for (const Case& c : cases) {
        // Keeps the rest of this process's environment, including the QT_QPA_PLATFORM that main
        // sets, but strips every locale variable. This stops the host's own locale from leaking
        // into a case, and the empty case really has nothing set.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys())
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_")) environment.remove(name);
        QString session;
        for (const auto& [name, value] : c.variables) {
            environment.insert(name, value);
            // The session string only labels the trace; for example, "LC_ALL=en_US.UTF-8
            // LANG=zh_CN.UTF-8 ".
            session += name + "=" + value + " ";
        }
        SCOPED_TRACE(session.toStdString());
        QProcess child;
        child.setProcessEnvironment(environment);
        // The child's stderr passes through so Qt warnings stay visible, while stdout stays
        // captured for the two lines.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same binary; main sends the flag to runWindowLanguageChild before
        // gtest or a QApplication starts.
        child.start(QCoreApplication::applicationFilePath(), {kWindowLanguageChildFlag});
        // A child that hangs fails the test after ten seconds. Because this is an ASSERT, the
        // cases after it are skipped.
        ASSERT_TRUE(child.waitForFinished(10000));
        // The child ends its output with a newline, so a complete run splits into three entries,
        // the last one empty; only the first two are checked.
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0].toStdString(), c.caption);
        EXPECT_EQ(lines[1].toStdString(), c.open);
    }
}

}  // namespace
}  // namespace qv::test
