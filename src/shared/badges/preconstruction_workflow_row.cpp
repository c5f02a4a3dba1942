/*
 * Shows one workflow step as a clickable row in a wide or a narrow form. The constructor builds
 * the wide form, and resizeEvent rebuilds the content whenever the width crosses kWideWidth. Each
 * build throws away the old content widget and its labels, but carries the caller's status button
 * over to the new one. The single-line texts of the wide form use ElidedLabel, which shortens them
 * while painting.
 */
#include "shared/badges/preconstruction_workflow_row.h"

#include "core/theme/portal_theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace corvane {

namespace {

// A complete step shows a green tick in place of its own glyph.
QLabel* iconTile(const QString& glyph, bool complete, QWidget* parent) {
    auto* tile = new QLabel(complete ? QStringLiteral("✓") : glyph, parent);
    tile->setObjectName(QStringLiteral("workflowStepIcon"));
    tile->setFixedSize(38, 38);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(
        complete ? QStringLiteral(
                       "background-color: #DCFCE7; color: #15803D; border-radius: 10px; font-size: 18px; "
                       "font-weight: 900;")
                 : QStringLiteral(
                       "background-color: #EDEBFF; color: #4F46E5; border-radius: 10px; font-size: 17px;"));
    return tile;
}

} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    // With an ignored width policy the layout does not ask for room for the full text, so a long
    // description cannot push the row wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// A plain label's minimum would be the width of its text, which would stop the layout from
// shrinking it; only the height is kept.
QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

// Measured against the current width at each call, so the shortened text follows a resize while
// text() still returns the whole string.
QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment() | Qt::TextSingleLine), shownText());
}

PreconstructionWorkflowRow::PreconstructionWorkflowRow(Step step, QWidget* statusButton,
                                                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_step(std::move(step))
    , m_statusButton(statusButton)
    , m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("preconstructionWorkflowRow"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The width is not known yet, so the row starts wide; the first resize below kWideWidth swaps
    // it.
    build(true);
}

// An explicit label wins over both flags, and "not required" wins over "complete".
QString PreconstructionWorkflowRow::wideStatusText(const Step& step) {
    if (step.statusLabel) {
        return *step.statusLabel;
    }
    if (step.isNotRequired) {
        return QStringLiteral("Not required");
    }
    return step.isComplete ? QStringLiteral("Ready") : QStringLiteral("To complete");
}

// isNotRequired is not read here: an incomplete step with that flag and no label says "Not
// required" in the wide form and "To complete" in this one.
QString PreconstructionWorkflowRow::narrowStatusText(const Step& step) {
    if (step.statusLabel) {
        return *step.statusLabel;
    }
    return step.isComplete ? QStringLiteral("Ready") : QStringLiteral("To complete");
}

QString PreconstructionWorkflowRow::numberText() const {
    // Pads to at least two digits: 3 gives "03", 12 stays "12", and 100 is not cut.
    return QStringLiteral("%1").arg(m_step.stepNumber, 2, 10, QLatin1Char('0'));
}

QString PreconstructionWorkflowRow::statusText() const {
    return m_statusText;
}

void PreconstructionWorkflowRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kWideWidth;
    // Rebuilding only when the form changes keeps the labels alive through ordinary resizing.
    if (wide != m_wide) {
        build(wide);
    }
}

