// The reporting period's PDF from the company's stored report defaults to the preview and the
// printer, against the local backend.
#include "features/dashboard/data/dashboard_report_defaults.h"
#include "features/dashboard/data/financial_period_pdf.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/storage/app_preferences.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "support/platform/fake_print_service.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using namespace corvane::testing;

// Runs the period PDF end to end against the local backend: a workspace with or without a branding
// row goes through the defaults loader, the resulting document goes to a recording preview, and
// what that preview prints lands in a fake print service. The fixture opens the preferences store
// on temporary app data before each test and closes it after waiting for background refreshes. The
// assertions tie the stages together, so that stored name, shown document and printed bytes must
// agree.
const ReportingPeriod kPeriod{QDate(2025, 4, 1), QDate(2025, 6, 30)};

// The application's preview: it records what it is shown, then prints it or closes.
class RecordingPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        // Format and bytes are recorded before the failure check, so a preview that throws still
        // counts as shown; the failing test relies on that.
        formats.push_back(request.format);
        shown.push_back(request.bytes);
        if (failure) {
            throw std::runtime_error("The preview could not open.");
        }
        if (print) {
            const bool printed = co_await request.onPrint();
            co_return printed;
        }
        // Empty means closed without printing, which stays distinct from a print that reported
        // false.
        co_return std::nullopt;
    }
    bool print = false;
    bool failure = false;
    std::vector<pdf::PageFormat> formats;
    std::vector<QByteArray> shown;
};

std::vector<PeriodCommercialRow> oneProject() {
    // The row sets no dates and no day counts, yet the document still reports it as one project
    // overlapping the period.
    PeriodCommercialRow row;
    row.project.id = u"p1"_s;
    row.project.projectName = u"Quay Flats"_s;
    row.summary.contractSum = *Money::fromPounds(1200);
    return {row};
}

class FinancialPeriodPdfBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        run(initialiseAppPlatform());
        programme::resetProgrammeDefaultsRefreshesForTesting();
        callAs(*m_client, m_owner.token);
    }
    void TearDown() override {
        // A defaults refresh can still be running when the test body returns; it has to end before
        // the preferences store closes and the client goes away.
        waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
        closeAppPreferencesForTesting();
    }

    // A workspace of its own holding the given branding settings (none: no branding row).
    QString workspaceWith(const std::optional<Json>& settings) {
        const QString id = m_fixture.createWorkspace(m_owner, u"Period PDF"_s);
        if (settings) {
            m_fixture.insert(u"workspace_branding"_s,
                             Json{{"workspace_id", id.toStdString()}, {"settings", *settings}});
        }
        return id;
    }

    // First member, hence destroyed last: the temporary app data outlasts everything declared
    // below.
    TempAppData m_appData;
    BackendFixture m_fixture;
    // Members are initialised in declaration order, so m_fixture must stay above this one, which
    // already creates a user through it.
    TestUser m_owner = m_fixture.createUser(u"period-pdf-owner"_s);
    std::unique_ptr<backend::SupabaseClient> m_client = makeClient();
    InstalledPrintService m_uninstallPrinter;
    std::shared_ptr<FakePrintService> m_printer = FakePrintService::install();
};

