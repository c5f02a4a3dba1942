#pragma once

#include "features/projects/domain/project.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::issued_documents {
class ReportExportRegister;
}

namespace corvane::reports {

class PdfIssueLog;

// Prepares the client issue register of one project for the page that owns it: reads the
// project and the company's branding again, lists every issued document except earlier
// registers, previews the register and, once the preview has closed, enters it in the register
// of issued documents as the next "Client Issue Register" issue. Keeps the page's
// issue-register flag (shown on `log`), refreshes the log afterwards and shows failures on
// `owner`.
class ClientIssueRegisterExport : public QObject {
public:
    ClientIssueRegisterExport(QWidget* owner, PdfIssueLog* log, issued_documents::ReportExportRegister& reg,
                              ProviderContainer& container, projects::Project project);

    bool preparing() const { return m_preparing; }

    // Does nothing while a register is being prepared.
    QCoro::Task<void> exportIssueRegister();

private:
    void setPreparing(bool preparing);

    QPointer<QWidget> m_owner;
    QPointer<PdfIssueLog> m_log;
    issued_documents::ReportExportRegister& m_register;
    ProviderContainer& m_container;
    projects::Project m_project;
    bool m_preparing = false;
};

} // namespace corvane::reports
