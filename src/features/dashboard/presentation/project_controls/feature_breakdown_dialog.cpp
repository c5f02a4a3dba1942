/*
 * Shows a modal breakdown of projects as a card centred over the parent's window, and turns a
 * press on a row into navigation. The constructor lays out the fixed parts once, and rebuildList()
 * then fills the scrolled list from m_sourceRows, m_type and m_stageChanger. For the defects kind
 * two watches change the last two inputs that can move, the rows and the right to change stages,
 * and rebuild the list after each change. Row callbacks come back to the dialog through a guarded
 * pointer, either to close it and go to a route or to start a stage change. The dialog itself
 * covers the whole host window, so it can paint the ground around the card and catch presses
 * there.
 */
#include "features/dashboard/presentation/project_controls/feature_breakdown_dialog.h"

#include "core/async/tasks.h"
#include "core/state/watch_with.h"
#include "core/theme/portal_theme.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/domain/dashboard_rights.h"
#include "features/dashboard/domain/feature_breakdown/feature_breakdown.h"
#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"
#include "features/dashboard/presentation/project_controls/feature_breakdown_rows.h"
#include "features/dashboard/presentation/status_change/defects_workflow_change.h"
#include "features/permissions/data/permissions_providers.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::dashboard {

namespace {

const QColor kBreakdownDarkSurface(0x11, 0x18, 0x32);

} // namespace

