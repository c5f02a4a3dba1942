#pragma once

#include "core/platform/pdf_text/pdf_text_reader.h"

#include <memory>

class QThreadPool;

namespace corvane {

// Reads PDFs with QtPdf on a worker thread of the reader's own, so a long document does not hold
// up the window. A page's fragments are its printed lines, located through QtPdf's selection boxes.
class QtPdfTextReader final : public PdfTextReader {
public:
    QtPdfTextReader();
    ~QtPdfTextReader() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<std::shared_ptr<PdfTextDocument>> open(QByteArray bytes, QString sourceName) override;

private:
    // Shared with the documents it opened, which may outlive the reader.
    std::shared_ptr<QThreadPool> m_worker;
};

} // namespace corvane
