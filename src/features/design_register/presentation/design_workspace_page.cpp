/*
 * Builds a page that shows a project's design records as a filtered list under stage headings,
 * with controls to edit, export and navigate. The constructor makes the widgets first and
 * subscribes to the container's providers last. The provider callbacks store their value in
 * members and call updateContent, which fills the header and redraws the list once both the
 * project and the records are held. The filter controls change m_filters and take the same path,
 * except the issued-only switch, which changes the record source through watchRecords. The
 * coroutines here hold the page through a QPointer, because it can be destroyed while they wait.
 */
#include "features/design_register/presentation/design_workspace_page.h"
#include "features/design_register/presentation/design_workspace_page_parts.h"

#include "features/design_register/data/design_register_calls.h"

#include "features/auth/data/auth_providers.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"
#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design/data/tender_workflow_providers.h"
#include "features/design/domain/design_management_templates.h"
#include "features/design/domain/design_vocabulary.h"
#include "features/design/presentation/design_checklist_dialog.h"
#include "features/design/presentation/design_history_card.h"
#include "features/design/presentation/design_record_editor.h"
#include "features/design/presentation/design_register_row.h"
#include "features/design/presentation/workflow_step_status_button.h"
#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/design_register_pdf_service.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_status.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/navigation/page_navigator.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/dark_page_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::design {

namespace {

const QString kStepKey = QStringLiteral("design:team");
const QString kNotEnabledText =
    QStringLiteral("Design management is not enabled for this route. Existing records remain available.");
const QString kReadOnlyText = QStringLiteral("Read-only access. A project editor manages design records.");
const QString kExplanationText = QStringLiteral("All design work in one register, grouped by RIBA stage. "
                                                "Updates also appear in Portfolio Review & Actions.");
const QString kIssuedTooltip = QStringLiteral(
    "Shows the last issued revision, even when a newer draft exists. Check project instructions before use.");
// The %1 is the object name of the card. The id selector keeps the border and background on that
// frame, so frames nested inside it are not drawn as cards too.
const QString kCardStyle = QStringLiteral("QFrame#%1 { background-color: #111A3A; border: 1px solid "
                                          "rgba(255, 255, 255, 0.12); border-radius: 16px; }");
constexpr int kWideSearchWidth = 900;
constexpr int kLargeTitleWidth = 600;

// The icon is kept as a property of the label and no text is set yet; setTag reads the property
// back whenever the wording changes.
QLabel* summaryTag(const QString& icon, const QString& name, QWidget* parent) {
    auto* chip = new QLabel(parent);
    chip->setObjectName(name);
    chip->setProperty("tagIcon", icon);
    chip->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.08); border: 1px solid "
                                       "rgba(255, 255, 255, 0.16); border-radius: 12px; padding: 3px 10px; "
                                       "font-size: 12px; font-weight: 600; color: #FFFFFF;"));
    return chip;
}

// Needs a label made by summaryTag. Without the tagIcon property the text would start with the two
// separating spaces alone.
void setTag(QLabel* chip, const QString& text) {
    chip->setText(chip->property("tagIcon").toString() + QStringLiteral("  ") + text);
}

// The object name and the name put into the style must be the same, or the selector would not
// match the frame and the card would have no background.
QFrame* registerCard(const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(kCardStyle.arg(name));
    return card;
}

} // namespace

// Prepares the dialog only; showing it and waiting for its result stay with the caller.
void darkRegisterDialog(QDialog* dialog, const QString& name, const QString& title) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    CorvaneTheme::apply(dialog, CorvaneTheme::dark());
}

// The page has two wordings for the same kinds. The kind filter takes its entries from here, so
// they follow the mode the page was opened in.
QString registerKindWord(DesignRecordKind kind, bool sectionMode) {
    return sectionMode ? designRecordKindLabel(kind) : designItemTypeWord(kind);
}

// The fields are joined with spaces and searched as one lower-case text, so a query may run across
// neighbouring fields: title "Roof" and package "Steel" match "roof steel". The query is not split
// into words, so "steel roof" does not match that record. Spaces typed at either end count as part
// of the query.
bool designRegisterSearchMatches(const DesignRecord& record, const QString& query) {
    if (query.isEmpty()) {
        return true;
    }
    const QStringList parts{record.title,
                            record.package,
                            record.reference,
                            record.owner,
                            record.currentUpdate,
                            designRecordKindLabel(record.kind),
                            record.ribaStage ? designStageLabel(*record.ribaStage) : QString()};
    return parts.join(QLatin1Char(' ')).toLower().contains(query.toLower());
}

// A record must pass the issued test, the status, kind and stage filters and the search, in that
// order. The caller passes the time in, so one call judges all records against the same moment.
QList<DesignRecord> visibleDesignRegisterRecords(const QList<DesignRecord>& records, const DateTime& now,
                                                 const DesignRegisterFilters& filters) {
    QList<DesignRecord> visible;
    for (const DesignRecord& record : records) {
        if (filters.issuedOnly && record.status != DesignRecordStatus::Issued) {
            continue;
        }
        if (!matchesDesignActionFilters(record, now, filters.status, filters.kind, filters.stage)) {
            continue;
        }
        if (!designRegisterSearchMatches(record, filters.query)) {
            continue;
        }
        visible.append(record);
    }
    // redrawList starts a heading wherever two neighbours differ in stage, so this order decides
    // how the groups fall. The stable sort leaves records that compare as equal in the order the
    // source gave them, which keeps rows from swapping places between redraws.
    std::stable_sort(visible.begin(), visible.end(), [](const DesignRecord& a, const DesignRecord& b) {
        return compareDesignManagementRecords(a, b) < 0;
    });
    return visible;
}

