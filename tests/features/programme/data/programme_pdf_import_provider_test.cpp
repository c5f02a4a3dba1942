// The PDF import draft handed from the module setup page to the builder page.
#include "features/programme/data/programme_pdf_import_provider.h"

#include "core/state/provider_container.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Lets the container drop what nothing watches any longer.
void letUnwatchedGo() {
    waitFor([] { return false; }, 100);
}

TEST(ProgrammePdfImportDraftProvider, keepsEachProjectsDraftAfterItsPagesClose) {
    ProviderContainer container;
    const QString first = QStringLiteral("project-one");
    const QString second = QStringLiteral("project-two");
    ProgrammeTask task;
    task.id = QStringLiteral("pdf-import-1");
    task.projectId = first;
    task.taskName = QStringLiteral("Demolition");
    {
        // The module setup page stores the accepted import and closes.
        auto setupPage = container.listen(programmePdfImportDraftProvider(first), nullptr);
        EXPECT_TRUE(container.read(programmePdfImportDraftProvider(first)).isEmpty());
        container.set(programmePdfImportDraftProvider(first), QList<ProgrammeTask>{task});
    }
    letUnwatchedGo();
    {
        // The builder page opens, reads it, and closes.
        auto builderPage = container.listen(programmePdfImportDraftProvider(first), nullptr);
        EXPECT_EQ(container.read(programmePdfImportDraftProvider(first)), QList<ProgrammeTask>{task});
    }
    letUnwatchedGo();
    EXPECT_EQ(container.read(programmePdfImportDraftProvider(first)), QList<ProgrammeTask>{task});
    EXPECT_TRUE(container.read(programmePdfImportDraftProvider(second)).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
