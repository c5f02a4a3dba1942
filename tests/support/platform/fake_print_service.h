#pragma once

#include "core/platform/print_service.h"

#include "core/async/completion.h"

#include <vector>

namespace corvane::testing {

// A printing facility that records print requests and answers them with a scripted result (or
// holds them until release()); pages are rasterised for real and counted.
class FakePrintService final : public PrintService {
public:
    struct PrintCall {
        QByteArray pdf;
        QString jobName;
        QPageLayout layout;
    };

    static std::shared_ptr<FakePrintService> install();

    void setResult(bool printed) { m_result = printed; }
    void setFailure(std::exception_ptr failure) { m_failure = std::move(failure); }
    // Prints wait until release() from now on.
    void holdPrints() { m_hold = true; }
    void release();

    const std::vector<PrintCall>& prints() const { return m_prints; }
    const std::vector<int>& rasterisedPages() const { return m_rasterised; }

    QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) override;
    QCoro::Task<QImage> rasterPage(QByteArray pdf, int pageIndex, double dotsPerInch) override;

private:
    bool m_result = true;
    std::exception_ptr m_failure;
    bool m_hold = false;
    std::vector<Completion<void>> m_held;
    std::vector<PrintCall> m_prints;
    std::vector<int> m_rasterised;
};

struct InstalledPrintService {
    ~InstalledPrintService() { PrintService::install(nullptr); }
};

} // namespace corvane::testing
