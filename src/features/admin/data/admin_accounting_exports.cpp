/*
 * Turns an accounting report into PDF or workbook bytes by reading the logo and passing it with
 * the report to a builder. Neither coroutine awaits anything, so the document is built during the
 * call itself, while a failure stays in the task until it is awaited.
 */
#include "features/admin/data/admin_accounting_exports.h"

#include "core/pdf/pdf_theme.h"
#include "features/admin/data/accountant_pdf.h"
#include "features/admin/data/accountant_workbook.h"
#include "shared/widgets/corvane_logo.h"

#include <QFile>
#include <QImage>

#include <stdexcept>

namespace corvane::admin {
namespace {

// Both documents put the logo on a dark head, so in light ink.
QByteArray accountantLogoBytes() {
    QFile file(CorvaneLogo::assetPath(false));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("The Corvane logo for the accountant report is missing.");
    }
    return file.readAll();
}

} // namespace

QCoro::Task<QByteArray> AdminAccountingExports::pdf(AdminAccountingReport report) {
    // The PDF builder takes a decoded image, so bytes that are no readable picture are caught here
    // as a null QImage.
    const QImage logo = QImage::fromData(accountantLogoBytes());
    if (logo.isNull()) {
        throw std::runtime_error("The Corvane logo for the accountant report could not be read.");
    }
    const QByteArray bytes = buildAccountantPdf(report, logo, corvanePdfTheme());
    co_return bytes;
}

QCoro::Task<QByteArray> AdminAccountingExports::xlsx(AdminAccountingReport report) {
    const QByteArray bytes = buildAccountingWorkbook(report, accountantLogoBytes());
    co_return bytes;
}

} // namespace corvane::admin
