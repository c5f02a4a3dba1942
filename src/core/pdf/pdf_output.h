#pragma once

#include "core/async/timeout.h"
#include "core/pdf/page_format.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace corvane {

// A limit of document output itself passed (45 s to generate, 120 s for the print window); the
// message is the one shown to the user. Time-outs of the work inside pass through unchanged.
class PdfOutputTimeoutError : public TimeoutError {
public:
    PdfOutputTimeoutError(const QString& message, std::chrono::milliseconds limit);
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// The bytes given as a document are not a PDF.
class InvalidPdfError : public std::runtime_error {
public:
    InvalidPdfError();
};

// How every document leaves the application: checked, shown for review (or printed directly
// where no review can be shown), printed or saved.
class PdfOutput {
public:
    using LayoutCallback = std::function<QCoro::Task<QByteArray>(pdf::PageFormat format)>;

    static constexpr std::chrono::seconds kGenerationLimit{45};
    static constexpr std::chrono::seconds kPrintWindowLimit{120};

    // Generates the document within 45 s, checks it and shows it on the registered preview host
    // (PdfOutputPreviewScope); with no scope registered when the call starts, opens the print
    // dialog directly. Resolves to true when the document was printed. A changed registration,
    // or a host not on screen, resolves to false and shows nothing.
    // Throws PdfOutputTimeoutError, InvalidPdfError, or what `onLayout` threw (its own time-outs
    // included).
    static QCoro::Task<bool> layoutPdf(LayoutCallback onLayout, pdf::PageFormat format = pdf::PageFormat::a4(),
                                       QString name = QStringLiteral("Corvane report"));

    // Checks the bytes, then saves them through downloadBinaryFile as "application/pdf".
    static QCoro::Task<void> sharePdf(QByteArray bytes, QString fileName);
    // The same, answering the path the file was written to (none when the user cancelled).
    static QCoro::Task<std::optional<QString>> savePdfTo(QByteArray bytes, QString fileName);
};

} // namespace corvane