// Decides whether evidence is shown as a link or as plain text. A note such as "drawing-12" parses
// as a relative address but has no scheme, so it gives nullopt. Other schemes, and web addresses
// without a host, are turned down as well.
std::optional<QUrl> designEvidenceAddress(const QString& evidence) {
    const QUrl address(evidence.trimmed(), QUrl::StrictMode);
    if (!address.isValid()) {
        return std::nullopt;
    }
    const QString scheme = address.scheme().toLower();
    if ((scheme != QStringLiteral("https") && scheme != QStringLiteral("http")) || address.host().isEmpty()) {
        return std::nullopt;
    }
    return address;
}

QStringList projectDesignStageChoices() {
    return {QStringLiteral("Not yet confirmed"),  QStringLiteral("Briefing"),
            QStringLiteral("Concept design"),     QStringLiteral("Spatial coordination"),
            QStringLiteral("Technical design"),   QStringLiteral("Construction design support"),
            QStringLiteral("Handover / as-built")};
}

QStringList projectDesignApproachChoices() {
    return {QStringLiteral("Not yet confirmed"), QStringLiteral("Single-stage"),
            QStringLiteral("Two-stage / PCSA"), QStringLiteral("Specialist contractor design")};
}

DesignWorkspacePage::DesignWorkspacePage(ProviderContainer& container, PageNavigator* navigator,
                                         QString projectId, DesignWorkspaceOptions options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId))
    , m_options(std::move(options)) {
    const DarkRecordPageTexts pageTexts{kDesignRegisterTitle, false,
                                        {QStringLiteral("designWorkspace"),
                                         QStringLiteral("Could not load project. Refresh to retry."),
                                         QStringLiteral("Could not load design records \u2014 retry"),
                                         QStringLiteral("designWorkspaceRecordsRetry")}};
    m_page = startDarkRecordPage(this, QStringLiteral("designWorkspacePage"), pageTexts);
    connect(m_page.refresh, &QToolButton::clicked, this, &DesignWorkspacePage::refresh);
    // The issued list is refetched only while it is the one on screen, but the full record list is
    // refetched in both views. The project is left alone here; the refresh button covers that.
    connect(m_page.frames->retry(), &QPushButton::clicked, this, [this] {
        m_container.invalidate(designRecordsProvider(m_projectId));
        if (m_filters.issuedOnly) {
            m_container.invalidate(designIssuedProvider(m_projectId));
        }
    });
    m_content = m_page.frames->content();
    QVBoxLayout* column = m_page.frames->column();

    // Header card: the project, its chips, the step control, the design stage and the actions.
    QFrame* header = registerCard(QStringLiteral("designWorkspaceHeader"), m_content);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 18, 20, 18);
    headerColumn->setSpacing(10);
    QLabel* caption = namedText(QStringLiteral("PROJECT"), QStringLiteral("designWorkspaceCaption"), header);
    caption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; color: #98A2B3;"));
    headerColumn->addWidget(caption);
    m_projectName = namedText({}, QStringLiteral("designWorkspaceProjectName"), header);
    m_projectName->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    headerColumn->addWidget(m_projectName);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_routeChip = summaryTag(QStringLiteral("\u25C6"), QStringLiteral("designRouteChip"), header);
    m_statusChip = summaryTag(QStringLiteral("\u25CF"), QStringLiteral("designStatusChip"), header);
    m_countChip = summaryTag(QStringLiteral("\u2630"), QStringLiteral("designCountChip"), header);
    chips->addWidget(m_routeChip);
    chips->addWidget(m_statusChip);
    chips->addWidget(m_countChip);
    chips->addStretch(1);
    headerColumn->addLayout(chips);
    // Starts empty. updateStepControl fills this slot once a tender is known, which keeps the
    // control between the chips and the stage line.
    m_stepHost = new QVBoxLayout;
    headerColumn->addLayout(m_stepHost);
    m_stageRow = new QWidget(header);
    m_stageRow->setObjectName(QStringLiteral("designStageRow"));
    auto* stageRow = new QHBoxLayout(m_stageRow);
    stageRow->setContentsMargins(0, 0, 0, 0);
    m_stageLine = namedText({}, QStringLiteral("designStageLine"), m_stageRow);
    stageRow->addWidget(m_stageLine, 1);
    m_stageButton = kindButton(QStringLiteral("Set design stage / approach"),
                               QStringLiteral("designStageButton"), QStringLiteral("text"), m_stageRow);
    stageRow->addWidget(m_stageButton);
    headerColumn->addWidget(m_stageRow);
    connect(m_stageButton, &QPushButton::clicked, this, [this] { fireAndForget(setDesignStage()); });
    m_notEnabled = namedText(kNotEnabledText, QStringLiteral("designNotEnabledText"), header);
    m_notEnabled->setStyleSheet(QStringLiteral("color: #FDB022;"));
    headerColumn->addWidget(m_notEnabled);
    auto* divider = new QFrame(header);
    divider->setObjectName(QStringLiteral("designHeaderDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.14);"));
    headerColumn->addWidget(divider);
    auto* actionsBox = new QWidget(header);
    auto* actions = new FlowLayout(actionsBox, 8);
    m_portfolioButton =
        kindButton(QStringLiteral("Portfolio Review & Actions"), QStringLiteral("designPortfolioButton"),
                   QStringLiteral("outlined"), header);
    m_actionsButton = kindButton(QStringLiteral("Project actions & RFIs"),
                                 QStringLiteral("designActionsButton"), QStringLiteral("outlined"), header);
    m_programmeButton =
        kindButton(QStringLiteral("Project programme"), QStringLiteral("designProgrammeButton"),
                   QStringLiteral("outlined"), header);
    m_exportButton = kindButton(QStringLiteral("Export this view"), QStringLiteral("designExportButton"),
                                QStringLiteral("outlined"), header);
    m_historyButton = kindButton(QStringLiteral("Revision history"), QStringLiteral("designHistoryButton"),
                                 QStringLiteral("outlined"), header);
    // The buttons are created with the header as parent and go into a flow layout, so they wrap
    // onto further lines in a narrow window.
    for (QPushButton* button :
         {m_portfolioButton, m_actionsButton, m_programmeButton, m_exportButton, m_historyButton}) {
        actions->addWidget(button);
    }
    headerColumn->addWidget(actionsBox);
    column->addWidget(header);
    connect(m_portfolioButton, &QPushButton::clicked, this,
            [this] { push(QStringLiteral("/project-action-log")); });
    connect(m_actionsButton, &QPushButton::clicked, this,
            [this] { push(QStringLiteral("/projects/") + m_projectId + QStringLiteral("/actions")); });
    connect(m_programmeButton, &QPushButton::clicked, this,
            [this] { push(QStringLiteral("/projects/") + m_projectId + QStringLiteral("/programme")); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { fireAndForget(exportView()); });
    connect(m_historyButton, &QPushButton::clicked, this, [this] { fireAndForget(showRevisionHistory()); });

    // Filters: they wrap below the width of one line.
    auto* filterBox = new QWidget(m_content);
    auto* filters = new FlowLayout(filterBox, 10);
    // Puts a label and its box into one widget, so the flow layout moves them to the next line
    // together and never parts them. The lambda captures by reference and is used only while the
    // constructor runs.
    auto filterGroup = [&](QLabel* label, QComboBox* box) {
        auto* group = new QWidget(filterBox);
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        label->setParent(group);
        box->setParent(group);
        box->setMinimumWidth(240);
        row->addWidget(label);
        row->addWidget(box);
        filters->addWidget(group);
    };
    auto* kindLabel =
        namedText(m_options.sectionMode ? QStringLiteral("Section") : QStringLiteral("Item type"),
                  QStringLiteral("designKindFilterLabel"), filterBox);
    kindLabel->setWordWrap(false);
    m_kindFilter = new QComboBox(filterBox);
    m_kindFilter->setObjectName(QStringLiteral("designKindFilter"));
    m_kindFilter->setAccessibleName(kindLabel->text());
    m_kindFilter->addItem(m_options.sectionMode ? QStringLiteral("All design sections")
                                                : QStringLiteral("All item types"));
    // The entries must follow the order of allDesignRecordKinds, because the change handler finds
    // the kind by position and not by the stored name. The stage filter below depends on
    // allDesignStages in the same way.
    for (DesignRecordKind kind : allDesignRecordKinds()) {
        m_kindFilter->addItem(registerKindWord(kind, m_options.sectionMode), designRecordKindName(kind));
    }
    auto* stageLabel =
        namedText(QStringLiteral("RIBA stage"), QStringLiteral("designStageFilterLabel"), filterBox);
    stageLabel->setWordWrap(false);
    m_stageFilter = new QComboBox(filterBox);
    m_stageFilter->setObjectName(QStringLiteral("designStageFilter"));
    m_stageFilter->setAccessibleName(QStringLiteral("RIBA stage"));
    m_stageFilter->addItem(QStringLiteral("All stages / unassigned"));
    for (DesignStage stage : allDesignStages()) {
        m_stageFilter->addItem(designStageLabel(stage), designStageName(stage));
    }
    filterGroup(kindLabel, m_kindFilter);
    filterGroup(stageLabel, m_stageFilter);
    for (const QString& choice : {QStringLiteral("All"), kDesignFilterOutstanding, kDesignFilterOverdue}) {
        QPushButton* chip = kindButton(choice, QStringLiteral("designStatusFilter") + choice,
                                       QStringLiteral("segmented"), filterBox);
        chip->setCheckable(true);
        // The initial state comes from m_filters, so the chips agree with the filter that the
        // first redraw uses.
        chip->setChecked(choice == m_filters.status);
        m_statusChips.append(chip);
        filters->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, choice] {
            m_filters.status = choice;
            // The chips are made exclusive by hand. A click on the chip already chosen has just
            // unchecked it, and this loop checks it again, so one choice stays marked. The name
            // compared here must be built as it was when the chip was created.
            for (QPushButton* each : std::as_const(m_statusChips)) {
                each->setChecked(each->objectName() == QStringLiteral("designStatusFilter") + choice);
            }
            updateContent();
        });
    }
    column->addWidget(filterBox);
    // Connected after the entries are added, because the first entry put into an empty box changes
    // its index and would call updateContent before the rest of the page exists.
    connect(m_kindFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 0 is the "all" entry and carries no kind, so the list is read one place back:
        // index 1 gives element 0. An index of -1, meaning no selection, also clears the filter.
        m_filters.kind = index <= 0 ? std::nullopt : std::optional(allDesignRecordKinds().at(index - 1));
        updateContent();
    });
    connect(m_stageFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_filters.stage = index <= 0 ? std::nullopt : std::optional(allDesignStages().at(index - 1));
        updateContent();
    });

    QLabel* explanation = namedText(kExplanationText, QStringLiteral("designExplanation"), m_content);
    explanation->setStyleSheet(QStringLiteral("color: #D0D5DD;"));
    column->addWidget(explanation);

    // Search, the issued-only switch and "Add record".
    m_searchArea = new QVBoxLayout;
    m_searchArea->setSpacing(8);
    m_searchTop = new QHBoxLayout;
    m_searchBottom = new QHBoxLayout;
    m_searchArea->addLayout(m_searchTop);
    m_searchArea->addLayout(m_searchBottom);
    m_search = new QLineEdit(m_content);
    m_search->setObjectName(QStringLiteral("designSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search title, package, reference or owner"));
    m_search->setClearButtonEnabled(true);
    m_issuedOnly = new QCheckBox(QStringLiteral("Issued information only"), m_content);
    m_issuedOnly->setObjectName(QStringLiteral("designIssuedOnly"));
    m_issuedOnly->setToolTip(kIssuedTooltip);
    m_issuedOnly->setFixedWidth(250);
    m_addRecord = kindButton(QStringLiteral("Add record"), QStringLiteral("designAddRecord"),
                             QStringLiteral("filled"), m_content);
    column->addLayout(m_searchArea);
    // Typing filters the records already held, so no request is sent for a keystroke.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filters.query = text;
        updateContent();
    });
    // Issued revisions come from another provider, so this switch has to subscribe again;
    // filtering the held list would not be enough.
    connect(m_issuedOnly, &QCheckBox::toggled, this, [this](bool on) {
        m_filters.issuedOnly = on;
        watchRecords();
    });
    connect(m_addRecord, &QPushButton::clicked, this, [this] { fireAndForget(addRecord()); });

    m_starter = kindButton(QStringLiteral("Add suggested design checklist"),
                           QStringLiteral("designAddSuggested"), QStringLiteral("outlined"), m_content);
    column->addWidget(m_starter, 0, Qt::AlignLeft);
    connect(m_starter, &QPushButton::clicked, this,
            [this] { fireAndForget(showSuggestedDesignChecklist(m_container, m_projectId, this)); });
    m_readOnly = namedText(kReadOnlyText, QStringLiteral("designReadOnlyText"), m_content);
    m_readOnly->setStyleSheet(QStringLiteral("color: #D0D5DD;"));
    column->addWidget(m_readOnly);
    column->addLayout(m_templates.host());

    // Not added to a layout here. redrawList places it at the top of the list on each pass and
    // shows it when nothing matches.
    m_noRecords =
        namedText(QStringLiteral("No matching records."), QStringLiteral("designNoRecords"), m_content);
    m_noRecords->setStyleSheet(QStringLiteral("color: #D0D5DD; padding: 12px 0;"));
    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    column->addLayout(m_list);
    column->addStretch(1);

    // The search box, the switch and the add button have a parent but no layout so far;
    // arrangeWidths is what places them.
    arrangeWidths();

    // The subscriptions come last because their callbacks run updateContent, which uses the
    // widgets made above. They capture this directly, so they must not outlive the page; the
    // members holding them tie them to it.
    m_accessWatch = container.listen(
        permissions::projectActionLogAccessProvider,
        [this](const bool& access) {
            m_logAccess = access;
            updateContent();
        },
        true);
    m_editWatch = container.listen(
        designEditProvider(m_projectId),
        [this](const AsyncValue<bool>& value) {
            m_canEdit = designRightGranted(value);
            updateContent();
        },
        true);
    m_approveWatch = container.listen(
        designApproveProvider(m_projectId),
        [this](const AsyncValue<bool>& value) {
            m_canApprove = designRightGranted(value);
            updateContent();
        },
        true);
    // A tender given in the options wins in tenderId(), so looking one up through the project
    // would have no effect and is left out.
    if (!m_options.tenderId) {
        m_tenderWatch = container.listen(
            projectTenderWorkflowProvider(m_projectId),
            [this](const AsyncValue<std::optional<QString>>& value) {
                // A null pointer means that no value is held, for which the project counts as
                // having no tender. A value that is itself empty has the same result.
                const auto* tender = value.valueIfAny();
                m_projectTender = tender ? *tender : std::nullopt;
                updateContent();
            },
            true);
    }
    m_projectWatch = container.listen(
        projects::projectProvider(m_projectId),
        [this](const AsyncValue<projects::Project>& value) { onProject(value); }, true);
    watchRecords();
}

