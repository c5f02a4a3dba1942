/*
 * Builds and runs the review and actions log, for one project or the whole portfolio. Access
 * decides between the gate and the log; once granted, watchGroups subscribes to the groups and
 * onGroups stores each delivery. Every delivery or filter change goes through rebuildView, which
 * renews the lookups, filters the groups, updates the lists and counts and redraws the cards. Rows
 * get their editing callbacks only when the matching right is held, and a right that arrives later
 * triggers a redraw. Writes go to ActionLogOperations, while adding, exporting and opening a
 * project are coroutines that check the page still exists after waiting.
 */
#include "features/design_register/action_log/global_design_action_log_page.h"

#include "features/design_register/action_log/action_log_operations.h"
#include "features/design_register/action_log/project_action_dialog.h"

#include "features/design_register/presentation/design_workspace_page.h"

#include "features/design/data/design_providers.h"
#include "features/design/domain/design_vocabulary.h"
#include "features/design/presentation/design_register_row.h"
#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/design_register_pdf_service.h"
#include "features/design_review/data/global_design_actions.h"
#include "features/design_review/data/meeting_action_sources.h"
#include "features/design_review/data/project_design_actions.h"
#include "features/design_review/domain/action_log_rules.h"
#include "features/design_review/domain/meeting_action_rows.h"
#include "features/design_review/domain/meeting_actions.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/files/download_file.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "shared/widgets/dark_page_frame.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::design {

namespace {

const QString kLogExplanation =
    QStringLiteral("Overdue, upcoming and recently closed actions. Open a project to review its detail.");
const QString kLogCardStyle = QStringLiteral("QFrame#%1 { background-color: #111A3A; border: 1px solid "
                                             "rgba(255, 255, 255, 0.12); border-radius: 16px; }");
const QString kChipStyle = QStringLiteral(
    "QPushButton { border: 1px solid rgba(255, 255, 255, 0.24); border-radius: 14px; padding: 4px 12px; "
    "background-color: transparent; color: #FFFFFF; } QPushButton:checked { background-color: #6C63FF; "
    "border-color: #6C63FF; } QPushButton:disabled { color: #98A2B3; }");
const QStringList kDisciplines{QStringLiteral("Preconstruction"), QStringLiteral("Design"),
                               QStringLiteral("Operations"), QStringLiteral("Commercial")};
// A journal entry of this type lifts the length limit on an item's updates, see unlimitedUpdate.
const QString kFinancialUpdateType = QStringLiteral("financial-statement-update");

QLabel* logText(const QString& text, const QString& name, QWidget* parent, const QString& style = {}) {
    QLabel* label = namedText(text, name, parent);
    if (!style.isEmpty()) {
        label->setStyleSheet(style);
    }
    return label;
}

QPushButton* logChip(const QString& text, const QString& name, QWidget* parent) {
    QPushButton* chip = kindButton(text, name, QStringLiteral("chip"), parent);
    chip->setCheckable(true);
    chip->setStyleSheet(kChipStyle);
    return chip;
}

QWidget* centredBusy(const QString& name, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->addStretch(1);
    auto* bar = new QProgressBar(holder);
    // An equal minimum and maximum puts QProgressBar in its busy mode, with no percentage to
    // report.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(160);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return holder;
}

QFrame* appBar(const QString& title, QWidget* parent) {
    QFrame* bar = darkAppBar(QStringLiteral("actionLogAppBar"), parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 10, 12, 10);
    // The title takes all the stretch, so a button inserted before it sits at the left edge and
    // one added after it at the right. The constructor relies on this layout being a QHBoxLayout.
    row->addWidget(logText(title, QStringLiteral("actionLogTitle"), bar,
                           QStringLiteral("font-size: 24px; font-weight: 800;")),
                   1);
    return bar;
}

bool isProgrammeReview(const actions::ProjectActionItem* item) {
    return item && isProgrammeMeetingAction(*item);
}

// Programme items are always unlimited; others need at least one journal object of the financial
// update type. Entries that are not objects are skipped, and an object without a type counts as
// having an empty one.
bool unlimitedUpdate(const actions::ProjectActionItem& item) {
    if (isProgrammeMeetingAction(item)) {
        return true;
    }
    return std::any_of(item.clientJournal.begin(), item.clientJournal.end(), [](const Json& entry) {
        return entry.is_object() && entry.value("type", std::string()) == kFinancialUpdateType.toStdString();
    });
}

// A list whose first entry clears the choice; the others carry their value as item data.
void fillList(QComboBox* list, const QString& first, const QList<std::pair<QString, QString>>& entries,
              const std::optional<QString>& current) {
    // Quiet while the list is emptied and refilled, as those steps move the current index several
    // times before the final choice is set.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItem(first);
    int chosen = 0;
    for (const auto& [value, label] : entries) {
        list->addItem(label, value);
        if (current && *current == value) {
            // The entry just added is the last, so its index is the count less one. If no entry
            // matches, chosen stays 0 and the list shows its first, clearing entry.
            chosen = list->count() - 1;
        }
    }
    list->setCurrentIndex(chosen);
}

// Index 0 is the clearing entry and -1 an empty list; both mean no choice. An entry whose value is
// an empty string still returns a set optional, which is how the unassigned owner differs from all
// owners.
std::optional<QString> listChoice(QComboBox* list) {
    if (list->currentIndex() <= 0) {
        return std::nullopt;
    }
    return list->currentData().toString();
}

} // namespace

