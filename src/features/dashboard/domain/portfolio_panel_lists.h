#pragma once

// What the dashboard's Projects panel lists and counts: the project status groups, the live
// tenders and open leads ahead of them, the filter chips' counts and headings. Worked out from the
// panel's inputs on every redraw; nothing here is kept.

#include "core/money/money.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::dashboard {

enum class PortfolioPipeline { Leads, Tendering, Submitted };

// Trimmed and lower-cased: the form every match compares.
QString normalisedPortfolioSearch(const QString& text);

// The trimmed client name, or "No client recorded" when there is none.
QString clientLabel(const projects::Project& project);

// The search text is taken as typed; an empty one matches everything.
bool projectMatchesSearch(const projects::Project& project, const QString& search);
bool tenderMatchesSearch(const preconstruction::PreconstructionTenderSummary& tender, const QString& search);
bool leadMatchesSearch(const preconstruction::PotentialLeadSummary& lead, const QString& search);

struct ProjectStatusBucket {
    projects::ProjectStatus status = projects::ProjectStatus::Planned;
    QList<projects::Project> projects;
};

// One bucket per status holding a matching project, planned, active, defects period, on hold,
// completed; names in character-code order (capitals first).
QList<ProjectStatusBucket> projectsByStatus(const QList<projects::Project>& projects, const QString& search);

// Per project its contract value, else its purchase order value, else its original tender sum.
Money contractTotal(const QList<projects::Project>& projects);

// The live tenders matching the search, most pressing first.
QList<preconstruction::PreconstructionTenderSummary>
liveTenders(const QList<preconstruction::PreconstructionTenderSummary>& tenders, const QString& search);
// Of live tenders, in their order: those still being priced, and those submitted or won.
QList<preconstruction::PreconstructionTenderSummary>
tenderingGroup(const QList<preconstruction::PreconstructionTenderSummary>& live);
QList<preconstruction::PreconstructionTenderSummary>
submittedGroup(const QList<preconstruction::PreconstructionTenderSummary>& live);

// Leads discovered, qualified or being pursued.
QList<preconstruction::PotentialLeadSummary> openLeads(const QList<preconstruction::PotentialLeadSummary>& leads);
// The open leads matching the search, by expected tender date, undated ones last.
QList<preconstruction::PotentialLeadSummary> shownLeads(const QList<preconstruction::PotentialLeadSummary>& leads,
                                                         const QString& search);

// The chips' counts, before any search. A won tender still awaiting its project counts as
// tendering, although the submitted group lists it.
struct PortfolioChipCounts {
    int allProjects = 0;
    int leads = 0;
    int tendering = 0;
    int submitted = 0;
    QList<QPair<projects::ProjectStatus, int>> byStatus;

    int forStatus(projects::ProjectStatus status) const;
};
PortfolioChipCounts portfolioChipCounts(const QList<projects::Project>& periodProjects,
                                        const QList<preconstruction::PreconstructionTenderSummary>& tenders,
                                        const QList<preconstruction::PotentialLeadSummary>& leads);

// The status chips in their order: completed before on hold.
QList<projects::ProjectStatus> statusChipOrder();
// "Secured / Pre-start", "Defects", else the status label.
QString statusChipLabel(projects::ProjectStatus status);
// "Secured / Pre-start", else the status label.
QString statusGroupTitle(projects::ProjectStatus status);
QString pipelineLabel(PortfolioPipeline pipeline);
// "Showing all projects", "Showing Active projects", "Showing Leads".
QString portfolioFilterHeading(std::optional<PortfolioPipeline> pipeline,
                               std::optional<projects::ProjectStatus> statusFilter);

// Where the page keeps a status group open or closed: "dashboard-status-active-search".
QString statusGroupStorageKey(projects::ProjectStatus status, bool searching);

// "3 projects | GBP 1,000.00"; "Not set" for a zero total.
QString statusGroupSubtitle(int projects, Money total);
// "1 tender | Not set".
QString tenderGroupSubtitle(const QList<preconstruction::PreconstructionTenderSummary>& tenders);
// "2 actionable opportunities | GBP 5,000.00".
QString leadGroupSubtitle(const QList<preconstruction::PotentialLeadSummary>& leads);

struct PortfolioPanelListInputs {
    QList<projects::Project> projects;
    std::optional<projects::ProjectStatus> statusFilter;
    std::optional<PortfolioPipeline> pipeline;
    bool mayManagePreconstruction = false;
    QList<preconstruction::PreconstructionTenderSummary> tenders;
    QList<preconstruction::PotentialLeadSummary> leads;
    QString search;
};

// Everything the panel's body shows for one redraw.
struct PortfolioPanelLists {
    QList<preconstruction::PreconstructionTenderSummary> liveTenders;
    QList<preconstruction::PreconstructionTenderSummary> tendering;
    QList<preconstruction::PreconstructionTenderSummary> submitted;
    QList<preconstruction::PotentialLeadSummary> shownLeads;
    // None while a pipeline is chosen; on hold only under its own filter.
    QList<ProjectStatusBucket> visibleGroups;
    bool showLeadsGroup = false;
    bool showTenderingGroup = false;
    bool showSubmittedGroup = false;
    // The search field and groups; else the panel shows its empty state.
    bool anythingToShow = false;
    // "No projects match that search or status." in place of the groups.
    bool showNoMatchLine = false;
    bool searching = false;
};
PortfolioPanelLists portfolioPanelLists(const PortfolioPanelListInputs& inputs);

} // namespace corvane::dashboard