DesignWorkspacePage::~DesignWorkspacePage() {
    // The rows drop their draft guards as they go; the sources stop being watched with the
    // subscriptions.
    m_recordsWatch.close();
    m_projectWatch.close();
}

// The tender from the options comes first, then the one found through the project. It stays
// nullopt until the project's tender lookup has delivered one.
std::optional<QString> DesignWorkspacePage::tenderId() const {
    return m_options.tenderId ? m_options.tenderId : m_projectTender;
}

// False until the project is loaded, since the route and the contractor design setting decide it.
bool DesignWorkspacePage::designEnabled() const {
    return m_project && designManagementApplies(m_project->procurementRoute, m_project->contractorDesign);
}

// Needs the edit right, a route with design management, and the full list instead of the issued
// view. A user who may edit still gets read-only rows while "Issued information only" is ticked,
// because those rows show issued revisions and not the working record.
bool DesignWorkspacePage::rowsEditable() const {
    return m_canEdit && designEnabled() && !m_filters.issuedOnly;
}

// Worked out afresh on each call from the held records, the filters and the current time. The
// count chip, the list and the export all use it, so they follow the same rules.
QList<DesignRecord> DesignWorkspacePage::visibleRecords() const {
    if (!m_records) {
        return {};
    }
    return visibleDesignRegisterRecords(*m_records, Clock::instance().now(), m_filters);
}

