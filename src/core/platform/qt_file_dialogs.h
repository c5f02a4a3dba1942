#pragma once

#include "core/platform/file_open_dialog.h"
#include "core/platform/file_save_dialog.h"

namespace corvane {

// Qt's file dialogs, opened window-modal over the active window, awaited without blocking.
class QtFileSaveDialog final : public FileSaveDialog {
public:
    // The longest suggested name the dialog accepts.
    static constexpr int kMaximumSuggestedName = 259;
    QCoro::Task<std::optional<QString>> chooseSavePath(FileSaveRequest request) override;
};

class QtFileOpenDialog final : public FileOpenDialog {
public:
    QCoro::Task<std::vector<OpenedFile>> chooseFiles(FileOpenRequest request) override;
};

} // namespace corvane