GlobalDesignActionLogPage::GlobalDesignActionLogPage(ProviderContainer& container, PageNavigator* navigator,
                                                     std::optional<QString> projectId, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId)) {
    // Passed as a callback, not as a copy, so the operations ask for the lookups of the latest
    // rebuild at the time they need them.
    m_operations = std::make_unique<ActionLogOperations>(m_container, this, [this] { return m_lookups; });
    setObjectName(QStringLiteral("globalDesignActionLogPage"));
    CorvaneTheme::apply(this, CorvaneTheme::dark());
    setAutoFillBackground(true);
    // In project mode the filter is fixed here and no project list is built below, so the user has
    // no way to widen it.
    m_filters.project = m_projectId;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_gate = new QStackedWidget(this);
    outer->addWidget(m_gate);

    // Access gate: the same bar in both modes.
    auto* gatePage = new QWidget(m_gate);
    gatePage->setObjectName(QStringLiteral("actionLogGate"));
    auto* gateColumn = new QVBoxLayout(gatePage);
    gateColumn->setContentsMargins(0, 0, 0, 0);
    gateColumn->addWidget(appBar(kPortfolioLogTitle, gatePage));
    m_gateLoading = centredBusy(QStringLiteral("actionLogGateLoading"), gatePage);
    gateColumn->addWidget(m_gateLoading, 1);
    m_gateText = logText(kActionLogAccessText, QStringLiteral("actionLogAccessText"), gatePage,
                         QStringLiteral("font-size: 16px; color: #D0D5DD;"));
    m_gateText->setAlignment(Qt::AlignCenter);
    gateColumn->addWidget(m_gateText, 1);
    // The gate page must be added first and the log page second: showGate switches between them by
    // index 0 and 1.
    m_gate->addWidget(gatePage);

    // The log.
    auto* logPage = new QWidget(m_gate);
    logPage->setObjectName(QStringLiteral("actionLogFrame"));
    auto* logColumn = new QVBoxLayout(logPage);
    logColumn->setContentsMargins(0, 0, 0, 0);
    logColumn->setSpacing(0);
    QFrame* bar = appBar(m_projectId ? kProjectLogTitle : kPortfolioLogTitle, logPage);
    // Valid because appBar always gives its bar a QHBoxLayout; change that layout and this cast
    // has to change with it.
    auto* barRow = static_cast<QHBoxLayout*>(bar->layout());
    auto* backButton = new QToolButton(bar);
    backButton->setObjectName(QStringLiteral("actionLogBack"));
    backButton->setText(QStringLiteral("←"));
    backButton->setToolTip(QStringLiteral("Back"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    backButton->setStyleSheet(QStringLiteral("font-size: 20px; padding: 4px 8px;"));
    barRow->insertWidget(0, backButton);
    auto* refreshButton = new QToolButton(bar);
    refreshButton->setObjectName(QStringLiteral("actionLogRefresh"));
    refreshButton->setText(QStringLiteral("↻"));
    refreshButton->setToolTip(QStringLiteral("Refresh actions"));
    refreshButton->setAccessibleName(QStringLiteral("Refresh actions"));
    refreshButton->setStyleSheet(QStringLiteral("font-size: 20px; padding: 4px 8px;"));
    barRow->addWidget(refreshButton);
    connect(backButton, &QToolButton::clicked, this, [this] { back(); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    logColumn->addWidget(bar);

    m_body = new QStackedWidget(logPage);
    logColumn->addWidget(m_body, 1);
    m_loading = centredBusy(QStringLiteral("actionLogLoading"), m_body);
    // The adding order sets the indexes showBody uses: 0 for loading, 1 for retry and 2 for the
    // scrolled log.
    m_body->addWidget(m_loading);
    auto* retryHolder = new QWidget(m_body);
    auto* retryColumn = new QVBoxLayout(retryHolder);
    m_retry = kindButton(kActionLogLoadFailed, QStringLiteral("actionLogRetry"), QStringLiteral("outlined"),
                         retryHolder);
    m_offline = logText(backend::offlineFailureText(), QStringLiteral("actionLogOffline"), retryHolder, QStringLiteral("color: #D0D5DD;"));
    m_offline->setAlignment(Qt::AlignCenter);
    retryColumn->addStretch(1);
    retryColumn->addWidget(m_offline);
    retryColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    retryColumn->addStretch(1);
    m_body->addWidget(retryHolder);
    connect(m_retry, &QPushButton::clicked, this, [this] { refresh(); });

    auto* scroll = new QScrollArea(m_body);
    scroll->setObjectName(QStringLiteral("actionLogScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #actionLogView { background: transparent; }") +
                          CorvaneTheme::scrollBarStyleSheet(ThemeBrightness::Dark));
    scroll->viewport()->setAutoFillBackground(false);
    m_view = new QWidget(scroll);
    m_view->setObjectName(QStringLiteral("actionLogView"));
    scroll->setWidget(m_view);
    m_body->addWidget(scroll);
    m_gate->addWidget(logPage);

    auto* column = new QVBoxLayout(m_view);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    column->addWidget(logText(QStringLiteral("Portfolio overview"), QStringLiteral("actionLogOverview"),
                              m_view, QStringLiteral("font-size: 20px; font-weight: 700;")));
    m_reviewed = logText({}, QStringLiteral("actionLogReviewed"), m_view, QStringLiteral("color: #D0D5DD;"));
    column->addWidget(m_reviewed);
    column->addWidget(logText(kLogExplanation, QStringLiteral("actionLogExplanation"), m_view,
                              QStringLiteral("color: #98A2B3;")));
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(m_view);
    m_search->setObjectName(QStringLiteral("actionLogSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search projects, actions, owners or updates"));
    m_search->setClearButtonEnabled(true);
    searchRow->addWidget(m_search, 1);
    QPushButton* addButton = kindButton(QStringLiteral("Add action"), QStringLiteral("actionLogAdd"),
                                        QStringLiteral("filled"), m_view);
    searchRow->addWidget(addButton);
    column->addLayout(searchRow);
    // Every keystroke filters the groups already held; nothing is fetched again.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filters.search = text;
        rebuildView();
    });
    // The dialog works on a copy of the groups taken at the click, or on an empty list when none
    // are loaded.
    connect(addButton, &QPushButton::clicked, this,
            [this] { fireAndForget(addAction(m_groups.value_or(QList<DesignActionGroup>()))); });

    // Filters & export, closed at first.
    auto* filtersCard = new QFrame(m_view);
    filtersCard->setObjectName(QStringLiteral("actionLogFiltersCard"));
    filtersCard->setStyleSheet(kLogCardStyle.arg(filtersCard->objectName()));
    auto* filtersColumn = new QVBoxLayout(filtersCard);
    filtersColumn->setContentsMargins(16, 12, 16, 12);
    m_filtersToggle = kindButton(QStringLiteral("Filters & export"), QStringLiteral("actionLogFiltersToggle"),
                                 QStringLiteral("text"), filtersCard);
    m_filtersToggle->setCheckable(true);
    m_filtersToggle->setStyleSheet(QStringLiteral("text-align: left; font-weight: 700; font-size: 15px;"));
    filtersColumn->addWidget(m_filtersToggle);
    filtersColumn->addWidget(logText(QStringLiteral("Dates, discipline, project and owner"),
                                     QStringLiteral("actionLogFiltersSubtitle"), filtersCard,
                                     QStringLiteral("color: #98A2B3;")));
    m_filtersPanel = new QWidget(filtersCard);
    m_filtersPanel->setObjectName(QStringLiteral("actionLogFiltersPanel"));
    m_filtersPanel->hide();
    filtersColumn->addWidget(m_filtersPanel);
    // The panel follows the toggle's checked state alone, so it stays open or closed through
    // rebuilds, which never touch the toggle.
    connect(m_filtersToggle, &QPushButton::toggled, m_filtersPanel, &QWidget::setVisible);
    column->addWidget(filtersCard);

    auto* panel = new QVBoxLayout(m_filtersPanel);
    panel->setContentsMargins(0, 8, 0, 0);
    auto* lists = new QHBoxLayout;
    // Makes a captioned list and returns it still empty. Lists with fixed entries are filled once
    // at the end of the constructor, the project and owner lists on each rebuild.
    auto addList = [&](const QString& label, const QString& name) {
        auto* box = new QVBoxLayout;
        box->addWidget(logText(label, name + QStringLiteral("Label"), m_filtersPanel,
                               QStringLiteral("font-size: 12px; color: #98A2B3;")));
        auto* list = new QComboBox(m_filtersPanel);
        list->setObjectName(name);
        list->setAccessibleName(label);
        list->setMinimumWidth(150);
        box->addWidget(list);
        lists->addLayout(box, 1);
        return list;
    };
    m_dueList = addList(QStringLiteral("Due dates"), QStringLiteral("actionLogDueList"));
    m_disciplineList = addList(QStringLiteral("Discipline"), QStringLiteral("actionLogDisciplineList"));
    // Left unbuilt in project mode, which is why later uses test m_projectList first.
    if (!m_projectId) {
        m_projectList = addList(QStringLiteral("Project"), QStringLiteral("actionLogProjectList"));
    }
    m_ownerList = addList(QStringLiteral("Owner"), QStringLiteral("actionLogOwnerList"));
    m_stageList = addList(QStringLiteral("Stage"), QStringLiteral("actionLogStageList"));
    panel->addLayout(lists);
    auto* chips = new QHBoxLayout;
    m_undatedChip =
        logChip(QStringLiteral("Include undated"), QStringLiteral("actionLogUndated"), m_filtersPanel);
    m_unassignedChip =
        logChip(QStringLiteral("Include unassigned"), QStringLiteral("actionLogUnassigned"), m_filtersPanel);
    m_olderChip =
        logChip(QStringLiteral("Include older completed"), QStringLiteral("actionLogOlder"), m_filtersPanel);
    chips->addWidget(m_undatedChip);
    chips->addWidget(m_unassignedChip);
    chips->addWidget(m_olderChip);
    chips->addStretch(1);
    panel->addLayout(chips);
    auto* divider = new QFrame(m_filtersPanel);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.12);"));
    panel->addWidget(divider);
    panel->addWidget(logText(QStringLiteral("PDF export"), QStringLiteral("actionLogPdfHeading"),
                             m_filtersPanel, QStringLiteral("font-weight: 700;")));
    auto* exportRow = new QHBoxLayout;
    m_byPersonChip = logChip(QStringLiteral("Include actions by person in PDF"),
                             QStringLiteral("actionLogByPerson"), m_filtersPanel);
    // Setting the chip in code does not emit clicked, so this line alone leaves m_includeByPerson
    // as it is.
    m_byPersonChip->setChecked(true);
    m_exportButton = kindButton(QStringLiteral("Export this view"), QStringLiteral("actionLogExport"),
                                QStringLiteral("filled"), m_filtersPanel);
    exportRow->addWidget(m_byPersonChip);
    exportRow->addWidget(m_exportButton);
    exportRow->addStretch(1);
    panel->addLayout(exportRow);

    // The activated signal comes only from a choice made by the user, so refilling or reselecting
    // the list in code cannot loop back into rebuildView.
    connect(m_dueList, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const std::optional<QString> choice = listChoice(m_dueList);
        // The item data is the number of days as text, so "30" becomes a window of 30; the first
        // entry has no data and clears the window.
        m_filters.dueWindow = choice ? std::optional(choice->toInt()) : std::nullopt;
        rebuildView();
    });
    connect(m_disciplineList, qOverload<int>(&QComboBox::activated), this, [this](int) {
        m_filters.discipline = listChoice(m_disciplineList);
        rebuildView();
    });
    if (m_projectList) {
        connect(m_projectList, qOverload<int>(&QComboBox::activated), this, [this](int) {
            m_filters.project = listChoice(m_projectList);
            rebuildView();
        });
    }
    connect(m_ownerList, qOverload<int>(&QComboBox::activated), this, [this](int) {
        m_filters.owner = listChoice(m_ownerList);
        rebuildView();
    });
    connect(m_stageList, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const std::optional<QString> choice = listChoice(m_stageList);
        // Cleared before the search, so picking All stages, which matches no stage name, leaves
        // the filter empty.
        m_filters.stage.reset();
        for (DesignStage stage : allDesignStages()) {
            if (choice && designStageName(stage) == *choice) {
                m_filters.stage = stage;
            }
        }
        rebuildView();
    });
    connect(m_undatedChip, &QPushButton::clicked, this, [this](bool on) {
        m_filters.includeUndated = on;
        rebuildView();
    });
    connect(m_unassignedChip, &QPushButton::clicked, this, [this](bool on) {
        m_filters.includeUnassigned = on;
        // The chip also shows as checked while the unassigned owner is chosen, see fillLists.
        // Switching it off must therefore drop that owner too, or the next rebuild would check the
        // chip again.
        if (!on && m_filters.owner == QString()) {
            m_filters.owner.reset();
        }
        rebuildView();
    });
    // Unlike the other filters this one changes what is fetched, so it starts a new watch and the
    // view is rebuilt when the data arrives. The project and owner choices go back to their
    // starting values, as the new delivery may offer different entries.
    connect(m_olderChip, &QPushButton::clicked, this, [this](bool on) {
        m_filters.includeOlderCompleted = on;
        m_filters.project = m_projectId;
        m_filters.owner.reset();
        watchGroups();
    });
    connect(m_byPersonChip, &QPushButton::clicked, this, [this](bool on) { m_includeByPerson = on; });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { fireAndForget(exportView()); });

    m_count = logText({}, QStringLiteral("actionLogCount"), m_view, QStringLiteral("color: #D0D5DD;"));
    column->addWidget(m_count);
    m_noActions = logText(QStringLiteral("No matching actions."), QStringLiteral("actionLogNoActions"),
                          m_view, QStringLiteral("color: #D0D5DD; padding: 12px 0;"));
    column->addWidget(m_noActions);
    m_listHost = new QWidget(m_view);
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(10);
    column->addWidget(m_listHost);
    column->addStretch(1);
    // A long portfolio scrolls: nothing in the view is squeezed below its natural height.
    for (int index = 0; index < column->count(); ++index) {
        // Nested layouts and the closing stretch have no widget and are skipped. The Minimum
        // policy makes each widget's size hint its lowest height, so the scroll area scrolls when
        // space runs out.
        if (QWidget* widget = column->itemAt(index)->widget()) {
            widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        }
    }

    {
        QList<std::pair<QString, QString>> windows;
        for (int days : {14, 30, 90}) {
            windows.append({QString::number(days), QStringLiteral("Next %1 days + overdue").arg(days)});
        }
        // The selected 14 matches the default of ActionLogFilters::dueWindow, so list and filter
        // agree before the first delivery.
        fillList(m_dueList, QStringLiteral("All dates"), windows, QString::number(14));
        QList<std::pair<QString, QString>> disciplines;
        for (const QString& discipline : kDisciplines) {
            disciplines.append({discipline, discipline});
        }
        fillList(m_disciplineList, QStringLiteral("All disciplines"), disciplines, std::nullopt);
        QList<std::pair<QString, QString>> stages;
        for (DesignStage stage : allDesignStages()) {
            stages.append({designStageName(stage), designStageLabel(stage)});
        }
        fillList(m_stageList, QStringLiteral("All stages"), stages, std::nullopt);
    }

    // Comes last because it can lead through showGate and watchGroups to showBody, which use the
    // stacks and widgets built above.
    watchAccess();
}