// Gives null for a record that has no row at present, for example one hidden by a filter.
DesignRegisterRow* DesignWorkspacePage::row(const QString& recordId) const {
    return m_rows.value(recordId, nullptr);
}

// Searches the whole held list and ignores the filters. Row callbacks keep only an id and come
// here for the latest values; nullopt means that the list is not loaded or no longer has the
// record.
std::optional<DesignRecord> DesignWorkspacePage::currentRecord(const QString& id) const {
    if (m_records) {
        for (const DesignRecord& record : *m_records) {
            if (record.id == id) {
                return record;
            }
        }
    }
    return std::nullopt;
}

// Drops what the previous source delivered before subscribing to the one chosen by issuedOnly.
// With m_records empty, updateContent changes only the frame until the new list arrives.
void DesignWorkspacePage::watchRecords() {
    m_records.reset();
    m_recordsFailed = false;
    // The other source's rows are other revisions: none of them stays.
    for (DesignRegisterRow* row : std::as_const(m_rows)) {
        // deleteLater waits for the event loop, so the row is hidden first to take it off the
        // screen at once.
        row->hide();
        row->deleteLater();
    }
    // Must come before the new subscription. Otherwise a redraw started by the callback could find
    // a row by its id and reuse it although it is about to be deleted.
    m_rows.clear();
    auto callback = [this](const AsyncValue<QList<DesignRecord>>& value) {
        onRecords(value);
    };
    if (m_filters.issuedOnly) {
        m_recordsWatch = m_container.listen(designIssuedProvider(m_projectId), callback, true);
    } else {
        m_recordsWatch = m_container.listen(designRecordsProvider(m_projectId), callback, true);
    }
}

