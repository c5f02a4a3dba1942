/*
 * Filters, groups, sorts and totals projects, tenders and leads, and words the labels and headings
 * that go with them. The last function drives the flow: it normalises the search, builds the live
 * tenders and splits them in two, builds the lead list and the project groups, then derives the
 * visibility flags from those results. The order matters there, because the flags read lists
 * filled in earlier steps. The functions keep no state between calls and pass their results by
 * value. The chip counts are worked out apart from the lists and take no search text.
 */
#include "features/dashboard/domain/portfolio_panel_lists.h"

#include "features/dashboard/domain/dashboard_text.h"

#include <algorithm>

namespace corvane::dashboard {

using preconstruction::PotentialLeadSummary;
using preconstruction::PreconstructionTenderSummary;
using projects::Project;
using projects::ProjectStatus;

namespace {

// Only the field is lower-cased here, so the second argument must already have gone through
// normalisedPortfolioSearch; a needle with a capital in it would never match.
bool portfolioListsContains(const QString& field, const QString& normalised) {
    return field.toLower().contains(normalised);
}

// An amount that cannot be converted counts as zero, so one bad figure leaves the rest of a total
// intact.
Money portfolioListsAmount(double value) {
    return Money::fromDouble(value).value_or(Money());
}

} // namespace

// Spaces inside the text stay: "  Acme Ltd " becomes "acme ltd", and a search of spaces alone
// becomes empty and so counts as no search.
QString normalisedPortfolioSearch(const QString& text) {
    return text.trimmed().toLower();
}

QString clientLabel(const Project& project) {
    // Trimming before the empty test gives a name made only of spaces the same label as a missing
    // one.
    const QString name = project.clientName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("No client recorded") : name;
}

bool projectMatchesSearch(const Project& project, const QString& search) {
    const QString needle = normalisedPortfolioSearch(search);
    if (needle.isEmpty()) {
        return true;
    }
    // The client is matched through its label, so typing "no client" finds the projects without
    // one. The whole needle must lie within a single field; words spread over two fields do not
    // match.
    return portfolioListsContains(project.projectName, needle)
        || portfolioListsContains(project.jobNumber.value_or(QString()), needle)
        || portfolioListsContains(clientLabel(project), needle)
        || portfolioListsContains(project.siteAddress.value_or(QString()), needle);
}

bool tenderMatchesSearch(const PreconstructionTenderSummary& tender, const QString& search) {
    const QString needle = normalisedPortfolioSearch(search);
    return needle.isEmpty() || portfolioListsContains(tender.name, needle)
        || portfolioListsContains(tender.client, needle) || portfolioListsContains(tender.workstream, needle);
}

bool leadMatchesSearch(const PotentialLeadSummary& lead, const QString& search) {
    const QString needle = normalisedPortfolioSearch(search);
    return needle.isEmpty() || portfolioListsContains(lead.name, needle)
        || portfolioListsContains(lead.client, needle) || portfolioListsContains(lead.workstream, needle);
}

QList<ProjectStatusBucket> projectsByStatus(const QList<Project>& projects, const QString& search) {
    // This array sets both the order of the groups and which statuses can appear; a project with a
    // status not listed here would land in no group. On hold comes before completed, unlike in
    // statusChipOrder.
    static const ProjectStatus order[] = {ProjectStatus::Planned, ProjectStatus::Active,
                                          ProjectStatus::DefectsPeriod, ProjectStatus::OnHold,
                                          ProjectStatus::Completed};
    QList<ProjectStatusBucket> buckets;
    for (const ProjectStatus status : order) {
        ProjectStatusBucket bucket{status, {}};
        for (const Project& project : projects) {
            if (project.status == status && projectMatchesSearch(project, search)) {
                bucket.projects.append(project);
            }
        }
        // Projects with equal names keep their input order, so a redraw from the same input does
        // not shuffle them.
        std::stable_sort(bucket.projects.begin(), bucket.projects.end(),
                         [](const Project& a, const Project& b) { return a.projectName < b.projectName; });
        if (!bucket.projects.isEmpty()) {
            buckets.append(bucket);
        }
    }
    return buckets;
}

Money contractTotal(const QList<Project>& projects) {
    Money total;
    for (const Project& project : projects) {
        // The choice goes by which field is set, not by its amount: a contract value of 0 still
        // wins over a purchase order of 5,000. A project with none of the three adds nothing.
        const auto& value = project.contractValue ? project.contractValue
                          : project.purchaseOrderValue ? project.purchaseOrderValue
                                                       : project.originalTenderSum;
        if (value) {
            total += portfolioListsAmount(projects::numberValue(*value));
        }
    }
    return total;
}

QList<PreconstructionTenderSummary> liveTenders(const QList<PreconstructionTenderSummary>& tenders,
                                                const QString& search) {
    QList<PreconstructionTenderSummary> live;
    for (const auto& tender : tenders) {
        if (tender.isLive() && tenderMatchesSearch(tender, search)) {
            live.append(tender);
        }
    }
    // A negative comparison puts the first tender ahead, and ties keep their input order. The
    // tendering and submitted groups copy from this list in sequence, so they inherit the sorting.
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        return preconstruction::compareTenderPriority(a, b) < 0;
    });
    return live;
}

