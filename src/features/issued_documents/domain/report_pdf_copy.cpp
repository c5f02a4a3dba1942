/*
 * Gives a PDF's bytes from memory or through a reader, and turns an exception from that reader
 * into no bytes.
 */
#include "features/issued_documents/domain/report_pdf_copy.h"

namespace corvane::issued_documents {

// m_size reads m_bytes after it has been filled, which relies on m_bytes being declared first.
ReportPdfCopy::ReportPdfCopy(QByteArray bytes) : m_bytes(std::move(bytes)), m_size(m_bytes.size()) {}

ReportPdfCopy ReportPdfCopy::deferred(qint64 size, Reader read) {
    ReportPdfCopy copy;
    copy.m_size = size;
    copy.m_reader = std::make_shared<const Reader>(std::move(read));
    return copy;
}

std::optional<QByteArray> ReportPdfCopy::bytes() const {
    if (!m_reader) {
        return m_bytes;
    }
    try {
        return (*m_reader)();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace corvane::issued_documents
