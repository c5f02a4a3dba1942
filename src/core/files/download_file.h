#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {

// Asks the user where to save `bytes` with the save-file dialog (titled "Save PDF" for
// "application/pdf", "Save file" otherwise, suggesting the last segment of `fileName`) and writes
// them to exactly that path, replacing the file's earlier content, flushed to disk. Cancelling
// writes nothing and is no error. A failure to write throws std::runtime_error; the earlier file
// is then left as it was.
QCoro::Task<void> downloadBinaryFile(QByteArray bytes, QString fileName, QString mimeType);
// The same, answering whether the file was written (false when the dialog was cancelled), for
// callers that report a download only once it happened.
QCoro::Task<bool> downloadBinaryFileWritten(QByteArray bytes, QString fileName, QString mimeType);
// The same, answering the path written (none when the dialog was cancelled), for callers that
// tell the user where the file went.
QCoro::Task<std::optional<QString>> downloadBinaryFileTo(QByteArray bytes, QString fileName, QString mimeType);

// Saves `text` as UTF-8 without a byte-order mark through downloadBinaryFile, typed
// "text/csv;charset=utf-8".
QCoro::Task<void> downloadTextFile(QString text, QString fileName);

} // namespace corvane
