#pragma once
// Which radio file the data belongs to and whether it is saved: what the file commands keep
// between them, the caption shows and the printed listing names.
#include <string>

struct RadioFileState {
    std::string dialogFileName;   // the path last chosen in the Open and Save As dialogs
    std::string fileTitle;        // the data's file name, in the caption; "NONAME.kvf" for new data
    std::string filePath;         // where Save writes
    std::string dataDir;          // where the radio-file dialogs start; the "DataDir" setting
    std::string dialogFileTitle;  // the name last chosen in those dialogs, offered by Save As
    bool untitled = false;        // the data has no file of its own: Save asks for one
    bool modified = false;        // RadioBuffer differs from what was last loaded or saved
};

// The data's file name with another extension ("mine.csv" for mine.kvf, "NONAME.csv" for new
// data): the name an export or a printout to a file offers in the data folder.
std::string FileTitleAs(const RadioFileState& file, const std::string& extension);