// The callbacks behind these subscriptions capture this and work on its members, so they are ended
// before the members are destroyed.
GlobalDesignActionLogPage::~GlobalDesignActionLogPage() {
    m_groupsWatch.close();
    m_rightWatches.clear();
}

// Answers at once from what is known and subscribes on the first request for a key, so a right
// reads as false until its provider grants it. Later calls with the same key reuse the
// subscription, which lets every redraw ask again without piling up watches.
bool GlobalDesignActionLogPage::right(const QString& key) {
    if (m_rightWatches.find(key) == m_rightWatches.end()) {
        const QString kind = key.section(QLatin1Char(':'), 0, 0);
        // Takes everything after the first colon: "design-edit:p1" splits into the kind
        // "design-edit" and the id "p1", and an id with colons of its own stays whole.
        const QString id = key.section(QLatin1Char(':'), 1);
        auto take = [this, key](const AsyncValue<bool>& value) {
            const bool granted = value.hasData() && value.value();
            // Repeated answers cause no redraw. The contains test is needed because an unknown key
            // also reads as false: a first answer of false is still recorded, and only the ones
            // after it are dropped.
            if (m_rights.value(key, false) == granted && m_rights.contains(key)) {
                return;
            }
            m_rights.insert(key, granted);
            // Deferred because right() is called while actionRow builds a row; drawing from here
            // could clear the list in the middle of drawGroups.
            scheduleRedraw();
        };
        Subscription watch;
        if (kind == QStringLiteral("lead-edit")) {
            watch = m_container.listen(leadMeetingEditProvider(id), take, true);
        } else if (kind == QStringLiteral("meeting-edit")) {
            watch = m_container.listen(meetingActionEditProvider(id), take, true);
        } else if (kind == QStringLiteral("design-approve")) {
            watch = m_container.listen(designApproveProvider(id), take, true);
        } else {
            watch = m_container.listen(designEditProvider(id), take, true);
        }
        m_rightWatches.emplace(key, std::move(watch));
    }
    return m_rights.value(key, false);
}

