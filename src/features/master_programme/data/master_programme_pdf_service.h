#pragma once

#include "features/master_programme/domain/master_programme_pdf_records.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace corvane::master_programme {

// The writer of the company-wide planning documents: the master programme (landscape sheets of
// ten projects with a twelve-week bar chart) and the weekly Team Plan (a flowing portrait week).
// Holds nothing; every call builds a fresh document. A logo that is absent, empty or does not
// decode falls back to the product's PDF logo.
class MasterProgrammePdfService {
public:
    QByteArray buildMasterProgramme(const std::optional<QByteArray>& logoBytes, const QString& companyName,
                                    const QStringList& resourceColumns,
                                    const QList<MasterProgrammePdfRow>& rows,
                                    const QDate& timelineStart) const;
    // Builds the document and offers it through PdfOutput::sharePdf as "master-programme-" + the
    // window start + ".pdf"; the bytes once the save step is over (also when the user cancelled).
    QCoro::Task<QByteArray> previewMasterProgramme(std::optional<QByteArray> logoBytes, QString companyName,
                                                   QStringList resourceColumns,
                                                   QList<MasterProgrammePdfRow> rows,
                                                   QDate timelineStart) const;

    QByteArray buildTeamSheet(const std::optional<QByteArray>& logoBytes, const QString& companyName,
                              const QList<TeamSheetPdfProject>& projects, const QString& dayHours,
                              const QString& nightHours, const QList<TeamSheetPdfUnplaced>& unplaced,
                              const QDate& weekCommencing) const;
    // Builds the document, checks it is a PDF and saves it as "team-plan-" + the Monday + ".pdf";
    // true when the file was written, false when the user cancelled the save dialog.
    QCoro::Task<bool> previewTeamSheet(std::optional<QByteArray> logoBytes, QString companyName,
                                       QList<TeamSheetPdfProject> projects, QString dayHours,
                                       QString nightHours, QList<TeamSheetPdfUnplaced> unplaced,
                                       QDate weekCommencing) const;

    // One fixed landscape page per eleven people (one page when there are none) with the legend
    // and a person-by-week table; no weeks give today's date as the whole period.
    QByteArray buildWeeklyResourcePlan(const std::optional<QByteArray>& logoBytes, const QString& companyName,
                                       const QString& roleLabel, const QList<ResourcePlanPdfRow>& rows,
                                       const QList<QDate>& weeks) const;
    // Builds the document and shows it in the print preview until that closes; the bytes.
    QCoro::Task<QByteArray> previewWeeklyResourcePlan(std::optional<QByteArray> logoBytes, QString companyName,
                                                      QString roleLabel, QList<ResourcePlanPdfRow> rows,
                                                      QList<QDate> weeks) const;
    // A leave week prints "AL" and its cleaned cover names, or "AL - no cover"; any other week its label.
    static QString resourceCellText(const ResourcePlanPdfCell& cell);

    static QString masterProgrammeFileName(const QDate& timelineStart);
    static QString teamSheetFileName(const QDate& weekCommencing);

    // The text rules every planning document shares.
    // Dashes and the minus sign as "-", a bullet as " - ", no-break spaces as spaces, curly quotes
    // as straight ones, in that order.
    static QString pdfSafe(const QString& text);
    // Trimmed and cleaned; "Not assigned" when blank.
    static QString value(const QString& text);
    // "-" when absent, else the number and "%".
    static QString percentage(std::optional<int> percent);
    // Consecutive groups of `size`, the last one shorter; none for an empty list.
    template <typename T> static std::vector<QList<T>> chunks(const QList<T>& items, qsizetype size) {
        std::vector<QList<T>> groups;
        for (qsizetype first = 0; first < items.size(); first += size) {
            groups.push_back(items.mid(first, size));
        }
        return groups;
    }

    // Width of the bar chart column: 258 without resource columns, else 307 - 45 each.
    static double ganttColumnWidth(qsizetype resourceColumnCount);
    // Whole days from `start` to `day` over the 84-day window times `width`, held in 0 ... width.
    static double dayPosition(const QDate& day, const QDate& start, double width);
    // The names of the colour key: every cover name trimmed, blank ones dropped, exact duplicates
    // removed (case kept), in code-unit order.
    static QStringList managerKeyNames(const QList<MasterProgrammePdfRow>& rows);
    // Two or more cover periods, or two or more distinct managers among them.
    static bool hasSplitManagerCover(const MasterProgrammePdfRow& row);

    // "Days", "Nights" (every day a night) or "Days / nights".
    static QString teamSheetShiftLabel(const TeamSheetPdfOperative& line);
    // 39 + 13 per person line, counting one line when there are none.
    static double teamSheetProjectMinimumHeight(const TeamSheetPdfProject& project);
    // "To place", "Training", "Annual leave", "Sick leave" that apply, joined with " / ";
    // "No free days" when none.
    static QString teamSheetUnplacedStatus(const TeamSheetPdfUnplaced& person);
    // Distinct trimmed, lower-cased names over every person line; blank ones ignored.
    static int teamSheetPeopleDeployed(const QList<TeamSheetPdfProject>& projects);
};

} // namespace corvane::master_programme
