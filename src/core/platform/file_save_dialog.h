#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvane {

struct FileSaveRequest {
    QString title;
    QString suggestedName;
};

// The system's save-file dialog: all file types, one file, and the dialog itself asks before
// replacing an existing file. Resolves to the chosen path, or nothing when cancelled.
class FileSaveDialog {
public:
    virtual ~FileSaveDialog() = default;
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(FileSaveRequest request) = 0;

    // The process's dialog: the Qt one unless another was installed.
    static FileSaveDialog& current();
    // Installs `dialog` for the process; nullptr restores the Qt dialog.
    static void install(std::shared_ptr<FileSaveDialog> dialog);
};

} // namespace corvane