// Merges many changes into one redraw: when ten rights arrive in the same turn of the event loop,
// the first sets the flag and the other nine return early.
void GlobalDesignActionLogPage::scheduleRedraw() {
    if (m_redrawPending) {
        return;
    }
    m_redrawPending = true;
    QPointer<GlobalDesignActionLogPage> self(this);
    // A zero timer runs after the current event is handled, so whatever drawing is under way has
    // finished by then.
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        // Cleared before drawing, so a right that arrives during this draw can book another one.
        self->m_redrawPending = false;
        if (self->m_list) {
            self->drawGroups();
        }
    });
}

// Membership and access are watched separately and may answer in either order; each stores its own
// part and lets showGate work out the result from both.
void GlobalDesignActionLogPage::watchAccess() {
    m_memberWatch = m_container.listen(
        permissions::currentWorkspaceMemberProvider,
        [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
            m_memberLoading = value.isLoading();
            showGate();
        },
        true);
    m_accessWatch = m_container.listen(
        permissions::projectActionLogAccessProvider,
        [this](const bool& access) {
            m_access = access;
            showGate();
        },
        true);
    // Puts the gate in a defined state even if neither provider has answered yet.
    showGate();
}

// Access wins over the loading state. Without it, a member who is still loading gets the busy bar
// and not the refusal text, so the refusal does not flash up before the answer is known.
void GlobalDesignActionLogPage::showGate() {
    if (!m_gate) {
        return;
    }
    if (m_access) {
        m_gate->setCurrentIndex(1);
        // The groups are first requested here, once access is granted; after that, a change of
        // access only switches pages and keeps the watch already recorded.
        if (!m_watchedKey) {
            watchGroups();
        }
        return;
    }
    m_gate->setCurrentIndex(0);
    m_gateLoading->setVisible(m_memberLoading);
    m_gateText->setVisible(!m_memberLoading);
}

// Starts over with the current choice for older completed rows, which is part of the provider's
// key. Called on first access and when that choice changes; the other filters work on the data
// already held.
void GlobalDesignActionLogPage::watchGroups() {
    const bool key = m_filters.includeOlderCompleted;
    // The old state is cleared before listening, since clearing it afterwards would throw away a
    // delivery made during the listen call.
    m_groups.reset();
    m_failed = false;
    m_watchedKey = key;
    auto callback = [this](const AsyncValue<QList<DesignActionGroup>>& value) {
        onGroups(value);
    };
    if (m_projectId) {
        // The project log is keyed by project and flag together, the portfolio log by the flag
        // alone; both deliver the same type, so one callback serves them.
        m_groupsWatch = m_container.listen(projectDesignActionsProvider(std::make_tuple(*m_projectId, key)),
                                           callback, true);
    } else {
        m_groupsWatch = m_container.listen(globalDesignActionsProvider(key), callback, true);
    }
    showBody();
}

