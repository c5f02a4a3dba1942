/*
 * Gives each app-wide scope a margin-free layout that holds at most one child, and ties the PDF
 * preview scope object to the lifetime of its frame.
 */
#include "app_shell/root/app_scopes.h"

#include "core/pdf/pdf_preview_host.h"
#include "shared/pdf_review/pdf_review_dialog_host.h"

#include <QVBoxLayout>

namespace corvane {

AppScope::AppScope(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void AppScope::setChild(QWidget* child) {
    // Setting the same child twice must stop here, or the steps below would schedule deletion of
    // the very widget they add back.
    if (m_child == child) {
        return;
    }
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child) {
        layout()->addWidget(child);
    }
}

PdfOutputPreviewScopeFrame::PdfOutputPreviewScopeFrame(QWidget* parent)
    : AppScope("PdfOutputPreviewScope", parent),
      m_scope(std::make_unique<PdfOutputPreviewScope>(std::make_shared<PdfReviewDialogHost>(this))) {}

// Defined where PdfOutputPreviewScope is a complete type, which unique_ptr needs to delete it.
PdfOutputPreviewScopeFrame::~PdfOutputPreviewScopeFrame() = default;

} // namespace corvane
