/*
 * Builds and paints one project card as a single button. The constructor lays out the badge, texts
 * and pills once from the project. For a project in its defects period it also listens to the
 * workflow, and each value goes through applyWorkflow(), which hides or shows the alert pill and
 * replaces the stage summary. The background, border and focus ring are drawn in paintEvent(),
 * beneath the child widgets.
 */
#include "features/mobile/presentation/mobile_project_card.h"

#include "core/state/provider_container.h"
#include "features/mobile/data/mobile_defects_workflow.h"
#include "features/mobile/domain/mobile_project_list.h"
#include "features/mobile/presentation/widgets/mobile_defects_status_summary.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace corvane::mobile {

namespace {

// Alpha is written as 0 to 255: the colour C9D2F2 with alpha 20 gives "rgba(201,210,242,20)".
QString rgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// 4 %, 24 % of 255.
constexpr int kCardTintAlpha = 10;
// 24 % of 255 is 61.2, cut to 61, just as 10.2 is cut to 10 above.
constexpr int kCardBorderAlpha = 61;

} // namespace

// The accessible name is the text without the glyph, so a screen reader does not speak the symbol.
// Plain text format shows any markup in the text literally.
QLabel* createMobileProjectPill(const QString& text, const QColor& colour, int fillAlpha, int borderAlpha,
                                const QString& icon, QWidget* parent) {
    auto* pill = new QLabel(icon.isEmpty() ? text : icon + QStringLiteral("  ") + text, parent);
    pill->setAccessibleName(text);
    pill->setTextFormat(Qt::PlainText);
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 11px; "
                                       "padding: 3px 9px; font-size: 12px; font-weight: 800; }")
                            .arg(colour.name(), rgba(colour, fillAlpha), rgba(colour, borderAlpha)));
    return pill;
}