void DesignWorkspacePage::onProject(const AsyncValue<projects::Project>& value) {
    holdLoaded(value, m_project, m_projectFailed);
    updateContent();
}

void DesignWorkspacePage::onRecords(const AsyncValue<QList<DesignRecord>>& value) {
    holdLoaded(value, m_records, m_recordsFailed);
    updateContent();
}

// Takes failure and presence separately for both sources, so the frame can tell a failed load from
// one that has not arrived.
void DesignWorkspacePage::showFrame() {
    m_page.frames->showFor(m_projectFailed, m_project.has_value(), m_recordsFailed, m_records.has_value());
}

// Brings the whole page in line with the members, whichever of them changed. Callbacks may arrive
// in any order and before the data is complete, so the frame is updated first and the rest waits
// until both the project and the records are present.
void DesignWorkspacePage::updateContent() {
    if (!m_page.frames) {
        return;
    }
    showFrame();
    if (!m_project || !m_records) {
        return;
    }
    const projects::Project& project = *m_project;
    const bool enabled = designEnabled();
    const bool editable = rowsEditable();
    const QList<DesignRecord> visible = visibleRecords();

    m_projectName->setText(project.projectName);
    setTag(m_routeChip, procurementRouteLabel(project.procurementRoute));
    setTag(m_statusChip, projects::projectStatusLabel(project.status));
    // Counts the records left after filtering, not all that are held: one gives "1 record", none
    // gives "0 records".
    setTag(m_countChip, QString::number(visible.size()) +
                            (visible.size() == 1 ? QStringLiteral(" record") : QStringLiteral(" records")));
    updateStepControl();
    m_stageRow->setVisible(enabled && !m_options.tenderMode);
    m_stageLine->setText(QStringLiteral("Design stage: ") + projectDesignStageLabel(project.designStage) +
                         QStringLiteral(" \u00B7 ") + project.designApproach);
    // Only the edit right is tested here, because the row around the button is already hidden when
    // design management does not apply or the page is in tender mode.
    m_stageButton->setVisible(m_canEdit);
    m_notEnabled->setVisible(!enabled);
    m_portfolioButton->setVisible(m_logAccess);
    m_actionsButton->setVisible(enabled);
    // Hidden only when tender mode and section mode are both on; either one alone leaves it
    // visible.
    m_programmeButton->setVisible(!(m_options.tenderMode && m_options.sectionMode));
    // Depends on the held list and not on the filtered one, so a search without matches leaves the
    // button enabled. Testing m_exporting keeps an update that arrives during an export from
    // enabling it early.
    m_exportButton->setEnabled(!m_records->isEmpty() && !m_exporting);
    m_addRecord->setVisible(editable);
    m_starter->setVisible(editable);
    // Follows the edit right alone. An editor in the issued view therefore sees neither the add
    // button nor this note.
    m_readOnly->setVisible(!m_canEdit);
    updateTemplateControl();
    redrawList();
}