namespace {

// Both group functions test with this one predicate, one of them negated, so each live tender
// falls into exactly one group.
bool portfolioListsSubmittedOrWon(const PreconstructionTenderSummary& tender) {
    return tender.status == QLatin1String("submitted") || tender.status == QLatin1String("won");
}

} // namespace

QList<PreconstructionTenderSummary> tenderingGroup(const QList<PreconstructionTenderSummary>& live) {
    QList<PreconstructionTenderSummary> group;
    std::copy_if(live.begin(), live.end(), std::back_inserter(group),
                 [](const auto& tender) { return !portfolioListsSubmittedOrWon(tender); });
    return group;
}

QList<PreconstructionTenderSummary> submittedGroup(const QList<PreconstructionTenderSummary>& live) {
    QList<PreconstructionTenderSummary> group;
    std::copy_if(live.begin(), live.end(), std::back_inserter(group),
                 [](const auto& tender) { return portfolioListsSubmittedOrWon(tender); });
    return group;
}

QList<PotentialLeadSummary> openLeads(const QList<PotentialLeadSummary>& leads) {
    QList<PotentialLeadSummary> open;
    for (const auto& lead : leads) {
        // Stages are compared exactly, including case; a lead at another stage is left out of both
        // the list and the chip count.
        if (lead.stage == QLatin1String("discovered") || lead.stage == QLatin1String("qualified")
            || lead.stage == QLatin1String("pursuing")) {
            open.append(lead);
        }
    }
    return open;
}

QList<PotentialLeadSummary> shownLeads(const QList<PotentialLeadSummary>& leads, const QString& search) {
    QList<PotentialLeadSummary> shown;
    for (const auto& lead : openLeads(leads)) {
        if (leadMatchesSearch(lead, search)) {
            shown.append(lead);
        }
    }
    // Two dated leads compare by date, and a dated one goes before an undated one. Two undated
    // leads compare as equal both ways, which keeps the ordering valid for the sort and leaves
    // them in input order.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (a.expectedTenderAt && b.expectedTenderAt) {
            return *a.expectedTenderAt < *b.expectedTenderAt;
        }
        return a.expectedTenderAt.has_value() && !b.expectedTenderAt.has_value();
    });
    return shown;
}

int PortfolioChipCounts::forStatus(ProjectStatus status) const {
    for (const auto& [chipStatus, count] : byStatus) {
        if (chipStatus == status) {
            return count;
        }
    }
    // A status without an entry reads as 0, as in counts that were never filled.
    return 0;
}

