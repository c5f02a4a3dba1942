#pragma once

#include "core/platform/file_open_dialog.h"
#include "core/platform/file_save_dialog.h"

#include <deque>
#include <memory>
#include <vector>

namespace corvane::testing {

// A save dialog that answers from a script: each call takes the next answer (a path, or nothing
// for a cancel) and records what it was asked. Installed for the process while it lives.
class FakeFileSaveDialog final : public FileSaveDialog {
public:
    static std::shared_ptr<FakeFileSaveDialog> install();
    ~FakeFileSaveDialog() override;

    void answer(std::optional<QString> path) { m_answers.push_back(std::move(path)); }
    const std::vector<FileSaveRequest>& requests() const { return m_requests; }

    QCoro::Task<std::optional<QString>> chooseSavePath(FileSaveRequest request) override;

private:
    std::deque<std::optional<QString>> m_answers;
    std::vector<FileSaveRequest> m_requests;
};

// Uninstalls a double when the test ends.
struct InstalledDialogs {
    ~InstalledDialogs() {
        FileSaveDialog::install(nullptr);
        FileOpenDialog::install(nullptr);
    }
};

// An open dialog that returns scripted files.
class FakeFileOpenDialog final : public FileOpenDialog {
public:
    static std::shared_ptr<FakeFileOpenDialog> install();

    void answer(std::vector<OpenedFile> files) { m_answers.push_back(std::move(files)); }
    const std::vector<FileOpenRequest>& requests() const { return m_requests; }

    QCoro::Task<std::vector<OpenedFile>> chooseFiles(FileOpenRequest request) override;

private:
    std::deque<std::vector<OpenedFile>> m_answers;
    std::vector<FileOpenRequest> m_requests;
};

} // namespace corvane::testing
