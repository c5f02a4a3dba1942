/*
 * Records each print request, then optionally parks it on a gate before giving the scripted
 * outcome. The outcome is read after the gate, so a result or failure set while a print is held
 * still applies to it.
 */
#include "support/platform/fake_print_service.h"

#include "core/platform/pdf_page_printer.h"

namespace corvane::testing {

std::shared_ptr<FakePrintService> FakePrintService::install() {
    auto service = std::make_shared<FakePrintService>();
    PrintService::install(service);
    return service;
}

void FakePrintService::release() {
    m_hold = false;
    // The list is taken out first because a resumed print may lead to new held prints, and adding
    // to the vector being walked would invalidate the loop.
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& completion : held) {
        completion.setValue();
    }
}

QCoro::Task<bool> FakePrintService::printPdf(QByteArray pdf, QString jobName, QPageLayout layout) {
    m_prints.push_back({pdf, jobName, layout});
    if (m_hold) {
        Completion<void> gate;
        m_held.push_back(gate);
        co_await gate;
    }
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    auto result = m_result; // a named member would be moved out by co_return
    co_return result;
}

QCoro::Task<QImage> FakePrintService::rasterPage(QByteArray pdf, int pageIndex, double dotsPerInch) {
    m_rasterised.push_back(pageIndex);
    co_return renderPdfPage(pdf, pageIndex, dotsPerInch);
}

} // namespace corvane::testing
