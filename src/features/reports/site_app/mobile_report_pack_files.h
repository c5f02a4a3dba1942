#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"
#include "features/projects/domain/project.h"
#include "features/reports/data/client_report_pack_repository.h"
#include "features/reports/domain/progress_report_pack.h"
#include "features/reports/site_app/mobile_report_pack_rules.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

// The report pack's options and what is done with the chosen ones: the files, the ZIP, the
// public client pack, the register and the last reported progress.
namespace corvane::reports {

using MobilePreparedPackGetter = std::function<std::optional<ProgressReportPack>()>;

// Every PDF the visit can send, in the order offered. `preparedPack` is read when the progress
// report is built, so a later preview is what goes out.
QCoro::Task<QList<MobileReportPackOption>>
mobileReportPackOptions(QPointer<QWidget> context, QList<actions::ProjectActionItem> records,
                        MobilePreparedPackGetter preparedPack, QList<mobile::MobilePhotoLogEntry> photoEntries,
                        projects::Project project, actions::ProjectActionItem report);

// The chosen, available options' PDFs, in option order, built one at a time.
QCoro::Task<QList<ClientReportPackFile>> buildMobileClientReportPackFiles(QList<MobileReportPackOption> options,
                                                                          QSet<QString> selected);

// Each file entered in the register (saved copies never again), one at a time.
QCoro::Task<void> recordMobileReportPackExports(QList<ClientReportPackFile> files,
                                                QList<MobileReportPackOption> options, projects::Project project,
                                                actions::ProjectActionItem report);

// With the progress report chosen: the pack's programme position at its end date becomes the
// project's last reported progress. Without a prepared pack one is built for the default period.
QCoro::Task<void> saveMobileProgressReportSnapshot(QList<actions::ProjectActionItem> records,
                                                   QList<mobile::MobilePhotoLogEntry> photoEntries,
                                                   std::optional<ProgressReportPack> prepared,
                                                   projects::Project project, actions::ProjectActionItem report,
                                                   QSet<QString> selected);

// Compressed entries named by their file names, in order.
QByteArray mobileReportPackZipBytes(const QList<ClientReportPackFile>& files);

struct MobileReportPackRequest {
    QList<actions::ProjectActionItem> records;
    QList<mobile::MobilePhotoLogEntry> photoEntries;
    projects::Project project;
    actions::ProjectActionItem report;
    QList<MobileReportPackOption> options;
    QSet<QString> selected;
    std::optional<ProgressReportPack> prepared;
};

// The files as one ZIP through the share sheet, then the register and the last reported
// progress whatever the share sheet answered. `sheet` gone after the files: nothing shared.
QCoro::Task<void> shareMobileReportPackZip(MobileReportPackRequest request, QPointer<QWidget> sheet, QRect anchor);

// Publishes the files as a client pack and returns its public link; a project without a
// workspace is refused ("This project is not linked to a workspace.").
QCoro::Task<QUrl> createMobileClientReportPack(MobileReportPackRequest request,
                                               ClientReportPackRepository repository = ClientReportPackRepository());

} // namespace corvane::reports