// Runs on every content update, so a control already built for the same tender is kept. It is
// replaced only when the tender changes, and taken away when there is none. Section mode counts as
// having no tender.
void DesignWorkspacePage::updateStepControl() {
    const std::optional<QString> tender = m_options.sectionMode ? std::nullopt : tenderId();
    const QString wanted = tender.value_or(QString());
    if (m_stepControl && m_stepTender == wanted) {
        return;
    }
    if (m_stepControl) {
        m_stepControl->hide();
        m_stepControl->deleteLater();
        // Cleared straight away, since the old button lives on until the event loop deletes it and
        // must not be taken for the current one.
        m_stepControl = nullptr;
    }
    m_stepTender = wanted;
    if (!tender) {
        return;
    }
    // The parent is the header card, reached through the stage row because the header itself is a
    // local of the constructor.
    auto* button = new WorkflowStepStatusButton(m_container, *tender, kStepKey, kDesignRegisterTitle, false,
                                                m_stageRow->parentWidget());
    button->setObjectName(QStringLiteral("designStepControl"));
    m_stepHost->addWidget(button, 0, Qt::AlignLeft);
    m_stepControl = button;
}

// Called from updateContent after its checks, which is why m_records is read here without a test.
// When editing is not possible the control is removed altogether.
void DesignWorkspacePage::updateTemplateControl() {
    if (!rowsEditable()) {
        m_templates.clear();
        return;
    }
    QPointer<DesignWorkspacePage> self(this);
    // The template control keeps this callback and may call it late, so it holds a guarded pointer
    // and does nothing once the page is gone.
    checklist_templates::ApplyChecklistItems apply = [self](QList<Json> items) -> QCoro::Task<void> {
        if (self) {
            co_await self->applyCompanyTemplate(std::move(items));
        }
    };
    m_templates.show(m_container, m_project ? m_project->workspaceId : std::nullopt,
                     QStringLiteral("design:management"), companyDesignTemplateEntries(*m_records), std::move(apply),
                     m_content);
}

// Rebuilds the order of the list but reuses the row widgets, so their state survives a filter
// change or a refetch as long as the record stays visible. Headings are cheap and are made again
// on each pass.
void DesignWorkspacePage::redrawList() {
    // takeAt hands over the layout item, not the widget in it. The items are deleted here;
    // headings are deleted with them, while rows and the "no records" text are kept, because
    // m_rows and m_noRecords still refer to them.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget();
            widget && widget != m_noRecords && !qobject_cast<DesignRegisterRow*>(widget)) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Rows drawn for other rights or another view are drawn again, except one holding unsaved
    // edits: it keeps its controls until it is saved, so nothing typed is lost.
    const QString mode = QStringLiteral("%1/%2").arg(rowsEditable()).arg(m_canApprove);
    for (auto each = m_rows.begin(); each != m_rows.end();) {
        DesignRegisterRow* row = each.value();
        const bool busy = row->controller()->updateDirty() || row->controller()->inlineSaving();
        if (row->property("rowMode").toString() != mode && !busy) {
            row->hide();
            row->deleteLater();
            // erase returns the next position, so the iterator moves on only in the other branch.
            each = m_rows.erase(each);
        } else {
            ++each;
        }
    }
    const QList<DesignRecord> visible = visibleRecords();
    m_list->addWidget(m_noRecords);
    m_noRecords->setVisible(visible.isEmpty());
    QMap<QString, DesignRegisterRow*> kept;
    for (int index = 0; index < visible.size(); ++index) {
        const DesignRecord& record = visible[index];
        // Compares with the record before it, so stages 2, 2, 3 and none give headings at
        // positions 0, 2 and 3. Records without a stage form a group of their own.
        if (index == 0 || visible[index - 1].ribaStage != record.ribaStage) {
            QLabel* heading = namedText(record.ribaStage ? QStringLiteral("RIBA Stage ") +
                                                               designStageLabel(*record.ribaStage)
                                                         : QStringLiteral("Stage not assigned"),
                                        QStringLiteral("designStageHeading"), m_content);
            heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 800; margin-top: 10px;"));
            m_list->addWidget(heading);
            // A child created after its parent became visible stays hidden until it is shown.
            // Before that, showing the parent brings the heading up with it.
            if (m_content->isVisible()) {
                heading->show();
            }
        }
        // take removes the row from m_rows, so whatever is left there after the loop has no
        // visible record and can be dropped.
        DesignRegisterRow* row = m_rows.take(record.id);
        if (!row) {
            row = makeRow(record);
        } else if (!(row->controller()->record() == record)) {
            row->setRecord(record);
        }
        row->show();
        m_list->addWidget(row);
        kept.insert(record.id, row);
    }
    for (DesignRegisterRow* gone : std::as_const(m_rows)) {
        gone->hide();
        gone->deleteLater();
    }
    m_rows = kept;
}

