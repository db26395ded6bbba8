// Driving the real file dialogs from tests.
#include "tests/support/ui/FileDialogDriver.h"

#include "tests/support/ui/UITestSupport.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

QFileDialog* ShownFileDialog() {
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

void RunOnDialog(const std::function<void(QFileDialog*)>& action, QFileDialog* dialog) {
    action(dialog);
    // A dialog the action left open would wait for ever.
    if (dialog->isVisible()) dialog->reject();
}

} // namespace

void WhenFileDialogShows(const std::function<void(QFileDialog*)>& action) {
    QTimer::singleShot(0, [action]() {
        QFileDialog* dialog = nullptr;
        (void)QTest::qWaitFor([&dialog]() {
            dialog = ShownFileDialog();
            return dialog != nullptr;
        }, UITest::kPatienceMs);
        if (dialog != nullptr) RunOnDialog(action, dialog);
    });
}

std::unique_ptr<QObject> WhenFileDialogShowsAfterOthers(const std::function<void(QFileDialog*)>& action) {
    auto timer = std::make_unique<QTimer>();
    constexpr int kLookEveryMs = 10;
    timer->setInterval(kLookEveryMs);
    QTimer* looking = timer.get();
    QObject::connect(looking, &QTimer::timeout, [looking, action]() {
        QFileDialog* dialog = ShownFileDialog();
        if (dialog == nullptr || !dialog->isVisible()) return;
        looking->stop();
        RunOnDialog(action, dialog);
    });
    timer->start();
    return timer;
}

QStringList ListedFileNames(QFileDialog* dialog, int expected) {
    QAbstractProxyModel* model = dialog->proxyModel();
    auto* files = static_cast<QFileSystemModel*>(model != nullptr ? model->sourceModel() : nullptr);
    QStringList names;
    if (files == nullptr) return names;
    (void)QTest::qWaitFor([&]() {
        names.clear();
        const QModelIndex root = model->mapFromSource(files->index(dialog->directory().absolutePath()));
        for (int row = 0; row < model->rowCount(root); ++row) names << model->index(row, 0, root).data().toString();
        return names.size() == expected;
    }, UITest::kPatienceMs);
    names.sort();
    return names;
}

void TypeFileName(QFileDialog* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field == nullptr) return;
    // Typed as a user types, into the field with the keys: the dialog keeps a file chosen
    // before (its default name) beside the typed one unless the field has the focus.
    dialog->activateWindow();
    (void)QTest::qWaitForWindowActive(dialog);
    field->setFocus();
    field->setText(name);
}

void AcceptFileDialog(QFileDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* accept = buttons != nullptr ? buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave
                                                                    ? QDialogButtonBox::Save
                                                                    : QDialogButtonBox::Open)
                                             : nullptr;
    if (accept != nullptr) accept->click();
}

void ChooseFileType(QFileDialog* dialog, int index) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types == nullptr) return;
    // The arrow keys step through the items as a user's choice would.
    while (types->currentIndex() != index) {
        const int before = types->currentIndex();
        QTest::keyClick(types, types->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        if (types->currentIndex() == before) return;
    }
}
