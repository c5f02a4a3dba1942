/*
 * Builds the options and rows that the report tests start from, so that a test states just the
 * values it is about. Both functions return a fresh value which the caller may change freely.
 */
#pragma once

#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_options.h"

#include <QDate>
#include <QString>

namespace corvane::testing {

// Every column and panel shown, Monday to Friday, no print range.
inline reports::ProgrammeReportOptions programmeReportOptions() {
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new option belongs at its declared place here. Tests of column widths and hidden rows count
    // on the flags as set.
    return reports::ProgrammeReportOptions{
        .projectName = {}, .siteAddress = {}, .subtitle = {}, .revisionReference = {}, .weekNumber = {},
        .projectManagerTitle = {}, .projectManagerName = {}, .projectManagerPhone = {},
        .projectManagerEmail = {}, .siteManagerTitle = {}, .siteManagerName = {}, .siteManagerPhone = {},
        .siteManagerEmail = {}, .companyLogoBytes = {}, .clientLogoBytes = {}, .printStartDate = {},
        .printEndDate = {}, .startOnSiteDate = {}, .workingWeekDays = 5, .workBankHolidays = false,
        .extraWorkingDates = {}, .nonWorkingPeriods = {}, .showProgressPanel = true,
        .showProgrammeFocus = true, .showTradeKey = true, .hideCompletedTasks = false,
        .showStartColumn = true, .showDurationColumn = true, .showFinishColumn = true,
        .showPlannedProgressColumn = true, .showActualProgressColumn = true};
}

inline programme::ProgrammeTask programmeRow(const QString& id, std::optional<QDate> start = {},
                                             std::optional<QDate> end = {}, int progress = 0,
                                             const QString& type = QStringLiteral("task")) {
    // The id doubles as the task name, which lets tests name rows by their role. Without dates the
    // row stays undated, a case several tests depend on; trade, colours, segments and links are
    // left for the caller.
    programme::ProgrammeTask task;
    task.id = id;
    task.taskName = id;
    task.taskType = type;
    task.progressPercentage = progress;
    if (start)
        task.startDate = DateTime::fromDate(*start);
    if (end)
        task.endDate = DateTime::fromDate(*end);
    return task;
}

} // namespace corvane::testing
