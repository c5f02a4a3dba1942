/*
 * Asks for a save path and writes the bytes there, either replacing the target as a whole or
 * leaving it alone. The text, void and bool forms all lead to downloadBinaryFileTo(), which awaits
 * the dialog, takes a missing or empty path as a cancel and otherwise writes. A failed write
 * throws through the awaiting forms up to the caller.
 */
#include "core/files/download_file.h"

#include "core/platform/file_save_dialog.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace corvane {
namespace {

// Cuts at both kinds of slash on every platform: "plans/A1.pdf" and "plans\A1.pdf" both give
// "A1.pdf". The split yields at least one part even for empty text, so last() has an element to
// return.
QString suggestedName(const QString& fileName) {
    // A name ending in a separator suggests nothing.
    return fileName.split(QRegularExpression(QStringLiteral("[/\\\\]"))).last();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Written beside the target and renamed over it on commit (after a flush to disk), so a
    // failed write leaves the earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("Could not write " + path.toStdString() + ": " + file.errorString().toStdString());
    }
    // A short write skips commit(), and the QSaveFile then discards its temporary file when it
    // goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error("Could not write " + path.toStdString() + ": " + file.errorString().toStdString());
    }
}

} // namespace

QCoro::Task<void> downloadBinaryFile(QByteArray bytes, QString fileName, QString mimeType) {
    co_await downloadBinaryFileWritten(std::move(bytes), std::move(fileName), std::move(mimeType));
}

QCoro::Task<bool> downloadBinaryFileWritten(QByteArray bytes, QString fileName, QString mimeType) {
    const std::optional<QString> path = co_await downloadBinaryFileTo(std::move(bytes), std::move(fileName), std::move(mimeType));
    co_return path.has_value();
}

QCoro::Task<std::optional<QString>> downloadBinaryFileTo(QByteArray bytes, QString fileName, QString mimeType) {
    FileSaveRequest request;
    request.title = QStringLiteral("Save ") +
                    (mimeType == QStringLiteral("application/pdf") ? QStringLiteral("PDF") : QStringLiteral("file"));
    request.suggestedName = suggestedName(fileName);
    const std::optional<QString> path = co_await FileSaveDialog::current().chooseSavePath(request);
    if (!path || path->isEmpty()) {
        co_return std::nullopt;
    }
    writeFile(*path, bytes);
    const QString written = *path;
    co_return written;
}

QCoro::Task<void> downloadTextFile(QString text, QString fileName) {
    co_await downloadBinaryFile(text.toUtf8(), fileName, QStringLiteral("text/csv;charset=utf-8"));
}

} // namespace corvane