void PreconstructionWorkflowRow::mouseReleaseEvent(QMouseEvent* event) {
    // Counts as a tap only if the left button is released inside the row, so dragging off it
    // cancels.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
        // Nothing in the row is touched after the callback, and the event stops here; other
        // releases go to the base class, which lets them pass to the parent.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PreconstructionWorkflowRow::build(bool wide) {
    // Set before any widget changes, so a resize arriving during the build is compared with the
    // new form.
    m_wide = wide;
    if (m_statusButton) {
        // The button sits inside the old content after an earlier build. Moving it to the row
        // first saves it from the delete below, which destroys all children of that content.
        m_statusButton->setParent(this);
    }
    // Null on the first build, where delete does nothing. Later it also takes the old content out
    // of the row's layout, leaving room for one content widget at a time.
    delete m_content;
    m_content = new QWidget(this);
    m_content->setObjectName(wide ? QStringLiteral("workflowRowWide") : QStringLiteral("workflowRowNarrow"));
    layout()->addWidget(m_content);
    const QString titleColour = PortalTheme::titleText(this).name();

    if (wide) {
        m_statusText = wideStatusText(m_step);
        m_content->setFixedHeight(64);
        auto* row = new QHBoxLayout(m_content);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(12);
        row->addWidget(iconTile(m_step.icon, m_step.isComplete, m_content));
        auto* number = new QLabel(numberText(), m_content);
        number->setObjectName(QStringLiteral("workflowStepNumber"));
        number->setStyleSheet(QStringLiteral("color: %1; font-weight: 900;").arg(titleColour));
        row->addWidget(number);
        auto* title = new ElidedLabel(m_step.title, m_content);
        title->setObjectName(QStringLiteral("workflowStepTitle"));
        title->setFixedWidth(245);
        // An ignored width would let the description draw over the title.
        title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        title->setStyleSheet(QStringLiteral("color: %1; font-weight: 800;").arg(titleColour));
        row->addWidget(title);
        auto* description = new ElidedLabel(m_step.description, m_content);
        description->setObjectName(QStringLiteral("workflowStepDescription"));
        description->setStyleSheet(QStringLiteral("color: #667085;"));
        // The only stretch in this form: the description takes whatever width the fixed items
        // leave, and is the part that gets shortened.
        row->addWidget(description, 1);
        auto* pill = new QLabel(m_statusText, m_content);
        pill->setObjectName(QStringLiteral("workflowStatusPill"));
        pill->setStyleSheet(
            m_step.isComplete
                ? QStringLiteral(
                      "background-color: #DCFCE7; color: #15803D; border-radius: 11px; padding: 3px 10px; "
                      "font-size: 12px; font-weight: 800;")
                : QStringLiteral(
                      "background-color: #F2F4F7; color: #475467; border-radius: 11px; padding: 3px 10px; "
                      "font-size: 12px; font-weight: 800;"));
        row->addWidget(pill, 0, Qt::AlignVCenter);
        if (m_statusButton) {
            row->addWidget(m_statusButton);
        }
        auto* arrow = new QLabel(QStringLiteral("→"), m_content);
        arrow->setObjectName(QStringLiteral("workflowStepArrow"));
        arrow->setStyleSheet(QStringLiteral("color: #667085; font-size: 16px;"));
        row->addWidget(arrow);
    } else {
        m_statusText = narrowStatusText(m_step);
        m_content->setAttribute(Qt::WA_StyledBackground);
        // The id selector limits the white background to this widget; a bare rule would be
        // inherited by the labels inside.
        m_content->setStyleSheet(QStringLiteral("#workflowRowNarrow { background-color: #FFFFFF; }"));
        auto* row = new QHBoxLayout(m_content);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(16);
        // Passing false keeps the step's own glyph even when it is complete; here completion shows
        // only in the subtitle's text.
        row->addWidget(iconTile(m_step.icon, false, m_content));
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        // Number and title share one wrapping label, so a long title grows downwards instead of
        // being cut as in the wide form.
        auto* title = new QLabel(numberText() + QStringLiteral("  ") + m_step.title, m_content);
        title->setObjectName(QStringLiteral("workflowStepTitle"));
        title->setWordWrap(true);
        title->setStyleSheet(QStringLiteral("color: #111827; font-weight: 800;"));
        texts->addWidget(title);
        auto* subtitle = new QLabel(m_step.description + QStringLiteral(" · ") + m_statusText, m_content);
        subtitle->setObjectName(QStringLiteral("workflowStepSubtitle"));
        subtitle->setWordWrap(true);
        subtitle->setStyleSheet(QStringLiteral("color: #475467;"));
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        if (m_statusButton) {
            row->addWidget(m_statusButton);
        }
    }
    if (m_statusButton) {
        // setParent above hid the button, so each build must show it again; a caller's own hide()
        // therefore does not outlast a change of form.
        m_statusButton->show();
    }
    // A child created after its parent is already on screen starts hidden, which is the case for
    // rebuilds from resizeEvent.
    m_content->show();
}

} // namespace corvane
