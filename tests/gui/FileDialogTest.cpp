// The file dialog over Qt's widget dialog: filters, start selection, flags,
// and what a confirmed or cancelled dialog leaves in fileName; its texts in
// the language of Qt's translations.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <vector>

#include "gui/QtFileDialog.h"
#include "tests/gui/AppFixture.h"

namespace qv::test {
namespace {

// Each description|pattern pair becomes one Qt filter, with patterns split on ";" and joined by
// spaces; blank text gives no filters.
TEST(FileDialogFilterTest, FilterTextBecomesQtNameFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"图片（*.bmp）|*.bmp", {"图片（*.bmp） (*.bmp)"}},
        {"Pictures|*.png;*.jpg|All|*.*", {"Pictures (*.png *.jpg)", "All (*.*)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtFileDialog::nameFilters(c.filter), c.expected);
    }
}

// True only when every description already contains its own patterns, ignoring case (*.PNG covers
// *.png); a single pair lacking them, such as "All", makes the whole answer false.
TEST(FileDialogFilterTest, PatternsAreShownOnceWhereTheDescriptionShowsThem) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"图片（*.bmp）|*.bmp", true},
        {"Pictures (*.PNG)|*.png", true},
        {"Pictures|*.png;*.jpg", false},
        {"Pictures (*.png, *.jpg)|*.png;*.jpg|All|*.*", false},
        {"Pictures (*.png, *.jpg)|*.png;*.jpg", true},
    };
    for (const auto& [filter, shown] : cases)
        EXPECT_EQ(QtFileDialog::descriptionsShowPatterns(filter), shown) << filter;
}

class FileDialogTest : public AppFixture {
protected:
    // The current folder is saved here because one test changes it, and TearDown puts it back.
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        savedCurrent = QDir::currentPath();
    }
    void TearDown() override {
        QDir::setCurrent(savedCurrent);
        AppFixture::TearDown();
    }
    // Encodes the path into the same local 8-bit form that fileName holds, so the two can be
    // compared directly.
    std::string path(const QString& name) { return QFile::encodeName(folder.filePath(name)).toStdString(); }
    // Writes one byte so the file exists for dialogs that accept only existing files.
    void makeFile(const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Runs show() while the steps work the modal windows one after the
    // other: each step gets the active modal window and says whether it
    // acted. Steps act from a timer, never inside another step.
    using Step = std::function<bool(QWidget&)>;
    // Polls every 20 ms; a step that returns false is retried on the next tick, so a step can wait
    // for the right window to come up.
    bool showWith(const std::vector<Step>& steps) {
        std::size_t next = 0;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Acts only on a visible active modal window, and only while steps remain.
            if (next < steps.size() && modal && modal->isVisible() && steps[next](*modal)) ++next;
        });
        poll.start();
        const ModalDeadline deadline;
        const bool result = app->fileDialog().show();
        // Once show() returns, any step still unrun means the dialogs did not appear in the
        // expected order.
        EXPECT_EQ(next, steps.size()) << "not every step ran";
        return result;
    }
    // One step that waits for a QFileDialog, skipping any other modal window until one appears.
    bool showAnd(const std::function<void(QFileDialog&)>& act) {
        return showWith({[&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (dialog) act(*dialog);
            return dialog != nullptr;
        }});
    }
    static void typeAndConfirm(QFileDialog& dialog, const QString& text) {
        // Looks up the name box by Qt's object name for it inside the widget dialog.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(text);
        // Queued: Return may open a message box with a loop of its own.
        QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    }

    QTemporaryDir folder;
    QString savedCurrent;
};

TEST_F(FileDialogTest, OpenConfirmsAnExistingFile) {
    makeFile("tiles.gif");
    FileDialog& d = app->fileDialog();
    d.kind = FileDialogKind::OpenFile;
    d.filter = "图片（*.bmp）|*.bmp";
    // The dialog is checked while it is open; this only works for Qt's own widget dialog, which
    // the DontUseNativeDialog check confirms.
    const bool confirmed = showAnd([&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"图片（*.bmp） (*.bmp)"});
        // The list of types shows the description once, not "图片（*.bmp） (*.bmp)".
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        EXPECT_TRUE(types && types->currentText() == QStringLiteral("图片（*.bmp）"))
            << (types ? types->currentText().toStdString() : "no list of types");
        // The dialog is parented to the main window.
        EXPECT_EQ(dialog.parentWidget(), &window());
        // A full typed path is accepted even though its type is not .bmp, and fileName takes it as
        // typed.
        typeAndConfirm(dialog, folder.filePath("tiles.gif"));
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(d.fileName, path("tiles.gif"));
}

