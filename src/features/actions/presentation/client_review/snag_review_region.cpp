/*
 * Builds the widget tree of a snag or trade review in one pass from the controller's present
 * state. The records in scope are narrowed by the trade filter, grouped by drawing and then by
 * area, and each snag becomes a card. Report numbers are worked out once from the unfiltered scope
 * and passed down to the plans and cards. A choice in the filter goes back to the controller;
 * nothing here rebuilds the region in answer to it.
 */
#include "features/actions/presentation/client_review/snag_review_region.h"

#include "features/actions/presentation/client_review/client_review_controller.h"
#include "features/actions/presentation/client_review/snag_review_card.h"
#include "features/actions/presentation/client_review/snag_review_plan_panels.h"
#include "features/actions/presentation/client_review/snag_review_rules.h"
#include "features/actions/presentation/client_review/trade_review_panels.h"
#include "features/actions/presentation/client_review/trade_review_rules.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

// The label has no parent yet; the layout it is added to supplies one.
QLabel* snagRegionLabel(const QString& text, const QString& style, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    label->setObjectName(objectName);
    return label;
}

QFrame* snagRegionPanel() {
    auto* panel = new QFrame;
    // Set as a property, which leaves the object name free for the caller, as the group panel uses
    // it.
    panel->setProperty("reviewPanel", true);
    return panel;
}

QWidget* snagDrawingGroupPanel(ProjectActionsClientReviewController& controller, const ClientSnagDrawingGroup& group,
                               const ActionPdfReportNumberMap& numbers, QWidget* page) {
    auto* panel = snagRegionPanel();
    panel->setObjectName(QStringLiteral("clientSnagGroup"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    auto* heading = new QHBoxLayout;
    auto* icon = snagRegionLabel(QString(), QStringLiteral("background: #4F46E5; border-radius: 8px;"), QStringLiteral("clientSnagGroupIcon"));
    icon->setPixmap(panel->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(20, 20));
    // The tile is larger than its 20 px icon, leaving 8 px of colour on each side.
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    heading->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(snagRegionLabel(group.title, QStringLiteral("color: #F8FAFC; font-size: 17px; font-weight: 700;"),
                                     QStringLiteral("clientSnagGroupTitle")));
    texts->addWidget(snagRegionLabel(clientSnagGroupHeadline(group.records), QStringLiteral("color: #94A3B8;"),
                                     QStringLiteral("clientSnagGroupHeadline")));
    heading->addLayout(texts, 1);
    layout->addLayout(heading);
    // True only when the group has a drawing, so `group.drawing` can be dereferenced in this
    // block.
    if (clientSnagGroupShowsPlan(group)) {
        auto* plan = new QFrame;
        plan->setObjectName(QStringLiteral("clientSnagPlanBox"));
        plan->setStyleSheet(QStringLiteral("QFrame#clientSnagPlanBox { background: #F8FAFC; border-radius: 10px; }"));
        auto* planLayout = new QVBoxLayout(plan);
        planLayout->setContentsMargins(12, 12, 12, 12);
        // Gets all the group's records, not only the placed ones, so the key is complete even
        // where the canvas has fewer markers.
        auto* fullPlan = new ClientSnagFullPlan(*group.drawing, group.records, numbers);
        planLayout->addWidget(fullPlan);
        // A drawing without a usable picture draws no plan; its snags are still listed.
        plan->setVisible(clientSnagDrawingPicture(*group.drawing).has_value());
        layout->addWidget(plan);
    }
    // The records are already in priority order; they are regrouped by area here and sorted again
    // within each one.
    for (const ClientSnagAreaGroup& area : snagAreaGroups(group.records)) {
        layout->addWidget(snagRegionLabel(area.name, QStringLiteral("color: #E2E8F0; font-size: 14px; font-weight: 700; padding-top: 4px;"),
                                          QStringLiteral("clientSnagAreaHeading")));
        for (const ProjectActionItem& snag : area.records) {
            layout->addWidget(createClientSnagReviewCard(controller, snag, numbers, page));
        }
    }
    return panel;
}

} // namespace

// Returns the region without a parent, so the caller has to place it in a layout or give it one.
QWidget* createClientSnagReviewRegion(ProjectActionsClientReviewController& controller, QWidget* page) {
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("clientSnagRegion"));
    auto* layout = new QVBoxLayout(region);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QList<ProjectActionItem>& scope = controller.recordsInScope();
    const bool trade = isTradeSnagReview(controller.kind());
    QList<ProjectActionItem> cards = scope;
    if (trade) {
        // The callback lives in a widget that may outlast the controller. The guarded pointer
        // turns null when the controller is destroyed, and a late choice is then dropped.
        QPointer<ProjectActionsClientReviewController> target(&controller);
        // The options come from the whole scope, not the filtered cards, so choosing one trade
        // does not remove the others from the list.
        layout->addWidget(new TradeSnagFilter(tradeFilterOptions(scope), controller.tradeFilter(), [target](const QString& value) {
            if (target) {
                target->setTradeFilter(value);
            }
        }));
        cards = tradeFilteredItems(scope, controller.tradeFilter());
    }
    // Tested after the filter widget is in the layout, so a trade with no snags still leaves the
    // user a way to choose another.
    if (cards.isEmpty()) {
        auto* empty = snagRegionPanel();
        auto* emptyLayout = new QVBoxLayout(empty);
        // Tells an empty trade from an empty link: the trade text appears only when a filter other
        // than "all" is set.
        const bool tradeChosen = trade && controller.tradeFilter() != kAllTradesFilter;
        emptyLayout->addWidget(snagRegionLabel(tradeChosen ? QStringLiteral("There are no snags allocated to this trade in this link.")
                                                           : emptyClientReviewMessage(controller.kind()),
                                               QString(), QStringLiteral("clientReviewEmpty")));
        layout->addWidget(empty);
        return region;
    }
    // Numbered over the whole link, so a filter or a group never renumbers a card.
    const ActionPdfReportNumberMap numbers = clientSnagNumberMap(scope);
    // Groups are made from the filtered cards but find their drawings in all records, as a drawing
    // need not be in scope itself. If three snags are numbered 1 to 3 and the filter hides the
    // first, the cards still read 2 and 3.
    for (const ClientSnagDrawingGroup& group : clientSnagDrawingGroups(cards, controller.allRecords())) {
        layout->addWidget(snagDrawingGroupPanel(controller, group, numbers, page));
    }
    return region;
}

} // namespace corvane::actions
