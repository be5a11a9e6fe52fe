#pragma once
// The window's one file dialog component. It keeps its properties between
// uses; the commands set kind and filter before each use, and fileName is
// shared by every use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class FileDialogKind : std::int32_t { OpenFile = 0, SaveFile = 1 };

struct FileFilterEntry {
    std::string description;
    std::string pattern;  // e.g. "*.bmp", several separated by ';'
};

class FileDialog {
public:
    virtual ~FileDialog() = default;

    FileDialogKind kind = FileDialogKind::OpenFile;
    std::string fileName;  // the full path confirmed last (file system bytes)
    std::string filter;    // "description|pattern|description|pattern..."
    std::string initialFolder;

    // Properties no command changes, at the values the window starts with:
    // the platform's caption, the first filter entry selected, ".bmp" added
    // to a name without an extension, no question before a new file is made,
    // an open dialog takes only an existing file, a save dialog asks before
    // an existing one is replaced, the folder must exist, and a confirmed
    // file's folder becomes the current one.
    static constexpr std::string_view title{};
    static constexpr std::int32_t initialFilter = 0;
    static constexpr std::string_view defaultExtension = "bmp";
    static constexpr bool createPrompt = false;
    static constexpr bool fileMustExist = true;
    static constexpr bool overwritePrompt = true;
    static constexpr bool pathMustExist = true;
    static constexpr bool keepFolder = false;

    // Shows the modal dialog of the current kind. True when the user
    // confirmed a file; fileName then holds its full path. On cancel, or when
    // the dialog cannot be shown, false and fileName keeps its value.
    virtual bool show() = 0;
};

// The filter text read as entries: trailing white space removed, then pairs
// of description and pattern separated by '|'. Empty text gives no entries.
std::vector<FileFilterEntry> parseFileFilter(const std::string& filter);

}  // namespace qv