// Builds a row whose callbacks hold a guarded pointer and the record's id instead of the record,
// so a click works on the values held at that moment and not on those from when the row was drawn.
DesignRegisterRow* DesignWorkspacePage::makeRow(const DesignRecord& record) {
    QPointer<DesignWorkspacePage> self(this);
    const QString id = record.id;
    DesignRegisterRowOptions options;
    options.record = record;
    options.sectionLabel =
        m_options.sectionMode ? std::nullopt : std::optional(designItemTypeWord(record.kind));
    options.packageCaption = QStringLiteral("PACKAGE / DISCIPLINE");
    options.updateHint = QStringLiteral("Add a meeting update\u2026");
    options.updateLengthLimit = 500;
    options.showSectionLabel = true;
    options.tinted = false;
    options.showStageField = true;
    options.canApprove = m_canApprove;
    // The evidence is looked up when the row asks for the block, and a page that has gone gives no
    // widget.
    options.detailsBlock = [self, id](QWidget* parent) -> QWidget* {
        return self ? self->evidenceBlock(id, parent) : nullptr;
    };
    // Without editing the save, status, edit and remove callbacks stay unset. They are fixed once
    // the row is built, so a change of rights needs a new row, which redrawList makes.
    if (rowsEditable()) {
        options.inlineSave = [self, id](Json changes) -> QCoro::Task<bool> {
            if (!self) {
                co_return false;
            }
            // The result goes into a local, and nothing captured is read after the wait: the
            // captures belong to the callback object, which may be destroyed in the meantime
            // together with its row.
            const bool saved = co_await self->saveInlineFields(id, std::move(changes));
            co_return saved;
        };
        options.updateSave = [self, id](QString text) -> QCoro::Task<bool> {
            if (!self) {
                co_return false;
            }
            const bool saved = co_await self->saveCurrentUpdate(id, std::move(text));
            co_return saved;
        };
        options.statusChange = [self, id](DesignRecordStatus status) -> QCoro::Task<void> {
            if (self) {
                co_await self->changeRecordStatus(id, status);
            }
        };
        options.edit = [self, id] {
            if (self) {
                fireAndForget(self->edit(self->currentRecord(id), std::nullopt));
            }
        };
        options.remove = [self, id] {
            if (self) {
                // The record is fetched at the click. If it has left the held list, nothing is
                // removed.
                if (std::optional<DesignRecord> current = self->currentRecord(id)) {
                    fireAndForget(self->remove(*current));
                }
            }
        };
    }
    auto* row = new DesignRegisterRow(std::move(options), m_content);
    row->setObjectName(QStringLiteral("designRegisterRow"));
    row->setProperty("recordId", id);
    // Records the rights used above, so that redrawList can tell when this row no longer fits
    // them.
    row->setProperty("rowMode", QStringLiteral("%1/%2").arg(rowsEditable()).arg(m_canApprove));
    return row;
}

// Gives a link button when the evidence is a web address and selectable text otherwise. A record
// that is no longer held is treated as one with blank evidence.
QWidget* DesignWorkspacePage::evidenceBlock(const QString& recordId, QWidget* parent) {
    const std::optional<DesignRecord> record = currentRecord(recordId);
    const QString evidence = record ? record->evidence : QString();
    if (const std::optional<QUrl> address = designEvidenceAddress(evidence)) {
        auto* link = kindButton(QStringLiteral("\u2197 ") + evidence.trimmed(),
                                QStringLiteral("designEvidenceLink"), QStringLiteral("text"), parent);
        link->setToolTip(evidence.trimmed());
        QPointer<DesignWorkspacePage> self(this);
        const QUrl opened = *address;
        // The button is the context object, so the connection ends with it; the page is tested
        // separately through the guarded pointer.
        connect(link, &QPushButton::clicked, link, [self, opened] {
            if (self) {
                fireAndForget(self->openEvidence(opened));
            }
        });
        return link;
    }
    QLabel* text =
        namedText(QStringLiteral("Evidence: ") + evidence, QStringLiteral("designEvidenceText"), parent);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return text;
}

// The address is taken by value because the coroutine outlives the click that started it. A
// refusal and an exception end alike, in one message, and only if the page still exists.
QCoro::Task<void> DesignWorkspacePage::openEvidence(QUrl address) {
    QPointer<DesignWorkspacePage> self(this);
    bool opened = false;
    try {
        opened = co_await openExternalUrl(address.toString());
    } catch (const std::exception&) {
        opened = false;
    }
    if (self && !opened) {
        self->message(kDesignEvidenceOpenFailed);
    }
}

// Without a navigator the request is dropped. The pushed page is not waited for, so the button
// handler returns at once.
void DesignWorkspacePage::push(const QString& location) {
    if (m_navigator) {
        fireAndForget(m_navigator->pushAndWait(location));
    }
}

