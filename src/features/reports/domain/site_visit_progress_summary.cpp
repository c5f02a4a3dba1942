/*
 * Builds the data for a visit's progress report and programme print. Snapshot rows become sorted
 * ProgrammeTask values in desktopProgrammeTasksFromSnapshot, and visitProgrammeReportOptions
 * gathers the print settings from project, title defaults and visit. visitProgressSummaryPack
 * takes tasks prepared by its caller, turns records into text items, decodes photos and fills one
 * ProgressReportPackFields that it moves into the pack. Unreadable rows and images are dropped or
 * left empty instead of stopping the report.
 */
#include "features/reports/domain/site_visit_progress_summary.h"

#include "features/actions/domain/record_helpers.h"
#include "features/projects/domain/project_team_display.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"

#include <QSet>

#include <algorithm>

namespace corvane::reports {
namespace {

using actions::ProjectActionItem;
using programme::ProgrammeTask;

// The value as text when it is one (numbers and flags in their JSON form), else none.
std::optional<QString> snapshotText(const Json& row, const char* key) {
    const Json& value = json::member(row, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return json::text(value);
}

qint64 sortableDate(const std::optional<DateTime>& date) {
    // An absent date sorts after every real one, as the year 9999 would.
    static const qint64 kLast = DateTime::fromDate(QDate(9999, 12, 31)).microsecondsSinceEpoch();
    return date ? date->microsecondsSinceEpoch() : kLast;
}

QString trimmedOrEmpty(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

ProgressReportTextItem visitTextItem(const ProjectActionItem& record) {
    ProgressReportTextItem item;
    item.title = record.title;
    item.reference = record.displayReference();
    item.status = record.status;
    item.loggedAt = record.raisedAt;
    // Without a due time the item's dueDate is left at its default; with one, the local calendar
    // day is used.
    if (record.dueAt) {
        item.dueDate = record.dueAt->toLocal().date();
    }
    item.notes = record.details;
    item.programmeRisk = visitProgrammeRiskLine(record);
    return item;
}

} // namespace

QList<ProgrammeTask> desktopProgrammeTasksFromSnapshot(const projects::Project& project, const std::optional<ProjectActionItem>& source) {
    QList<ProgrammeTask> tasks;
    if (!source) {
        return tasks;
    }
    const std::optional<Json> entry = desktopLatestProgrammeSnapshotEntry(*source);
    if (!entry) {
        return tasks;
    }
    const Json& rows = json::member(*entry, "tasks");
    if (!rows.is_array()) {
        return tasks;
    }
    for (const Json& element : rows) {
        if (!element.is_object()) {
            continue;
        }
        // The row is edited as a copy and completed before fromJson sees it. Ids stored in the
        // snapshot win, and the project's own ids fill in only where the value is null; a blank
        // name gets a placeholder so the row still shows.
        Json row = element;
        row["project_id"] = snapshotText(element, "project_id").value_or(project.id).toStdString();
        row["workspace_id"] = snapshotText(element, "workspace_id").value_or(project.workspaceId.value_or(QString())).toStdString();
        row["id"] = snapshotText(element, "id").value_or(QString()).toStdString();
        const QString name = snapshotText(element, "task_name").value_or(QString()).trimmed();
        row["task_name"] = (name.isEmpty() ? QStringLiteral("Unnamed programme row") : name).toStdString();
        ProgrammeTask task;
        try {
            task = ProgrammeTask::fromJson(row);
        } catch (const std::exception&) {
            continue;   // a row the programme cannot read is no row of the snapshot
        }
        // A missing id was written as empty text above, so this is where rows without an id drop
        // out.
        if (!task.id.isEmpty()) {
            tasks.append(task);
        }
    }
    sortDesktopProgrammeSnapshotTasks(tasks);
    return tasks;
}

// Orders by section, start, end and then name, each key deciding only when the earlier ones are
// equal. A task without a section order counts as section 0, and one without a start date follows
// the dated tasks of its section. Full ties keep their incoming order.
void sortDesktopProgrammeSnapshotTasks(QList<ProgrammeTask>& tasks) {
    std::stable_sort(tasks.begin(), tasks.end(), [](const ProgrammeTask& a, const ProgrammeTask& b) {
        const int sectionA = a.sectionOrder.value_or(0);
        const int sectionB = b.sectionOrder.value_or(0);
        if (sectionA != sectionB) {
            return sectionA < sectionB;
        }
        if (sortableDate(a.startDate) != sortableDate(b.startDate)) {
            return sortableDate(a.startDate) < sortableDate(b.startDate);
        }
        if (sortableDate(a.endDate) != sortableDate(b.endDate)) {
            return sortableDate(a.endDate) < sortableDate(b.endDate);
        }
        return a.taskName < b.taskName;
    });
}

// Only A4 and A1 are recognised, ignoring case and outer spaces; anything else, blank text
// included, gives A3.
ProgrammePageSize desktopProgrammePageSize(const QString& text) {
    const QString size = text.trimmed().toUpper();
    if (size == QLatin1String("A4")) {
        return ProgrammePageSize::a4;
    }
    if (size == QLatin1String("A1")) {
        return ProgrammePageSize::a1;
    }
    return ProgrammePageSize::a3;
}

ProgrammePageOrientation desktopProgrammeOrientation(const QString& text) {
    // The word may stand anywhere in the text, so "A3 Portrait" is portrait; blank or unknown text
    // is landscape.
    return text.trimmed().toLower().contains(QLatin1String("portrait")) ? ProgrammePageOrientation::portrait
                                                                         : ProgrammePageOrientation::landscape;
}

std::optional<QString> desktopProgrammePdfWeekNumber(const ProjectActionItem& visit) {
    const std::optional<int> week = desktopSiteReportWeekNumber(visit);
    return week ? std::optional<QString>(QString::number(*week)) : std::nullopt;
}

ProgrammeReportOptions visitProgrammeReportOptions(const projects::Project& project, const programme::ProgrammeTitleDefaults& defaults,
                                                   const ProjectActionItem& visit) {
    // Designated initialisers must follow the order in which ProgrammeReportOptions declares its
    // members, so a new option has to be slotted in at its declared place. Titles and logo come
    // from the defaults, names and contact details from the project by way of
    // externalProjectTeamNullable, and the column switches are fixed.
    return ProgrammeReportOptions{
        .projectName = project.projectName,
        .siteAddress = project.siteAddress,
        .subtitle = defaults.subtitle,
        .revisionReference = defaults.revisionReference,
        .weekNumber = desktopProgrammePdfWeekNumber(visit),
        .projectManagerTitle = defaults.projectManagerTitle,
        .projectManagerName = projects::externalProjectTeamNullable(project.projectManagerName),
        .projectManagerPhone = projects::externalProjectTeamNullable(project.projectManagerPhone),
        .projectManagerEmail = projects::externalProjectTeamNullable(project.projectManagerEmail),
        .siteManagerTitle = defaults.siteManagerTitle,
        .siteManagerName = projects::externalProjectTeamNullable(project.siteManagerName),
        .siteManagerPhone = projects::externalProjectTeamNullable(project.siteManagerPhone),
        .siteManagerEmail = projects::externalProjectTeamNullable(project.siteManagerEmail),
        .companyLogoBytes = defaults.companyLogoBytes(),
        .clientLogoBytes = std::nullopt,
        .printStartDate = std::nullopt,
        .printEndDate = std::nullopt,
        .startOnSiteDate = project.projectStartDate ? std::optional<QDate>(project.projectStartDate->toLocal().date()) : std::nullopt,
        .workingWeekDays = 5,
        .workBankHolidays = false,
        .extraWorkingDates = {},
        .nonWorkingPeriods = {},
        .showProgressPanel = true,
        .showProgrammeFocus = defaults.showProgrammeFocus,
        .showTradeKey = defaults.showTradeKey,
        .hideCompletedTasks = false,
        .showStartColumn = true,
        .showDurationColumn = true,
        .showFinishColumn = true,
        .showPlannedProgressColumn = true,
        .showActualProgressColumn = true,
    };
}

std::optional<QByteArray> desktopBytesFromImageSource(const QString& source) {
    // Drops a data URL prefix: of "data:image/png;base64,AAAA" only "AAAA" is decoded. Text
    // without a comma is taken as bare base64.
    const qsizetype comma = source.indexOf(QLatin1Char(','));
    const QString encoded = comma >= 0 ? source.mid(comma + 1) : source;
    // toLatin1 cannot represent every character, so non-ASCII text is refused before the
    // conversion could alter it.
    for (const QChar c : encoded) {
        if (c.unicode() > 0x7F) {
            return std::nullopt;
        }
    }
    // Aborting on errors means a damaged image gives none, not a partly decoded one. Empty output
    // counts as none as well.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return decoded.decoded;
}

QList<ProjectActionItem> visitOpenMatters(const QList<ProjectActionItem>& carried, const QList<ProjectActionItem>& siteNotes) {
    QList<ProjectActionItem> kept;
    QSet<QString> seen;
    // An id is remembered only once its record is kept, so a closed or unsuitable copy does not
    // block a later one that qualifies. Because carried records are considered first, the carried
    // copy wins when both lists hold a suitable one.
    const auto consider = [&](const ProjectActionItem& record) {
        if (record.isClosed() || seen.contains(record.id)) {
            return;
        }
        const QString category = record.category.trimmed().toLower();
        QString reference = trimmedOrEmpty(record.reference);
        // A blank reference counts as "ACT", so an open record without a reference is kept
        // whatever its category. A "Weather" record with no reference is kept, while one
        // referenced "WX-3" is not.
        if (reference.isEmpty()) {
            reference = QStringLiteral("ACT");
        }
        if (category == QLatin1String("action") || category == QLatin1String("rfi") || reference.toLower().startsWith(QLatin1String("act"))) {
            seen.insert(record.id);
            kept.append(record);
        }
    };
    for (const ProjectActionItem& record : carried) {
        consider(record);
    }
    for (const ProjectActionItem& record : siteNotes) {
        consider(record);
    }
    return kept;
}

// Joins whichever parts are present, for example "Linked activity: Roofing. 3 delay days noted.
// Risk: Client". Zero or negative delay days are left out, and with no parts the result is none,
// not empty text.
std::optional<QString> visitProgrammeRiskLine(const ProjectActionItem& record) {
    QStringList parts;
    const QString activity = trimmedOrEmpty(record.linkedProgrammeActivity);
    if (!activity.isEmpty()) {
        parts.append(QStringLiteral("Linked activity: ") + activity);
    }
    if (record.delayDaysClaimed > 0) {
        parts.append(QStringLiteral("%1 delay days noted").arg(record.delayDaysClaimed));
    }
    if (!record.riskAllocation.trimmed().isEmpty()) {
        parts.append(QStringLiteral("Risk: ") + record.riskAllocation.trimmed());
    }
    return parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(QStringLiteral(". ")));
}

ProgressReportPack visitProgressSummaryPack(const QList<ProjectActionItem>& carried, const programme::ProgrammeTitleDefaults& defaults,
                                            const QList<ProjectActionItem>& own, const QList<SitePhotoLogEntry>& photoEntries,
                                            const QList<ProgrammeTask>& tasks, const projects::Project& project,
                                            const ProjectActionItem& visit) {
    const QList<ProjectActionItem> siteNotes = actions::recordsForSiteNotes(own);
    ProgressReportPackFields fields;
    fields.project = project;
    fields.tasks = tasks;
    // All site notes are listed here, and the open ones may appear again below as actions or RFIs,
    // since visitOpenMatters reads the same list.
    for (const ProjectActionItem& record : siteNotes) {
        fields.siteNotes.append(visitTextItem(record));
    }
    for (const ProjectActionItem& record : visitOpenMatters(carried, siteNotes)) {
        (record.category.toLower() == QLatin1String("rfi") ? fields.rfiItems : fields.actionItems).append(visitTextItem(record));
    }
    // A photo whose image cannot be decoded still gets its entry, with date and title but no
    // bytes.
    for (const SitePhotoLogEntry& entry : photoEntries) {
        fields.photos.append(ProgressReportPhoto{entry.record.raisedAt, entry.record.title, std::nullopt,
                                                 desktopBytesFromImageSource(entry.photo)});
    }
    // The period is seven days counting both ends: a visit on 10 March covers 4 to 10 March, by
    // the local calendar.
    const QDate visitDay = visit.raisedAt.toLocal().date();
    fields.reportStartDate = visitDay.addDays(-6);
    fields.reportEndDate = visitDay;
    fields.reportDate = visit.raisedAt;
    if (project.projectStartDate) {
        fields.projectStartDate = project.projectStartDate->toLocal().date();
    }
    fields.reportReference = visit.displayReference();
    fields.revision = defaults.revisionReference;
    const QString raisedBy = trimmedOrEmpty(visit.raisedBy);
    const QString manager = trimmedOrEmpty(project.projectManagerName);
    // The first non-blank of the visit's raisedBy and the project manager's name is used; the
    // company name stands in when both are blank.
    fields.preparedBy = !raisedBy.isEmpty() ? raisedBy : !manager.isEmpty() ? manager : defaults.companyName;
    fields.clientName = project.clientName.value_or(QString());
    const QString summary = trimmedOrEmpty(visit.details);
    fields.executiveSummary = !summary.isEmpty()
                                  ? summary
                                  : QStringLiteral("Progress update from the recorded site visit. See the programme, site notes and "
                                                   "outstanding actions below.");
    fields.companyName = defaults.companyName;
    fields.projectManagerTitle = defaults.projectManagerTitle;
    fields.siteManagerTitle = defaults.siteManagerTitle;
    fields.companyLogoBytes = defaults.companyLogoBytes();
    fields.rainThresholdMm = 3;
    fields.windThresholdMph = 23;
    fields.coldThresholdC = 3;
    fields.includeProgramme = true;
    fields.includeRfis = true;
    fields.includeActions = true;
    fields.includeSiteNotes = true;
    fields.includePhotos = true;
    // These three sections are switched off for a visit's pack, even though the weather thresholds
    // above are filled in.
    fields.includeProgrammeChanges = false;
    fields.includeWeather = false;
    fields.includeVariations = false;
    // `fields` is moved from here, so anything that reads or sets it has to come earlier.
    return ProgressReportPack(std::move(fields));
}

} // namespace corvane::reports
