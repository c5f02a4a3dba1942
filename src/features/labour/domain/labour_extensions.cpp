/*
 * Keeps the commercial labour plan apart from the operational one and finds the operational weeks
 * that run past it. Freezing the baseline end comes first, as both the copied plans and the
 * proposals are cut at that week. Proposals are then worked out afresh from the model on each
 * call, leaving out those whose stored fingerprint still matches. Week keys are compared as text,
 * which relies on their text order being date order.
 */
#include "features/labour/domain/labour_extensions.h"


#include <QStringList>

#include <algorithm>
#include <optional>

namespace corvane::labour {

namespace {

std::optional<QDate> extensionKeyDate(const QString& key) {
    const auto parsed = DateTime::parse(key);
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    return parsed->date();
}

} // namespace

// Four operatives on days 1, 2 and 3 give "4:1,2,3". Only quantity and days enter, so a change
// elsewhere in the role does not bring the week back.
QString LabourExtensionProposal::fingerprint() const {
    QStringList days;
    for (int day : week.workingDays)
        days << QString::number(day);
    return QString::number(week.quantity) + QLatin1Char(':') + days.join(QLatin1Char(','));
}

QString LabourExtensionProposal::reviewKey(const QString& statementId) const {
    return statementId + QLatin1Char('|') + role.id + QLatin1Char('|') + labourWeekKey(week.weekStart);
}

bool freezeCommercialBaselineEnd(ProjectLabourModel& model, const QString& statementId) {
    // A frozen end is never moved here, so operational weeks added later count as extensions
    // instead of stretching the baseline.
    if (model.commercialBaselineEnds.count(statementId))
        return false;
    std::optional<QString> last;
    const auto consider = [&last](const QString& key) {
        if (!last || key > *last)
            last = key;
    };
    for (const QDate& week : model.planningWeeks)
        consider(labourWeekKey(week));
    for (const LabourRolePlan& role : model.roles) {
        // Plan weeks count beside the planning weeks, so a role planned past the last planning
        // week pushes the end out.
        for (const auto& [key, plan] : role.commercialPlan(statementId))
            consider(key);
    }
    if (!last)
        return false;
    model.commercialBaselineEnds[statementId] = *last;
    return true;
}

bool ensureCommercialLabourPlan(ProjectLabourModel& model, const QString& statementId) {
    // Must run before the copying below, which reads the end it sets.
    bool changed = freezeCommercialBaselineEnd(model, statementId);
    // A statement already chosen stays, except that "main-works" replaces "loi-works"; the reverse
    // never happens.
    if (!model.commercialAllowanceStatementId
        || (statementId == QLatin1String("main-works")
            && *model.commercialAllowanceStatementId == QLatin1String("loi-works"))) {
        model.commercialAllowanceStatementId = statementId;
        changed = true;
    }
    const auto end = model.commercialBaselineEnds.find(statementId);
    const std::optional<QString> baselineEnd =
        end == model.commercialBaselineEnds.end() ? std::nullopt : std::optional<QString>(end->second);
    for (LabourRolePlan& role : model.roles) {
        // Tests for presence, so an existing plan is kept even when it is empty.
        if (role.commercialWeeks.count(statementId))
            continue;
        LabourWeekMap copy;
        for (const auto& [key, plan] : role.weeks) {
            // The end week itself belongs to the baseline; later weeks are left for the proposals.
            if (!baselineEnd || key <= *baselineEnd)
                copy.emplace(key, plan);
        }
        role.commercialWeeks.emplace(statementId, std::move(copy));
        changed = true;
    }
    return changed;
}

std::vector<LabourExtensionProposal> labourExtensionProposals(const ProjectLabourModel& model,
                                                              const QString& statementId) {
    std::vector<LabourExtensionProposal> proposals;
    const auto end = model.commercialBaselineEnds.find(statementId);
    // Without a frozen end there is nothing to extend beyond, so no proposals.
    if (end == model.commercialBaselineEnds.end())
        return proposals;
    const QString& baselineEnd = end->second;
    for (const LabourRolePlan& role : model.roles) {
        QStringList keys;
        for (const auto& [key, plan] : role.weeks)
            keys << key;
        const auto extensions = role.commercialExtensionWeeks.find(statementId);
        if (extensions != role.commercialExtensionWeeks.end()) {
            for (const auto& [key, plan] : extensions->second) {
                // Adds weeks held only as extensions, so one since dropped from the operational
                // plan is still brought up; the test avoids listing a week twice.
                if (!role.weeks.count(key))
                    keys << key;
            }
        }
        for (const QString& key : keys) {
            const auto date = extensionKeyDate(key);
            if (!date)
                continue;
            const QString weekKey = labourWeekKey(*date);
            if (!(weekKey > baselineEnd))
                continue;
            const LabourWeekPlan week = role.week(*date);
            // An empty week matters only when an extension is held for it, as the labour has then
            // been withdrawn.
            if (week.quantity < 1 && !role.extensionWeek(statementId, weekKey))
                continue;
            // Holds copies of the role and week, so later model edits do not alter the proposal.
            LabourExtensionProposal proposal{role, week};
            const auto reviewed = model.extensionReviews.find(proposal.reviewKey(statementId));
            if (reviewed != model.extensionReviews.end() && reviewed->second == proposal.fingerprint())
                continue;
            proposals.push_back(std::move(proposal));
        }
    }
    // Stable, so roles of the same name and week keep the model's order.
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const LabourExtensionProposal& a, const LabourExtensionProposal& b) {
                         if (a.week.weekStart != b.week.weekStart)
                             return a.week.weekStart < b.week.weekStart;
                         return a.role.name < b.role.name;
                     });
    return proposals;
}

void reviewLabourExtension(ProjectLabourModel& model, const QString& statementId,
                           const LabourExtensionProposal& proposal) {
    // Replaces the earlier fingerprint, so only the latest form is remembered: after 4 and then 5
    // operatives are recorded, going back to 4 is proposed again.
    model.extensionReviews[proposal.reviewKey(statementId)] = proposal.fingerprint();
}

} // namespace corvane::labour