void DesignWorkspacePage::message(const QString& text) {
    showCorvaneSnackBar(this, text, std::chrono::seconds(4));
}

// The flags let a caller refetch only what its change touched. The first two providers are keyed
// by this project, while the closures provider takes no project, so refetching it reaches beyond
// this page.
void DesignWorkspacePage::refetchAfterChange(bool records, bool issued, bool closures) {
    if (records) {
        m_container.invalidate(designRecordsProvider(m_projectId));
    }
    if (issued) {
        m_container.invalidate(designIssuedProvider(m_projectId));
    }
    if (closures) {
        m_container.invalidate(workspaceDesignClosuresProvider);
    }
}

void DesignWorkspacePage::refresh() {
    refetchAfterChange(true, true, true);
    m_container.invalidate(projects::projectProvider(m_projectId));
}

void DesignWorkspacePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeWidths();
}

// Runs from the constructor and on each resize. The title is adjusted every time, while the search
// controls move only when the width crosses the threshold.
void DesignWorkspacePage::arrangeWidths() {
    // At 600 pixels the title is 30 pixels high, at 599 it is 22.
    const int size = width() >= kLargeTitleWidth ? 30 : 22;
    m_page.title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 800;").arg(size));
    QFont font = m_page.title->font();
    // The new size is set on a copy of the font so that the limit is measured at that size. The
    // title gets room for two lines plus 4 pixels: a line spacing of 36 allows 76.
    font.setPixelSize(size);
    m_page.title->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 4);

    const bool wide = width() >= kWideSearchWidth;
    if (m_wideSearch == wide) {
        return;
    }
    m_wideSearch = wide;
    // The controls are taken out of both rows before being placed again, so none is held by two
    // layouts. Removing a widget from a row it is not in changes nothing.
    m_searchTop->removeWidget(m_search);
    m_searchTop->removeWidget(m_issuedOnly);
    m_searchTop->removeWidget(m_addRecord);
    m_searchBottom->removeWidget(m_issuedOnly);
    m_searchBottom->removeWidget(m_addRecord);
    // With the widgets gone, only the stretch from an earlier narrow arrangement can be left. It
    // would add up with each change of width if it stayed.
    while (QLayoutItem* spacer = m_searchBottom->takeAt(0)) {
        delete spacer;
    }
    m_searchTop->addWidget(m_search, 1);
    // From 900 pixels on, all three controls share one line; below that, the switch and the button
    // move under the search box, with a stretch that keeps them to the left.
    QHBoxLayout* rest = wide ? m_searchTop : m_searchBottom;
    rest->addWidget(m_issuedOnly);
    rest->addWidget(m_addRecord);
    if (!wide) {
        m_searchBottom->addStretch(1);
    }
}

// Makes a PDF of the records as filtered, hands it over as a download and then records the export.
// A second call while one is running returns at once, as does a call before the data has loaded.
QCoro::Task<void> DesignWorkspacePage::exportView() {
    if (m_exporting || !m_project || !m_records) {
        co_return;
    }
    QPointer<DesignWorkspacePage> self(this);
    // The project, the records and the issued setting are copied before the first wait. Filters or
    // data that change during the export therefore cannot mix two views in one document.
    const projects::Project project = *m_project;
    const QList<DesignRecord> visible = visibleRecords();
    const bool issuedOnly = m_filters.issuedOnly;
    // Set before the first wait, since control returns to the event loop there and another click
    // could come in.
    m_exporting = true;
    m_exportButton->setEnabled(false);
    bool failed = false;
    try {
        QCoro::Task<void> loading = m_container.notifier(programme::programmeTitleDefaultsProvider).load();
        co_await std::move(loading);
        // The page may have gone while the defaults were loading, and the next step reads its
        // container, so this is tested before going on. The steps after that read work on locals.
        if (!self) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults =
            m_container.read(programme::programmeTitleDefaultsProvider);
        DesignRegisterPdfOptions pdfOptions;
        pdfOptions.combined = true;
        pdfOptions.groupByStage = true;
        pdfOptions.issuedOnly = issuedOnly;
        pdfOptions.reportTitle = kDesignRegisterTitle;
        const DesignRegisterPdfService service;
        const QByteArray bytes = co_await service.build(defaults, project, visible, pdfOptions);
        co_await downloadBinaryFile(bytes, kDesignRegisterFileName, QStringLiteral("application/pdf"));
        {
            issued_documents::PdfReportExport issue;
            issue.bytes = bytes;
            issue.fileName = kDesignRegisterFileName;
            issue.issuedTo = project.clientName;
            issue.projectId = project.id;
            issue.reference = QStringLiteral("team");
            issue.reportType = kDesignRegisterTitle;
            issue.title = kDesignRegisterTitle;
            issue.workspaceId = project.workspaceId;
            co_await issued_documents::recordPdfReportExport(std::move(issue));
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // Reached after success and after failure alike. The members below may be touched only if the
    // page is still there.
    if (!self) {
        co_return;
    }
    m_exporting = false;
    // The held list is tested for presence first, because switching the source during the export
    // resets m_records and the new list may not have arrived.
    m_exportButton->setEnabled(m_records && !m_records->isEmpty());
    if (failed) {
        message(kDesignExportFailed);
    }
}

} // namespace corvane::design
