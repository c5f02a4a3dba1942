#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane {

// The printing facility: prints finished PDF bytes as they are (never laid out again for another
// paper) and rasterises single pages.
class PrintService {
public:
    virtual ~PrintService() = default;
    // Shows the print dialog and prints under `jobName`; true when the document went to a printer.
    virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) = 0;
    // One page (0-based) as an image at `dotsPerInch`. Throws std::runtime_error when the
    // document or the page cannot be rendered.
    virtual QCoro::Task<QImage> rasterPage(QByteArray pdf, int pageIndex, double dotsPerInch) = 0;

    static PrintService& current();
    static void install(std::shared_ptr<PrintService> service);
};

} // namespace corvane
