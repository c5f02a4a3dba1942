/*
 * Supplies fixed input for the programme print: a current time, report options, a project and a
 * list of tasks. The functions share no state and read no clock, so repeated calls give equal
 * values and a print made from them does not vary with the day. Tasks start as rows of a table,
 * are turned into ProgrammeTask values one by one, and then get their links and split bar by
 * position in the list. Tasks and project are tied together by the id "p1", and links name the ids
 * of other tasks.
 */
#pragma once

// A programme that shows every part of the programme print: each pattern, milestones, sections,
// a split bar, links of the four types, a shut-down, an extra working Saturday, two bank
// holidays and today inside the window (2 March to 30 April 2026, today 18 March).
#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_options.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

namespace corvane::testing {

// A Wednesday, two days after “Overdue survey” was due to finish at 40 per cent. The text is a
// valid literal, so value() has a result to return.
inline DateTime programmePdfToday() {
    return DateTime::parse(QStringLiteral("2026-03-18T09:00:00")).value();
}

// Some fields are empty and the subtitle is only spaces, so a print has to cope with missing text.
// In the five-day week 14 March, a Saturday, is worked as an exception, while 13 to 17 April,
// Monday to Friday, is closed. Good Friday and Easter Monday fall on 3 and 6 April.
inline reports::ProgrammeReportOptions programmePdfOptions() {
    return reports::ProgrammeReportOptions{
        .projectName = QStringLiteral("Riverside House"), .siteAddress = QStringLiteral("Riverside House, 12 Mill Lane"),
        .subtitle = QStringLiteral("  "), .revisionReference = QStringLiteral("C2"), .weekNumber = QStringLiteral("W07"),
        .projectManagerTitle = {}, .projectManagerName = QStringLiteral("Alex Carter"),
        .projectManagerPhone = QStringLiteral("07700 900123"), .projectManagerEmail = QStringLiteral("alex@example.com"),
        .siteManagerTitle = QStringLiteral("Site Lead"), .siteManagerName = QStringLiteral("TBC"), .siteManagerPhone = {},
        .siteManagerEmail = QStringLiteral("site@example.com"), .companyLogoBytes = {}, .clientLogoBytes = {},
        .printStartDate = QDate(2026, 3, 2), .printEndDate = QDate(2026, 4, 30), .startOnSiteDate = QDate(2026, 3, 2),
        .workingWeekDays = 5, .workBankHolidays = false, .extraWorkingDates = {QDate(2026, 3, 14)},
        .nonWorkingPeriods = {{QDate(2026, 4, 13), QDate(2026, 4, 17), QStringLiteral("Site closed")}},
        .showProgressPanel = true, .showProgrammeFocus = true, .showTradeKey = true, .hideCompletedTasks = false,
        .showStartColumn = true, .showDurationColumn = true, .showFinishColumn = true,
        .showPlannedProgressColumn = true, .showActualProgressColumn = true};
}

// Name and address differ from those in the options, so a print shows which of the two sources it
// used.
inline projects::Project programmePdfProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Riverside House (own name)");
    project.siteAddress = QStringLiteral("Unused address");
    return project;
}

// One line of the task table, filled in field order. A null pointer or an invalid date means that
// the task is to have no such value.
struct ProgrammePdfRow {
    const char* id;
    const char* name;
    const char* type;
    QDate start;
    QDate end;
    const char* trade;
    const char* colour;
    const char* pattern;
    int progress;
};

// Absent values are skipped, not written as empty text, so the task keeps its own defaults for
// them. “Client decisions”, whose dates are written {}, gets neither a start nor an end.
inline programme::ProgrammeTask programmePdfTask(const ProgrammePdfRow& row) {
    programme::ProgrammeTask task;
    task.id = QString::fromLatin1(row.id);
    task.projectId = QStringLiteral("p1");
    task.taskName = QString::fromUtf8(row.name);
    task.taskType = QString::fromLatin1(row.type);
    if (row.start.isValid())
        task.startDate = DateTime::fromDate(row.start);
    if (row.end.isValid())
        task.endDate = DateTime::fromDate(row.end);
    if (row.trade)
        task.trade = QString::fromUtf8(row.trade);
    if (row.colour)
        task.barColor = QString::fromLatin1(row.colour);
    if (row.pattern)
        task.barPattern = QString::fromUtf8(row.pattern);
    task.progressPercentage = row.progress;
    return task;
}

// Names only the earlier task. The later one is the task whose dependencies the link is put in.
inline programme::ProgrammeTaskDependency programmePdfLink(const char* predecessor, const char* type) {
    programme::ProgrammeTaskDependency link;
    link.predecessorId = QString::fromLatin1(predecessor);
    link.type = QString::fromLatin1(type);
    return link;
}

