#include "features/design/domain/tender_workflow.h"

#include <gtest/gtest.h>

using namespace corvane::design;

namespace {

TEST(TenderWorkflowTest, prefixedStatusWinsOverTheBareKey) {
    const struct {
        TenderWorkflowMap map;
        std::optional<QString> status;
    } cases[] = {
        {{{"step:isv:status", "open"}, {"isv", "Client supplied"}}, QStringLiteral("open")},
        {{{"isv", "Client supplied"}}, QStringLiteral("na")},
        {{{"isv", ""}}, QStringLiteral("na")},
        {{{"step:isv:note", "only a note"}}, std::nullopt},
        {{{"step:isv2:status", "completed"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workflowStatus(c.map, QStringLiteral("isv")), c.status);
    }
}

} // namespace
