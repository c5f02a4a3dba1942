/*
 * Takes a document from its generating callback to review, printing or saving. Generation and
 * printing each run against their own time limit, and bytes are checked before they go any
 * further. Where a document is shown depends on one global registration, which the living preview
 * scopes keep pointing at the scope set last. That registration can change while a document is
 * being generated, so it is copied first and compared afterwards.
 */
#include "core/pdf/pdf_output.h"

#include "core/async/completion.h"
#include "core/files/download_file.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/platform/print_service.h"
#include "core/time/clock.h"

#include <vector>

namespace corvane {
namespace {

// Looks at the opening bytes only and does not parse the document.
void validate(const QByteArray& bytes) {
    if (bytes.size() <= 4 || !bytes.startsWith("%PDF-")) {
        throw InvalidPdfError();
    }
}

QString saveNameFor(const QString& jobName) {
    return jobName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? jobName : jobName + QStringLiteral(".pdf");
}

QCoro::Task<QByteArray> generate(PdfOutput::LayoutCallback onLayout, pdf::PageFormat format) {
    // Called inside the coroutine so a callback that throws at once fails the task like any other.
    co_return co_await onLayout(format);
}

// The result of `task`, or PdfOutputTimeoutError with `message` once `limit` passes first. Only
// this limit gets the message: a time-out that the work itself throws reaches the caller as it is.
template<typename T>
QCoro::Task<T> withinOutputLimit(QCoro::Task<T> task, std::chrono::milliseconds limit, QString message) {
    Completion<T> outcome;
    detail::settleFrom(std::move(task), outcome);
    std::unique_ptr<ScheduledCall> timer;
    // Work that has already finished needs no timer.
    if (!outcome.isSettled()) {
        // The lambda holds its own copy of outcome, so this relies on copies of a Completion
        // sharing one state. Passing the limit ends the wait; nothing here cancels the work
        // itself.
        timer = Clock::instance().schedule(limit, [outcome, message, limit]() {
            outcome.setError(std::make_exception_ptr(PdfOutputTimeoutError(message, limit)));
        });
    }
    co_return co_await outcome.taken();
}

QCoro::Task<bool> printBytes(QByteArray bytes, QString jobName, pdf::PageFormat format) {
    auto printing = PrintService::current().printPdf(bytes, jobName, format.toPageLayout());
    const QString message = QStringLiteral("The print window did not finish. Close any open print window and use "
                                           "Download PDF to save a copy.");
    co_return co_await withinOutputLimit(std::move(printing), PdfOutput::kPrintWindowLimit, message);
}

} // namespace

PdfOutputTimeoutError::PdfOutputTimeoutError(const QString& message, std::chrono::milliseconds limit)
    : TimeoutError(message, limit), m_message(message.toStdString()) {}

InvalidPdfError::InvalidPdfError() : std::runtime_error("The report did not produce a valid PDF. Please try again.") {}

QCoro::Task<bool> PdfOutput::layoutPdf(LayoutCallback onLayout, pdf::PageFormat format, QString name) {
    // A copy, because the live registration may change during the wait below.
    const detail::PdfPreviewRegistration registered = detail::pdfPreviewRegistration();

    auto generation = generate(std::move(onLayout), format);
    const QString message = QStringLiteral("PDF generation took too long. Please try again.");
    const QByteArray bytes = co_await withinOutputLimit(std::move(generation), kGenerationLimit, message);
    validate(bytes);

    const detail::PdfPreviewRegistration& now = detail::pdfPreviewRegistration();
    // Setting another host on the same scope counts as a change too, hence the second comparison.
    // A call that began with no scope skips the check and goes on to print directly.
    if (registered.scope && (now.scope != registered.scope || now.hostKey != registered.hostKey)) {
        co_return false;
    }
    // The registration does not own the host, so it may be gone by now; the lock keeps it alive
    // through the review.
    const std::shared_ptr<PdfPreviewHost> host = registered.host.lock();
    if (host && host->isMounted()) {
        PdfReviewRequest request;
        request.bytes = bytes;
        request.format = format;
        // The lambda passes its captures by value into the coroutine, so a running print does not
        // depend on the request staying alive.
        request.onPrint = [bytes, name, format]() { return printBytes(bytes, name, format); };
        const QString saveName = saveNameFor(name);
        request.onSave = [bytes, saveName]() { return savePdfTo(bytes, saveName); };
        const std::optional<bool> printed = co_await host->showReview(std::move(request));
        // A review that ends without an answer counts as not printed.
        co_return printed.value_or(false);
    }
    if (!registered.scope) {
        co_return co_await printBytes(bytes, name, format);
    }
    // A scope was registered but its host is gone or off screen, so the print window is not opened
    // in its place.
    co_return false;
}

QCoro::Task<void> PdfOutput::sharePdf(QByteArray bytes, QString fileName) {
    validate(bytes);
    co_await downloadBinaryFile(bytes, fileName, QStringLiteral("application/pdf"));
}

QCoro::Task<std::optional<QString>> PdfOutput::savePdfTo(QByteArray bytes, QString fileName) {
    validate(bytes);
    const std::optional<QString> path = co_await downloadBinaryFileTo(bytes, fileName, QStringLiteral("application/pdf"));
    co_return path;
}

namespace detail {
PdfPreviewRegistration& pdfPreviewRegistration() {
    static PdfPreviewRegistration registration;
    return registration;
}
} // namespace detail

namespace {
// The living scopes, the one registered last at the back: when it goes, the one before it (the
// application's own, under a review window that closed) shows the documents again.
std::vector<PdfOutputPreviewScope*>& livingPreviewScopes() {
    static std::vector<PdfOutputPreviewScope*> scopes;
    return scopes;
}
} // namespace

PdfOutputPreviewScope::PdfOutputPreviewScope(std::shared_ptr<PdfPreviewHost> host) {
    setHost(std::move(host));
}

PdfOutputPreviewScope::~PdfOutputPreviewScope() {
    auto& scopes = livingPreviewScopes();
    // Scopes may go in any order. With A registered before B, destroying A only shortens the list,
    // while destroying B makes A current again.
    std::erase(scopes, this);
    auto& registration = detail::pdfPreviewRegistration();
    if (registration.scope == this) {
        // If no scope is left, the registration stays empty and later documents print directly.
        registration = {};
        if (!scopes.empty()) {
            PdfOutputPreviewScope* previous = scopes.back();
            registration = {previous->m_host, previous->m_host.get(), previous};
        }
    }
}

void PdfOutputPreviewScope::setHost(std::shared_ptr<PdfPreviewHost> host) {
    m_host = std::move(host);
    auto& scopes = livingPreviewScopes();
    // Removing the scope before appending it keeps it in the list once and makes it the current
    // one, even if a later scope had taken over. A null host still registers the scope, so
    // documents then resolve to false instead of printing directly.
    std::erase(scopes, this);
    scopes.push_back(this);
    detail::pdfPreviewRegistration() = {m_host, m_host.get(), this};
}

} // namespace corvane