TEST_F(FinancialPeriodPdfBackendTest, storedDefaultsAreReadAndAnythingElseGivesTheBuiltInOnes) {
    // The device copy, when one is given, is what the loader reads first.
    const struct {
        const char* name;
        std::optional<Json> settings;
        std::optional<QString> deviceCopy;
        QString company;
    } cases[] = {
        {"no record", std::nullopt, std::nullopt, u"Corvane"_s},
        {"a record", Json{{"companyName", "Harbour Build Ltd"}}, std::nullopt, u"Harbour Build Ltd"_s},
        {"an unreadable field", Json{{"companyName", "Bad Ltd"}, {"accentColour", "purple"}}, std::nullopt,
         u"Corvane"_s},
        {"a blank device copy", std::nullopt, u"  "_s, u"Corvane"_s},
        {"a device copy that is no object", std::nullopt, u"[1, 2]"_s, u"Corvane"_s},
        {"a device copy that is no JSON", std::nullopt, u"{companyName"_s, u"Corvane"_s},
    };
    // A new workspace per case keeps the cases apart, since the branding row and the device key
    // both carry its id. In the accentColour case one bad field discards the whole record: its
    // companyName is readable, yet the result is Corvane and not Bad Ltd.
    for (const auto& c : cases) {
        const QString workspace = workspaceWith(c.settings);
        if (c.deviceCopy) {
            run(writeAppSetting(u"corvane.programmeTitleDefaults.v1."_s + workspace, *c.deviceCopy));
        }
        const programme::ProgrammeTitleDefaults defaults =
            run(loadDashboardReportDefaults(m_client.get(), workspace));
        EXPECT_EQ(defaults.companyName, c.company) << c.name;
    }
}

TEST_F(FinancialPeriodPdfBackendTest,
       thePreviewShowsTheCompanysA3LandscapeDocumentAndPrintsOnAnA3LandscapePage) {
    // The stored record asks for A4 portrait. Only its company name shows up below; page size and
    // orientation stay those of the period document itself.
    const QString workspace = workspaceWith(
        Json{{"companyName", "Harbour Build Ltd"}, {"pageSize", "A4"}, {"orientation", "Portrait"}});
    auto preview = std::make_shared<RecordingPreview>();
    PdfOutputPreviewScope scope(preview);

    run(previewFinancialPeriodPdf(m_client.get(), kPeriod, oneProject(), workspace));
    ASSERT_EQ(preview->shown.size(), 1u);
    EXPECT_EQ(preview->formats[0], financialPeriodPdfPageFormat());
    EXPECT_GT(preview->formats[0].width, preview->formats[0].height);
    const QString text = pdfReadingText(preview->shown[0]).simplified();
    EXPECT_TRUE(text.contains(u"Harbour Build Ltd"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1 project overlapping the selected period"_s));
    // A3 landscape is 420 by 297 mm, or 1190.55 by 841.89 points at 72 to the inch. The document
    // uses whole points, 1191 by 842, and the tolerance of 1 in the layout checks below covers the
    // difference.
    EXPECT_TRUE(popplerOutput(u"pdfinfo"_s, {}, preview->shown[0]).contains(u"1191 x 842 pts (A3)"_s));
    EXPECT_TRUE(m_printer->prints().empty()) << "closed without printing";

    preview->print = true;
    run(previewFinancialPeriodPdf(m_client.get(), kPeriod, oneProject(), workspace));
    ASSERT_EQ(m_printer->prints().size(), 1u);
    const QPageLayout layout = m_printer->prints()[0].layout;
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(layout.fullRectPoints().width(), 1191, 1);
    EXPECT_NEAR(layout.fullRectPoints().height(), 842, 1);
    // The preview object is shared by both calls and its lists keep growing, so index 1 is the
    // second call. The printer's first job is index 0, because the first call printed nothing.
    EXPECT_EQ(m_printer->prints()[0].pdf, preview->shown[1]);
    EXPECT_EQ(m_printer->prints()[0].jobName, u"Corvane report"_s);
}

TEST_F(FinancialPeriodPdfBackendTest, aFailingPreviewReachesTheCaller) {
    auto preview = std::make_shared<RecordingPreview>();
    preview->failure = true;
    PdfOutputPreviewScope scope(preview);
    // With no rows and no workspace a document is still made and handed to the preview. The
    // exception must then come back through the awaited tasks and not end as a quiet "not
    // printed".
    EXPECT_THROW(run(previewFinancialPeriodPdf(m_client.get(), kPeriod, {}, std::nullopt)),
                 std::runtime_error);
    EXPECT_EQ(preview->shown.size(), 1u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
