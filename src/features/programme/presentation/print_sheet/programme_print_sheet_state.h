#pragma once

#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/report/programme_report_options.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the programme print options sheet holds while it is open, and the rules it fills the
// document's options and the register entry by. No widgets: the sheet shows this state and hands
// the user's changes to it.
namespace corvane::programme {

// What the planner opens the sheet with; never changed while the sheet is open.
struct ProgrammePrintSheetArguments {
    QString revision;
    ProgrammeTitleDefaults titleDefaults;
    QList<QDate> extraWorkingDates;
    // What the planner shows, such as the trade and section filters joined with " · ".
    QString filterDescription;
    QList<ProgrammeNonWorkingPeriod> nonWorkingPeriods;
    projects::Project project;
    QList<ProgrammeTask> tasks;
    bool workBankHolidays = false;
    int workingWeekDays = 5;
};

enum class ProgrammePrintText { ProjectName, ProjectAddress, Revision, WeekNumber };

enum class ProgrammePrintSwitch {
    ProgressPanel,
    ProgrammeFocus,
    TradeKey,
    HideCompleted,
    StartColumn,
    DurationColumn,
    FinishColumn,
    PlannedProgressColumn,
    ActualProgressColumn,
};

// One manager block of the sheet: its heading and the read-only values ("" when blank or a
// "to be confirmed" placeholder).
struct ProgrammePrintManager {
    QString title;
    QString name;
    QString phone;
    QString email;
};

// "A1" and "A4" (trimmed, any case) give their size, anything else A3.
reports::ProgrammePageSize programmePageSizeFromDefault(const QString& text);
// Portrait only for "portrait" (trimmed, any case).
reports::ProgrammePageOrientation programmeOrientationFromDefault(const QString& text);
// The project name made safe for a file name; "programme" when nothing is left.
QString programmeReportFilePart(const QString& name);
// The week-one anchor over every task given: the print's own rule while any task has a start
// date, else the chosen print start (none when that is unset too, so the document infers its own).
std::optional<QDate> programmePrintStartOnSiteDate(const QList<ProgrammeTask>& tasks,
                                                   const std::optional<QDate>& printStart);

class ProgrammePrintSheetState {
public:
    explicit ProgrammePrintSheetState(ProgrammePrintSheetArguments arguments);

    const ProgrammePrintSheetArguments& arguments() const { return m_arguments; }

    QString text(ProgrammePrintText field) const { return m_texts.value(field); }
    // The week number typed is kept for the project's next sheet while the application runs.
    void setText(ProgrammePrintText field, const QString& text);
    bool isOn(ProgrammePrintSwitch option) const { return m_switches.value(option); }
    void setSwitch(ProgrammePrintSwitch option, bool on) { m_switches.insert(option, on); }

    reports::ProgrammePageSize pageSize() const { return m_pageSize; }
    void setPageSize(reports::ProgrammePageSize size) { m_pageSize = size; }
    reports::ProgrammePageOrientation orientation() const { return m_orientation; }
    void setOrientation(reports::ProgrammePageOrientation orientation) { m_orientation = orientation; }

    const std::optional<QDate>& printStart() const { return m_printStart; }
    const std::optional<QDate>& printEnd() const { return m_printEnd; }
    // The two dates are not compared here; building refuses an end before the start.
    void pickDate(bool start, const QDate& date);
    // "Print end date must be after start date" when both are set the wrong way round.
    std::optional<QString> printRangeProblem() const;

    bool hasCompanyLogo() const { return m_companyLogo.has_value(); }
    bool hasClientLogo() const { return m_clientLogo.has_value(); }
    // Takes the bytes only when they decode as an image: an empty or unreadable file would make
    // every document fail, so it is ignored and the previous logo kept. True when taken.
    bool chooseClientLogo(const QByteArray& bytes);
    void removeClientLogo() { m_clientLogo.reset(); }

    // A suggestion asked for while the field held `asked`; taken only when the field still holds
    // it, so a user who typed meanwhile keeps their text. True when taken.
    bool takeSuggestedRevision(const QString& asked, const QString& suggestion);

    ProgrammePrintManager projectManager() const;
    ProgrammePrintManager siteManager() const;

    std::optional<QDate> startOnSiteDate() const;
    reports::ProgrammeReportOptions reportOptions() const;
    // The register entry of a download of `bytes`.
    issued_documents::PdfReportExport registerEntry(const QByteArray& bytes) const;

private:
    ProgrammePrintSheetArguments m_arguments;
    QHash<ProgrammePrintText, QString> m_texts;
    QHash<ProgrammePrintSwitch, bool> m_switches;
    reports::ProgrammePageSize m_pageSize;
    reports::ProgrammePageOrientation m_orientation;
    std::optional<QDate> m_printStart;
    std::optional<QDate> m_printEnd;
    std::optional<QByteArray> m_companyLogo;
    std::optional<QByteArray> m_clientLogo;
};

} // namespace corvane::programme
