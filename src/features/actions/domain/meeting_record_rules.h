#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Which site records the progress meeting minutes and the photo log show, how they are grouped
// and the texts their headers and cards print. No painting here: the documents lay these out.
namespace corvane::actions {

// A record ordered into a named group; groups keep the order the rule gives them.
using RecordGroups = QList<QPair<QString, QList<ProjectActionItem>>>;

// Tagged exactly "site-report", or the category lower-cased (untrimmed) "site meeting report".
bool isSiteReportRecord(const ProjectActionItem& record);
// Tagged "daily-site-diary", or category or source (trimmed, any case) "daily site diary".
bool isDailyDiaryPdfRecord(const ProjectActionItem& record);
// Plan drawings carry no site photos of their own: category or a tag names a drawing.
bool isPlanDrawingRecord(const ProjectActionItem& record);
// "week 7", "Week07", "WEEK 12" in the title, else details, else reference; none without.
std::optional<int> recordWeekNumber(const ProjectActionItem& record);
// The site report the meeting is about: a higher week wins when both have different weeks,
// otherwise the later raised one.
std::optional<ProjectActionItem> latestSiteReport(const QList<ProjectActionItem>& records);
// The records minus diary entries and automatic programme history, in order.
QList<ProjectActionItem> recordsForProgressMeetingPdf(const QList<ProjectActionItem>& records);

// The six categories that are actions someone owns (lower-cased, untrimmed comparison).
bool isOwnedActionCategory(const QString& category);
// Open actions raised up to the report's date (local calendar) that belong to no report, by due
// date (created when undated), earliest first.
QList<ProjectActionItem> carriedForwardItems(const QList<ProjectActionItem>& records, const ProjectActionItem& report);
// Owned actions by owner (name, company, type, else "Unassigned"), owners in code-unit order.
RecordGroups groupOwnerActions(const QList<ProjectActionItem>& records);
// By trimmed category ("Site Notes" when blank), exact, first appearance; site reports left out.
RecordGroups groupRecordsByCategory(const QList<ProjectActionItem>& records);

// Everything the meeting document prints, decided before layout.
struct ProgressMeetingSelection {
    std::optional<ProjectActionItem> report;
    QList<ProjectActionItem> meetingRecords;
    QList<ProjectActionItem> carriedForward;
    RecordGroups ownerGroups;
    RecordGroups categoryGroups;
    bool isCarriedForward(const QString& id) const;
};
ProgressMeetingSelection progressMeetingSelection(const QList<ProjectActionItem>& projectRecords,
                                                  const QList<ProjectActionItem>& selectedRecords);

// "Progress meeting", with "\nWeek <n> - dd/MM/yyyy" or "\ndd/MM/yyyy" of the report.
QString progressMeetingTitle(const std::optional<ProjectActionItem>& report);
// "Client: …", "Carried out by: …", "Prepared by <company>" joined with " | ".
QString progressMeetingMetaLine(const std::optional<ProjectActionItem>& report, const std::optional<QString>& projectClientName,
                                const QString& companyName);
// The visit a photo log documents: "Project photo record" without a report.
QString photoLogVisitLabel(const std::optional<ProjectActionItem>& report);

// The metadata parts of a meeting card or action row, each only when it has something to say.
QStringList progressRecordMetadata(const ProjectActionItem& record);
// "Client response: …", or "" when the record awaits nothing and nothing was said.
QString clientResponseDetails(const ProjectActionItem& record);
// "GBP 1,234.50"; negative amounts keep their sign in front of the digits.
QString poundsText(double amount);
// The trimmed site address, else the client address, else "Site address not recorded".
QString recordPdfSiteAddress(const std::optional<QString>& siteAddress, const std::optional<QString>& clientAddress);
// "<n> photo" / "<n> photos".
QString photoCountText(qsizetype count);

} // namespace corvane::actions
