/*
 * Assembles a project's main mobile page and keeps it in step with live data. The constructor
 * builds a fixed scroll frame, subscribes to the project list, the current member, the defects
 * workflow and, if registered, client submissions, then builds the content once. Later changes
 * store the new value in a member and queue a rebuild, which discards the whole column and makes
 * it again from those members; a resize does so only when the layout kind changes. What has to
 * survive a rebuild, such as the hero's expanded state, is therefore kept outside the column.
 */
#include "features/mobile/presentation/hub/mobile_project_hub.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/text_scale.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_kinds.h"
#include "features/mobile/data/mobile_defects_workflow.h"
#include "features/mobile/data/mobile_projects_providers.h"
#include "features/mobile/presentation/hub/mobile_defects_review.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/hub/mobile_project_hero.h"
#include "features/mobile/presentation/hub/mobile_project_status_sheet.h"
#include "features/mobile/presentation/hub/mobile_site_workflow.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/permissions/data/permissions_providers.h"
#include "shared/training_help/training_lesson.h"
#include "shared/training_help/training_video_help.h"
#include "shared/widgets/corvane_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::mobile {

using projects::DefectsWorkflowState;
using projects::Project;
using projects::ProjectStatus;

namespace {

constexpr char kHubScrollBars[] =
    "QScrollArea { background: transparent; } "
    "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; } "
    "QScrollBar::handle:vertical { background: rgba(255,255,255,46); border-radius: 2px; min-height: 24px; } "
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; } "
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// Narrower than the page's own padding on a compact phone.
const QMargins kCompactHubMargins(14, 10, 14, 20);

QFont hubFont(int pixelSize, int weight) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Takes everything but the container by value, so the coroutine frame still holds the source's
// functions if the registration is cleared while the mark is being stored. The container is a bare
// pointer and must outlive the call.
QCoro::Task<void> markReviewedQuietly(MobileClientSubmissionSource source, ProviderContainer* container, QString projectId,
                                      MobileClientSubmission submission) {
    try {
        co_await source.markReviewed(*container, projectId, submission);
    } catch (...) {
        // The screen opens whatever the mark's outcome; the panel shows it again next time.
    }
}

// Until the records feature registers its floor plans manager.
QCoro::Task<void> showFloorPlansPlaceholder(QWidget* context) {
    const auto build = [] {
        auto* text = new QLabel(QStringLiteral("The project's floor plans will open here: the plan drawings that snags are marked "
                                               "on, to add and rename them."));
        text->setObjectName(QStringLiteral("mobile-floor-plans-placeholder"));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 15px; background: transparent;"));
        return new MobileBottomSheetShell(QStringLiteral("⌗"), QColor(0x38, 0xBD, 0xF8), QStringLiteral("Floor Plans"), text);
    };
    co_await showMobileBottomSheet(context, build);
}

} // namespace

