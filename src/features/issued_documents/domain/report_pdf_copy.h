#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::issued_documents {

// The PDF copy an entry holds on this device: either its bytes in memory, or its size and a way to
// read the bytes when they are asked for. A register of many entries attaches deferred copies, so
// that showing it tells which entries have a copy, and how large, without holding every PDF.
class ReportPdfCopy {
public:
    using Reader = std::function<std::optional<QByteArray>()>;

    // Bytes held in memory (implicit, so a copy can be given as plain bytes).
    ReportPdfCopy(QByteArray bytes); // NOLINT(google-explicit-constructor)
    // `size` bytes kept elsewhere; `read` fetches them on each call to bytes() (none when it fails).
    static ReportPdfCopy deferred(qint64 size, Reader read);

    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size <= 0; }
    bool isDeferred() const { return m_reader != nullptr; }
    // The bytes: the held ones, or read now and not kept. None when a deferred read fails.
    std::optional<QByteArray> bytes() const;

private:
    ReportPdfCopy() = default;

    QByteArray m_bytes;
    qint64 m_size = 0;
    std::shared_ptr<const Reader> m_reader;
};

} // namespace corvane::issued_documents