PortfolioChipCounts portfolioChipCounts(const QList<Project>& periodProjects,
                                        const QList<PreconstructionTenderSummary>& tenders,
                                        const QList<PotentialLeadSummary>& leads) {
    PortfolioChipCounts counts;
    counts.allProjects = int(periodProjects.size());
    counts.leads = int(openLeads(leads).size());
    for (const auto& tender : tenders) {
        if (!tender.isLive()) {
            continue;
        }
        // Only the exact status "submitted" counts here, so the chips can differ from the groups:
        // with one submitted, one won and one other live tender the chips read 1 submitted and 2
        // tendering, while submittedGroup holds 2.
        if (tender.status == QLatin1String("submitted")) {
            ++counts.submitted;
        } else {
            ++counts.tendering;
        }
    }
    for (const ProjectStatus status : statusChipOrder()) {
        const auto count = std::count_if(periodProjects.begin(), periodProjects.end(),
                                         [status](const Project& project) { return project.status == status; });
        // Statuses without projects are added too, with a count of 0, so the list has an entry for
        // each chip.
        counts.byStatus.append({status, int(count)});
    }
    return counts;
}

QList<ProjectStatus> statusChipOrder() {
    return {ProjectStatus::Planned, ProjectStatus::Active, ProjectStatus::DefectsPeriod, ProjectStatus::Completed,
            ProjectStatus::OnHold};
}

QString statusChipLabel(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Planned:
        return QStringLiteral("Secured / Pre-start");
    // The short wording is for chips alone; statusGroupTitle gives the full status label for this
    // status.
    case ProjectStatus::DefectsPeriod:
        return QStringLiteral("Defects");
    default:
        return projects::projectStatusLabel(status);
    }
}

QString statusGroupTitle(ProjectStatus status) {
    return status == ProjectStatus::Planned ? QStringLiteral("Secured / Pre-start")
                                            : projects::projectStatusLabel(status);
}

QString pipelineLabel(PortfolioPipeline pipeline) {
    switch (pipeline) {
    case PortfolioPipeline::Leads:
        return QStringLiteral("Leads");
    case PortfolioPipeline::Tendering:
        return QStringLiteral("Tendering");
    case PortfolioPipeline::Submitted:
        return QStringLiteral("Tender submitted");
    }
    return {};
}

// A chosen pipeline takes precedence over a status filter when both are set.
QString portfolioFilterHeading(std::optional<PortfolioPipeline> pipeline, std::optional<ProjectStatus> statusFilter) {
    if (pipeline) {
        return QStringLiteral("Showing ") + pipelineLabel(*pipeline);
    }
    if (statusFilter) {
        return QStringLiteral("Showing ") + projects::projectStatusLabel(*statusFilter) + QStringLiteral(" projects");
    }
    return QStringLiteral("Showing all projects");
}

// Built from the status name rather than its label, so rewording a label leaves the keys
// unchanged. The suffix keeps the state during a search apart from the normal one.
QString statusGroupStorageKey(ProjectStatus status, bool searching) {
    return QStringLiteral("dashboard-status-") + projects::projectStatusName(status) + QLatin1Char('-')
         + (searching ? QStringLiteral("search") : QStringLiteral("normal"));
}

QString statusGroupSubtitle(int projects, Money total) {
    return QString::number(projects) + (projects == 1 ? QStringLiteral(" project") : QStringLiteral(" projects"))
         + QStringLiteral(" | ") + money(total);
}

QString tenderGroupSubtitle(const QList<PreconstructionTenderSummary>& tenders) {
    Money total;
    for (const auto& tender : tenders) {
        // A tender whose value cannot be converted adds zero here but is still counted below.
        total += portfolioListsAmount(tender.value);
    }
    const auto count = tenders.size();
    return QString::number(count) + (count == 1 ? QStringLiteral(" tender") : QStringLiteral(" tenders"))
         + QStringLiteral(" | ") + money(total);
}

