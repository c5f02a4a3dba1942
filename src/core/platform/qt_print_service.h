#pragma once

#include "core/platform/print_service.h"

#include <functional>

class QPrinter;

namespace corvane {

// Qt's print dialog and printers; pages are printed as images of the finished PDF.
class QtPrintService final : public PrintService {
public:
    // Asks the user to choose and set up the printer; resolves to false when cancelled. The
    // default opens QPrintDialog.
    using PrinterSetup = std::function<QCoro::Task<bool>(QPrinter& printer)>;

    QtPrintService();
    explicit QtPrintService(PrinterSetup setup);

    QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) override;
    QCoro::Task<QImage> rasterPage(QByteArray pdf, int pageIndex, double dotsPerInch) override;

private:
    PrinterSetup m_setup;
};

} // namespace corvane
