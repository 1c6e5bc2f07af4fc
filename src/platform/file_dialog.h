#pragma once
// The Open and Save As dialogs.
#include <string>
#include <vector>

namespace platform {

struct FileFilter {
    std::string description;  // "Radio Files (*.kvf)"
    std::string pattern;      // "*.kvf"
};

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    std::string caption;
    std::vector<FileFilter> filters;
    int filterIndex = 1;           // preselected filter, counted from 1
    std::string initialDirectory;  // "" for the current directory
    std::string fileName;          // name offered in the name field
    std::string defaultExtension;  // added to a name typed without one, e.g. "kvf"
    bool fileMustExist = false;
    bool promptOverwrite = false;
};

struct FileDialogResult {
    bool chosen = false;     // false when the user cancelled
    std::string path;        // full path of the chosen file
    std::string title;       // its name without the directory
    int filterIndex = 1;     // the filter chosen, counted from 1
    int fileNameOffset = 0;  // where the name starts in path; 0 when it cannot be told
};

}  // namespace platform