QString leadGroupSubtitle(const QList<PotentialLeadSummary>& leads) {
    Money total;
    for (const auto& lead : leads) {
        total += portfolioListsAmount(lead.estimatedValue);
    }
    const auto count = leads.size();
    // The stem is completed by the count: 1 gives "opportunity", while 0 or 2 gives
    // "opportunities".
    return QString::number(count) + QStringLiteral(" actionable opportunit")
         + (count == 1 ? QStringLiteral("y") : QStringLiteral("ies")) + QStringLiteral(" | ") + money(total);
}

PortfolioPanelLists portfolioPanelLists(const PortfolioPanelListInputs& inputs) {
    PortfolioPanelLists lists;
    lists.searching = !normalisedPortfolioSearch(inputs.search).isEmpty();
    // Without this permission the tender and lead lists stay empty, and the later steps treat them
    // as having nothing to show.
    if (inputs.mayManagePreconstruction) {
        lists.liveTenders = liveTenders(inputs.tenders, inputs.search);
        lists.tendering = tenderingGroup(lists.liveTenders);
        lists.submitted = submittedGroup(lists.liveTenders);
        lists.shownLeads = shownLeads(inputs.leads, inputs.search);
    }
    if (!inputs.pipeline) {
        for (const auto& bucket : projectsByStatus(inputs.projects, inputs.search)) {
            // With no filter set the comparison is false, so on-hold projects stay hidden. Other
            // filter values do not narrow the groups here; those follow whatever inputs.projects
            // holds.
            if (bucket.status != ProjectStatus::OnHold || inputs.statusFilter == ProjectStatus::OnHold) {
                lists.visibleGroups.append(bucket);
            }
        }
    }
    // A status filter concerns projects, so it hides the lead and tender groups altogether.
    const bool pipelineGroups = inputs.mayManagePreconstruction && !inputs.statusFilter;
    const auto shows = [&](PortfolioPipeline pipeline) { return !inputs.pipeline || inputs.pipeline == pipeline; };
    lists.showLeadsGroup = pipelineGroups && shows(PortfolioPipeline::Leads) && !lists.shownLeads.isEmpty();
    lists.showTenderingGroup = pipelineGroups && shows(PortfolioPipeline::Tendering) && !lists.tendering.isEmpty();
    lists.showSubmittedGroup = pipelineGroups && shows(PortfolioPipeline::Submitted) && !lists.submitted.isEmpty();
    // Projects are counted before the search, so a search that matches none of them still leaves
    // the panel in place.
    lists.anythingToShow = !inputs.projects.isEmpty() || !lists.liveTenders.isEmpty() || !lists.shownLeads.isEmpty();

    bool pipelineListEmpty = false;
    if (inputs.pipeline) {
        switch (*inputs.pipeline) {
        case PortfolioPipeline::Leads:
            pipelineListEmpty = lists.shownLeads.isEmpty();
            break;
        case PortfolioPipeline::Tendering:
            pipelineListEmpty = lists.tendering.isEmpty();
            break;
        case PortfolioPipeline::Submitted:
            pipelineListEmpty = lists.submitted.isEmpty();
            break;
        }
    } else {
        // The live tenders cover both the tendering and submitted groups, so one test stands for
        // the two.
        pipelineListEmpty = lists.liveTenders.isEmpty() && lists.shownLeads.isEmpty();
    }
    // Under a status filter the lead and tender groups are hidden, so their contents do not
    // matter; otherwise the relevant list must be empty too. For example, a single on-hold project
    // with no filter, tenders or leads gives something to show but no visible group, so the line
    // appears.
    lists.showNoMatchLine = lists.anythingToShow && lists.visibleGroups.isEmpty()
                         && (inputs.statusFilter.has_value() || pipelineListEmpty);
    return lists;
}

} // namespace corvane::dashboard
