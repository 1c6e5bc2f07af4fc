#include "platform/qt/qt_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

#include "platform/qt/qt_help_window.h"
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

// Qt's own dialog in the detail view, its size, type and date columns as wide as what they show, in
// a dialog wide enough for them beside the places list and a long name, and never larger than the
// screen.
void ShowEveryColumn(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* list = dialog.findChild<QTreeView*>("treeView"))
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    const QFontMetrics metrics(dialog.font());
    QSize size(std::max(dialog.width(), 120 * metrics.averageCharWidth()),
               std::max(dialog.height(), 28 * metrics.height()));
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);
}

}  // namespace

FileDialogResult ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent, ToQt(request.caption), ToQt(request.initialDirectory));
    dialog.setObjectName("FileDialog");
    // The desktop's own dialog where the platform theme offers one (the portal, GTK, KDE), with
    // the user's bookmarks and recent places; Qt's otherwise.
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
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(ToQt(request.defaultExtension));
        // A name typed without an extension takes the one of the file type chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, [&](const QString& filter) {
            const auto k = filters.indexOf(filter);
            const std::string pattern = k < 0 ? "" : request.filters[k].pattern;
            if (pattern.starts_with("*.") && pattern.find_first_of("*;", 2) == std::string::npos)
                dialog.setDefaultSuffix(ToQt(pattern.substr(2)));
        });
    }
    if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));

    ShowEveryColumn(dialog);

    FileDialogResult result;
    if (ExecBesideHelp(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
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
