#pragma once

#include "core/pdf/page_format.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

struct PdfReviewRequest {
    QByteArray bytes;
    pdf::PageFormat format;
    std::function<QCoro::Task<bool>()> onPrint; // true when the document was printed
    std::function<QCoro::Task<std::optional<QString>>()> onSave; // the path saved to; none when cancelled
};

// Where review pages are shown: the application window's page stack, or a stand-alone review
// application's.
class PdfPreviewHost {
public:
    virtual ~PdfPreviewHost() = default;
    // False while the host's window is not (or no longer) on screen.
    virtual bool isMounted() const = 0;
    // Shows the review page over the host until it closes; resolves to the page's result (whether
    // the document was printed), or nothing when the page was removed without one.
    virtual QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) = 0;
};

// Registers a preview host for PdfOutput while it lives. The application root holds one; the
// latest scope created (or given a new host) wins, and a scope that was replaced leaves the
// newer registration alone when it goes.
class PdfOutputPreviewScope {
public:
    explicit PdfOutputPreviewScope(std::shared_ptr<PdfPreviewHost> host);
    ~PdfOutputPreviewScope();
    PdfOutputPreviewScope(const PdfOutputPreviewScope&) = delete;
    PdfOutputPreviewScope& operator=(const PdfOutputPreviewScope&) = delete;

    // A changed host is registered at once.
    void setHost(std::shared_ptr<PdfPreviewHost> host);

private:
    std::shared_ptr<PdfPreviewHost> m_host;
};

namespace detail {
struct PdfPreviewRegistration {
    std::weak_ptr<PdfPreviewHost> host;
    const PdfPreviewHost* hostKey = nullptr;
    const PdfOutputPreviewScope* scope = nullptr;
};
PdfPreviewRegistration& pdfPreviewRegistration();
} // namespace detail

} // namespace corvane