TEST_F(FileDialogTest, CancelKeepsFileName) {
    FileDialog& d = app->fileDialog();
    d.fileName = path("earlier.bmp");
    // A rejected dialog returns false and leaves fileName at its previous value.
    const bool confirmed = showAnd([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(d.fileName, path("earlier.bmp"));
}

TEST_F(FileDialogTest, StartsWithTheLastFileName) {
    makeFile("map.bmp");
    FileDialog& d = app->fileDialog();
    d.fileName = path("map.bmp");
    showAnd([&](QFileDialog& dialog) {
        // The last fileName sets both the starting folder and the preselected file; the folders
        // are compared in canonical form because of symlinks.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        const QStringList selected = dialog.selectedFiles();
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_EQ(QFileInfo(selected.first()).fileName(), "map.bmp");
        // With no filter set, the dialog shows either no filters or Qt's single default one.
        EXPECT_TRUE(dialog.nameFilters().isEmpty() || dialog.nameFilters() == QStringList{"All Files (*)"});
        dialog.reject();
    });
}

TEST_F(FileDialogTest, StartsInHomeUntilAFileWasConfirmed) {
    // The current folder is the program's own; the dialog must not start there.
    QTemporaryDir home, programFolder, chosenFolder;
    ASSERT_TRUE(home.isValid() && programFolder.isValid() && chosenFolder.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    // HOME points at a folder of its own so the first case can tell whether the dialog started
    // there.
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir::setCurrent(programFolder.path());
    makeFile("map.bmp");

    struct Case {
        const char* what;
        std::string fileName, initialFolder;
        QString expected;
    };
    // With no file confirmed the dialog starts in HOME, with a confirmed file it starts in that
    // file's folder, and initialFolder wins when it is given.
    const Case cases[] = {
        {"nothing confirmed yet", "", "", home.path()},
        {"a file confirmed", path("map.bmp"), "", folder.path()},
        {"a start folder given", "", QFile::encodeName(chosenFolder.path()).toStdString(), chosenFolder.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialog& d = app->fileDialog();
        d.kind = FileDialogKind::SaveFile;
        d.fileName = c.fileName;
        d.initialFolder = c.initialFolder;
        showAnd([&](QFileDialog& dialog) {
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath().toStdString(),
                      QDir(c.expected).canonicalPath().toStdString());
            dialog.reject();
        });
        // Showing the dialog must not change the process's current folder.
        EXPECT_EQ(QDir::current().canonicalPath().toStdString(),
                  QDir(programFolder.path()).canonicalPath().toStdString());
    }
    // Restores the shared dialog and the environment so later tests start clean.
    app->fileDialog().initialFolder.clear();
    qputenv("HOME", savedHome);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtension) {
    FileDialog& d = app->fileDialog();
    d.kind = FileDialogKind::SaveFile;
    const bool confirmed = showAnd([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // Save mode adds bmp to a bare name, and overwrite confirmation stays on.
        EXPECT_EQ(dialog.defaultSuffix(), "bmp");
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        typeAndConfirm(dialog, folder.filePath("newmap"));
    });
    EXPECT_TRUE(confirmed);
    // "newmap" was typed, so the stored name shows the added extension.
    EXPECT_EQ(d.fileName, path("newmap.bmp"));
}

TEST_F(FileDialogTest, OpenRefusesAMissingFile) {
    FileDialog& d = app->fileDialog();
    d.fileName = "";
    bool warned = false;
    // Confirming a missing file in open mode brings up a warning over the dialog, which stays
    // open; the steps close the warning and then cancel.
    const bool confirmed = showWith({
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (dialog) typeAndConfirm(*dialog, folder.filePath("missing.bmp"));
            return dialog != nullptr;
        },
        [&](QWidget& modal) {
            // The dialog says the file does not exist and stays open.
            if (qobject_cast<QFileDialog*>(&modal)) return false;
            warned = true;
            modal.close();
            return true;
        },
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            // After the warning closes, the dialog is cancelled, so nothing is confirmed and
            // fileName stays empty.
            if (dialog) dialog->reject();
            return dialog != nullptr;
        },
    });
    EXPECT_TRUE(warned);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(d.fileName, "");
}

// Debian's Qt translations give the widget dialog its texts; the window
// installs the ones of its language at start-up.
TEST_F(FileDialogTest, SpeaksTheLanguageOfQtsTranslations) {
    struct Case {
        const char* qtTexts;
        const char* open;
        const char* cancel;
    };
    const Case cases[] = {{"zh_CN", "打开", "取消"}, {"zh_TW", "開啟", "取消"}, {"en", "Open", "Cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtTexts);
        QTranslator qtTexts;
        // Loads qtbase_<language> from Qt's translations folder; a failed load means the
        // translation package is missing, not that the dialog is broken.
        ASSERT_TRUE(
            qtTexts.load(QStringLiteral("qtbase_") + c.qtTexts, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            << "Debian's Qt translations are missing";
        // Installed on top of whatever the window installed, so the newest translator supplies the
        // button texts.
        QCoreApplication::installTranslator(&qtTexts);
        app->fileDialog().kind = FileDialogKind::OpenFile;
        showAnd([&](QFileDialog& dialog) {
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(buttons->button(QDialogButtonBox::Open), nullptr);
            EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().toStdString(), c.open);
            ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
            EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), c.cancel);
            dialog.reject();
        });
        // Removed before the next case, so each language is checked on its own.
        QCoreApplication::removeTranslator(&qtTexts);
    }
}

}  // namespace
}  // namespace qv::test
