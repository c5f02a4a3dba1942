#pragma once

#include "app_shell/links/launch_links.h"

#include <QWidget>

#include <memory>

namespace corvane {

class PdfOutputPreviewScope;
class ProviderContainer;

// A stand-alone review application: one tokenised review link's page as the whole window, no
// sign-in, the dark theme forced, PDF previews opening over this window.
class ReviewApplication : public QWidget {
    Q_OBJECT

public:
    enum class Kind { ReportPack, ActionReview, CommercialReview };

    static ReviewApplication* reportPack(QString packToken, QWidget* parent = nullptr);
    static ReviewApplication* actionReview(ClientReviewLaunch launch, QWidget* parent = nullptr);
    static ReviewApplication* commercialReview(ClientReviewLaunch launch, QWidget* parent = nullptr);
    ~ReviewApplication() override;

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    QWidget* page() const { return m_page; }
    // The container of the action and commercial reviews; none for the report pack.
    ProviderContainer* container() const { return m_container.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReviewApplication(Kind kind, QString title, bool ownContainer, QWidget* parent);
    void setPage(QWidget* page);

    Kind m_kind;
    QString m_title;
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<PdfOutputPreviewScope> m_pdfScope;
    QWidget* m_page = nullptr;
};

} // namespace corvane
