#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// What a visit's report pack offers and how its files are named, chosen and recorded.
namespace corvane::reports {

// One PDF the pack can send.
struct MobileReportPackOption {
    QString key;
    QString title;
    QString subtitle;
    QString fileName;
    bool available = true;
    // A PDF the register already holds; it is never entered again.
    bool savedCopy = false;
    std::function<QCoro::Task<QByteArray>()> build;
};

// The file-name part of the desktop's visit packs.
QString mobileClientFileNamePart(const QString& text);
// "Week <n>", else "Site Visit".
QString mobileReportPackWeekLabel(const actions::ProjectActionItem& report);
// "<project> - <title> - <week label> - <dd-MM-yyyy>.pdf"; the report's raised day unless dated.
QString mobileClientReportFileName(const projects::Project& project, const actions::ProjectActionItem& report,
                                   const QString& title, const std::optional<DateTime>& date = std::nullopt);
// "<project> - Progress Report - <dd-MM-yyyy> - <week label>.zip".
QString mobileClientZipFileName(const projects::Project& project, const actions::ProjectActionItem& report);
// "Week <n> - dd/MM/yyyy", else the date alone.
QString mobileReportPackReference(const actions::ProjectActionItem& report);

// The latest raised time among the other site reports raised before this one.
std::optional<DateTime> previousMobileSiteReportDate(const QList<actions::ProjectActionItem>& records,
                                                     const actions::ProjectActionItem& report);

// After the previous report's raised time (when there is one), up to the end of this report's day.
struct MobileReportPackWindow {
    std::optional<DateTime> after;
    DateTime until;

    bool belongsToThisUpdate(const DateTime& date) const;
};
MobileReportPackWindow mobileReportPackWindow(const QList<actions::ProjectActionItem>& records,
                                              const actions::ProjectActionItem& report);

QString mobilePhotoLogOptionSubtitle(qsizetype photoCount);
// A diary, survey or snag group: "<title> - dd.MM.yy".
QString mobileReportPackGroupTitle(const QString& groupTitle, const DateTime& groupDate);
// A saved register PDF offered again; its bytes are what the register holds.
MobileReportPackOption mobileSavedDesktopReportOption(const projects::Project& project,
                                                      const actions::ProjectActionItem& report,
                                                      const issued_documents::ReportExportLogEntry& entry);

// "programme", "site-notes" (not for a progress draft), "photo-log" (with photos) and "progress",
// less any missing or unavailable option.
QSet<QString> mobileDefaultReportPackSelection(const QList<MobileReportPackOption>& options,
                                               const actions::ProjectActionItem& report, bool hasPhotoEntries);
// The ZIP and link actions: idle, something chosen, and the progress report previewed when chosen.
bool mobileReportPackCanShare(bool busy, const QSet<QString>& selected, bool progressPreviewed);

QString mobileReportPackShareSubject(const projects::Project& project, const actions::ProjectActionItem& report);
// "<title> report pack containing <n> PDF(s)."
QString mobileReportPackShareText(const actions::ProjectActionItem& report, qsizetype fileCount);

} // namespace corvane::reports
