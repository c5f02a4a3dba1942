/*
 * Turns team plan assignments into the people on one project, week by week, and builds the short
 * texts shown beside them. The contact directory comes first: names are reduced to keys, and
 * phones and emails are filed under them in MobileWorkforceData. Building the weeks then reads
 * that directory, but only for site managers whose operative record lacks a contact, so a
 * directory filled later does not change weeks already built. The week lookups work on the
 * finished result, and the text helpers at the end depend on their arguments alone.
 */
#include "features/mobile/domain/workforce/mobile_workforce.h"

#include "core/time/calendar.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/projects/domain/project.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::mobile {

using team_sheet::TeamSheetAssignment;
using team_sheet::TeamSheetOperative;

QDate mobileMondayOf(const QDate& date) {
    return calendar::mondayOf(date);
}

QString mobileWeekKey(const QDate& date) {
    return calendar::weekKey(date);
}

// Both filing and lookup go through this key, so "Ann Lee | Nights" and " ann lee " meet at "ann
// lee". A name that starts with the bar gives an empty key.
QString mobileContactKey(const QString& name) {
    const qsizetype bar = name.indexOf(QLatin1Char('|'));
    return (bar < 0 ? name : name.left(bar)).trimmed().toLower();
}

void addMobileContact(MobileWorkforceData& data, const QString& name, const std::optional<QString>& phone,
                      const std::optional<QString>& email) {
    const QString key = mobileContactKey(name);
    if (key.isEmpty()) {
        return;
    }
    // Phone and email are filed separately, so a source with only an email leaves the phone from
    // an earlier source in place. A later non-blank value replaces an earlier one under the same
    // key.
    if (phone && !phone->trimmed().isEmpty()) {
        data.phoneByName.insert(key, phone->trimmed());
    }
    if (email && !email->trimmed().isEmpty()) {
        data.emailByName.insert(key, email->trimmed());
    }
}

void addMobileContacts(MobileWorkforceData& data, const projects::Project& project,
                       const QList<TeamSheetOperative>& operatives,
                       const QList<permissions::WorkspaceMember>& members) {
    // The order decides who wins when names coincide: an operative's details replace the
    // project's, and a member's replace both. A missing manager name becomes an empty key and
    // files nothing.
    addMobileContact(data, project.siteManagerName.value_or(QString()), project.siteManagerPhone,
                     project.siteManagerEmail);
    for (const TeamSheetOperative& operative : operatives) {
        addMobileContact(data, operative.name, operative.contactPhone, operative.contactEmail);
    }
    for (const permissions::WorkspaceMember& member : members) {
        addMobileContact(data, member.displayName(), member.contactPhone, member.invitedEmail);
    }
}

bool isMobileUnfilledAgencyRequirement(const TeamSheetAssignment& assignment) {
    const QString name = assignment.operativeName().trimmed().toLower();
    const QString job = assignment.jobDescription().trimmed().toLower();
    if (name.contains(QLatin1String("admin to source")) || name.contains(QLatin1String("to be sourced")) ||
        name.contains(QLatin1String("to source"))) {
        return true;
    }
    // With the agency id prefix, the name must be just "agency" and the job: job "Electrician"
    // with name "Agency Electrician" counts as unfilled, while "Agency Sam" does not. A blank job
    // never matches, because the trimmed name cannot end in the space.
    return assignment.operativeId().startsWith(QLatin1String("corvane-team-sheet-agency:")) &&
           name == QLatin1String("agency ") + job;
}

namespace {

// Blank text becomes none, so the fallbacks in mobileTeamWeeks need to test only whether a value
// is there.
std::optional<QString> nonBlank(const std::optional<QString>& text) {
    if (text && !text->trimmed().isEmpty()) {
        return text->trimmed();
    }
    return std::nullopt;
}

std::optional<QString> fromDirectory(const QHash<QString, QString>& map, const QString& name) {
    const auto found = map.constFind(mobileContactKey(name));
    if (found == map.constEnd()) {
        return std::nullopt;
    }
    return nonBlank(*found);
}

} // namespace

