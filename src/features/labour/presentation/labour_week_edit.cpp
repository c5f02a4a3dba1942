/*
 * Prepares the week editor's starting values, turns its input into numbers and wording, and writes
 * the answer into the model. The write picks one of three week maps from the target's flags, and
 * for an overrun week it also records the review.
 */
#include "features/labour/presentation/labour_week_edit.h"

#include <QLocale>

#include <algorithm>

namespace corvane::labour {

LabourWeekEdit startingLabourWeekEdit(const LabourWeekPlan& plan, const LabourProgrammeCalendar& calendar,
                                      const QDate& weekStart) {
    // A plan with operatives keeps its own days, even an empty set; the calendar is consulted only
    // when the quantity is 0.
    if (plan.quantity != 0) {
        return {plan.quantity, plan.workingDays};
    }
    std::set<int> days = calendar.workingDaysForWeek(weekStart);
    return {0, days.empty() ? kLabourWeekdays : days};
}

int labourOperativesFromText(const QString& text) {
    bool ok = false;
    // Outer spaces are allowed, so " 3 " reads as 3. A number too large for an int fails and gives
    // 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString labourWeekSummary(const LabourWeekEdit& edit) {
    if (edit.quantity == 0) {
        return QStringLiteral("No allowance this week.");
    }
    const int days = int(edit.days.size());
    // Widened before multiplying, because the quantity is not capped here and a huge one times 7
    // could overflow an int.
    const qint64 total = qint64(edit.quantity) * days;
    return QStringLiteral("%1 %2 × %3 %4 = %5 %6")
        .arg(edit.quantity)
        .arg(edit.quantity == 1 ? QStringLiteral("operative") : QStringLiteral("operatives"))
        .arg(days)
        .arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"))
        .arg(total)
        .arg(total == 1 ? QStringLiteral("operative day") : QStringLiteral("operative days"));
}

QString labourWeekTitle(const QString& roleName, const QDate& weekStart, bool overrun) {
    // The C locale keeps the month abbreviation English on every system.
    const QString week = QLocale::c().toString(weekStart, QStringLiteral("d MMM yyyy"));
    return (overrun ? QStringLiteral("Overrun forecast · ") : QString()) + roleName + QStringLiteral(" · w/c ") + week;
}

void applyLabourWeekEdit(ProjectLabourModel& model, const QString& roleId, const QDate& weekStart,
                         const LabourWeekEdit& edit, const LabourWeekTarget& target) {
    if (target.commercial) {
        // Done before the role is looked up, so no iterator into the roles is held across a call
        // that may change the model.
        ensureCommercialLabourPlan(model, target.statementId);
    }
    const auto role = std::find_if(model.roles.begin(), model.roles.end(),
                                   [&](const LabourRolePlan& each) { return each.id == roleId; });
    if (role == model.roles.end()) {
        return;
    }
    // Only the chosen branch is evaluated, so an operational edit creates no commercial entry. The
    // lookup by statement adds an empty map when there is none yet.
    LabourWeekMap& weeks = !target.commercial ? role->weeks
                           : target.overrun   ? role->commercialExtensionWeeks[target.statementId]
                                              : role->commercialWeeks[target.statementId];
    const QString key = labourWeekKey(weekStart);
    if (edit.quantity > 0) {
        // A quantity of 1200 is stored as 999, and an existing entry for the week is replaced.
        weeks[key] = LabourWeekPlan{weekStart, std::min(edit.quantity, kMostOperativesInAWeek), edit.days};
    } else {
        // Erasing a week that was never stored does nothing.
        weeks.erase(key);
    }
    if (target.overrun) {
        // Without a proposal, one is made from the role as it stands after the write and its
        // operational week.
        const LabourExtensionProposal proposal = target.proposal.value_or(LabourExtensionProposal{*role, role->week(weekStart)});
        reviewLabourExtension(model, target.statementId, proposal);
    }
}

} // namespace corvane::labour
