/*
 * Turns a tender into a numbered list of workflow rows and draws it as a dashboard with a header,
 * a card of rows and, for design-and-build tenders, an extra section below. The content is decided
 * first by a function that touches no widgets; the widget then translates its result into row
 * widgets. Design records arrive through a provider subscription, and each new value throws the
 * old body away and builds another from the stored tender, route, records and actions. Row numbers
 * and the place of the inserted design steps are settled in two separate spots that have to agree.
 */
#include "features/preconstruction/presentation/tender_dashboards/project_dashboard.h"

#include "features/design/data/design_providers.h"
#include "features/design/data/tender_workflow_providers.h"
#include "features/design/presentation/tender_design_steps/tender_design_steps.h"
#include "features/design/presentation/tender_workflow_row.h"
#include "features/design/presentation/workflow_step_status_button.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"

#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/named_controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::preconstruction {
namespace {

// Date and time are both taken after converting to local time, so a return near midnight can't
// show the day of one time zone beside the hour of another. The result reads like "4 Mar 2025 ·
// 12:00".
QString returnText(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") +
           value.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"));
}

// Works by exclusion: the three stages before documents arrive are named and any other status
// counts as received, including internalReview, submitted and won. A status added to the enum
// therefore counts as received unless it is listed here.
bool documentsReceived(TenderWorkStatus status) {
    return status != TenderWorkStatus::decisionRequired && status != TenderWorkStatus::approvedToContact &&
           status != TenderWorkStatus::tenderRequested;
}

// Builds a row that the tender may mark as not required. That mark wins over the subtitle passed
// in and also makes the row count as completed. With team not allocated but marked not required,
// the row is completed, flagged notRequired, and its subtitle starts with "Not required". The tap
// action is kept either way.
TenderModuleDefinition optionalModule(const TenderRecord& tender, const QString& key, const QString& title,
                                      const QString& subtitle, const QString& icon, bool completed, std::function<void()> onTap) {
    TenderModuleDefinition definition{key, title, subtitle, icon};
    const bool notRequired = tender.moduleNotRequired(key);
    if (notRequired) {
        definition.subtitle = QStringLiteral("Not required");
        // The exception text is looked up under the same key as the module. A missing entry gives
        // an empty string, and one holding just spaces is trimmed to empty, so neither leaves a
        // dangling separator after "Not required".
        const QString legacy = tender.workflowExceptions.value(key).trimmed();
        if (!legacy.isEmpty()) {
            definition.subtitle += QStringLiteral(" \u00b7 ") + legacy;
        }
    }
    // A row that isn't required has nothing left to do, so it is completed even when the caller
    // passed false; notRequired is carried separately so the two cases can still be told apart.
    definition.completed = completed || notRequired;
    definition.notRequired = notRequired;
    definition.onTap = std::move(onTap);
    return definition;
}

} // namespace