// The dialog hangs on the parent's window rather than on `parent` itself, because showEvent()
// takes its size and position from parentWidget(). A null `parent` is allowed: the colours are
// then the light ones and showEvent() picks a size of its own.
FeatureBreakdownDialog::FeatureBreakdownDialog(ProviderContainer& container, DashboardFeatureSummary summary,
                                               FeatureBreakdownType type, FeatureBreakdownGo go, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_container(container)
    , m_type(type)
    , m_go(std::move(go))
    , m_sourceRows(std::move(summary.rows)) {
    setObjectName(QStringLiteral("featureBreakdownDialog"));
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Read once from the widget that asked for the dialog; a theme change while it is open does
    // not restyle the card.
    m_dark = parent && PortalTheme::isDark(parent);
    const QString titleColour = m_dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#101828");
    const QString bodyColour = m_dark ? QStringLiteral("#C7CCE0") : QStringLiteral("#475467");

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("featureBreakdownCard"));
    // The id selector limits the background and radius to the card; a bare rule would be inherited
    // by the frames and labels inside it.
    m_card->setStyleSheet(QStringLiteral("QFrame#featureBreakdownCard { background: %1; border-radius: 18px; }")
                              .arg(m_dark ? kBreakdownDarkSurface.name() : QStringLiteral("#FFFFFF")));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const BreakdownHeading heading{
        .title = featureBreakdownTitle(type),
        .titleName = QStringLiteral("featureBreakdownTitle"),
        .titleStyle = QStringLiteral("font-size: 19px; font-weight: 900; color: %1;").arg(titleColour),
        .subtitle = featureBreakdownSubtitle(type),
        .subtitleName = QStringLiteral("featureBreakdownSubtitle"),
        .subtitleStyle = QStringLiteral("font-weight: 700; color: %1;").arg(bodyColour),
        .subtitleWraps = true,
        .closeName = QStringLiteral("featureBreakdownClose"),
        .closeColour = QColor(titleColour),
        .margins = QMargins(24, 20, 16, 16),
        .spacing = 12};
    column->addLayout(breakdownDialogHeading(heading, m_card, this));

    const QColor dividerColour = m_dark ? QColor(0x2A, 0x33, 0x55) : QColor(0xE4, 0xE7, 0xEC);
    column->addWidget(breakdownDivider(dividerColour, m_card));
    auto* band = new QWidget(m_card);
    band->setObjectName(QStringLiteral("featureBreakdownHeaderBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("QWidget#featureBreakdownHeaderBand { background: #EEF4FF; }"));
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(new FeatureBreakdownHeader(featureBreakdownColumns(type), band));
    column->addWidget(band);
    column->addWidget(breakdownDivider(dividerColour, m_card));

    auto* scroll = new QScrollArea(m_card);
    scroll->setObjectName(QStringLiteral("featureBreakdownScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, so its columns are shared out over what is there and
    // the horizontal scroll bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("featureBreakdownList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(QStringLiteral("QWidget#featureBreakdownList { background: #FFFFFF; }"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 12);
    m_listLayout->setSpacing(0);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);

    // Both watches end in rebuildList(), which needs m_list and m_listLayout, so they are set up
    // only after the scroll area has been built.
    if (type == FeatureBreakdownType::defects) {
        // The whole project list's rows, whatever narrows the cards; a completed project leaves
        // after the stage change reloads them. A reload in flight keeps what is shown, so a row
        // whose change is still running stays on screen until the new rows arrive.
        watchWith(this, m_container, dashboardFeatureSummaryProvider,
                  [this](const AsyncValue<DashboardFeatureSummary>& value) {
                      if (const DashboardFeatureSummary* loaded = value.valueIfAny(); loaded && !value.isReloading()) {
                          m_sourceRows = loaded->rows;
                          rebuildList();
                      }
                  });
        watchWith(this, m_container, permissions::currentWorkspaceMemberProvider,
                  [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
                      const auto* member = value.valueIfAny();
                      const bool changer = member && DashboardRights::of(*member).managerOrAdmin;
                      // A member reload that leaves the right as it was must not rebuild, since
                      // that would replace every row widget for nothing. No member yet counts as
                      // no right, so the cells start as plain text.
                      if (changer != m_stageChanger) {
                          m_stageChanger = changer;
                          rebuildList();
                      }
                  });
    }
    // The first fill, from the summary passed in. For the kinds other than defects it is also the
    // only one.
    rebuildList();
}

// Searched afresh on each call, so the pointers hold only until the next rebuildList(). Rows it
// has replaced no longer have m_list as parent and are not found, even while their deletion is
// pending.
QList<FeatureBreakdownRow*> FeatureBreakdownDialog::rows() const {
    return m_list->findChildren<FeatureBreakdownRow*>();
}

// Empties the layout and builds it again from the current inputs; nothing is updated in place, so
// a caller only has to change m_sourceRows or m_stageChanger first.
void FeatureBreakdownDialog::rebuildList() {
    // takeAt() hands the item over and returns null once the layout is empty. Item and widget are
    // separate objects: deleting the item leaves its widget alive, and the closing stretch is an
    // item without a widget.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the list at once, deleted once the event that rebuilt it is over.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    const QList<DashboardFeatureProjectRow> selected = featureBreakdownRows(m_sourceRows, m_type);
    if (selected.isEmpty()) {
        auto* empty = new QLabel(featureBreakdownEmptyText(m_type), m_list);
        empty->setObjectName(QStringLiteral("featureBreakdownEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(120);
        empty->setStyleSheet(QStringLiteral("font-weight: 700; color: #475467;"));
        m_listLayout->addWidget(empty);
        m_listLayout->addStretch(1);
        return;
    }
    const QList<FeatureBreakdownColumn> columns = featureBreakdownColumns(m_type);
    // Guards the callbacks below, which are stored in row widgets and can be called from there
    // after this function has returned.
    const QPointer<FeatureBreakdownDialog> self(this);
    // A bucket of 3 rows adds 7 widgets: the band reading "3 projects", then a row and a divider
    // three times.
    for (const FeatureStatusBucket& bucket : featureRowsByStatus(selected)) {
        m_listLayout->addWidget(new BreakdownStatusHeader(bucket.status, int(bucket.rows.size()), m_list));
        for (const DashboardFeatureProjectRow& row : bucket.rows) {
            // Left empty, this tells the row to show its stage as plain text, so the right to
            // change stages is decided here and not in the row.
            std::function<void(QWidget*)> changeStage;
            if (m_type == FeatureBreakdownType::defects && m_stageChanger) {
                // The row's data is captured by value, because m_sourceRows may be replaced while
                // the widget still holds this callback.
                changeStage = [self, row](QWidget* rowWidget) {
                    if (self) {
                        fireAndForget(changeDefectsWorkflow(self->m_container, rowWidget, row));
                    }
                };
            }
            const QString projectId = row.project.id;
            auto* rowWidget = new FeatureBreakdownRow(
                row, columns,
                [self, projectId] {
                    if (self) {
                        self->openRow(projectId);
                    }
                },
                std::move(changeStage), m_list);
            m_listLayout->addWidget(rowWidget);
            m_listLayout->addWidget(breakdownDivider(QColor(0xEA, 0xEC, 0xF0), m_list));
        }
    }
    // Takes up the spare height, so that a short list stays at the top instead of spreading its
    // rows.
    m_listLayout->addStretch(1);
}

// Route and callback are copied into locals before accept(), so nothing of the dialog is read once
// it has closed. Closing comes first, which means the navigation runs with the modal dialog
// already out of the way. An empty callback just closes.
void FeatureBreakdownDialog::openRow(const QString& projectId) {
    const QString route = featureRoute(projectId, m_type);
    FeatureBreakdownGo go = m_go;
    accept();
    if (go) {
        go(route);
    }
}

// Centres the card within the margins and the largest size. In a window 800 by 600 the height is
// min(680, 600 - 56) = 544 with its top at 28; in one 800 high it is 680 with its top at (800 -
// 680) / 2 = 60. The floors of 320 and 240 keep the card usable when the window leaves less than
// that.
void FeatureBreakdownDialog::placeCard() {
    const int width = std::min(featureBreakdownLargestWidth(m_type), std::max(320, this->width() - 2 * kWindowMargin));
    const int height = std::min(kLargestHeight, std::max(240, this->height() - 2 * kWindowMargin));
    m_card->setGeometry((this->width() - width) / 2, std::max(kWindowMargin, (this->height() - height) / 2), width, height);
}

void FeatureBreakdownDialog::showEvent(QShowEvent* event) {
    // Over the whole window, so that a press beside the card lands here.
    if (QWidget* host = parentWidget()) {
        // The dialog is a window of its own, so the host's corner has to be turned into screen
        // coordinates.
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        m_ground.take(host);
    } else {
        // With no host there is no window to cover, so the dialog grows to hold the largest card
        // and its margins: at least 680 + 2 * 28 = 736 high.
        resize(std::max(width(), featureBreakdownLargestWidth(m_type) + 2 * kWindowMargin),
               std::max(height(), kLargestHeight + 2 * kWindowMargin));
    }
    // Called here as well as from resizeEvent(), so the card's place does not depend on the size
    // having changed.
    placeCard();
    QDialog::showEvent(event);
}

void FeatureBreakdownDialog::resizeEvent(QResizeEvent* event) {
    placeCard();
    QDialog::resizeEvent(event);
}

void FeatureBreakdownDialog::mousePressEvent(QMouseEvent* event) {
    // Both sides are in the dialog's coordinates, since the card is its direct child.
    if (!m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void FeatureBreakdownDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Alpha 110 of 255 is about 43 %.
    m_ground.paint(painter, rect(), QColor(16, 24, 40, 110));
}

// open() returns at once instead of waiting for the answer, so the caller gets a dialog that is
// still up. It is deleted after closing; anyone who keeps the pointer longer should hold it in a
// QPointer. The attribute is set here and not in the constructor, so a dialog constructed directly
// keeps its usual ownership.
FeatureBreakdownDialog* showFeatureBreakdownDialog(QWidget* parent, ProviderContainer& container,
                                                   DashboardFeatureSummary summary, FeatureBreakdownType type,
                                                   FeatureBreakdownGo go) {
    auto* dialog = new FeatureBreakdownDialog(container, std::move(summary), type, std::move(go), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace corvane::dashboard