MobileTeamWeeks mobileTeamWeeks(const MobileWorkforceData& data, const QString& projectId) {
    // The pointers refer to elements of data.operatives, which must stay unchanged while the weeks
    // are built. If an id occurs twice, the last operative is used.
    QHash<QString, const TeamSheetOperative*> operativesById;
    for (const TeamSheetOperative& operative : data.operatives) {
        operativesById.insert(operative.id, &operative);
    }
    MobileTeamWeeks weeks;
    // Holds positions rather than pointers, because adding a week can move the vector's elements.
    QHash<QString, std::size_t> weekIndex;
    for (const TeamSheetAssignment& assignment : data.assignments) {
        if (assignment.projectId() != projectId || assignment.days().empty() ||
            isMobileUnfilledAgencyRequirement(assignment)) {
            continue;
        }
        // Null when no operative has this id. The assignment is still listed, but then only a
        // manager can get a phone or email, from the directory.
        const TeamSheetOperative* operative = operativesById.value(assignment.operativeId(), nullptr);
        const bool manager = master_programme::isTeamPlanSiteManager(assignment);
        MobileTeamMember member;
        // Contacts are tried in order: the operative's own, the directory for a manager, then the
        // agency's. Phone and email fall back independently, so a member may show their own phone
        // beside the agency's email.
        std::optional<QString> ownPhone = operative ? nonBlank(operative->contactPhone) : std::nullopt;
        std::optional<QString> ownEmail = operative ? nonBlank(operative->contactEmail) : std::nullopt;
        if (!ownPhone && manager) {
            ownPhone = fromDirectory(data.phoneByName, assignment.operativeName());
        }
        if (!ownEmail && manager) {
            ownEmail = fromDirectory(data.emailByName, assignment.operativeName());
        }
        member.phone = ownPhone;
        if (!member.phone && operative) {
            member.phone = nonBlank(operative->agencyPhone);
            // Set only when the agency's number was really found, so the flag is never true
            // without a phone.
            member.phoneIsAgencyContact = member.phone.has_value();
        }
        member.email = ownEmail;
        if (!member.email && operative) {
            member.email = nonBlank(operative->agencyEmail);
            member.emailIsAgencyContact = member.email.has_value();
        }
        member.isAgency = operative && operative->resourceType == QLatin1String("agency_labour");
        // A manager's assignment is rebuilt with the name cut at the bar and one fixed job text.
        // "Ann Lee | Days" is listed as "Ann Lee", "Site Management". This comes before the sort,
        // so the comparison sees the rebuilt values.
        if (manager) {
            TeamSheetAssignment::Values values{
                .weekStart = assignment.weekStart(),
                .projectId = assignment.projectId(),
                .operativeId = assignment.operativeId(),
                .operativeName = assignment.operativeName().section(QLatin1Char('|'), 0, 0).trimmed(),
                .jobDescription = QStringLiteral("Site Management"),
                .days = assignment.days(),
                .shift = assignment.shift(),
                .nightDays = assignment.nightDays(),
                .workingHours = assignment.workingHours(),
                .comments = assignment.comments(),
            };
            member.assignment = TeamSheetAssignment(std::move(values));
        } else {
            member.assignment = assignment;
        }
        const QString key = mobileWeekKey(assignment.weekStart());
        auto found = weekIndex.constFind(key);
        if (found == weekIndex.constEnd()) {
            // The size before the new week is added is the position that week will take, so the
            // insert must come before emplace_back.
            found = weekIndex.insert(key, weeks.size());
            weeks.emplace_back(key, QList<MobileTeamMember>());
        }
        weeks[*found].second.append(std::move(member));
    }
    for (auto& week : weeks) {
        // Stable, so members that compare equal keep the order of data.assignments. The weeks
        // themselves are not sorted.
        std::stable_sort(week.second.begin(), week.second.end(),
                         [](const MobileTeamMember& a, const MobileTeamMember& b) {
                             return master_programme::compareTeamPlanAssignments(a.assignment, b.assignment) < 0;
                         });
    }
    return weeks;
}

QList<MobileTeamMember> mobileTeamWeek(const MobileTeamWeeks& weeks, const QString& key) {
    for (const auto& week : weeks) {
        if (week.first == key) {
            return week.second;
        }
    }
    return {};
}

QList<TeamSheetAssignment> mobileListedAssignments(const MobileTeamWeeks& weeks) {
    QList<TeamSheetAssignment> result;
    for (const auto& week : weeks) {
        for (const MobileTeamMember& member : week.second) {
            result.append(member.assignment);
        }
    }
    return result;
}

QString mobileInitials(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Runs of blanks count as one separator: "ann  marie lee" gives "AM", a single word gives one
    // letter and a blank name gives empty text.
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        initials += words[i].left(1).toUpper();
    }
    return initials;
}

QString mobileDayChipLabel(int day) {
    static const char* const labels[] = {"M", "T", "W", "T", "F", "S", "S"};
    if (day < 1 || day > 7) {
        return QStringLiteral("–");
    }
    // Day 1 is Monday, so the index is one less than the day; the range check above keeps it
    // inside the array.
    return QString::fromLatin1(labels[day - 1]);
}

QString mobileDialString(const QString& phone) {
    QString dial;
    for (const QChar c : phone) {
        // Compares with the plain digits 0 to 9, so digits of other scripts are dropped along with
        // spaces, brackets and dashes: "12 (34)-5" becomes "12345".
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
            c == QLatin1Char('*') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char(';')) {
            dial += c;
        }
    }
    return dial;
}

QString mobileBudgetDaysText(const std::set<int>& days) {
    if (days.empty()) {
        return QStringLiteral("None");
    }
    // The short form needs all five weekdays: 1 to 6 gives "Mon–Fri + Sat", while 1, 3 and 6 are
    // named one by one as "Mon, Wed, Sat".
    bool weekdays = true;
    for (int day = 1; day <= 5; ++day) {
        weekdays = weekdays && days.count(day) > 0;
    }
    QStringList parts;
    if (weekdays) {
        parts << QStringLiteral("Mon–Fri");
        if (days.count(6)) {
            parts << QStringLiteral("Sat");
        }
        if (days.count(7)) {
            parts << QStringLiteral("Sun");
        }
        return parts.join(QStringLiteral(" + "));
    }
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // The set runs in ascending order, so the names come out from Monday to Sunday without
    // sorting. Numbers outside 1 to 7 are passed over.
    for (const int day : days) {
        if (day >= 1 && day <= 7) {
            parts << QString::fromLatin1(names[day - 1]);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString mobileBalanceText(int days) {
    if (days == 0) {
        return QStringLiteral("On allowance");
    }
    // The word carries the sign, so the number is shown without it: 4 gives "4 days remaining" and
    // -3 gives "3 days over".
    return QStringLiteral("%1 days %2")
        .arg(std::abs(days))
        .arg(days > 0 ? QStringLiteral("remaining") : QStringLiteral("over"));
}

} // namespace corvane::mobile