// Computes rows and their numbers from its arguments alone, with no widget or provider access. An
// absent records value means the design records couldn't be read, while an empty list means there
// are none yet; the two give different status labels on the design register row. Entries in rows
// and numbers pair up by index.
ProjectDashboardLayout projectDashboardLayout(const TenderRecord& tender, const std::optional<TenderRouteRow>& route,
                                              const std::optional<QList<design::DesignRecord>>& records,
                                              const ProjectDashboardActions& actions) {
    ProjectDashboardLayout layout;
    const design::ProcurementRoute parsed =
        route ? design::parseProcurementRoute(route->procurementRoute) : design::ProcurementRoute::Unconfirmed;
    // designBuild implies contractorDesign, so code that wants contractor design on other routes
    // has to test contractorDesign && !designBuild. Without a route both flags are false, because
    // the route then counts as Unconfirmed.
    layout.designBuild = parsed == design::ProcurementRoute::DesignBuild;
    layout.contractorDesign = layout.designBuild || (route && route->contractorDesign);

    QString bidSubtitle;
    switch (tender.bidDecision) {
    case BidGateDecision::notRequested: bidSubtitle = QStringLiteral("Director not yet notified"); break;
    case BidGateDecision::awaitingApproval: bidSubtitle = QStringLiteral("Director notified \u00b7 no objection"); break;
    case BidGateDecision::bid: bidSubtitle = QStringLiteral("Bid approved"); break;
    case BidGateDecision::noBid: bidSubtitle = QStringLiteral("No bid"); break;
    }
    // An address made of spaces counts as missing, so the row stays incomplete and shows the
    // prompt instead of a blank subtitle.
    const bool hasAddress = tender.siteAddress && !tender.siteAddress->trimmed().isEmpty();
    // The second placeholder carries the plural ending: a count of 1 gives "1 team member
    // allocated", while 3 gives "3 team members allocated", and 0 also takes the "s".
    const QString teamSubtitle =
        tender.teamAllocated ? QStringLiteral("%1 team member%2 allocated with mobile access")
                                   .arg(tender.teamMemberCount)
                                   .arg(tender.teamMemberCount == 1 ? QString() : QStringLiteral("s"))
                             : QStringLiteral("Allocate the PM, QS, estimator or ISV attendee");
    // Positions matter in this list: the design-and-build branch below picks its entries by index,
    // so adding, removing or moving one means updating that selection too. The bid row is
    // completed as soon as the decision leaves notRequested, so awaitingApproval and noBid count
    // as well as bid. The procurement schedule and the master programme are passed as completed
    // whatever the tender's state.
    const QList<TenderModuleDefinition> base{
        {QStringLiteral("project_information"), QStringLiteral("Project information"),
         hasAddress ? *tender.siteAddress : QStringLiteral("Complete client, address, proposed delivery manager and dates"),
         QStringLiteral("\U0001F3E2"), hasAddress, false, std::nullopt, actions.projectInformation},
        {QStringLiteral("bid_no_bid"), QStringLiteral("Bid / no-bid"), bidSubtitle, QStringLiteral("\U0001F4C1"),
         tender.bidDecision != BidGateDecision::notRequested, false, std::nullopt, actions.bidDecision},
        {QStringLiteral("tender_documents"), QStringLiteral("Tender documents"),
         documentsReceived(tender.status) ? QStringLiteral("Documents received and controlled")
                                          : QStringLiteral("Request and record tender issue"),
         QStringLiteral("\U0001F4C4"), documentsReceived(tender.status), false, std::nullopt, actions.tenderDocuments},
        optionalModule(tender, QStringLiteral("team"), QStringLiteral("Pre-construction team & mobile access"), teamSubtitle,
                       QStringLiteral("\U0001F465"), tender.teamAllocated, actions.team),
        optionalModule(tender, QStringLiteral("isv"), QStringLiteral("Initial Site Visit (ISV)"),
                       tender.isvCompleted ? QStringLiteral("Open the desktop ISV register and branded reports")
                                           : QStringLiteral("Review mobile-captured ISV records and reports"),
                       QStringLiteral("\u2705"), tender.isvCompleted, actions.initialSiteVisit),
        {QStringLiteral("estimating"), QStringLiteral("Estimating"),
         tender.estimator ? QStringLiteral("Lead estimator \u00b7 ") + *tender.estimator : QStringLiteral("Assign the lead estimator"),
         QStringLiteral("\U0001F9EE"), tender.estimator.has_value(), false, std::nullopt, actions.estimating},
        {QStringLiteral("tender_procurement_schedule"), QStringLiteral("Tender Procurement Schedule"),
         QStringLiteral("Record subcontractor enquiries and quotations for estimator review"), QStringLiteral("\U0001F4E6"), true,
         false, std::nullopt, actions.procurement},
        optionalModule(tender, QStringLiteral("programme"), QStringLiteral("Programme of Works"),
                       tender.programmePrepared ? QStringLiteral("Full Corvane programme \u00b7 branded PDF ready")
                                                : QStringLiteral("Build, duplicate or import the tender programme"),
                       QStringLiteral("\U0001F4C8"), tender.programmePrepared, actions.programme),
        optionalModule(tender, QStringLiteral("labour_model"), QStringLiteral("Operations Labour Model"),
                       tender.labourModelPrepared ? QStringLiteral("Weekly labour model \u00b7 branded PDF ready")
                                                  : QStringLiteral("Plan site management and operative requirements"),
                       QStringLiteral("\U0001F477"), tender.labourModelPrepared, actions.labourModel),
        {QStringLiteral("pre_construction_master_programme"), QStringLiteral("Pre-construction Master Programme"),
         QStringLiteral("Included here until the tender is submitted"), QStringLiteral("\U0001F5D3"), true, false, std::nullopt,
         actions.masterProgramme},
        {QStringLiteral("tender_submitted"), QStringLiteral("Tender submitted"),
         QStringLiteral("Confirm the returned value, margin and client status to move this tender into the submitted register"),
         QStringLiteral("\U0001F4E8"), tender.status == TenderWorkStatus::submitted, false, std::nullopt, actions.submission},
    };
    QList<TenderModuleDefinition> rows = base;
    if (layout.designBuild) {
        TenderModuleDefinition designTeam{QStringLiteral("design:team"), QStringLiteral("Design Management Register"),
                                          QStringLiteral("Manage the brief, design stages, deliverables, decisions, changes "
                                                         "and handover in one register"),
                                          QStringLiteral("\U0001F4D0")};
        if (!records) {
            designTeam.statusLabel = QStringLiteral("Progress unavailable");
        } else if (!records->isEmpty()) {
            // Open, InReview and Revise all count as open work. Five records with two Open, one
            // Revise and two in other states give "3 open · 5 records".
            int open = 0;
            for (const design::DesignRecord& record : *records) {
                if (record.status == design::DesignRecordStatus::Open || record.status == design::DesignRecordStatus::InReview ||
                    record.status == design::DesignRecordStatus::Revise) {
                    ++open;
                }
            }
            designTeam.statusLabel = QStringLiteral("%1 open \u00b7 %2 records").arg(open).arg(records->size());
        } else {
            designTeam.statusLabel = QStringLiteral("To complete");
        }
        designTeam.onTap = actions.designRegister;
        const TenderModuleDefinition award{QStringLiteral("award_move_to_delivery"), QStringLiteral("Award / move to delivery"),
                                           QStringLiteral("Record the secured outcome and carry this planning project into delivery"),
                                           QStringLiteral("\U0001F91D"), tender.status == TenderWorkStatus::won, false,
                                           std::nullopt, actions.award};
        // Rebuilds the list with the design register after the site visit row and the award row at
        // the end. That makes 13 rows from the 11 base ones; an entry added to base but not named
        // here would be missing on design-and-build tenders.
        rows = {base[0], base[1], base[2], base[3], base[4], designTeam, base[5], base[6],
                base[7], base[8], base[9], base[10], award};
    }
    const TenderModuleDefinition healthCheck{
        QStringLiteral("project_health_check"), QStringLiteral("Project Health Check"),
        QStringLiteral("Track milestones, responsibilities and linked completion through tendering and delivery"),
        QStringLiteral("\u2705"), false, false, QStringLiteral("Open checklist"), actions.healthCheck};
    // Inserted after the design-and-build selection, so the base indexes used there aren't
    // shifted. From here on index 0 is project information, 1 the health check, 2 bid / no-bid and
    // 3 tender documents, on both kinds of list.
    rows.insert(1, healthCheck);
    // With contractor design outside design and build, number 4 is left free for the design steps
    // block that rebuild() places after the third row. Indexes 0, 1, 2 keep numbers 1, 2, 3, then
    // index 3 becomes 5 and index 4 becomes 6. Otherwise the numbers run on without a gap. This
    // condition has to match the one in rebuild(), or the list shows a gap or a repeated number.
    const bool skipFour = layout.contractorDesign && !layout.designBuild;
    for (int i = 0; i < rows.size(); ++i) {
        layout.numbers.append(skipFour && i >= 3 ? i + 2 : i + 1);
    }
    layout.rows = rows;
    return layout;
}