MobileProjectDrawingsQuickCard::MobileProjectDrawingsQuickCard(std::function<void()> onTap, bool compact, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-project-floor-plans"));
    setAccessibleName(QStringLiteral("Project Floor Plans"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(new MobileIconBadge(QStringLiteral("⌗"), QColor(0x38, 0xBD, 0xF8), compact ? 42 : 48, compact ? 22 : 25, this),
                   0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("Project Floor Plans"), this);
    title->setObjectName(QStringLiteral("mobile-project-floor-plans-title"));
    title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 17px; font-weight: 900; background: transparent;"));
    texts->addWidget(title);
    auto* subtitle = new MobileElidedText(QStringLiteral("Floor plans for marking locations"), hubFont(13, 500), QColor(0xAA, 0xB4, 0xD4),
                                          compact ? 2 : 4, this);
    subtitle->setObjectName(QStringLiteral("mobile-project-floor-plans-subtitle"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(QStringLiteral("›"), this);
    chevron->setStyleSheet(QStringLiteral("color: #38BDF8; font-size: 24px; font-weight: 700; background: transparent;"));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // Runs after the last child is added, because it covers just the children that exist now:
    // clicks on the icon or texts then land on the card itself, which handles the tap.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &MobileProjectDrawingsQuickCard::tapped, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

void MobileProjectDrawingsQuickCard::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the card and released outside it does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tapped();
    }
    QWidget::mouseReleaseEvent(event);
}

void MobileProjectDrawingsQuickCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const MobilePanelDecoration decoration = mobilePanelDecoration();
    painter.setBrush(underMouse() ? decoration.color.lighter(115) : decoration.color);
    painter.setPen(QPen(decoration.borderColor, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration.radius, decoration.radius);
}

// m_project starts as the copy from the context, so the page can show before the project list has
// loaded; the listener below replaces it.
MobileProjectHub::MobileProjectHub(MobileScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_project(m_context.project) {
    setObjectName(QStringLiteral("mobile-project-hub"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("mobile-project-hub-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QString::fromLatin1(kHubScrollBars));
    outer->addWidget(m_scroll);
    m_padded = new QWidget();
    m_padded->setObjectName(QStringLiteral("mobile-project-hub-padding"));
    // The id selector limits the rule to this widget; a bare declaration would also reach its
    // children.
    m_padded->setStyleSheet(QStringLiteral("#mobile-project-hub-padding { background: transparent; }"));
    m_padding = new QHBoxLayout(m_padded);
    m_padding->setSpacing(0);
    m_scroll->setWidget(m_padded);
    m_scroll->viewport()->setAutoFillBackground(false);

    ProviderContainer& container = *m_context.container;
    const QString projectId = m_project.id;
    // States without a value leave the project as it is, and so does a list that lacks this id. An
    // equal project is ignored, so changes to other projects cause no rebuild.
    m_projectSource = container.listen(
        mobileProjectsProvider,
        [this, projectId](const AsyncValue<QList<Project>>& value) {
            const QList<Project>* loaded = value.valueIfAny();
            if (!loaded) {
                return;
            }
            for (const Project& project : *loaded) {
                if (project.id == projectId && !(project == m_project)) {
                    m_project = project;
                    scheduleRebuild();
                }
            }
        },
        true);
    m_memberSource = container.listen(
        permissions::currentWorkspaceMemberProvider,
        [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
            const auto* member = value.valueIfAny();
            // Here a missing value does count: no value, no member and an inactive member all give
            // false. Only a switch between the two answers rebuilds the page.
            const bool active = member && *member && (*member)->isActive();
            if (active != m_memberActive) {
                m_memberActive = active;
                scheduleRebuild();
            }
        },
        true);
    m_workflowSource = container.listen(
        mobileDefectsWorkflowProvider(projectId),
        [this](const AsyncValue<DefectsWorkflowState>& value) {
            // A failed refresh keeps what was last read; a first load that failed leaves the default.
            if (const DefectsWorkflowState* state = value.valueIfAny(); state && m_workflowState != *state) {
                // An optional still empty differs from every state, so the first value read is
                // stored even if it equals the default.
                m_workflowState = *state;
                scheduleRebuild();
            }
        },
        true);
    // Checked once, at construction: a source registered later adds no listeners to a hub that
    // already exists, though chooseSubmissions would find it at the next rebuild.
    if (const auto& submissions = mobileClientSubmissionSource()) {
        m_summarySource = container.listen(
            actions::projectActionItemSummariesProvider(projectId),
            [this](const AsyncValue<QList<actions::ProjectActionItem>>& value) {
                if (const auto* records = value.valueIfAny()) {
                    m_summaries = *records;
                    scheduleRebuild();
                }
            },
            true);
        if (submissions->watchCommercial) {
            m_commercialSource = submissions->watchCommercial(container, projectId,
                                                              [this](const AsyncValue<QList<MobileClientSubmission>>& value) {
                                                                  if (const auto* lines = value.valueIfAny()) {
                                                                      m_commercial = *lines;
                                                                      scheduleRebuild();
                                                                  }
                                                              });
        }
    }
    // Callbacks that ran while the listeners were being set up have only stored their values,
    // since scheduleRebuild does nothing until this flag is set. The one rebuild below then uses
    // them all.
    m_ready = true;
    rebuild();
}

MobileProjectHub::~MobileProjectHub() = default;

void MobileProjectHub::registerAsSiteProjectHub() {
    registerMobileScreen(MobileSiteScreen::ProjectHub, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
        return new MobileProjectHub(context, parent);
    });
}

DefectsWorkflowState MobileProjectHub::workflowState() const { return m_workflowState.value_or(DefectsWorkflowState{}); }

// Collects changes into one rebuild: if the project, the member and the workflow all change in one
// pass of the event loop, the first call queues and the other two return. With the hub as context
// object, the timer's call is dropped if the hub is destroyed first.
void MobileProjectHub::scheduleRebuild() {
    if (!m_ready || m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a change reported during the rebuild can queue another.
        m_rebuildQueued = false;
        rebuild();
    });
}

void MobileProjectHub::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = MobileTwoPaneLayout::isWideOf(this);
    const bool compact = isMobileHubCompact(wide, mobileWindowSize(this).width());
    // Rebuilding only when wide or compact flips keeps a dragged window edge cheap; otherwise only
    // the margins and size limits follow the new size. rebuild() stores both flags, so the next
    // resize compares with the layout actually shown.
    if (wide != m_wide || compact != m_compact) {
        rebuild();
        return;
    }
    applyMargins();
}

// Called after a resize and at the end of rebuild(), since the minimum height sits on the column
// and a new column has none. In compact layout a viewport 700 high gives 700 - 10 - 20 = 670; this
// is what leaves spare height for the stretch in rebuild() to share out.
void MobileProjectHub::applyMargins() {
    const QMargins margins = m_compact ? kCompactHubMargins : mobilePagePadding(this);
    m_padding->setContentsMargins(margins);
    if (m_column) {
        m_column->setMaximumWidth(m_wide ? QWIDGETSIZE_MAX : 1200);
        // At least as tall as the visible area less the top and bottom margins.
        m_column->setMinimumHeight(std::max(0, m_scroll->viewport()->height() - margins.top() - margins.bottom()));
    }
}

QWidget* MobileProjectHub::buildHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("mobile-project-hub-header"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const auto back = m_context.back;
    auto* backButton = new MobileHeaderIconButton(QStringLiteral("←"), [back] {
        if (back) {
            back();
        }
    }, header);
    backButton->setObjectName(QStringLiteral("mobile-project-hub-back"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    backButton->setToolTip(QStringLiteral("Back to projects"));
    row->addWidget(backButton, 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (m_wide) {
        auto* title = new QLabel(QStringLiteral("Project workspace"), header);
        title->setObjectName(QStringLiteral("mobile-project-hub-title"));
        title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 18px; font-weight: 900; background: transparent;"));
        row->addWidget(title, 0, Qt::AlignVCenter);
    } else {
        auto* logo = new CorvaneLogo(m_compact ? 159 : 160, false, header);
        logo->setObjectName(QStringLiteral("mobile-project-hub-logo"));
        row->addWidget(logo, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    QList<TrainingLesson> lessons;
    for (int number : mobileProjectHubLessonNumbers()) {
        lessons << trainingLesson(number);
    }
    TrainingVideoHelpButton::Options training;
    training.compact = true;
    training.mobile = true;
    auto* help = new TrainingVideoHelpButton(*m_context.container, lessons, training, header);
    help->setObjectName(QStringLiteral("mobile-project-hub-training"));
    // The same room as the back button, so the middle stays centred.
    auto* helpBox = new QWidget(header);
    helpBox->setFixedWidth(backButton->diameter());
    auto* helpRow = new QHBoxLayout(helpBox);
    helpRow->setContentsMargins(0, 0, 0, 0);
    helpRow->addStretch(1);
    helpRow->addWidget(help);
    row->addWidget(helpBox, 0, Qt::AlignVCenter);
    return header;
}

// Joins the submissions found in the records with the commercial ones, in that order, and passes
// them on with the project id and the reviewed keys for the final choice. Each part may be
// missing: without a source the result is empty, and before the summaries load the source is given
// an empty list.
QList<MobileClientSubmission> MobileProjectHub::chooseSubmissions() const {
    const auto& source = mobileClientSubmissionSource();
    if (!source) {
        return {};
    }
    QList<MobileClientSubmission> all;
    if (source->forRecords) {
        all = source->forRecords(m_summaries.value_or(QList<actions::ProjectActionItem>()));
    }
    if (m_commercial) {
        all << *m_commercial;
    }
    // Asked for at each rebuild, so a mark stored since the last one counts.
    const QSet<QString> reviewed = source->reviewedKeys ? source->reviewedKeys() : QSet<QString>();
    const auto groupKey = source->groupKey;
    return mobileReturnedClientSubmissions(all, [groupKey](const MobileClientSubmission& one) {
        // Without a groupKey function, submissions with the same title share a key.
        return groupKey ? groupKey(one) : one.title;
    }, m_project.id, reviewed);
}

// The mark is started but its end is not awaited, so the screen opens without waiting for the
// storing to finish, and even if it fails.
void MobileProjectHub::openSubmission(const MobileClientSubmission& submission) {
    if (const auto& source = mobileClientSubmissionSource(); source && source->markReviewed) {
        fireAndForget(markReviewedQuietly(*source, m_context.container, m_project.id, submission));
    }
    if (m_context.openScreen) {
        m_context.openScreen(mobileClientSubmissionScreen(submission));
    }
}

void MobileProjectHub::rebuild() {
    m_wide = MobileTwoPaneLayout::isWideOf(this);
    m_compact = isMobileHubCompact(m_wide, mobileWindowSize(this).width());
    const bool defects = m_project.status == ProjectStatus::DefectsPeriod;
    const DefectsWorkflowState state = workflowState();
    // Read before the old column goes, because the scroll range can shrink while the content is
    // being replaced.
    const int scroll = m_scroll->verticalScrollBar()->value();

    if (m_column) {
        m_padding->removeWidget(m_column);
        // Hidden now so it is not seen beside its replacement; deletion waits for the event loop,
        // so a handler still running in one of its widgets keeps a live object.
        m_column->hide();
        m_column->deleteLater();
    }
    m_column = new QWidget(m_padded);
    m_column->setObjectName(QStringLiteral("mobile-project-hub-column"));
    m_column->setStyleSheet(QStringLiteral("#mobile-project-hub-column { background: transparent; }"));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m_compact ? 12 : 16);

    column->addWidget(buildHeader(m_column));

    // The callbacks below may run after the hub is gone, so they hold a guarded pointer that turns
    // null when it is destroyed.
    QPointer<MobileProjectHub> self(this);
    ProviderContainer* container = m_context.container;
    // m_heroExpanded carries the open state from the previous hero to this one. The callback reads
    // m_project when tapped, not when built.
    m_hero = new MobileProjectHero(m_project, m_compact, m_wide, m_heroExpanded, [self, container] {
        if (self) {
            fireAndForget(showMobileProjectStatusSheet(self, *container, self->m_project, self->m_context.back));
        }
    }, m_column);
    connect(m_hero, &MobileProjectHero::expandedChanged, this, [this](bool expanded) { m_heroExpanded = expanded; });
    column->addWidget(m_hero);

    m_submissions = chooseSubmissions();
    if (!m_submissions.isEmpty()) {
        // A non-empty list means a source is registered, because chooseSubmissions returns nothing
        // without one. Its panel function may still be missing or return null, and the page then
        // goes without the panel.
        const auto& source = mobileClientSubmissionSource();
        QWidget* panel = source->panel ? source->panel(m_submissions, [self](const MobileClientSubmission& submission) {
            if (self) {
                self->openSubmission(submission);
            }
        }, m_column) : nullptr;
        if (panel) {
            column->addWidget(panel);
        }
    }

    if (showsMobileDefectsNotice(m_memberActive, m_project, state)) {
        const auto openScreen = m_context.openScreen;
        // `state` is captured as it is now; a changed workflow state rebuilds the page and with it
        // this notice, so the copy is soon replaced.
        column->addWidget(new MobileDefectsWorkflowNotification(
            state,
            [self, container, state] {
                if (self) {
                    fireAndForget(showMobileDefectsWorkflowSheet(self, *container, self->m_project, state));
                }
            },
            [openScreen] {
                if (openScreen) {
                    openScreen(MobileSiteScreen::SnagList);
                }
            },
            m_column));
    }

    auto* caption = createMobileSectionLabel(defects ? QStringLiteral("Defects close-out") : QStringLiteral("Site workflow"), m_column);
    caption->setObjectName(QStringLiteral("mobile-project-hub-caption"));
    column->addWidget(caption);

    // One item takes the spare height. On a compact page outside the defects period it is the
    // workflow, with factor 1; otherwise the workflow gets 0 and an empty stretch at the bottom
    // keeps the content at the top.
    const bool stretch = m_compact && !defects;
    MobileSiteWorkflow::Options options;
    options.compact = m_compact;
    options.wide = m_wide;
    options.textScale = textScaleFactor();
    options.stretch = stretch;
    m_workflow = new MobileSiteWorkflow(m_project, m_context.openScreen, options, m_column);
    column->addWidget(m_workflow, stretch ? 1 : 0);

    if (!defects) {
        column->addWidget(new MobileProjectDrawingsQuickCard([self] {
            if (self) {
                fireAndForget(self->openFloorPlans());
            }
        }, m_compact, m_column));
    }
    if (!stretch) {
        column->addStretch(1);
    }
    m_padding->addWidget(m_column, 1);
    applyMargins();
    m_column->show();
    // setValue() clamps to the scroll bar's range, so an offset beyond the end of a shorter page
    // lands on its new bottom.
    m_scroll->verticalScrollBar()->setValue(scroll);
    emit rebuilt();
}

QCoro::Task<void> MobileProjectHub::openFloorPlans() {
    QPointer<MobileProjectHub> self(this);
    // Container and id are copied before the wait, since the hub and its members may be gone when
    // the records arrive.
    ProviderContainer* container = m_context.container;
    const QString projectId = m_project.id;
    QList<actions::ProjectActionItem> records;
    try {
        records = co_await container->future(actions::projectActionItemsProvider(projectId));
    } catch (...) {
        // Nothing opens, and nothing is said.
        co_return;
    }
    // Loading may take long enough for the user to leave, and a sheet must not open over a hub
    // that is gone or hidden.
    if (!self || !self->isVisible()) {
        co_return;
    }
    const std::optional<MobileSnagDrawingManager>& manager = mobileSnagDrawingManager();
    if (!manager || !manager->open) {
        QWidget* over = self.data();
        co_await showFloorPlansPlaceholder(over);
        co_return;
    }
    QList<actions::ProjectActionItem> snags;
    for (const actions::ProjectActionItem& record : records) {
        if (actions::isSnagItem(record)) {
            snags << record;
        }
    }
    // A manager that does not supply selectableDrawings still opens, with an empty list of
    // drawings.
    const QList<actions::ProjectActionItem> drawings =
        manager->selectableDrawings ? manager->selectableDrawings(records) : QList<actions::ProjectActionItem>();
    // Copied now rather than before the wait, so a project updated in the meantime is the one
    // passed on.
    const Project project = self->m_project;
    QWidget* over = self.data();
    co_await manager->open(over, *container, project, records, drawings, snags);
}

} // namespace corvane::mobile