// The showcase rows first, then plain fit-out rows up to `rowCount`.
inline QList<programme::ProgrammeTask> programmePdfTasks(int rowCount) {
    // The order matters, because the links below use positions: t1 is at 2, t2 at 3 and t13 at 15,
    // so a new row belongs at the end. Uneven spellings are deliberate input: a trade with spaces
    // around it, a colour without its #, one that is no colour, and a task that ends before it
    // starts.
    const ProgrammePdfRow rows[] = {
        {"s1", "Site Set-Up", "section", {2026, 3, 2}, {2026, 3, 13}, nullptr, "#1E3A8A", nullptr, 50},
        {"m1", "Start on Site", "milestone", {2026, 3, 2}, {2026, 3, 2}, "Milestone", nullptr, nullptr, 100},
        {"t1", "Hoarding", "task", {2026, 3, 2}, {2026, 3, 6}, "Groundworks", "#F59E0B", "hatched", 100},
        {"t2", "Excavation", "task", {2026, 3, 9}, {2026, 3, 20}, "  groundworks ", "#92400E", "Cross-Hatch", 60},
        {"t3", "Drainage runs", "task", {2026, 3, 16}, {2026, 3, 27}, "Drainage", "7C3AED", "dots", 30},
        {"t4", "Brickwork lifts", "task", {2026, 3, 9}, {2026, 3, 27}, "Brickwork", "#B91C1C", "brickwork", 45},
        {"t5", "Joinery first fix", "task", {2026, 3, 30}, {2026, 4, 10}, "Joinery", "#A16207", "timber", 0},
        {"t6", "Wall tiling", "task", {2026, 3, 23}, {2026, 4, 3}, "Tiling", "#E5E7EB", "tiles", 10},
        {"t7", "Plumbing carcass", "task", {2026, 3, 19}, {2026, 4, 2}, "Plumbing", "#0891B2", "water", 20},
        {"t8", "Electrics first fix", "task", {2026, 3, 19}, {2026, 4, 8}, "M&E", "#CA8A04", "M&E", 15},
        {"t9", "Ventilation ducts", "task", {2026, 3, 25}, {2026, 4, 9}, "Ventilation", "#0F766E", "HVAC", 0},
        {"t10", "Decoration", "task", {2026, 4, 6}, {2026, 4, 24}, "Decorating", "#DB2777", "chequered", 0},
        {"t11", "Cladding", "task", {2026, 3, 11}, {2026, 3, 31}, "Cladding", "#475569", "vertical stripes", 70},
        {"t12", "Roof covering", "task", {2026, 3, 12}, {2026, 3, 26}, "Roofing", "#166534", "horizontal", 80},
        {"s2", "Finishes", "section", {2026, 4, 1}, {2026, 4, 30}, "Summary", "#BE185D", nullptr, 0},
        {"t13", "Snagging", "task", {2026, 4, 20}, {2026, 4, 30}, "Finishes", "#6C63FF", "stripes", 0},
        {"t14", "Overdue survey", "task", {2026, 3, 2}, {2026, 3, 16}, "Surveys", "#EA580C", nullptr, 40},
        {"t15", "Client decisions", "task", {}, {}, "Client", nullptr, nullptr, 0},
        {"t16", "Reversed dates", "task", {2026, 3, 20}, {2026, 3, 10}, "Surveys", "not a colour", nullptr, 0},
        {"m2", "Handover", "milestone", {2026, 4, 30}, {2026, 4, 30}, "Milestone", nullptr, nullptr, 0},
    };
    QList<programme::ProgrammeTask> tasks;
    for (const ProgrammePdfRow& row : rows)
        tasks.append(programmePdfTask(row));
    // Links of the four types, one from predecessor ids alone, and one to a row off the page.
    tasks[3].predecessorIds = {QStringLiteral("t1")};
    tasks[4].dependencies = {programmePdfLink("t2", "start_start")};
    tasks[5].dependencies = {programmePdfLink("t3", "finish_finish")};
    tasks[6].dependencies = {programmePdfLink("t3", "start_finish")};
    // Two predecessors on one task, t7, so two links end at the same bar.
    tasks[8].predecessorIds = {QStringLiteral("t6"), QStringLiteral("t2")};
    // The id f58 exists only when rowCount is at least 59; in a shorter list the link names a task
    // that is not there.
    tasks[15].predecessorIds = {QStringLiteral("f58")};
    // Splits “Brickwork lifts” into 9 to 13 and 23 to 27 March. The outer ends match the task's
    // own dates and the week between is the gap.
    tasks[5].segments = {{DateTime::fromDate({2026, 3, 9}), DateTime::fromDate({2026, 3, 13}), QStringLiteral("Lift 1")},
                         {DateTime::fromDate({2026, 3, 23}), DateTime::fromDate({2026, 3, 27}), QStringLiteral("Lift 2")}};
    // Starts at 20, after the table. A rowCount of 20 or less adds nothing and removes nothing, so
    // at least 20 tasks come back.
    for (int index = static_cast<int>(tasks.size()); index < rowCount; ++index) {
        // Starts repeat every 40 rows: row 20 starts on 22 March, row 39 on 10 April and row 40
        // again on 2 March. With six days added, the latest finish is 16 April, inside the printed
        // window.
        const QDate start = QDate(2026, 3, 2).addDays(index % 40);
        programme::ProgrammeTask filler = programmePdfTask(
            {"", "", "task", start, start.addDays(6), "Fit-out", "#64748B", nullptr, index % 3 == 0 ? 100 : 25});
        // Set on the finished task because the table row holds bare char pointers, which cannot
        // own a text built here.
        filler.id = QStringLiteral("f%1").arg(index);
        filler.taskName = QStringLiteral("Fit-out area %1").arg(index);
        tasks.append(filler);
    }
    return tasks;
}

} // namespace corvane::testing