// Stores its inputs, creates the outer layout, then subscribes to the design records if the route
// names a planning project. The layout has to exist before the first rebuild(), which adds the
// body to it.
PreconstructionProjectDashboard::PreconstructionProjectDashboard(ProviderContainer& container, TenderRecord tender,
                                                                 std::optional<TenderRouteRow> route,
                                                                 ProjectDashboardActions actions, QWidget* parent)
    : QWidget(parent), m_container(container), m_tender(std::move(tender)), m_route(std::move(route)), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("preconstructionProjectDashboard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Reads the member, not the route parameter, which has already been moved from in the
    // initialiser list.
    const std::optional<QString> planning = m_route ? m_route->planningProjectId : std::nullopt;
    if (planning && !planning->isEmpty()) {
        // The whole AsyncValue is stored, not just its data, so a state without data reaches the
        // rows as "Progress unavailable" on design-and-build tenders. The callback uses this
        // widget, so the subscription must not outlive it.
        m_recordsWatch = container.listen(
            design::designRecordsProvider(*planning),
            [this](const AsyncValue<QList<design::DesignRecord>>& value) {
                m_records = value;
                rebuild();
            },
            true);
    } else {
        // With no planning project there is nothing to load, so the records are set to a loaded,
        // empty list. The design register row then reads "To complete" instead of "Progress
        // unavailable".
        m_records = AsyncValue<QList<design::DesignRecord>>::data({});
    }
    // Gives the dashboard a body straight away, including when no subscription was made.
    rebuild();
}

