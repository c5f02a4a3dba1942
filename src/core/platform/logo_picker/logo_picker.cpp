/*
 * Asks for one PNG or JPEG file through the process-wide FileOpenDialog and returns its raw bytes.
 */
#include "core/platform/logo_picker/logo_picker.h"

#include "core/platform/file_open_dialog.h"

namespace corvane {

QCoro::Task<std::optional<QByteArray>> pickLogoBytes() {
    FileOpenRequest request;
    request.title = QStringLiteral("Choose company logo");
    request.extensions = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
    const std::vector<OpenedFile> files = co_await FileOpenDialog::current().chooseFiles(request);
    if (files.empty()) {
        co_return std::nullopt;
    }
    // Cancelling has already returned nothing, so callers can tell it from a chosen file that is
    // empty.
    if (files.front().bytes.isEmpty()) {
        throw LogoReadError();
    }
    co_return files.front().bytes;
}

} // namespace corvane
