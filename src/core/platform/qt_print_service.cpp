/*
 * Prints PDFs and rasterises pages by passing the bytes to the page printer's functions. Before
 * printing, a replaceable setup step receives the configured printer and decides whether to go on;
 * by default it shows the print dialog.
 */
#include "core/platform/qt_print_service.h"

#include "core/platform/pdf_page_printer.h"

#include <QApplication>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <qcoro/qcorosignal.h>

namespace corvane {
namespace {

std::shared_ptr<PrintService>& installedService() {
    static std::shared_ptr<PrintService> service;
    return service;
}

QCoro::Task<bool> askWithPrintDialog(QPrinter& printer) {
    // The dialog writes the user's choices into this printer, including the page range that
    // printPdfPages reads afterwards.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, QApplication::activeWindow());
    dialog->open();
    // Deleted only after it finished: a dialog deleted on close would drop the queued signal this
    // coroutine waits for.
    const auto result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return result == QDialog::Accepted;
}

} // namespace

PrintService& PrintService::current() {
    auto& service = installedService();
    if (!service) {
        service = std::make_shared<QtPrintService>();
    }
    return *service;
}

void PrintService::install(std::shared_ptr<PrintService> service) {
    installedService() = std::move(service);
}

QtPrintService::QtPrintService() : m_setup(askWithPrintDialog) {}

QtPrintService::QtPrintService(PrinterSetup setup) : m_setup(std::move(setup)) {}

QCoro::Task<bool> QtPrintService::printPdf(QByteArray pdf, QString jobName, QPageLayout layout) {
    // Held by the coroutine, so the printer outlives the wait for the setup step.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageLayout(layout);
    // Makes the drawing area the whole sheet rather than the part inside the margins, so pages are
    // fitted to the paper itself.
    printer->setFullPage(true);
    if (!co_await m_setup(*printer)) {
        co_return false;
    }
    co_return printPdfPages(pdf, *printer);
}

QCoro::Task<QImage> QtPrintService::rasterPage(QByteArray pdf, int pageIndex, double dotsPerInch) {
    // No image limit is passed, so the default of 0 leaves the size check off.
    co_return renderPdfPage(pdf, pageIndex, dotsPerInch);
}

} // namespace corvane