// Searches the whole child tree, then drops rows that rebuild() has marked as belonging to a
// discarded body. A row that never had the property reads as false and is kept.
QList<design::TenderWorkflowRow*> PreconstructionProjectDashboard::rows() const {
    QList<design::TenderWorkflowRow*> shown;
    for (design::TenderWorkflowRow* row : findChildren<design::TenderWorkflowRow*>()) {
        if (!row->property("dashboardStale").toBool()) {
            shown.append(row);
        }
    }
    return shown;
}

// Replaces the whole body instead of updating rows in place, since the records can change labels
// and the design block. The new body is filled from members, so anything the rows should show must
// be stored before this is called.
void PreconstructionProjectDashboard::rebuild() {
    if (m_body) {
        // Rows of the old body may still be found until it is deleted.
        for (QWidget* row : m_body->findChildren<design::TenderWorkflowRow*>()) {
            row->setProperty("dashboardStale", true);
        }
        // Deletion waits for the event loop, so the old body is hidden first; a hidden widget
        // takes no space in the layout and the two bodies never show together.
        m_body->hide();
        // Deferred because a rebuild may be running while one of the old body's own widgets is
        // still handling an event. Once deleted, the body drops out of the layout by itself.
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Header.
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(styledPlainText(
        QStringLiteral("PRE-CONSTRUCTION DASHBOARD"),
        QStringLiteral("color: #5B52F0; font-size: 11px; font-weight: 800; letter-spacing: 1px;"), header,
        QStringLiteral("tenderDashboardCaption")));
    titles->addWidget(styledPlainText(m_tender.name,
                                      QStringLiteral("color: #111827; font-size: 24px; font-weight: 900;"),
                                      header, QStringLiteral("tenderPlaceName")));
    titles->addWidget(
        styledPlainText(m_tender.client + QStringLiteral(" \u00b7 ") + money(m_tender.tenderValue) +
                            QStringLiteral(" \u00b7 Return ") + returnText(m_tender.returnDate),
                        QStringLiteral("color: #4B5563;"), header, QStringLiteral("tenderDashboardFacts")));
    headerRow->addLayout(titles, 1);
    auto* archive = new QPushButton(QStringLiteral("\U0001F5C4  Lost / withdraw"), header);
    archive->setObjectName(QStringLiteral("tenderOpenArchive"));
    archive->setProperty("buttonKind", QStringLiteral("outlined"));
    archive->setCursor(Qt::PointingHandCursor);
    // The action is copied into the connection and tested before the call, since calling an empty
    // std::function throws. A caller may therefore leave an action unset and the button does
    // nothing.
    connect(archive, &QPushButton::clicked, this, [action = m_actions.archive] {
        if (action) {
            action();
        }
    });
    // Just the label depends on the status; both wordings run the same advance action.
    auto* advance = new QPushButton(m_tender.status == TenderWorkStatus::internalReview ? QStringLiteral("\u2192  Submit tender")
                                                                                       : QStringLiteral("\u2192  Move to next stage"),
                                    header);
    advance->setObjectName(QStringLiteral("tenderAdvance"));
    advance->setProperty("buttonKind", QStringLiteral("filled"));
    advance->setCursor(Qt::PointingHandCursor);
    connect(advance, &QPushButton::clicked, this, [action = m_actions.advance] {
        if (action) {
            action();
        }
    });
    headerRow->addSpacing(12);
    headerRow->addWidget(archive, 0, Qt::AlignTop);
    headerRow->addSpacing(8);
    headerRow->addWidget(advance, 0, Qt::AlignTop);
    column->addWidget(preconstructionSurface(header, 20, m_body));

    // The rows.
    const std::optional<QList<design::DesignRecord>> records =
        m_records.hasData() ? std::optional<QList<design::DesignRecord>>(*m_records.valueIfAny()) : std::nullopt;
    // Recomputed on each rebuild, so the open count and label follow the latest records.
    const ProjectDashboardLayout shape = projectDashboardLayout(m_tender, m_route, records, m_actions);
    auto* card = new QFrame(m_body);
    card->setObjectName(QStringLiteral("tenderDashboardRows"));
    // A white card: its rows take the light look whatever the page around it.
    CorvaneTheme::apply(card, CorvaneTheme::light());
    // Both rules select by object name, so the border and background don't spread to other frames
    // inside the card. Renaming the card or the divider in code without changing the selector
    // loses its styling.
    card->setStyleSheet(QStringLiteral("QFrame#tenderDashboardRows { background: #FFFFFF; border: 1px solid #E5E7EB; "
                                       "border-radius: 14px; } QFrame#tenderDashboardDivider { background: #E5E7EB; border: none; }"));
    auto* rowsColumn = new QVBoxLayout(card);
    rowsColumn->setContentsMargins(0, 4, 0, 4);
    rowsColumn->setSpacing(0);
    const auto divider = [card, rowsColumn] {
        auto* line = new QFrame(card);
        line->setObjectName(QStringLiteral("tenderDashboardDivider"));
        line->setFixedHeight(1);
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(72, 0, 0, 0);
        indent->addWidget(line);
        rowsColumn->addLayout(indent);
    };
    // Gives two rows a fixed name by module key. Other keys aren't in the table, so value()
    // returns an empty string for them.
    static const QHash<QString, QString> rowNames{
        {QStringLiteral("project_information"), QStringLiteral("tenderOpenInformation")},
        {QStringLiteral("estimating"), QStringLiteral("tenderOpenEstimating")},
    };
    for (int i = 0; i < shape.rows.size(); ++i) {
        const TenderModuleDefinition& definition = shape.rows[i];
        // Dividers go before a row, not after it, so none is left at the top or bottom of the
        // card.
        if (i > 0) {
            divider();
        }
        design::TenderWorkflowStep step;
        step.tenderId = m_tender.id;
        step.stepKey = definition.key;
        step.stepNumber = shape.numbers[i];
        step.title = definition.title;
        step.subtitle = definition.subtitle;
        step.icon = definition.icon;
        step.completed = definition.completed;
        step.notRequired = definition.notRequired;
        step.statusLabel = definition.statusLabel;
        step.onTap = definition.onTap;
        step.rowName = rowNames.value(definition.key);
        rowsColumn->addWidget(new design::TenderWorkflowRow(m_container, step, card));
        // Index 2 is bid / no-bid once the health check is in, so the block sits between it and
        // tender documents. Its numbering starts at 4, the number the layout function skipped: 3,
        // then the block from 4, then 5.
        if (i == 2 && shape.contractorDesign && !shape.designBuild) {
            divider();
            design::TenderDesignStepsInputs inputs;
            inputs.tenderId = m_tender.id;
            inputs.planningProjectId = m_route ? m_route->planningProjectId : std::nullopt;
            inputs.route = m_route ? design::parseProcurementRoute(m_route->procurementRoute) : design::ProcurementRoute::Unconfirmed;
            inputs.hideIntroduction = true;
            inputs.firstRowNumber = 4;
            design::TenderDesignStepsHooks hooks;
            // Captured as a pointer so the hook doesn't depend on this widget; the container
            // itself must outlive the block that holds the hook.
            ProviderContainer* container = &m_container;
            // Lets the design block draw its steps with the same row widget as the rest of the
            // card. The row is created without a parent, so whoever calls the hook has to take
            // ownership by placing it.
            hooks.workflowRow = [container](const design::TenderDesignRow& row) -> QWidget* {
                design::TenderWorkflowStep designStep;
                designStep.tenderId = row.tenderId;
                designStep.stepKey = row.stepKey;
                designStep.stepNumber = row.number;
                designStep.title = row.title;
                designStep.subtitle = row.description;
                designStep.icon = row.icon;
                designStep.statusLabel = row.fallbackStatus;
                designStep.onTap = row.onOpen;
                return new design::TenderWorkflowRow(*container, designStep);
            };
            // Without the register's openers the block reports that it cannot open it.
            auto* block = new design::TenderDesignSteps(inputs, hooks, card);
            block->setObjectName(QStringLiteral("tenderDesignStepsBlock"));
            // The block is new on each rebuild and has to be given the records again. It receives
            // the full AsyncValue, so it can tell a missing result from an empty list.
            block->showRecords(m_records);
            rowsColumn->addWidget(block);
        }
    }
    column->addWidget(card);

    if (shape.designBuild) {
        column->addSpacing(4);
        auto* designBlock = new QWidget;
        auto* designColumn = new QVBoxLayout(designBlock);
        designColumn->setContentsMargins(0, 0, 0, 0);
        designColumn->setSpacing(8);
        designColumn->addWidget(
            styledPlainText(QStringLiteral("Throughout design and delivery"),
                            QStringLiteral("color: #111827; font-size: 15px; font-weight: 800;"), designBlock,
                            QStringLiteral("tenderDesignThroughoutHeading")));
        auto* controls = new QHBoxLayout;
        controls->setSpacing(8);
        for (const design::DesignRecordKind kind : {design::DesignRecordKind::Meeting, design::DesignRecordKind::Change}) {
            // "&" would read as a shortcut mark.
            auto* open = new QPushButton(QStringLiteral("\U0001F4AC  ") + design::designRecordKindLabel(kind).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                         designBlock);
            open->setObjectName(QStringLiteral("tenderDesignKindButton"));
            open->setProperty("buttonKind", QStringLiteral("outlined"));
            // Both buttons open the same design register; the kind affects the label and isn't
            // passed to the action.
            connect(open, &QPushButton::clicked, this, [action = m_actions.designRegister] {
                if (action) {
                    action();
                }
            });
            controls->addWidget(open);
        }
        // A second loop over the same kinds keeps the two opening buttons together, followed by
        // the two status buttons. The step key is "design:" plus the kind's name, the same prefix
        // the design register row uses, which keeps the status of each kind separate.
        for (const design::DesignRecordKind kind : {design::DesignRecordKind::Meeting, design::DesignRecordKind::Change}) {
            controls->addWidget(new design::WorkflowStepStatusButton(m_container, m_tender.id,
                                                                     QStringLiteral("design:") + design::designRecordKindName(kind),
                                                                     design::designRecordKindLabel(kind), false, designBlock));
        }
        controls->addStretch(1);
        designColumn->addLayout(controls);
        designColumn->addWidget(styledPlainText(
            QStringLiteral("Two-stage / PCSA projects can move to award before technical design is "
                           "complete. Release packages individually when ready."),
            QStringLiteral("color: #4B5563;"), designBlock, QStringLiteral("tenderTwoStageLine")));
        column->addWidget(preconstructionSurface(designBlock, 20, m_body));
    }
    // Takes up spare height so the header and cards stay at the top instead of being spread out.
    column->addStretch(1);
}

} // namespace corvane::preconstruction
