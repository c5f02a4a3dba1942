#pragma once

#include "core/pdf/page_format.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What a caller chooses for one programme of works document. Every caller fills every field.
namespace corvane::reports {

enum class ProgrammePageSize { a4, a3, a1 };

// The portrait page of the size; its own margins play no part in the programme pages.
pdf::PageFormat programmePageFormat(ProgrammePageSize size);
// "A4", "A3" or "A1".
QString programmePageSizeLabel(ProgrammePageSize size);

struct ProgrammePageOrientation {
    enum Value { portrait, landscape };

    // Implicit, so the wrapper reads and passes as the enum it holds.
    constexpr ProgrammePageOrientation(Value orientation)
        : value(orientation) {}

    // The format turned wider than tall for landscape, taller than wide for portrait.
    pdf::PageFormat apply(const pdf::PageFormat& format) const;

    friend bool operator==(ProgrammePageOrientation, ProgrammePageOrientation) = default;

    Value value;
};

struct ProgrammeReportOptions {
    std::optional<QString> projectName;
    std::optional<QString> siteAddress;
    std::optional<QString> subtitle;
    std::optional<QString> revisionReference;
    std::optional<QString> weekNumber;
    std::optional<QString> projectManagerTitle;
    std::optional<QString> projectManagerName;
    std::optional<QString> projectManagerPhone;
    std::optional<QString> projectManagerEmail;
    std::optional<QString> siteManagerTitle;
    std::optional<QString> siteManagerName;
    std::optional<QString> siteManagerPhone;
    std::optional<QString> siteManagerEmail;
    std::optional<QByteArray> companyLogoBytes;
    std::optional<QByteArray> clientLogoBytes;
    std::optional<QDate> printStartDate;
    std::optional<QDate> printEndDate;
    std::optional<QDate> startOnSiteDate;
    int workingWeekDays;
    // Kept with the calendar settings; the shading marks bank holidays whether worked or not.
    bool workBankHolidays;
    QList<QDate> extraWorkingDates;
    QList<programme::ProgrammeNonWorkingPeriod> nonWorkingPeriods;
    bool showProgressPanel;
    bool showProgrammeFocus;
    bool showTradeKey;
    bool hideCompletedTasks;
    bool showStartColumn;
    bool showDurationColumn;
    bool showFinishColumn;
    bool showPlannedProgressColumn;
    bool showActualProgressColumn;
};

} // namespace corvane::reports