MobileProjectCard::MobileProjectCard(ProviderContainer& container, projects::Project project,
                                     std::function<void(const projects::Project&)> onTap, QWidget* parent)
    : QAbstractButton(parent), m_project(std::move(project)) {
    setObjectName(QStringLiteral("mobile-project-card-") + m_project.id);
    setAccessibleName(m_project.projectName);
    setCursor(Qt::PointingHandCursor);
    // A button's own policy would hold the card at its one-line width and fixed height; the card
    // takes the list's width and the height its wrapped pills need.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const QColor statusColour = QColor::fromRgba(projects::projectStatusColour(m_project.status));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(12);
    outer->addWidget(new MobileIconBadge(QStringLiteral("▰"), statusColour, 44, 22, this), 0, Qt::AlignTop);

    auto* body = new QWidget(this);
    // Lets a press on the texts or pills fall through to the card, which is the button that emits
    // clicked().
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    auto* name = new QLabel(m_project.projectName, body);
    name->setObjectName(QStringLiteral("mobile-project-card-name"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setMaximumHeight(46); // two lines
    name->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 16px; font-weight: 900; background: transparent;"));
    m_column->addWidget(name);

    const QString subtitle = mobileProjectCardSubtitle(m_project);
    if (!subtitle.isEmpty()) {
        auto* line = new QLabel(body);
        line->setObjectName(QStringLiteral("mobile-project-card-subtitle"));
        line->setTextFormat(Qt::PlainText);
        line->setStyleSheet(QStringLiteral("color: #AAB4D4; font-size: 13px; background: transparent;"));
        line->setText(subtitle);
        line->setToolTip(subtitle);
        // Together with the Ignored policy this keeps a long subtitle from widening the card; the
        // label takes the width that is left and cuts the text off.
        line->setMinimumWidth(1);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_column->addWidget(line);
    }

    auto* pills = new QWidget(body);
    pills->setObjectName(QStringLiteral("mobile-project-card-pills"));
    auto* flow = new FlowLayout(pills, 6);
    flow->setContentsMargins(0, 2, 0, 0);
    // A tender workspace gets a fixed pill in place of its status label, so the first pill is one
    // or the other.
    if (m_project.isTenderWorkspace) {
        flow->addWidget(createMobileProjectPill(QStringLiteral("Tendering · site visit"), QColor(0xC9, 0xD2, 0xF2), 20, 40,
                                                QStringLiteral("☰"), pills));
    } else {
        flow->addWidget(createMobileProjectPill(projects::projectStatusLabel(m_project.status), statusColour, 31, 71, {}, pills));
    }
    if (const std::optional<QString> alert = mobileDefectsAlertLabel(m_project)) {
        const QColor alertColour = QColor::fromRgba(mobileDefectsAlertColor(m_project));
        m_alert = createMobileProjectPill(*alert, alertColour, 20, 255, {}, pills);
        m_alert->setObjectName(QStringLiteral("mobile-project-card-alert"));
        flow->addWidget(m_alert);
    }
    if (const std::optional<QString> date = mobileProjectDatePill(m_project)) {
        auto* datePill = createMobileProjectPill(*date, QColor(0xC9, 0xD2, 0xF2), 14, 36, QStringLiteral("▦"), pills);
        datePill->setObjectName(QStringLiteral("mobile-project-card-date"));
        flow->addWidget(datePill);
    }
    // Added last here, so the stage summary that applyWorkflow() appends later lands below the
    // pills.
    m_column->addWidget(pills);
    outer->addWidget(body, 1);
    auto* chevron = new QLabel(QStringLiteral("›"), this);
    chevron->setStyleSheet(QStringLiteral("color: #8C97BB; font-size: 24px; font-weight: 700; background: transparent;"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(chevron, 0, Qt::AlignVCenter);

    // The callback moves into the connection and lives as long as the card. An empty one is
    // allowed; the tap then does nothing.
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap) {
            onTap(m_project);
        }
    });

    // Only cards of projects in their defects period read the workflow.
    if (m_project.status == projects::ProjectStatus::DefectsPeriod) {
        m_workflow = container.listen(
            mobileDefectsWorkflowProvider(m_project.id),
            [this](const AsyncValue<projects::DefectsWorkflowState>& value) {
                // While there is no value the pointer is null, and applyWorkflow() receives
                // nothing: the alert pill stays and no summary is shown.
                const projects::DefectsWorkflowState* state = value.valueIfAny();
                applyWorkflow(state ? std::optional<projects::DefectsWorkflowState>(*state) : std::nullopt);
            },
            true);
    }
}

// Asks isHidden() and not isVisible(), so the answer is right even before the card itself is on
// screen.
bool MobileProjectCard::showsAlert() const { return m_alert && !m_alert->isHidden(); }
bool MobileProjectCard::showsSummary() const { return m_summary != nullptr; }

// Can run many times, so it starts from whatever the last call left. With no state the alert shows
// alone; at ArrangeMeeting the alert and the summary both show; at any other stage only the
// summary does.
void MobileProjectCard::applyWorkflow(std::optional<projects::DefectsWorkflowState> state) {
    if (m_alert) {
        m_alert->setHidden(state && state->stage != projects::DefectsWorkflowStage::ArrangeMeeting);
        // The flow layout places its pills again without the hidden one.
        QLayout* pills = m_alert->parentWidget()->layout();
        pills->invalidate();
        // The row's own size may not change when a pill is hidden, so the layout is run again by
        // hand over the same area. A row not yet visible is laid out when it is shown.
        if (m_alert->parentWidget()->isVisible()) {
            pills->setGeometry(m_alert->parentWidget()->rect());
        }
    }
    // Deleting the widget also takes it out of the column. The pointer is cleared at once because
    // showsSummary() relies on it.
    delete m_summary;
    m_summary = nullptr;
    if (state) {
        m_summary = new MobileDefectsStatusSummary(*state, m_column->parentWidget());
        m_column->addWidget(m_summary);
    }
    // The summary changes the height the card needs, and this tells the surrounding layout to ask
    // again.
    updateGeometry();
}

void MobileProjectCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor status = QColor::fromRgba(projects::projectStatusColour(m_project.status));
    const QColor base(0x15, 0x1D, 0x36);
    QColor tinted = status;
    tinted.setAlpha(kCardTintAlpha);
    // Half a pixel in on each side puts the 1 px border on whole pixels: a 300 by 100 card gets a
    // box from 0.5, 0.5 to 299.5, 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 18, 18);
    // The opaque base must come first; the tint is almost transparent and would let the list
    // behind show through.
    painter.fillPath(path, base);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, tinted);
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillPath(path, gradient);
    QColor border = status;
    border.setAlpha(kCardBorderAlpha);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    // Drawn last so that the wider ring covers the status border. No brush is set, so drawPath()
    // only strokes and leaves the fill alone.
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x6C, 0x63, 0xFF), 2));
        painter.drawPath(path);
    }
}

} // namespace corvane::mobile
