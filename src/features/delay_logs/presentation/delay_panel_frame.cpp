/*
 * Sets up the shared panel frame in two steps: delayPanelContent makes an empty column, and once
 * the caller has filled it, fillDelayPanel wraps it in a portal panel. The content has no parent
 * until that second step. The counted heading is a separate row that a caller can add to the
 * column.
 */
#include "features/delay_logs/presentation/delay_panel_frame.h"

#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/delay_pills.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvane::delay_logs {

DelayPanelContent delayPanelContent(int spacing) {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return {widget, column};
}

void fillDelayPanel(QWidget* panel, QWidget* content) {
    // A widget holds one layout, so `panel` must not have one yet and can be filled only once.
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16)));
}

QHBoxLayout* delayCountedHeading(const QString& titleName, const QString& title, const QString& lineName, const QString& line,
                                 const QString& countLabel, qsizetype count, const QString& countName) {
    auto* header = new QHBoxLayout;
    header->addLayout(delayHeading(titleName, title, lineName, line), 1);
    auto* pill = new MiniPill(countLabel, QString::number(count));
    // Replaces the name MiniPill gives itself in its constructor.
    pill->setObjectName(countName);
    header->addWidget(pill, 0, Qt::AlignTop);
    return header;
}

} // namespace corvane::delay_logs
