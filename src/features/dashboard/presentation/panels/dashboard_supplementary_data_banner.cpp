/*
 * Shows a warning that names the totals that failed, with a retry button, inside a PortalPanel.
 * The text is composed once, at construction, so a different set of failures needs a new banner.
 * Resizing moves the button between the message's right side and the line below it, and polish or
 * palette events restyle the message.
 */
#include "features/dashboard/presentation/panels/dashboard_supplementary_data_banner.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStringList>

namespace corvane::dashboard {

// The flags decide the subject of the sentence: both give "commercial totals and project-control
// totals", one gives its part alone. At least one must be set for the sentence to have a subject.
QString DashboardSupplementaryDataBanner::message(bool commercialFailed, bool projectControlsFailed) {
    QStringList failed;
    if (commercialFailed) {
        failed << QStringLiteral("commercial totals");
    }
    if (projectControlsFailed) {
        failed << QStringLiteral("project-control totals");
    }
    return QStringLiteral("Projects are available, but ") + failed.join(QStringLiteral(" and ")) +
           QStringLiteral(" could not be refreshed. Values marked as unavailable should not be treated as current.");
}

DashboardSupplementaryDataBanner::DashboardSupplementaryDataBanner(bool commercialFailed, bool projectControlsFailed,
                                                                   std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardSupplementaryDataBanner"));
    auto* inner = new QWidget;
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, inner);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(14);

    // Icon and message share this widget, so turning the outer row moves the button and leaves
    // these two side by side.
    m_warning = new QWidget(inner);
    auto* warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->setSpacing(10);
    auto* icon = new QLabel(m_warning);
    icon->setObjectName(QStringLiteral("supplementaryDataIcon"));
    icon->setPixmap(glyphPixmap(QStringLiteral("\u26A0"), QColor(0xF5, 0x9E, 0x0B), 22));
    icon->setFixedSize(24, 24);
    warningRow->addWidget(icon, 0, Qt::AlignTop);
    m_text = new QLabel(message(commercialFailed, projectControlsFailed), m_warning);
    m_text->setObjectName(QStringLiteral("supplementaryDataMessage"));
    m_text->setWordWrap(true);
    // With the Ignored policy the width hint of the long text does not count, so the label takes
    // the width the row has left and wraps within it.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    warningRow->addWidget(m_text, 1, Qt::AlignTop);

    m_retry = new QPushButton(glyphIcon(QStringLiteral("\u21BB"), QColor(0x6C, 0x63, 0xFF)), QStringLiteral("Retry data"), inner);
    m_retry->setObjectName(QStringLiteral("supplementaryDataRetry"));
    m_retry->setProperty("buttonKind", QStringLiteral("outlined"));
    // An empty callback is accepted: the button is shown, and a click does nothing.
    connect(m_retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
    m_row->addWidget(m_warning, 1);
    m_row->addWidget(m_retry, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(inner, QMargins(18, 16, 18, 16), false, this));
}

// The colours follow the theme of whatever the banner is placed in, once it is placed.
bool DashboardSupplementaryDataBanner::event(QEvent* event) {
    // The constructor sets no style on the message; its weight and colour first come from here,
    // when the banner is polished.
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) {
        m_text->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::titleText(this).name()));
    }
    return QWidget::event(event);
}

void DashboardSupplementaryDataBanner::arrange(bool buttonBeside) {
    // The flag starts as true, like the row the constructor builds, so the layout is touched only
    // when the width crosses the threshold.
    if (buttonBeside == m_buttonBeside) {
        return;
    }
    m_buttonBeside = buttonBeside;
    m_row->setDirection(buttonBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Below the message the button spans the full width; beside it, it keeps its own size.
    m_row->setAlignment(m_retry, buttonBeside ? Qt::AlignVCenter : Qt::Alignment());
}

void DashboardSupplementaryDataBanner::resizeEvent(QResizeEvent* event) {
    // The banner's own outer width counts, not the room inside the panel: 620 puts the button
    // beside the message, 619 below it.
    arrange(event->size().width() >= kButtonBesideWidth);
    QWidget::resizeEvent(event);
}

} // namespace corvane::dashboard
