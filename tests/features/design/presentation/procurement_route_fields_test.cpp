// The route fields as a form shows them.
#include "features/design/presentation/procurement_route_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane::design;

// Works the route box and the contractor-design check box through callbacks that store the choice
// and hand it back with setValues, as an owning form would. The hint goes on following the flag
// after another route has hidden the check box.
TEST(ProcurementRouteFields, theContractorDesignFlagShowsOnTraditionalOnlyAndKeepsDesignManagementWhenTheRouteChanges) {
    ProcurementRoute route = ProcurementRoute::Traditional;
    bool flag = false;
    QWidget window;
    ProcurementRouteFields* fields = nullptr;
    // Both lambdas capture the pointer by reference, so it is declared first and already holds the
    // new object when a later choice calls them.
    fields = new ProcurementRouteFields(
        route, flag, [&](ProcurementRoute chosen) { route = chosen; fields->setValues(route, flag); },
        [&](bool chosen) { flag = chosen; fields->setValues(route, flag); }, &window);
    window.show();
    EXPECT_EQ(fields->routeBox()->currentText(), QStringLiteral("Traditional"));
    ASSERT_TRUE(fields->contractorDesignBox()->isVisible());
    EXPECT_TRUE(fields->hint()->text().startsWith(QStringLiteral("The standard project workflow applies.")));

    fields->contractorDesignBox()->click();
    EXPECT_TRUE(flag);
    EXPECT_TRUE(fields->hint()->text().startsWith(QStringLiteral("Design team, deliverables")));

    fields->routeBox()->setCurrentIndex(0);
    // In Qt, setCurrentIndex called from code does not emit activated, which is kept for user
    // choices, so the test emits it.
    emit fields->routeBox()->activated(0);
    EXPECT_EQ(route, ProcurementRoute::Unconfirmed);
    EXPECT_FALSE(fields->contractorDesignBox()->isVisible());
    EXPECT_TRUE(flag) << "changing the route never clears the flag";
    EXPECT_TRUE(fields->hint()->text().startsWith(QStringLiteral("Design team, deliverables")));
}