void GlobalDesignActionLogPage::onGroups(const AsyncValue<QList<DesignActionGroup>>& value) {
    // A value is looked for first, so a delivery that has one counts as data whatever else it
    // reports. A delivery with neither value nor error changes nothing, and showBody keeps the
    // page that fits the stored state.
    if (const QList<DesignActionGroup>* groups = value.valueIfAny()) {
        m_groups = *groups;
        m_failed = false;
        rebuildView();
    } else if (value.hasError()) {
        m_groups.reset();
        m_failed = true;
        // Offline is recognised by comparing the user texts. In that case the separate offline
        // label explains the problem and the button just says Retry; otherwise the button itself
        // carries the failure text.
        const bool offline = backend::userFacingFailureText(value.error()) == backend::offlineFailureText();
        m_offline->setVisible(offline);
        m_retry->setText(offline ? QStringLiteral("Retry") : kActionLogLoadFailed);
    }
    showBody();
}

void GlobalDesignActionLogPage::showBody() {
    // Failure is tested first because onGroups also clears the groups on an error, and an empty
    // m_groups would otherwise read as still loading.
    if (m_failed) {
        m_body->setCurrentIndex(1);
    } else if (!m_groups) {
        m_body->setCurrentIndex(0);
    } else {
        m_body->setCurrentIndex(2);
    }
}

void GlobalDesignActionLogPage::rebuildView() {
    // A filter changed while the groups are loading is kept in m_filters and takes effect when the
    // delivery calls this again.
    if (!m_groups) {
        return;
    }
    const QList<DesignActionGroup>& groups = *m_groups;
    // Built from all groups, not just the shown ones, and before anything is drawn: the filter
    // takes these lookups as an argument, and actionRow reads them from the member.
    m_lookups = actionLogLookups(groups);
    m_shown = shownActionGroups(groups, m_filters, m_lookups, Clock::instance().now());
    // Opens the first shown project once in the page's life. Without the flag, a user who closes
    // that card would see it open again at the next rebuild.
    if (!m_firstOpened && !m_shown.isEmpty()) {
        m_expanded.insert(m_shown.front().project.id);
        m_firstOpened = true;
    }
    fillLists();
    // Counts every delivered group except leads, whatever the filters say, while the figure before
    // it counts only the projects shown. With 12 delivered groups, 2 of them leads, and 3 shown,
    // the text is "3 projects with actions · 10 projects reviewed".
    const auto reviewed = std::count_if(groups.begin(), groups.end(),
                                        [](const DesignActionGroup& group) { return !group.leadAction; });
    const auto projects = [](qsizetype count) {
        return QString::number(count) +
               (count == 1 ? QStringLiteral(" project") : QStringLiteral(" projects"));
    };
    m_reviewed->setText(projects(m_shown.size()) + QStringLiteral(" with actions · ") + projects(reviewed) +
                        QStringLiteral(" reviewed"));
    qsizetype rows = 0;
    for (const DesignActionGroup& group : std::as_const(m_shown)) {
        // The shown groups hold all their passing rows in designRecords, action rows included, so
        // no other list needs adding.
        rows += group.designRecords.size();
    }
    m_count->setText(projects(m_shown.size()) + QStringLiteral(" · ") + QString::number(rows) +
                     (rows == 1 ? QStringLiteral(" action") : QStringLiteral(" actions")));
    m_noActions->setVisible(m_shown.isEmpty());
    // The export state is read here, so exportView calls rebuildView after each change of
    // m_exporting to update the button and the chip.
    m_exportButton->setEnabled(!m_exporting && !m_shown.isEmpty());
    m_exportButton->setText(m_exporting ? QStringLiteral("Preparing PDF…")
                                        : QStringLiteral("Export this view"));
    m_byPersonChip->setEnabled(!m_exporting);
    drawGroups();
}

void GlobalDesignActionLogPage::fillLists() {
    {
        const QSignalBlocker blocker(m_dueList);
        const int index =
            m_dueList->findData(m_filters.dueWindow ? QString::number(*m_filters.dueWindow) : QString());
        // Index 0 stands for all dates and is also the fallback when the window has no entry in
        // the list.
        m_dueList->setCurrentIndex(m_filters.dueWindow && index > 0 ? index : 0);
    }
    {
        const QSignalBlocker blocker(m_disciplineList);
        const int index = m_filters.discipline ? m_disciplineList->findData(*m_filters.discipline) : -1;
        m_disciplineList->setCurrentIndex(index > 0 ? index : 0);
    }
    {
        const QSignalBlocker blocker(m_stageList);
        // Matched by the stage name stored as item data, not by the label the user sees.
        const int index = m_filters.stage ? m_stageList->findData(designStageName(*m_filters.stage)) : -1;
        m_stageList->setCurrentIndex(index > 0 ? index : 0);
    }
    if (m_projectList) {
        QList<std::pair<QString, QString>> projects;
        // Filled from all delivered groups, not the shown ones, so choosing one project does not
        // remove the others from the list.
        for (const DesignActionGroup& group : std::as_const(*m_groups)) {
            projects.append({group.project.id, group.project.projectName});
        }
        fillList(m_projectList, QStringLiteral("All projects"), projects, m_filters.project);
    }
    QList<std::pair<QString, QString>> owners;
    for (const QString& owner : actionLogOwners(*m_groups)) {
        // An empty owner keeps its empty value as item data and only its label becomes Unassigned,
        // so the filter compares with what the rows hold.
        owners.append({owner, owner.isEmpty() ? QStringLiteral("Unassigned") : owner});
    }
    fillList(m_ownerList, QStringLiteral("All owners"), owners, m_filters.owner);
    const QSignalBlocker undated(m_undatedChip);
    m_undatedChip->setChecked(m_filters.includeUndated);
    const QSignalBlocker unassigned(m_unassignedChip);
    // Checked for either reason: the flag itself, or the unassigned owner picked in the owner
    // list.
    m_unassignedChip->setChecked(m_filters.includeUnassigned || m_filters.owner == QString());
    const QSignalBlocker older(m_olderChip);
    m_olderChip->setChecked(m_filters.includeOlderCompleted);
}

