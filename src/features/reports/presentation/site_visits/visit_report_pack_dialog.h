#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/data/client_report_pack_repository.h"
#include "features/reports/domain/site_visit_report_kind.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QSet>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane::reports {

// What the pack dialog reaches outside itself: the project re-read, the company defaults, the
// pack repository, the backend's base address and the page's register refresh.
struct VisitReportPackEnvironment {
    std::function<QCoro::Task<projects::Project>(projects::Project)> latestProject;
    std::function<QCoro::Task<programme::ProgrammeTitleDefaults>()> loadDefaults;
    std::function<ClientReportPackRepository()> repository;
    QUrl backendBase;
    std::function<void()> refreshLog;
};

// The chosen PDFs of a visit, built one after another in kind order: programme, site notes,
// photo log, progress. A programme without usable snapshot rows fails the whole pack.
QCoro::Task<QList<ClientReportPackFile>> buildDesktopVisitReportPackFiles(QList<actions::ProjectActionItem> items, projects::Project project,
                                                                          actions::ProjectActionItem visit, QSet<SiteVisitReportKind> kinds,
                                                                          programme::ProgrammeTitleDefaults defaults);
// Registers every file of a pack that left the system, in order; what to tell the user when an entry
// waits for the backend.
QCoro::Task<std::optional<QString>> recordDesktopVisitReportPackExports(QList<ClientReportPackFile> files, projects::Project project,
                                                      actions::ProjectActionItem visit);

// "Visit report pack": ticks for the visit's four documents, then "PDF ZIP" (shared as one ZIP,
// the dialog stays open) or "Client link" (a published pack; the dialog closes with its link).
// Only "Cancel" closes it otherwise. Named "visitReportPackDialog".
class VisitReportPackDialog : public QDialog {
    Q_OBJECT

public:
    VisitReportPackDialog(projects::Project project, actions::ProjectActionItem visit, QList<actions::ProjectActionItem> items,
                          VisitReportPackEnvironment environment, QWidget* parent = nullptr);

    // Asks once whether client packs can be published; the answer holds while the dialog lives.
    QCoro::Task<void> probeClientLinkService();

    const QSet<SiteVisitReportKind>& availableKinds() const { return m_available; }
    const QSet<SiteVisitReportKind>& selectedKinds() const { return m_selected; }
    bool isBusy() const { return m_busy; }
    bool clientLinkAvailable() const { return m_linkAvailable; }
    // The published pack's link once "Client link" succeeded.
    const std::optional<QUrl>& link() const { return m_link; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> shareZip();
    QCoro::Task<void> createClientLink();
    void setBusy(bool busy);
    void refresh();

    projects::Project m_project;
    actions::ProjectActionItem m_visit;
    QList<actions::ProjectActionItem> m_items;
    VisitReportPackEnvironment m_environment;
    QSet<SiteVisitReportKind> m_available;
    QSet<SiteVisitReportKind> m_selected;
    bool m_linkAvailable = false;
    bool m_busy = false;
    std::optional<QUrl> m_link;
    QMap<SiteVisitReportKind, QCheckBox*> m_checks;
    QList<QLabel*> m_reasons;
    QLabel* m_serviceNote;
    QPushButton* m_cancel;
    QPushButton* m_zip;
    QPushButton* m_clientLink;
    QWidget* m_zipRing;
};

} // namespace corvane::reports
