// The route vocabularies as they are stored.
#include "features/design/domain/procurement_route.h"

#include <gtest/gtest.h>

using namespace corvane::design;

// Both parsers read the same stored words but fall back differently: anything unknown, empty or
// absent becomes Both for a company and Unconfirmed for a project's route. Case matters, so
// "DesignBuild" falls back too.
TEST(ProcurementRoute, onlyAnExactStoredNameReadsAsItsValue) {
    const struct {
        std::optional<QString> stored;
        CompanyProcurementMode mode;
        ProcurementRoute route;
    } cases[] = {
        {QStringLiteral("designBuild"), CompanyProcurementMode::DesignBuild, ProcurementRoute::DesignBuild},
        {QStringLiteral("traditional"), CompanyProcurementMode::Traditional, ProcurementRoute::Traditional},
        {QStringLiteral("DesignBuild"), CompanyProcurementMode::Both, ProcurementRoute::Unconfirmed},
        {QStringLiteral(""), CompanyProcurementMode::Both, ProcurementRoute::Unconfirmed},
        {std::nullopt, CompanyProcurementMode::Both, ProcurementRoute::Unconfirmed},
    };
    for (const auto& example : cases) {
        // The placeholder lets a failure message tell an absent value from an empty one, which
        // lead to the same result.
        EXPECT_EQ(parseCompanyProcurementMode(example.stored), example.mode) << example.stored.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(parseProcurementRoute(example.stored), example.route) << example.stored.value_or(QStringLiteral("<none>")).toStdString();
    }
    for (CompanyProcurementMode mode : allCompanyProcurementModes()) {
        // A name that the parser doesn't recognise would come back as Both, so writer and parser
        // have to agree on the spelling.
        EXPECT_EQ(parseCompanyProcurementMode(companyProcurementModeName(mode)), mode);
    }
}

// Either condition is enough: the design and build route by itself, or contractor design even
// while the route is unconfirmed.
TEST(ProcurementRoute, designManagementAppliesOnDesignAndBuildOrWithContractorDesignOnAnyRoute) {
    EXPECT_TRUE(designManagementApplies(ProcurementRoute::DesignBuild, false));
    EXPECT_TRUE(designManagementApplies(ProcurementRoute::Unconfirmed, true));
    EXPECT_FALSE(designManagementApplies(ProcurementRoute::Traditional, false));
}
