#include "platform/qt/qt_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/qt/qt_support.h"

namespace platform::qt {
namespace {

// "Radio Files (*.kvf)": Qt reads the patterns from the parentheses, separated by spaces.
QString FilterText(const FileFilter& filter) {
    QString patterns = ToQt(filter.pattern).replace(';', ' ');
    QString description = ToQt(filter.description);
    if (description.endsWith("(" + patterns + ")") ||
        description.endsWith("(" + ToQt(filter.pattern) + ")"))
        return description;
    return description + " (" + patterns + ")";
}

}  // namespace

FileDialogResult ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent, ToQt(request.caption), ToQt(request.initialDirectory));
    dialog.setObjectName("FileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool open = request.kind == FileDialogRequest::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && request.fileMustExist ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    QStringList filters;
    for (const auto& filter : request.filters) filters << FilterText(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.front()));
    }
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));

    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    const QString path = dialog.selectedFiles().front();
    const QString title = QFileInfo(path).fileName();
    result.chosen = true;
    result.path = FromQt(path);
    result.title = FromQt(title);
    result.filterIndex =
        std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    result.fileNameOffset = static_cast<int>(result.path.size() - FromQt(title).size());
    return result;
}

}  // namespace platform::qt