// Redraws from m_shown and m_lookups without filtering again, which is enough when only an opened
// card or a right has changed.
void GlobalDesignActionLogPage::drawGroups() {
    // Cards hold rows with draft guards; the old ones go before the new are drawn.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once because deletion waits for the event loop, and the old card must not
            // show beside the new ones. Deleting directly is not possible, as the redraw may come
            // from a click on a button inside that very card.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    std::optional<QString> previousPhase;
    for (const DesignActionGroup& group : std::as_const(m_shown)) {
        const QString phase = group.phase();
        // An unset optional differs from any phase, so the first group always gets a heading. The
        // groups arrive sorted by phase, so two projects in one phase followed by one in another
        // give two headings.
        if (previousPhase != phase) {
            QLabel* heading =
                logText(phase.toUpper(), QStringLiteral("actionLogPhaseHeading"), m_listHost,
                        QStringLiteral("font-size: 13px; font-weight: 800; letter-spacing: 1px; "
                                       "color: #A5A0FF; padding-top: 8px;"));
            m_list->addWidget(heading);
            heading->show();
            previousPhase = phase;
        }
        // Shown now, not on the layout's next turn: a redraw for a right that arrived late must
        // not leave the list blank for a turn.
        QWidget* card = projectCard(group, m_listHost);
        m_list->addWidget(card);
        card->show();
    }
}

