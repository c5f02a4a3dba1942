/*
 * Stacks a title over a subtitle and paints a line under them. The labels hold the texts, and the
 * accessors read them back from there. Label colours are written into style sheets and so need
 * applying again when the theme changes, whereas the line's colour is looked up at each paint.
 */
#include "features/dashboard/presentation/panels/panel_header.h"

#include "core/theme/portal_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::dashboard {

PanelHeader::PanelHeader(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardPanelHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("panelHeaderTitle"));
    m_title->setWordWrap(true);
    m_subtitle = new QLabel(subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("panelHeaderSubtitle"));
    m_subtitle->setWordWrap(true);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    // Gives the labels a style at once; it has to follow their creation, as it uses both.
    applyColours();
}

QString PanelHeader::title() const {
    return m_title->text();
}

QString PanelHeader::subtitle() const {
    return m_subtitle->text();
}

void PanelHeader::applyColours() {
    m_title->setStyleSheet(QStringLiteral("font-size: 17pt; font-weight: 900; color: %1;")
                               .arg(PortalTheme::titleText(this).name()));
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 700; color: %1;")
                                  .arg(PortalTheme::bodyText(this).name()));
}

// The colours follow the theme of whatever the header is placed in, once it is placed.
bool PanelHeader::event(QEvent* event) {
    // Either event can mean another theme than the one read in the constructor, so the label
    // styles are built again.
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) {
        applyColours();
    }
    return QWidget::event(event);
}

void PanelHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill covers the last pixel row, y = height() - 1. The layout's bottom margin of 14 keeps
    // the labels clear of it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), PortalTheme::divider(this));
}

} // namespace corvane::dashboard
