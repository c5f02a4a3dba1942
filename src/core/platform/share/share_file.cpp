#include "core/files/download_file.h"
#include "core/platform/share/share_services.h"

namespace corvane {

QCoro::Task<void> ShareSheet::shareFile(QByteArray bytes, QString fileName, QString mimeType, QString, QString, QRect) {
    // The subject, text and anchor belong to a share sheet; a save dialog has no place for them.
    co_await downloadBinaryFile(std::move(bytes), std::move(fileName), std::move(mimeType));
}

} // namespace corvane