// A closed card holds only its header and counts. Its rows are neither built nor asked for rights
// until it is opened, which keeps a large portfolio cheap to draw.
QWidget* GlobalDesignActionLogPage::projectCard(const DesignActionGroup& group, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("actionLogCard"));
    // Kept on the widget so a card can be matched to its project, since all cards share one object
    // name.
    card->setProperty("projectId", group.project.id);
    card->setStyleSheet(kLogCardStyle.arg(card->objectName()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    const bool open = m_expanded.contains(group.project.id);
    auto* header = new QHBoxLayout;
    QPushButton* toggle =
        kindButton((open ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + group.project.projectName,
                   QStringLiteral("actionLogCardToggle"), QStringLiteral("text"), card);
    toggle->setAccessibleName(group.project.projectName);
    toggle->setStyleSheet(QStringLiteral("text-align: left; font-size: 16px; font-weight: 700;"));
    header->addWidget(toggle, 1);
    // The handler keeps its own copy of the id, because toggling redraws the list and group is a
    // reference that does not outlive this call.
    const QString id = group.project.id;
    connect(toggle, &QPushButton::clicked, this, [this, id] { toggleCard(id); });
    // A lead group has no project page to open, so it gets no button.
    if (!group.leadAction) {
        QPushButton* openButton =
            kindButton(QStringLiteral("Open project"), QStringLiteral("actionLogOpenProject"),
                       QStringLiteral("outlined"), card);
        header->addWidget(openButton);
        QPointer<GlobalDesignActionLogPage> self(this);
        connect(openButton, &QPushButton::clicked, this, [self, group] {
            if (self) {
                fireAndForget(self->openProject(group));
            }
        });
    }
    column->addLayout(header);
    // Counts only the rows that passed the filters: five rows of which two are closed read "3 open
    // · 2 closed", even if the project has more.
    const auto closed = std::count_if(group.designRecords.begin(), group.designRecords.end(), actionRowClosed);
    column->addWidget(
        logText(QStringLiteral("%1 open · %2 closed").arg(group.designRecords.size() - closed).arg(closed),
                QStringLiteral("actionLogCardCounts"), card, QStringLiteral("color: #98A2B3;")));
    if (!open) {
        return card;
    }
    if (group.summary) {
        auto* chipRow = new QHBoxLayout;
        const QString chipStyle = QStringLiteral(
            "background-color: rgba(255, 255, 255, 0.08); border: 1px solid rgba(255, 255, 255, 0.16); "
            "border-radius: 12px; padding: 3px 10px; font-size: 12px; font-weight: 600;");
        chipRow->addWidget(logText(group.summary->programmeLabel(), QStringLiteral("actionLogProgrammeChip"),
                                   card, chipStyle));
        // Margin figures appear only when the summary says this user may see commercial data; the
        // programme chip has no such condition.
        if (group.summary->canViewCommercial) {
            chipRow->addWidget(logText(group.summary->marginLabel(), QStringLiteral("actionLogMarginChip"),
                                       card, chipStyle));
        }
        chipRow->addStretch(1);
        column->addLayout(chipRow);
    }
    // Two passes over the same rows put live actions before completed ones and keep the row order
    // within each part. The heading is added with the first row found, so a part without rows has
    // no heading.
    for (const bool closedPart : {false, true}) {
        bool headed = false;
        for (const DesignRecord& row : group.designRecords) {
            if (actionRowClosed(row) != closedPart) {
                continue;
            }
            if (!headed) {
                column->addWidget(
                    logText(closedPart ? QStringLiteral("COMPLETED / CLOSE-OUT REVIEW")
                                       : QStringLiteral("LIVE ACTIONS"),
                            QStringLiteral("actionLogRowsHeading"), card,
                            QStringLiteral("font-size: 12px; font-weight: 800; color: #98A2B3;")));
                headed = true;
            }
            column->addWidget(actionRow(group, row, card));
        }
    }
    return card;
}

// Gathers what the row widget shows and may do. The callbacks outlive this call, so they capture
// the row by value and the page through a guarded pointer; item points into m_lookups and is used
// only while the options are filled.
QWidget* GlobalDesignActionLogPage::actionRow(const DesignActionGroup& group, const DesignRecord& row,
                                              QWidget* parent) {
    const actions::ProjectActionItem* item = actionLogItem(m_lookups, row.id);
    const bool lead = m_lookups.leads.contains(row.id);
    DesignRegisterRowOptions options;
    options.record = row;
    // A lead's label wins over that of an action item, and a plain design row gets neither a
    // section nor a status text here.
    if (lead) {
        options.sectionLabel = QStringLiteral("Lead follow-up");
    } else if (item) {
        options.sectionLabel = meetingActionSection(*item);
        options.statusLabel = item->status + (item->isOverdue() ? QStringLiteral(" · Overdue") : QString());
    }
    if (actionRowClosed(row)) {
        options.closedLine = actionClosedLine(row, m_lookups.closings);
        options.closedLineTooltip = actionClosureSummary(row, m_lookups.closings);
    }
    const bool programme = isProgrammeReview(item);
    if (programme) {
        options.programmePosition = item->details.value_or(QString());
    }
    options.updateHint = programme ? QStringLiteral("Reason for delay, recovery action and completion date")
                                   : QStringLiteral("Add a meeting update…");
    // Design and lead rows have no item and so always keep the limit of 500; only items that
    // unlimitedUpdate accepts go without it.
    if (!item || !unlimitedUpdate(*item)) {
        options.updateLengthLimit = 500;
    }
    options.packageCaption = QStringLiteral("PACKAGE / DISCIPLINE");
    options.showSectionLabel = true;
    options.tinted = true;
    QPointer<GlobalDesignActionLogPage> self(this);
    options.detailsBlock = [self, group, row](QWidget* holder) -> QWidget* {
        return self ? self->rowDetails(group, row, holder) : nullptr;
    };
    // The kind of row decides which right applies. Leads are checked against their workspace, all
    // others against the project, and approval is asked for design rows only.
    const ActionRowKind kind = actionRowKind(row.id, m_lookups);
    bool editable = false;
    if (kind == ActionRowKind::Lead) {
        editable = right(QStringLiteral("lead-edit:") + m_lookups.leads.value(row.id).workspaceId);
    } else if (kind == ActionRowKind::Design) {
        editable = right(QStringLiteral("design-edit:") + row.projectId);
        options.canApprove = right(QStringLiteral("design-approve:") + row.projectId);
    } else {
        editable = right(QStringLiteral("meeting-edit:") + row.projectId);
    }
    // Without the right no callbacks are set at all. When the right arrives later, the redraw
    // booked by right() builds the row again with them.
    if (editable) {
        options.updateSave = [self, row](QString text) -> QCoro::Task<bool> {
            if (!self) {
                co_return false;
            }
            // Only the changed field is sent, so a save of the update text leaves status, owner
            // and due date alone.
            Json changes = Json::object();
            changes["current_update"] = json::fromText(text);
            // The answer goes into a local because captures live in the lambda object, not in the
            // coroutine, and the row owning that lambda may be gone when the save returns. Nothing
            // captured may be read after this await.
            const bool saved = co_await self->operations().save(row, changes);
            co_return saved;
        };
        options.edit = [self, row] {
            if (self) {
                fireAndForget(self->operations().editAssignment(row));
            }
        };
        options.assign = options.edit;
        // Rows whose status belongs to another source still take updates and an owner, but get no
        // status change and no delete.
        if (actionRowHasRegisterControls(row.id, m_lookups)) {
            options.statusChange = [self, row](DesignRecordStatus status) -> QCoro::Task<void> {
                if (!self) {
                    co_return;
                }
                Json changes = Json::object();
                changes["status"] = json::fromText(designRecordStatusName(status));
                // The result is dropped because save shows its own failure text and this callback
                // has nothing to return.
                co_await self->operations().save(row, changes);
            };
            options.remove = [self, row] {
                if (self) {
                    fireAndForget(self->operations().deleteAction(row));
                }
            };
        }
    }
    auto* widget = new DesignRegisterRow(std::move(options), parent);
    widget->setObjectName(QStringLiteral("actionLogRow"));
    widget->setProperty("recordId", row.id);
    return widget;
}

QWidget* GlobalDesignActionLogPage::rowDetails(const DesignActionGroup& group, const DesignRecord& row,
                                               QWidget* parent) {
    Q_UNUSED(group);
    const actions::ProjectActionItem* item = actionLogItem(m_lookups, row.id);
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("actionLogRowDetails"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    // An action item shows its details, or nothing if it has none; any other row shows its
    // evidence.
    QLabel* text = logText(item ? item->details.value_or(QString()) : row.evidence,
                           QStringLiteral("actionLogRowDetailsText"), block);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text);
    if (item) {
        QPushButton* original =
            kindButton(QStringLiteral("Open original project record section"),
                       QStringLiteral("actionLogOpenOriginal"), QStringLiteral("text"), block);
        // Worked out now and captured as text, so the button does not depend on the item, which
        // the next rebuild of the lookups replaces.
        const QString route = actionOriginalRoute(*item);
        QPointer<GlobalDesignActionLogPage> self(this);
        connect(original, &QPushButton::clicked, block, [self, route] {
            if (self) {
                self->push(route);
            }
        });
        column->addWidget(original, 0, Qt::AlignLeft);
    }
    return block;
}

void GlobalDesignActionLogPage::toggleCard(const QString& projectId) {
    // remove answers true when the id was present, which closes the card; only when it was absent
    // is it inserted, which opens it.
    if (!m_expanded.remove(projectId)) {
        m_expanded.insert(projectId);
    }
    drawGroups();
}

void GlobalDesignActionLogPage::back() {
    if (!m_navigator) {
        return;
    }
    // A log reached directly, with nothing beneath it, has nothing to pop and goes to its natural
    // parent: project "p1" leads to "/projects/p1", the portfolio to the dashboard.
    if (m_navigator->canPop()) {
        m_navigator->pop();
    } else {
        m_navigator->go(m_projectId ? QStringLiteral("/projects/") + *m_projectId
                                    : QStringLiteral("/dashboard"));
    }
}

void GlobalDesignActionLogPage::push(const QString& location) {
    if (m_navigator) {
        // Nobody waits for the pushed page to close; whatever it changed reaches the log through
        // the watched providers.
        fireAndForget(m_navigator->pushAndWait(location));
    }
}

// The group is taken by value because the coroutine outlives the click, and the card that held it
// may be redrawn meanwhile.
QCoro::Task<void> GlobalDesignActionLogPage::openProject(DesignActionGroup group) {
    QPointer<PageNavigator> navigator = m_navigator;
    if (!navigator) {
        co_return;
    }
    const QString id = group.project.id;
    // Only a tender workspace that is not a lead opens the design page directly; everything else
    // goes through the normal project route.
    if (!group.isTenderWorkspace || group.leadAction) {
        QCoro::Task<void> opening = navigator->pushAndWait(QStringLiteral("/projects/") + id);
        co_await std::move(opening);
        co_return;
    }
    QPointer<GlobalDesignActionLogPage> self(this);
    ProviderContainer* container = &m_container;
    // Captures the container, the guarded navigator and the id, but not this page, so building the
    // new page needs nothing from the log.
    auto build = [container, navigator, id](QWidget* parent) -> QWidget* {
        DesignWorkspaceOptions options;
        options.tenderMode = false;
        options.sectionMode = true;
        return new DesignWorkspacePage(*container, navigator.data(), id, options, parent);
    };
    QCoro::Task<void> pushed = navigator->pushPageAndWait(build);
    co_await std::move(pushed);
    if (self) {
        // The design records may have been edited on the page just closed, so they are marked for
        // reading again, provided the log still exists.
        self->m_container.invalidate(designRecordsProvider(id));
    }
}

// Serves both the refresh button and the retry button. It only invalidates the sources; new data
// comes back through the existing subscription, so the log stays on screen until onGroups is
// called.
void GlobalDesignActionLogPage::refresh() {
    if (m_projectId) {
        m_container.invalidate(designRecordsProvider(*m_projectId));
        m_container.invalidate(projectActionSourceRowsProvider);
        // Named without the project and flag that watchGroups passes, so the refresh does not
        // depend on the current setting of the older completed chip.
        m_container.invalidate(projectDesignActionsProvider);
        m_container.invalidate(actionMemberNamesProvider);
        return;
    }
    m_container.invalidate(portfolioStateBatchProvider);
    // The sources kept per project are refreshed for the groups last delivered. After a failure
    // there are none, and the shared portfolio providers below are what a retry reloads.
    const QList<DesignActionGroup> held = m_groups.value_or(QList<DesignActionGroup>());
    for (const DesignActionGroup& group : held) {
        const QString id = group.project.id;
        m_container.invalidate(designRecordsProvider(id));
        m_container.invalidate(projectMeetingActionsProvider(id));
        m_container.invalidate(meetingProgrammeTasksProvider(id));
        m_container.invalidate(projectNoticeActionsProvider(id));
    }
    m_container.invalidate(designPortfolioProjectsProvider);
    m_container.invalidate(workspaceActionPortfolioProvider);
    m_container.invalidate(actionProjectSummaryProvider);
    m_container.invalidate(tenderActionPhasesProvider);
    m_container.invalidate(leadMeetingActionsProvider);
    m_container.invalidate(workspaceDesignClosuresProvider);
}

// Runs one opening of the dialog from start to finish. The dialog stores the entry itself through
// the callback, so this coroutine only learns afterwards whether that worked.
QCoro::Task<void> GlobalDesignActionLogPage::addAction(QList<DesignActionGroup> groups) {
    QPointer<GlobalDesignActionLogPage> self(this);
    // One id per opening: a retry after a failure stores under the same id, never a second row.
    const QString newId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    StoreNewProjectAction store = [self, newId](NewProjectAction entry) -> QCoro::Task<void> {
        // Throwing reports the entry as not stored; returning normally would let the dialog take
        // it as saved.
        if (!self) {
            throw ActionLogWriteError("The log was closed");
        }
        return self->m_operations->storeNewAction(std::move(entry), newId);
    };
    auto* dialog = new ProjectActionDialog(addableActionGroups(groups), std::move(store), this);
    // The dialog is a child of this page and is destroyed with it, so the wait may end with no
    // dialog left to read.
    QPointer<ProjectActionDialog> guard(dialog);
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    if (!guard) {
        co_return;
    }
    // Both answers are read before the dialog is deleted below. It is not set to delete itself on
    // closing, so this coroutine has to do it.
    const bool stored = guard->stored();
    const bool undated = !guard->dueDate();
    delete guard.data();
    // The page pointer is tested first, because m_filters belongs to the page. Nothing more is
    // needed if the entry was cancelled, has a due date or is already covered by the filter.
    if (!self || !stored || !undated || m_filters.includeUndated) {
        co_return;
    }
    // A new action without a due date could be left out by the date filter right after being
    // added, so undated rows are switched on and the chip follows in fillLists.
    m_filters.includeUndated = true;
    rebuildView();
}

QCoro::Task<void> GlobalDesignActionLogPage::exportView() {
    // Only one export runs at a time; the disabled button normally prevents a second, and this
    // covers a call that arrives anyway.
    if (m_exporting || m_shown.isEmpty()) {
        co_return;
    }
    QPointer<GlobalDesignActionLogPage> self(this);
    // The writer adds each group's action items as rows itself: the copies keep only the design
    // and lead rows as their own.
    QList<DesignActionGroup> groups = m_shown;
    for (DesignActionGroup& group : groups) {
        // Rows whose id begins with "action:" would otherwise appear twice, once as design rows
        // and once from actionItems.
        group.designRecords.removeIf(
            [](const DesignRecord& row) { return row.id.startsWith(QStringLiteral("action:")); });
    }
    // Taken before the first wait, together with the groups, so the PDF shows the view as it was
    // at the click even if the user changes filters while it is prepared.
    const bool byPerson = m_includeByPerson;
    const QString viewLabel = actionLogViewLabel(m_filters);
    m_exporting = true;
    rebuildView();
    bool failed = false;
    try {
        // The title defaults are loaded before they are read, so the document is not built from
        // values that have yet to arrive.
        QCoro::Task<void> loading = m_container.notifier(programme::programmeTitleDefaultsProvider).load();
        co_await std::move(loading);
        // The members used next belong to the page, so a page closed during the load ends the
        // export here. After this point only locals are used until the next check.
        if (!self) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults =
            m_container.read(programme::programmeTitleDefaultsProvider);
        const DesignRegisterPdfService service;
        const std::optional<QString> label = viewLabel;
        const QByteArray bytes = co_await service.buildGlobal(defaults, groups, byPerson, label);
        // The time of the export goes into the name to the second, so 14:07:09 ends in "140709"
        // and two exports in a row get different names.
        const QString fileName = QStringLiteral("Corvane-portfolio-review-") +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                                 QStringLiteral(".pdf");
        co_await downloadBinaryFile(bytes, fileName, QStringLiteral("application/pdf"));
    } catch (const std::exception&) {
        // The failure is only noted here, so success and failure both continue to the lines that
        // end the export state.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        showCorvaneSnackBar(this, kActionLogExportFailed, std::chrono::seconds(4));
    }
    // Has to be cleared before the rebuild, which reads it to enable the button and restore its
    // text.
    m_exporting = false;
    rebuildView();
}

} // namespace corvane::design
