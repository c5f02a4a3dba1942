/*
 * Supplies the process-wide save and open dialogs and their Qt versions. Each Qt dialog is opened
 * without blocking, and the coroutine resumes on its finished signal, reads the selection and only
 * then schedules deletion. Saving yields just a path, while opening also reads the chosen files
 * into memory.
 */
#include "core/platform/qt_file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace corvane {
namespace {

std::shared_ptr<FileSaveDialog>& installedSaveDialog() {
    static std::shared_ptr<FileSaveDialog> dialog;
    return dialog;
}

std::shared_ptr<FileOpenDialog>& installedOpenDialog() {
    static std::shared_ptr<FileOpenDialog> dialog;
    return dialog;
}

// The active window, or the shown window under it while a just-closed dialog is still called
// active: a file dialog parented to that closing dialog would go when it is deleted.
QWidget* shownActiveWindow() {
    QWidget* window = QApplication::activeWindow();
    // Climbs from a hidden window to the window of its parent until one is visible. With none left
    // the result is null, and the file dialog opens without a parent.
    while (window && !window->isVisible()) {
        QWidget* under = window->parentWidget();
        window = under ? under->window() : nullptr;
    }
    return window;
}

} // namespace

FileSaveDialog& FileSaveDialog::current() {
    auto& dialog = installedSaveDialog();
    if (!dialog) {
        dialog = std::make_shared<QtFileSaveDialog>();
    }
    return *dialog;
}

void FileSaveDialog::install(std::shared_ptr<FileSaveDialog> dialog) {
    installedSaveDialog() = std::move(dialog);
}

FileOpenDialog& FileOpenDialog::current() {
    auto& dialog = installedOpenDialog();
    if (!dialog) {
        dialog = std::make_shared<QtFileOpenDialog>();
    }
    return *dialog;
}

void FileOpenDialog::install(std::shared_ptr<FileOpenDialog> dialog) {
    installedOpenDialog() = std::move(dialog);
}

QCoro::Task<std::optional<QString>> QtFileSaveDialog::chooseSavePath(FileSaveRequest request) {
    // The parent window owns the dialog and may delete it during the wait; QPointer then turns
    // null instead of dangling, hence the checks after the await.
    QPointer<QFileDialog> dialog = new QFileDialog(shownActiveWindow(), request.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Asking before replacing an existing file is the dialog's default; no type filter.
    dialog->selectFile(request.suggestedName.left(kMaximumSuggestedName));
    dialog->open();
    // Deleted only after its answer is read: a dialog deleted on close would drop the queued
    // signal this coroutine waits for.
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    const QStringList chosen = dialog ? dialog->selectedFiles() : QStringList();
    if (dialog) {
        dialog->deleteLater();
    }
    // An accepted dialog that is already gone leaves the list empty and counts as cancelled.
    if (result != QDialog::Accepted || chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.first();
}

QCoro::Task<std::vector<OpenedFile>> QtFileOpenDialog::chooseFiles(FileOpenRequest request) {
    QPointer<QFileDialog> dialog = new QFileDialog(shownActiveWindow(), request.title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.extensions.isEmpty()) {
        QStringList patterns;
        for (const auto& extension : request.extensions) {
            patterns.append(QStringLiteral("*.") + extension);
        }
        // The extensions "pdf" and "xlsx" become the single filter "*.pdf *.xlsx". With no
        // extensions no filter is set.
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    }
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    const QStringList chosen = dialog ? dialog->selectedFiles() : QStringList();
    if (dialog) {
        dialog->deleteLater();
    }
    std::vector<OpenedFile> files;
    if (result != QDialog::Accepted) {
        co_return files;
    }
    for (const auto& path : chosen) {
        const QFileInfo info(path);
        // Only files above the limit are skipped: with a limit of 1000, a 1000-byte file is read,
        // while one of 1001 bytes comes back with its size and no bytes.
        if (request.maxBytes && info.size() > *request.maxBytes) {
            files.push_back({info.fileName(), path, {}, info.size()});
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // One unreadable file fails the whole call, and files already read are dropped with
            // it.
            throw std::runtime_error("Could not read " + path.toStdString() + ": " + file.errorString().toStdString());
        }
        QByteArray bytes = file.readAll();
        // Taken before the bytes are moved into the result, and from what was actually read rather
        // than from the earlier file information.
        const qint64 size = bytes.size();
        files.push_back({info.fileName(), path, std::move(bytes), size});
    }
    co_return files;
}

} // namespace corvane
