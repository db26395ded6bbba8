// The real file dialogs: a QFileDialog with a proxy model that asks the request's filter
// once per file and type, and a preview label fed by the request's preview.
#include "platform/ui/FileChooserDialog.h"

#include "platform/files/CSidecar.h"
#include "platform/quickdraw/GWorlds.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSortFilterProxyModel>

#include <map>

namespace {

// The folder the last dialog ended in; the next one opens there.
QString& LastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

// Lists folders and the files the filter takes under the chosen type (each file asked
// once per type); never a sidecar, which is the program's own bookkeeping.
class ContentFilterModel final : public QSortFilterProxyModel {
public:
    ContentFilterModel(FileFilterProc filter, QObject* parent)
        : QSortFilterProxyModel(parent), mFilter(std::move(filter)) {}

    void SetTypeIndex(size_t typeIndex) {
        mTypeIndex = typeIndex;
        mAnswers.clear();
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr) return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (CSidecar::IsSidecarName(files->fileName(index).toStdString())) return false;
        if (!mFilter || files->isDir(index)) return true;
        const std::string path = files->filePath(index).toStdString();
        const auto known = mAnswers.find(path);
        if (known != mAnswers.end()) return known->second;
        FSSpec file;
        const bool accepted = FSPathMakeFSSpec(path, &file) == noErr && mFilter(file, mTypeIndex);
        mAnswers.emplace(path, accepted);
        return accepted;
    }

private:
    FileFilterProc mFilter;
    size_t mTypeIndex = 0;
    mutable std::map<std::string, bool> mAnswers;
};

// A save dialog that takes a name the chooser refuses without asking to replace a file of
// that name: the chooser refuses the name and asks again.
class SaveDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() &&
            UFileChooser::Refusal(QFileInfo(files.front()).fileName().toStdString()) != NameRefusal::kNone) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

// The suffix of item index, or none.
std::string SuffixOf(const std::vector<std::string>& suffixes, size_t index) {
    return index < suffixes.size() ? suffixes[index] : std::string();
}

// One filter per name: the files ending in its suffix, or every file.
QStringList NameFilters(const std::vector<std::string>& names, const std::vector<std::string>& suffixes) {
    QStringList filters;
    for (size_t index = 0; index < names.size(); ++index) {
        const std::string suffix = SuffixOf(suffixes, index);
        const QString pattern = suffix.empty() ? QStringLiteral("*") : QStringLiteral("*.") + QString::fromStdString(suffix);
        filters << QString::fromStdString(names[index]) + QStringLiteral(" (") + pattern + QStringLiteral(")");
    }
    return filters;
}

void PrepareDialog(QFileDialog& dialog, const std::string& title, const std::vector<std::string>& typeNames,
                   const std::vector<std::string>& suffixes = {}, const std::string& folder = {}) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!title.empty()) dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setDirectory(folder.empty() || !QDir(QString::fromStdString(folder)).exists() ? LastFolder()
                                                                                         : QString::fromStdString(folder));
    if (!typeNames.empty()) dialog.setNameFilters(NameFilters(typeNames, suffixes));
}

size_t ChosenTypeIndex(const QFileDialog& dialog) {
    const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    return index < 0 ? 0 : size_t(index);
}

// The place a save dialog's path names, whether or not it and its folder exist: the save
// there says why it fails, so a typed path is never dropped as if the user had cancelled.
FSSpec PlaceOf(const QString& path) {
    const QFileInfo place(path);
    return FSSpec{QDir::cleanPath(place.absolutePath()).toStdString(), place.fileName().toStdString()};
}

// Runs the dialog: the chosen path's FSSpec (for a save, any place named), or
// userCanceledErr.
OSErr RunDialog(QFileDialog& dialog, bool forSave, FileChoice& choice) {
    const QPointer<QWidget> owner = dialog.parentWidget();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The window the dialog came over takes the keys again (without a window manager
    // nothing else gives them back).
    if (owner != nullptr && owner->isVisible()) owner->activateWindow();
    choice.typeIndex = ChosenTypeIndex(dialog);
    LastFolder() = dialog.directory().absolutePath();
    if (!accepted || dialog.selectedFiles().isEmpty()) return userCanceledErr;
    const QString path = dialog.selectedFiles().front();
    FSSpec file;
    const OSErr err = FSPathMakeFSSpec(path.toStdString(), &file);
    if (err == noErr || (forSave && err == fnfErr)) choice.file = file;
    else if (forSave && !QFileInfo(path).fileName().isEmpty()) choice.file = PlaceOf(path);
    else return userCanceledErr;
    return noErr;
}

QPixmap PreviewPixmap(const OpenFileRequest& request, const QString& path) {
    FSSpec file;
    Boolean isFolder = false;
    if (FSPathMakeFSSpec(path.toStdString(), &file, &isFolder) != noErr || isFolder) return {};
    GWorldPtr image = UFileChooser::NewPreviewImage(request, file);
    if (image == nullptr) return {};
    PixMapHandle pixels = GetGWorldPixMap(image);
    const QImage shown(reinterpret_cast<const uchar*>(GetPixBaseAddr(pixels)), UFileChooser::kPreviewSize,
                       UFileChooser::kPreviewSize, GetPixRowBytes(pixels), QImage::Format_RGB32);
    QPixmap pixmap = QPixmap::fromImage(shown.copy());
    DisposeGWorld(image);
    return pixmap;
}

void AddPreview(QFileDialog& dialog, const OpenFileRequest& request) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) return;
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setFixedSize(UFileChooser::kPreviewSize, UFileChooser::kPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview, &request](const QString& path) { preview->setPixmap(PreviewPixmap(request, path)); });
}

} // namespace

OSErr RunOpenFileDialog(const OpenFileRequest& request, FileChoice& choice) {
    QFileDialog dialog(QApplication::activeWindow());
    PrepareDialog(dialog, request.title, request.typeNames);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* filter = new ContentFilterModel(request.filter, &dialog);
    dialog.setProxyModel(filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, filter,
                     [filter, &dialog]() { filter->SetTypeIndex(ChosenTypeIndex(dialog)); });
    if (request.preview) AddPreview(dialog, request);
    return RunDialog(dialog, false, choice);
}

OSErr RunSaveFileDialog(const SaveFileRequest& request, FileChoice& choice) {
    SaveDialog dialog(QApplication::activeWindow());
    PrepareDialog(dialog, request.title, request.formatNames, request.formatSuffixes, request.folder);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setProxyModel(new ContentFilterModel(nullptr, &dialog));
    // The chosen format's suffix is added to a name typed without one, before the dialog
    // asks whether to replace a file of that name.
    const auto followFormat = [&dialog, &request]() {
        dialog.setDefaultSuffix(QString::fromStdString(SuffixOf(request.formatSuffixes, ChosenTypeIndex(dialog))));
    };
    followFormat();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFormat);
    if (!request.defaultName.empty()) dialog.selectFile(QString::fromStdString(request.defaultName));
    return RunDialog(dialog, true, choice);
}
