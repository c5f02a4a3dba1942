/*
 * Turns a parsed review link into a ready widget. A factory first runs the private constructor,
 * which sets up theme, locale, PDF scope and an empty layout, and only then builds the page with
 * the new widget as its parent. StartupApp uses the result either as its own content or inside a
 * separate frame.
 */
#include "app_shell/startup/review_applications.h"

#include "app_shell/pages/app_pages.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "shared/pdf_review/pdf_review_dialog_host.h"

#include <QLocale>
#include <QVBoxLayout>

namespace corvane {

ReviewApplication::ReviewApplication(Kind kind, QString title, bool ownContainer, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_title(std::move(title)) {
    setObjectName(QStringLiteral("reviewApplication"));
    setWindowTitle(m_title);
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CorvaneTheme::apply(this, CorvaneTheme::dark());
    if (ownContainer) {
        m_container = std::make_unique<ProviderContainer>();
    }
    m_pdfScope = std::make_unique<PdfOutputPreviewScope>(std::make_shared<PdfReviewDialogHost>(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Defaulted here because the header only forward-declares the types its unique_ptr members delete.
ReviewApplication::~ReviewApplication() = default;

// Each factory calls this once: it adds to the layout and does not remove an earlier page. A null
// page becomes an empty widget, so page() is not null afterwards.
void ReviewApplication::setPage(QWidget* page) {
    m_page = page ? page : new QWidget(this);
    layout()->addWidget(m_page);
}

ReviewApplication* ReviewApplication::reportPack(QString packToken, QWidget* parent) {
    auto* app = new ReviewApplication(Kind::ReportPack, QStringLiteral("Corvane Progress Report Pack"), false, parent);
    app->setPage(pages::createClientReportPackPage(packToken, app));
    return app;
}

ReviewApplication* ReviewApplication::actionReview(ClientReviewLaunch launch, QWidget* parent) {
    auto* app = new ReviewApplication(Kind::ActionReview, QStringLiteral("Corvane Action Review"), true, parent);
    app->setPage(pages::createProjectActionsClientReviewPage(launch.projectId, launch.token, launch.reviewType, launch.snagListKey, app));
    return app;
}

ReviewApplication* ReviewApplication::commercialReview(ClientReviewLaunch launch, QWidget* parent) {
    auto* app = new ReviewApplication(Kind::CommercialReview, QStringLiteral("Corvane Client Review"), true, parent);
    app->setPage(pages::createCommercialClientReviewPage(launch.projectId, launch.token, std::nullopt, app));
    return app;
}

void ReviewApplication::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Inside another window the constructor's title is not seen, so the outer window takes it
    // over.
    if (window() != this) {
        window()->setWindowTitle(m_title);
    }
}

} // namespace corvane
