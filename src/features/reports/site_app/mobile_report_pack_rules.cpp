/*
 * Turns a visit's report record into the wording and choices of its report pack: file names,
 * labels, the time window of its update, the starting selection and the share texts. The functions
 * keep no state between calls and work from their arguments. File names join the shared file-name
 * part with a week label, which falls back to fixed words when the report has no week number. The
 * window starts from the previous site report's raised time, and the starting selection is checked
 * against the options really on offer.
 */
#include "features/reports/site_app/mobile_report_pack_rules.h"

#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/reports/domain/visit_report_pack_names.h"

namespace corvane::reports {

using actions::ProjectActionItem;

QString mobileClientFileNamePart(const QString& text) { return visitReportPackFileNamePart(text); }

QString mobileReportPackWeekLabel(const ProjectActionItem& report) {
    const std::optional<qint64> week = mobile::mobileSiteReportWeekNumber(report);
    return week ? QStringLiteral("Week ") + QString::number(*week) : QStringLiteral("Site Visit");
}

QString mobileClientReportFileName(const projects::Project& project, const ProjectActionItem& report,
                                   const QString& title, const std::optional<DateTime>& date) {
    const DateTime when = date ? *date : report.raisedAt;
    // Only the project name and title are free text, so only they go through the file-name part;
    // the date uses hyphens because a slash would split the path. If that leaves both unchanged,
    // "Mill Lane", "Site Notes", week 12 and 10 March 2025 give "Mill Lane - Site Notes - Week 12
    // - 10-03-2025.pdf".
    return mobileClientFileNamePart(project.projectName) + QStringLiteral(" - ") + mobileClientFileNamePart(title) +
           QStringLiteral(" - ") + mobileReportPackWeekLabel(report) + QStringLiteral(" - ") +
           when.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".pdf");
}

QString mobileClientZipFileName(const projects::Project& project, const ProjectActionItem& report) {
    return mobileClientFileNamePart(project.projectName) + QStringLiteral(" - Progress Report - ") +
           report.raisedAt.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" - ") +
           mobileReportPackWeekLabel(report) + QStringLiteral(".zip");
}

QString mobileReportPackReference(const ProjectActionItem& report) {
    const QString date = report.raisedAt.date().toString(QStringLiteral("dd/MM/yyyy"));
    const std::optional<qint64> week = mobile::mobileSiteReportWeekNumber(report);
    return week ? QStringLiteral("Week %1 - %2").arg(*week).arg(date) : date;
}

std::optional<DateTime> previousMobileSiteReportDate(const QList<ProjectActionItem>& records,
                                                     const ProjectActionItem& report) {
    std::optional<DateTime> latest;
    for (const ProjectActionItem& record : records) {
        // The comparison is strict, so a report raised at the same instant does not count as
        // previous. The latest time is kept while walking, so the records may come in any order.
        if (record.id == report.id || !mobile::isMobileSiteReport(record) || !(record.raisedAt < report.raisedAt)) {
            continue;
        }
        if (!latest || *latest < record.raisedAt) {
            latest = record.raisedAt;
        }
    }
    return latest;
}

bool MobileReportPackWindow::belongsToThisUpdate(const DateTime& date) const {
    // The end is inclusive and the start exclusive, so a date equal to the previous report's
    // raised time is left to that report. With reports raised on 3 March at 10:00 and 10 March at
    // 09:00, an item from 10 March at 17:00 belongs, while one from 3 March at 10:00 does not.
    if (!date.isValid() || until < date) {
        return false;
    }
    return !after || *after < date;
}

MobileReportPackWindow mobileReportPackWindow(const QList<ProjectActionItem>& records, const ProjectActionItem& report) {
    return MobileReportPackWindow{previousMobileSiteReportDate(records, report), mobile::mobileEndOfDay(report.raisedAt)};
}

QString mobilePhotoLogOptionSubtitle(qsizetype photoCount) {
    if (photoCount == 0) {
        return QStringLiteral("No photos are linked to this visit");
    }
    return QStringLiteral("Live log of %1 linked photo%2").arg(photoCount).arg(photoCount == 1 ? "" : "s");
}

QString mobileReportPackGroupTitle(const QString& groupTitle, const DateTime& groupDate) {
    return groupTitle + QStringLiteral(" - ") + groupDate.date().toString(QStringLiteral("dd.MM.yy"));
}

MobileReportPackOption mobileSavedDesktopReportOption(const projects::Project& project,
                                                      const ProjectActionItem& report,
                                                      const issued_documents::ReportExportLogEntry& entry) {
    MobileReportPackOption option;
    // The prefix keeps saved copies apart from fixed keys such as "progress", so the default
    // selection does not pick them.
    option.key = QStringLiteral("desktop-") + mobile::mobilePdfSlug(entry.id());
    option.title = entry.title();
    option.subtitle = QStringLiteral("Saved desktop PDF \u2022 ") +
                      entry.generatedAt().toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy HH:mm"));
    option.fileName = mobileClientReportFileName(project, report, entry.title(), entry.generatedAt().toLocal());
    option.savedCopy = true;
    // The bytes are copied into the closure, so building needs no second read of the entry. An
    // entry without a PDF yields an empty array.
    const QByteArray bytes = entry.pdfBytes().value_or(QByteArray());
    option.build = [bytes]() -> QCoro::Task<QByteArray> { co_return bytes; };
    return option;
}

QSet<QString> mobileDefaultReportPackSelection(const QList<MobileReportPackOption>& options,
                                               const ProjectActionItem& report, bool hasPhotoEntries) {
    QSet<QString> selected{QStringLiteral("programme"), QStringLiteral("progress")};
    if (report.category != QStringLiteral("Progress report draft")) {
        selected.insert(QStringLiteral("site-notes"));
    }
    if (hasPhotoEntries) {
        selected.insert(QStringLiteral("photo-log"));
    }
    // Walking the options rather than the wanted keys drops whatever is missing or unavailable. If
    // only "programme" and an unavailable "progress" are offered, the result is just "programme".
    QSet<QString> kept;
    for (const MobileReportPackOption& option : options) {
        if (option.available && selected.contains(option.key)) {
            kept.insert(option.key);
        }
    }
    return kept;
}

bool mobileReportPackCanShare(bool busy, const QSet<QString>& selected, bool progressPreviewed) {
    return !busy && !selected.isEmpty() && (!selected.contains(QStringLiteral("progress")) || progressPreviewed);
}

QString mobileReportPackShareSubject(const projects::Project& project, const ProjectActionItem& report) {
    return project.projectName + QStringLiteral(" - ") + report.title;
}

QString mobileReportPackShareText(const ProjectActionItem& report, qsizetype fileCount) {
    return report.title + QStringLiteral(" report pack containing ") + QString::number(fileCount) +
           (fileCount == 1 ? QStringLiteral(" PDF.") : QStringLiteral(" PDFs."));
}

} // namespace corvane::reports
