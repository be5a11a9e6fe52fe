#include "gui/QtFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <string_view>

#include "gui/TranslatedCaption.h"

namespace qv {
namespace {

constexpr std::size_t kMaxFileNameBytes = 259;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QStringList QtFileDialog::nameFilters(const std::string& filter) {
    QStringList filters;
    for (const FileFilterEntry& entry : parseFileFilter(filter)) {
        // Qt separates patterns with spaces where the filter text uses ';'.
        QString patterns = fromUtf8(entry.pattern).replace(u';', u' ').simplified();
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(translatedCaption(entry.description), patterns);
    }
    return filters;
}

bool QtFileDialog::descriptionsShowPatterns(const std::string& filter) {
    const std::vector<FileFilterEntry> entries = parseFileFilter(filter);
    if (entries.empty()) return false;
    for (const FileFilterEntry& entry : entries) {
        const QString description = translatedCaption(entry.description);  // as the dialog shows it
        for (const QString& pattern : fromUtf8(entry.pattern).split(u';', Qt::SkipEmptyParts))
            if (!description.contains(pattern.trimmed(), Qt::CaseInsensitive)) return false;
    }
    return true;
}

void QtFileDialog::configure(QFileDialog& dialog) const {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setWindowModality(Qt::ApplicationModal);

    // Open takes only an existing file; Save asks before replacing one.
    const bool save = kind == FileDialogKind::SaveFile;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    dialog.setDefaultSuffix(fromUtf8(defaultExtension));

    // The first entry is selected, as a new list of filters has it.
    const QStringList filters = nameFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails, descriptionsShowPatterns(filter));

    // This platform's default folder is the user's home: the current folder
    // is the program's own, which the user may not be able to write to.
    dialog.setDirectory(initialFolder.empty() ? QDir::homePath()
                                              : QFile::decodeName(QByteArray::fromStdString(initialFolder)));
    if (!fileName.empty()) {
        const std::string start = fileName.substr(0, kMaxFileNameBytes);
        const QString path = QFile::decodeName(QByteArray::fromStdString(start));
        const QFileInfo info(path);
        if (info.isAbsolute() && initialFolder.empty()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.isAbsolute() ? info.fileName() : path);
    }
}

bool QtFileDialog::show() {
    QFileDialog dialog(parent_);
    configure(dialog);
    const int result = dialog.exec();
    // Without a window manager nobody hands the keyboard back to the window
    // once the dialog has closed.
    if (parent_) parent_->window()->activateWindow();
    if (result != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
    const QString path = QFileInfo(chosen.first()).absoluteFilePath();
    if (!QFileInfo(path).absoluteDir().exists()) return false;
    fileName = QFile::encodeName(path).toStdString();
    // Like the platform's dialog, a confirmed file makes its folder the
    // current one.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    return true;
}

}  // namespace qv
