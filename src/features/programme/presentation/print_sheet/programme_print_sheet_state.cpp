/*
 * Holds the choices behind one programme print and turns them into the two structures that leave
 * it: the report options for the PDF and the entry for the register. The constructor seeds texts,
 * switches, page setup and print range from the arguments; the setters then change that state, and
 * reportOptions and registerEntry read whatever it holds when they are called. Edits stay in the
 * object, apart from the week number, which is also kept in a process-wide map keyed by project id
 * so that a later state for the same project starts with it. Unrecognised or blank defaults fall
 * back to fixed values rather than failing.
 */
#include "features/programme/presentation/print_sheet/programme_print_sheet_state.h"

#include "features/programme/report/programme_report_start_on_site.h"
#include "features/projects/domain/project_team_display.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>

namespace corvane::programme {

using reports::ProgrammePageOrientation;
using reports::ProgrammePageSize;

namespace {

const QString kProgrammeReportType = QStringLiteral("Programme");

// Whitespace-only text counts as missing. The fallback is returned exactly as given, without
// trimming.
QString trimmedOr(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// Tests for emptiness without trimming, so a single space still counts as present; callers that
// want blanks dropped must trim first.
std::optional<QString> presentOrNone(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<DateTime> dateOnly(const std::optional<QDate>& date) {
    return date ? std::optional<DateTime>(DateTime::fromDate(*date)) : std::nullopt;
}

} // namespace

// Case and surrounding spaces are ignored, so " a1 " gives A1. Everything else, including empty
// text, ends up as A3.
ProgrammePageSize programmePageSizeFromDefault(const QString& text) {
    const QString size = text.trimmed().toUpper();
    if (size == QStringLiteral("A1")) {
        return ProgrammePageSize::a1;
    }
    if (size == QStringLiteral("A4")) {
        return ProgrammePageSize::a4;
    }
    return ProgrammePageSize::a3;
}

ProgrammePageOrientation programmeOrientationFromDefault(const QString& text) {
    return text.trimmed().toLower() == QStringLiteral("portrait") ? ProgrammePageOrientation::portrait
                                                                   : ProgrammePageOrientation::landscape;
}

// Reduces a name to ASCII letters, digits, dots, underscores and hyphens, for use inside a file
// name. "Mill Lane (Phase 2)" first becomes "Mill-Lane-Phase-2-" and then loses its last hyphen.
QString programmeReportFilePart(const QString& name) {
    static const QRegularExpression kUnsafeRun(QStringLiteral("[^A-Za-z0-9._-]+"));
    static const QRegularExpression kHyphenRun(QStringLiteral("-+"));
    QString part = name.trimmed();
    part.replace(kUnsafeRun, QStringLiteral("-"));
    // Hyphens are allowed characters, so the first pass leaves them beside the ones it inserts: "A
    // - B" becomes "A---B" and only here "A-B". This also guarantees at most one hyphen at each
    // end, which is why removing a single character below is enough.
    part.replace(kHyphenRun, QStringLiteral("-"));
    if (part.startsWith(QLatin1Char('-'))) {
        part.remove(0, 1);
    }
    if (part.endsWith(QLatin1Char('-'))) {
        part.chop(1);
    }
    // A name made up only of replaced characters or hyphens is empty by now.
    return part.isEmpty() ? QStringLiteral("programme") : part;
}

namespace {

// The last week number typed for each project's programme.
QHash<QString, QString>& typedWeekNumbers() {
    // Created on first use and kept until the process ends. It is returned by reference because
    // setText writes through it.
    static QHash<QString, QString> numbers;
    return numbers;
}

} // namespace

std::optional<QDate> programmePrintStartOnSiteDate(const QList<ProgrammeTask>& tasks, const std::optional<QDate>& printStart) {
    // A start date alone is enough here, whereas the constructor's print range needs both dates on
    // a task.
    const bool anyStart = std::any_of(tasks.begin(), tasks.end(), [](const ProgrammeTask& task) { return task.startDate.has_value(); });
    if (!anyStart) {
        return printStart;
    }
    // With a start date present the rule never falls back to the clock, so any instant will do.
    return reports::inferProgrammeStartOnSiteDate(tasks, DateTime::fromDate(QDate(2000, 1, 1)));
}

// The later initialisers read m_arguments, not the moved-from parameter, so m_arguments must stay
// declared before those members in the class.
ProgrammePrintSheetState::ProgrammePrintSheetState(ProgrammePrintSheetArguments arguments)
    : m_arguments(std::move(arguments)),
      m_pageSize(programmePageSizeFromDefault(m_arguments.titleDefaults.pageSize)),
      m_orientation(programmeOrientationFromDefault(m_arguments.titleDefaults.orientation)),
      m_companyLogo(m_arguments.titleDefaults.companyLogoBytes()) {
    const projects::Project& project = m_arguments.project;
    m_texts.insert(ProgrammePrintText::ProjectName, project.projectName);
    m_texts.insert(ProgrammePrintText::ProjectAddress, project.siteAddress.value_or(QString()));
    m_texts.insert(ProgrammePrintText::Revision, trimmedOr(m_arguments.revision, QStringLiteral("Draft 1")));
    // A project with no remembered week number gets an empty text.
    m_texts.insert(ProgrammePrintText::WeekNumber, typedWeekNumbers().value(project.id));
    for (ProgrammePrintSwitch option :
         {ProgrammePrintSwitch::ProgressPanel, ProgrammePrintSwitch::StartColumn, ProgrammePrintSwitch::DurationColumn,
          ProgrammePrintSwitch::FinishColumn, ProgrammePrintSwitch::PlannedProgressColumn, ProgrammePrintSwitch::ActualProgressColumn}) {
        m_switches.insert(option, true);
    }
    m_switches.insert(ProgrammePrintSwitch::ProgrammeFocus, m_arguments.titleDefaults.showProgrammeFocus);
    m_switches.insert(ProgrammePrintSwitch::TradeKey, m_arguments.titleDefaults.showTradeKey);
    m_switches.insert(ProgrammePrintSwitch::HideCompleted, false);
    for (const ProgrammeTask& task : m_arguments.tasks) {
        // A task lacking either date does not affect the range. Tasks running 3 to 10 March and 5
        // to 20 March give 3 to 20 March; if no task has both dates, both ends stay unset.
        if (!task.startDate || !task.endDate) {
            continue;
        }
        const QDate start = task.startDate->date();
        const QDate end = task.endDate->date();
        if (!m_printStart || start < *m_printStart) {
            m_printStart = start;
        }
        if (!m_printEnd || end > *m_printEnd) {
            m_printEnd = end;
        }
    }
}

// Text is stored as typed, without trimming. Clearing the week number is remembered too, replacing
// the earlier entry with an empty one.
void ProgrammePrintSheetState::setText(ProgrammePrintText field, const QString& text) {
    m_texts.insert(field, text);
    if (field == ProgrammePrintText::WeekNumber) {
        typedWeekNumbers().insert(m_arguments.project.id, text);
    }
}

// Accepts a date even if it reverses the range; printRangeProblem is what reports that.
void ProgrammePrintSheetState::pickDate(bool start, const QDate& date) {
    (start ? m_printStart : m_printEnd) = date;
}

// Equal dates pass, giving a one-day range, and a range with an unset end is not a problem.
// reportOptions does not call this check and passes the dates on as they are.
std::optional<QString> ProgrammePrintSheetState::printRangeProblem() const {
    if (m_printStart && m_printEnd && *m_printEnd < *m_printStart) {
        return QStringLiteral("Print end date must be after start date");
    }
    return std::nullopt;
}

// Decoding serves only as a test; the original bytes are what is kept. On failure the previously
// chosen logo remains.
bool ProgrammePrintSheetState::chooseClientLogo(const QByteArray& bytes) {
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        return false;
    }
    m_clientLogo = bytes;
    return true;
}

// `asked` is the revision text the suggestion was requested for. If it was "Draft 1" and the field
// still says so, "Draft 2" replaces it; if the field now reads "Rev B", the suggestion is dropped.
// The comparison is exact, so even an added space counts as an edit. True means the text changed.
bool ProgrammePrintSheetState::takeSuggestedRevision(const QString& asked, const QString& suggestion) {
    if (text(ProgrammePrintText::Revision) != asked || suggestion == asked) {
        return false;
    }
    setText(ProgrammePrintText::Revision, suggestion);
    return true;
}

ProgrammePrintManager ProgrammePrintSheetState::projectManager() const {
    const projects::Project& project = m_arguments.project;
    return {trimmedOr(m_arguments.titleDefaults.projectManagerTitle, QStringLiteral("Project Manager")),
            projects::externalProjectTeamValue(project.projectManagerName),
            projects::externalProjectTeamValue(project.projectManagerPhone),
            projects::externalProjectTeamValue(project.projectManagerEmail)};
}

ProgrammePrintManager ProgrammePrintSheetState::siteManager() const {
    const projects::Project& project = m_arguments.project;
    return {trimmedOr(m_arguments.titleDefaults.siteManagerTitle, QStringLiteral("Site Manager")),
            projects::externalProjectTeamValue(project.siteManagerName),
            projects::externalProjectTeamValue(project.siteManagerPhone),
            projects::externalProjectTeamValue(project.siteManagerEmail)};
}

// Computed on each call, so when no task has a start date the result follows a newly picked print
// start.
std::optional<QDate> ProgrammePrintSheetState::startOnSiteDate() const {
    return programmePrintStartOnSiteDate(m_arguments.tasks, m_printStart);
}

// Designated initialisers must follow the declaration order of ProgrammeReportOptions, so a new
// field has to go in at its matching place. Empty manager details become absent values, while the
// header texts are passed as typed, even when empty.
reports::ProgrammeReportOptions ProgrammePrintSheetState::reportOptions() const {
    const ProgrammePrintManager projectTeam = projectManager();
    const ProgrammePrintManager siteTeam = siteManager();
    return reports::ProgrammeReportOptions{
        .projectName = text(ProgrammePrintText::ProjectName),
        .siteAddress = text(ProgrammePrintText::ProjectAddress),
        .subtitle = m_arguments.titleDefaults.subtitle,
        .revisionReference = text(ProgrammePrintText::Revision),
        .weekNumber = text(ProgrammePrintText::WeekNumber),
        .projectManagerTitle = projectTeam.title,
        .projectManagerName = presentOrNone(projectTeam.name),
        .projectManagerPhone = presentOrNone(projectTeam.phone),
        .projectManagerEmail = presentOrNone(projectTeam.email),
        .siteManagerTitle = siteTeam.title,
        .siteManagerName = presentOrNone(siteTeam.name),
        .siteManagerPhone = presentOrNone(siteTeam.phone),
        .siteManagerEmail = presentOrNone(siteTeam.email),
        .companyLogoBytes = m_companyLogo,
        .clientLogoBytes = m_clientLogo,
        .printStartDate = m_printStart,
        .printEndDate = m_printEnd,
        .startOnSiteDate = startOnSiteDate(),
        .workingWeekDays = m_arguments.workingWeekDays,
        .workBankHolidays = m_arguments.workBankHolidays,
        .extraWorkingDates = m_arguments.extraWorkingDates,
        .nonWorkingPeriods = m_arguments.nonWorkingPeriods,
        .showProgressPanel = isOn(ProgrammePrintSwitch::ProgressPanel),
        .showProgrammeFocus = isOn(ProgrammePrintSwitch::ProgrammeFocus),
        .showTradeKey = isOn(ProgrammePrintSwitch::TradeKey),
        .hideCompletedTasks = isOn(ProgrammePrintSwitch::HideCompleted),
        .showStartColumn = isOn(ProgrammePrintSwitch::StartColumn),
        .showDurationColumn = isOn(ProgrammePrintSwitch::DurationColumn),
        .showFinishColumn = isOn(ProgrammePrintSwitch::FinishColumn),
        .showPlannedProgressColumn = isOn(ProgrammePrintSwitch::PlannedProgressColumn),
        .showActualProgressColumn = isOn(ProgrammePrintSwitch::ActualProgressColumn),
    };
}

// The file name and project details come from the project itself, so a project name edited for
// this print does not alter them.
issued_documents::PdfReportExport ProgrammePrintSheetState::registerEntry(const QByteArray& bytes) const {
    const projects::Project& project = m_arguments.project;
    // Trimmed once so that the reference and revisionReference agree. " P3 " gives "P3" for both;
    // a blank revision gives the report type as reference and no revisionReference.
    const QString revision = text(ProgrammePrintText::Revision).trimmed();
    return issued_documents::PdfReportExport{
        .bytes = bytes,
        .fileName = QStringLiteral("programme-") + programmeReportFilePart(project.projectName) +
                    QStringLiteral(".pdf"),
        .issuedTo = project.clientName,
        .projectId = project.id,
        .reference = revision.isEmpty() ? kProgrammeReportType : revision,
        .reportType = kProgrammeReportType,
        .title = QStringLiteral("Programme PDF"),
        .workspaceId = project.workspaceId,
        .issuedBy = m_arguments.titleDefaults.companyName,
        .revisionReference = presentOrNone(revision),
        .periodStart = dateOnly(m_printStart),
        .periodEnd = dateOnly(m_printEnd),
    };
}

} // namespace corvane::programme
