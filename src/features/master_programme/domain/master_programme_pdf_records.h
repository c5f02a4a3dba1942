#pragma once

// What the company-wide planning documents print, as the pages that call them hand it over:
// plain values, filled once by the caller and only read by the document writer.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>

namespace corvane::master_programme {

// One site manager's cover of a project, both days inclusive.
struct MasterProgrammePdfPeriod {
    QString managerName;
    QDate startDate;
    QDate endDate;
};

// One project row of the master programme document.
struct MasterProgrammePdfRow {
    QString projectName;
    QString jobNumber; // empty when none
    QString poStatus;
    QString accountManager;
    QString projectManager;
    QString quantitySurveyor;
    // Cover periods in the caller's order; a cover not yet confirmed is named "TBC".
    QList<MasterProgrammePdfPeriod> siteManagerPeriods;
    QDate startDate;
    QDate completionDate;
    std::optional<int> plannedProgress;
    std::optional<int> actualProgress;
    // Every custom resource column's name to this project's value (empty when none).
    QMap<QString, QString> resourceValues;
};

// One person-week of the weekly resource plan.
struct ResourcePlanPdfCell {
    QString label;
    QStringList projectNames;
    bool onLeave = false;
    bool hasClash = false;
    QStringList coverNames;
};

// One person of the weekly resource plan, one cell per plan week.
struct ResourcePlanPdfRow {
    QString personName;
    QList<ResourcePlanPdfCell> cells;
};

// One person line of a project on the Team Plan; weekdays run 1 = Monday to 7 = Sunday.
struct TeamSheetPdfOperative {
    QString name;
    QString jobDescription;
    std::set<int> days;
    std::set<int> nightDays;
    // Weekday to how many allocations the same person has that day across all projects.
    std::map<int, int> allocationCounts;
};

// One scheduled project of the Team Plan week.
struct TeamSheetPdfProject {
    QString projectName;
    QString jobNumber;   // empty when none
    QString siteAddress; // empty when none
    QList<TeamSheetPdfOperative> siteManagers;
    QList<TeamSheetPdfOperative> operatives;
};

// One person needing attention before the week is issued.
struct TeamSheetPdfUnplaced {
    QString name;
    std::set<int> daysToPlace;
    std::set<int> trainingDays;
    std::set<int> sickLeaveDays;
    std::set<int> annualLeaveDays;
};

} // namespace corvane::master_programme
