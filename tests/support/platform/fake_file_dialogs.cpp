/*
 * Answers save and open requests from queues that the test fills. Each install function registers
 * the double and returns the same shared object, so the test can go on scripting and inspecting
 * it. A call logs its request before looking at the queue, so one made with no answer left is
 * still recorded and ends as a cancel.
 */
#include "support/platform/fake_file_dialogs.h"

namespace corvane::testing {

std::shared_ptr<FakeFileSaveDialog> FakeFileSaveDialog::install() {
    auto dialog = std::make_shared<FakeFileSaveDialog>();
    FileSaveDialog::install(dialog);
    return dialog;
}

FakeFileSaveDialog::~FakeFileSaveDialog() = default;

QCoro::Task<std::optional<QString>> FakeFileSaveDialog::chooseSavePath(FileSaveRequest request) {
    m_requests.push_back(request);
    if (m_answers.empty()) {
        co_return std::nullopt;
    }
    auto answer = m_answers.front();
    m_answers.pop_front();
    co_return answer;
}

std::shared_ptr<FakeFileOpenDialog> FakeFileOpenDialog::install() {
    auto dialog = std::make_shared<FakeFileOpenDialog>();
    FileOpenDialog::install(dialog);
    return dialog;
}

QCoro::Task<std::vector<OpenedFile>> FakeFileOpenDialog::chooseFiles(FileOpenRequest request) {
    m_requests.push_back(request);
    if (m_answers.empty()) {
        co_return std::vector<OpenedFile>{};
    }
    auto answer = m_answers.front();
    m_answers.pop_front();
    // As the system dialog: every file has its size, and one over the request's limit is not read.
    for (OpenedFile& file : answer) {
        // Size is taken before the bytes are dropped, so an oversized file still reports its
        // length. With a limit of 10, a file of 10 bytes keeps them and one of 11 loses them.
        file.size = file.byteCount();
        if (request.maxBytes && file.size > *request.maxBytes) {
            file.bytes.clear();
        }
    }
    co_return answer;
}

} // namespace corvane::testing
