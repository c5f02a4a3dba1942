/*
 * Lays out a list of commercial items as a panel: a heading with their count, then a row for each
 * item with dividers between, or a single line of text when there are none. A row builds its texts
 * and pills once in its constructor and paints only the accent bar itself. Nothing is updated
 * after construction, so changed items need a new panel.
 */
#include "features/delay_logs/presentation/linked_commercial_eot_panel.h"

#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/presentation/clamped_text.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/delay_panel_frame.h"
#include "features/delay_logs/presentation/delay_pills.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::delay_logs {

namespace {

// The section comes first even when it is blank; the other parts are left out when missing, so no
// empty piece appears between the bars. Section "Preliminaries" with reference "2.1", no requester
// and no date gives "Preliminaries | B/Q 2.1".
QString linkedItemOrigin(const LinkedCommercialEotItem& item) {
    QStringList parts{item.section};
    if (!item.bqRef.trimmed().isEmpty()) {
        parts.append(QStringLiteral("B/Q ") + item.bqRef);
    }
    if (!item.requestedBy.trimmed().isEmpty()) {
        parts.append(QStringLiteral("Requested by ") + item.requestedBy);
    }
    if (item.requestedDate) {
        parts.append(mediumDateText(*item.requestedDate));
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// The item is moved into the member, so the body has to read m_item; the parameter no longer holds
// its texts.
LinkedCommercialEotRow::LinkedCommercialEotRow(LinkedCommercialEotItem item, QWidget* parent) : QWidget(parent), m_item(std::move(item)) {
    setObjectName(QStringLiteral("linkedCommercialEotRow"));
    auto* row = new QHBoxLayout(this);
    // The left margin of 16 keeps the texts clear of the 4 pixel bar that paintEvent draws at the
    // left edge.
    row->setContentsMargins(16, 10, 0, 10);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* description = new ClampedText(m_item.description, 2, 14, true, delayTitleColour());
    description->setObjectName(QStringLiteral("linkedCommercialDescription"));
    texts->addWidget(description);
    auto* origin = new ClampedText(linkedItemOrigin(m_item), 2, 12, false, delayMutedColour());
    origin->setObjectName(QStringLiteral("linkedCommercialOrigin"));
    texts->addWidget(origin);
    row->addLayout(texts, 1);
    auto* pills = new FlowLayout(nullptr, 6);
    pills->setRowAlignment(Qt::AlignRight);
    pills->addWidget(new MiniPill(QStringLiteral("Status"), m_item.status));
    // The days are shown at zero too, as "0d", so a row with only requested time still states that
    // nothing is agreed.
    pills->addWidget(new MiniPill(QStringLiteral("Requested"), QStringLiteral("%1d").arg(m_item.requestedDays)));
    pills->addWidget(new MiniPill(QStringLiteral("Agreed"), QStringLiteral("%1d").arg(m_item.agreedDays)));
    pills->addWidget(new MiniPill(QStringLiteral("Movement"), delayMoneyText(m_item.movement)));
    // The same stretch as the texts, so both halves compete equally for the row's width.
    row->addWidget(delayWrappingBox(pills), 1);
}

QColor LinkedCommercialEotRow::accent() const {
    return linkedCommercialStatusColour(m_item.status);
}

void LinkedCommercialEotRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent());
    // The bar keeps 10 pixels free above and below, matching the layout's margins: a row 60 high
    // gets a bar of 40. The lower limit of 0 stops a row under 20 high from giving a negative
    // height.
    painter.drawRoundedRect(QRectF(0, 10, 4, std::max(0, height() - 20)), 2, 2);
}

// The list is read only during construction and each row gets its own copy of its item, so the
// caller need not keep the list.
LinkedCommercialEotPanel::LinkedCommercialEotPanel(const QList<LinkedCommercialEotItem>& items, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("linkedCommercialEotPanel"));
    const auto [content, column] = delayPanelContent(10);
    column->addLayout(delayCountedHeading(QStringLiteral("linkedCommercialTitle"), QStringLiteral("Linked commercial time items"),
                                          QStringLiteral("linkedCommercialLine"),
                                          QStringLiteral("Commercial rows with requested or agreed time are linked into the project "
                                                         "event position automatically."),
                                          QStringLiteral("Linked rows"), items.size(), QStringLiteral("linkedCommercialCount")));
    column->addWidget(delayDivider());
    if (items.isEmpty()) {
        column->addWidget(delayLine(QStringLiteral("linkedCommercialEmpty"),
                                    QStringLiteral("No commercial statement rows currently include requested or agreed time.")));
    }
    // The divider goes before every row but the first, so three items get two dividers and none
    // trails after the last. An empty list skips the loop.
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (index > 0) {
            column->addWidget(delayDivider());
        }
        column->addWidget(new LinkedCommercialEotRow(items[index]));
    }
    fillDelayPanel(this, content);
}

} // namespace corvane::delay_logs
