/*
 * Composes the texts of the printed programme: title, address, contact lines, issue block,
 * progress and the date and duration cells. Input is trimmed before it is judged empty, and an
 * absent part yields an empty string, no value or a dash depending on the function, so callers
 * must handle the form they get. Dates go through the C locale, which keeps their format the same
 * on every machine.
 */
#include "features/programme/report/programme_report_header_text.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/report/programme_report_options.h"
#include "features/projects/domain/project_team_display.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace corvane::reports {

namespace {

bool isProgrammeAddressSeparator(QChar character) {
    return character == u'-' || character == u',' || character == u'|' || character == u'/';
}

// A title alone makes no line: at least one of name, phone and email must survive
// externalProjectTeamValue. The survivors keep that order, so no stray " | " appears where one is
// absent.
std::optional<QString> programmeContactLine(const std::optional<QString>& title, const QString& fallbackTitle,
                                            const std::optional<QString>& name,
                                            const std::optional<QString>& phone,
                                            const std::optional<QString>& email) {
    QStringList values;
    for (const std::optional<QString>& value : {name, phone, email}) {
        const QString shown = projects::externalProjectTeamValue(value);
        if (!shown.isEmpty())
            values.append(shown);
    }
    if (values.isEmpty())
        return std::nullopt;
    const QString trimmedTitle = title.value_or(QString()).trimmed();
    return (trimmedTitle.isEmpty() ? fallbackTitle : trimmedTitle) + QStringLiteral(": ") +
           values.join(QStringLiteral(" | "));
}

} // namespace

// Takes the first run of digits and drops its leading zeros: "Week 07" gives "7", "12/13" gives
// "12" and "000" gives "0". Text without digits comes back trimmed but otherwise unchanged.
QString programmeNormalisedWeekNumber(const std::optional<QString>& weekNumber) {
    const QString trimmed = weekNumber.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression kDigits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = kDigits.match(trimmed);
    if (!match.hasMatch())
        return trimmed;
    // Stripped as text, so a long run of digits never overflows.
    QString digits = match.captured();
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    return digits;
}

// No subtitle and a week of "07" give "Programme of Works | Week 7".
QString programmeTitle(const ProgrammeReportOptions& options) {
    const QString subtitle = options.subtitle.value_or(QString()).trimmed();
    QString title = subtitle.isEmpty() ? QStringLiteral("Programme of Works") : subtitle;
    const QString week = programmeNormalisedWeekNumber(options.weekNumber);
    if (!week.isEmpty())
        title += QStringLiteral(" | Week ") + week;
    return title;
}

QString programmeRevisionText(const std::optional<QString>& revisionReference) {
    const QString revision = revisionReference.value_or(QString()).trimmed();
    // The line break belongs to the revision, so the issue block has no blank first line when
    // there is none.
    return revision.isEmpty() ? QString() : QStringLiteral("Revision ") + revision + u'\n';
}

// Drops the project name from the front of the address so that the heading does not show it twice.
// For the project "North Yard", "north yard - Gate 2" becomes "Gate 2", and an address that is
// just the name gives none.
std::optional<QString> programmeHeadingAddress(const QString& address, const QString& projectName) {
    const QString trimmedAddress = address.trimmed();
    if (trimmedAddress.isEmpty())
        return std::nullopt;
    const QString name = projectName.trimmed();
    if (name.isEmpty() || !trimmedAddress.toLower().startsWith(name.toLower()))
        return trimmedAddress;
    QString rest = trimmedAddress.mid(name.size());
    // The name must end at a space or separator. Without this test "North Yardley" would be cut to
    // "ley".
    if (!rest.isEmpty() && !rest.front().isSpace() && !isProgrammeAddressSeparator(rest.front()))
        return trimmedAddress;
    static const QRegularExpression kLeadingSeparator(QStringLiteral("^\\s*[-,|/]\\s*"));
    // Removes one separator with the spaces around it; an address that continues after a space
    // alone is handled by the trim below.
    rest.remove(kLeadingSeparator);
    rest = rest.trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}

std::optional<QString> programmeProjectManagerLine(const ProgrammeReportOptions& options) {
    return programmeContactLine(options.projectManagerTitle, QStringLiteral("Project Manager"),
                                options.projectManagerName, options.projectManagerPhone,
                                options.projectManagerEmail);
}

std::optional<QString> programmeSiteManagerLine(const ProgrammeReportOptions& options) {
    return programmeContactLine(options.siteManagerTitle, QStringLiteral("Site Manager"), options.siteManagerName,
                                options.siteManagerPhone, options.siteManagerEmail);
}

// Planned 60 and actual 45 give "-15% variance" in red. A variance of zero counts as on target and
// shows as "+0% variance" in green; the minus sign comes from the number itself, the plus has to
// be added.
ProgrammeVarianceLine programmeVarianceLine(int planned, int actual) {
    const int variance = actual - planned;
    if (variance < 0)
        return {QString::number(variance) + QStringLiteral("% variance"), QStringLiteral("#DC2626")};
    return {u'+' + QString::number(variance) + QStringLiteral("% variance"), QStringLiteral("#16A34A")};
}

// Portrait A4, about 595 points wide, is compact; portrait A3, about 842 wide, and any landscape
// page are not.
bool usesCompactProgrammeHeader(const pdf::PageFormat& page) {
    return page.height > page.width && page.width < 700;
}

QString programmeIssueBlock(const std::optional<QString>& revisionReference, const QDate& today, int page,
                            int pages) {
    return programmeRevisionText(revisionReference) + QStringLiteral("Issued ") +
           QLocale::c().toString(today, QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\nPage ") +
           QString::number(page) + QStringLiteral(" of ") + QString::number(pages);
}

QString programmeNonWorkingPeriodKeyText(const programme::ProgrammeNonWorkingPeriod& period) {
    const QLocale& locale = QLocale::c();
    return QStringLiteral("No working period - ") + period.reason + QStringLiteral(": ") +
           locale.toString(period.startDate, QStringLiteral("d MMM yy")) + QStringLiteral(" - ") +
           locale.toString(period.endDate, QStringLiteral("d MMM yy"));
}

// Actual progress comes first, then the progress planned for today: 40 against 55 reads "40/55%".
QString programmeFocusProgressText(const programme::ProgrammeTask& task, const QDate& today) {
    return QString::number(task.progressPercentage) + u'/' +
           QString::number(task.plannedProgressAsOf(DateTime::fromDate(today))) + u'%';
}

QString programmeCellDate(const std::optional<QDate>& date) {
    if (!date || !date->isValid())
        return QStringLiteral("-");
    return QLocale::c().toString(*date, QStringLiteral("dd/MM/yy"));
}

QString programmeDurationLabel(const std::optional<QDate>& start, const std::optional<QDate>& end) {
    if (!start || !end)
        return QStringLiteral("-");
    // Counts calendar days, so a week is seven days rather than five worked ones: 14 days read
    // "2w" and 17 read "2w 3d".
    const int days = programme::programmeCalendarDaySpan(*start, *end);
    // Dates in reverse order end up here and show a dash instead of a negative length.
    if (days <= 0)
        return QStringLiteral("-");
    if (days < 5)
        return QString::number(days) + u'd';
    const int weeks = days / 7;
    const int rest = days % 7;
    if (rest == 0)
        return QString::number(weeks) + u'w';
    return QString::number(weeks) + QStringLiteral("w ") + QString::number(rest) + u'd';
}

} // namespace corvane::reports
