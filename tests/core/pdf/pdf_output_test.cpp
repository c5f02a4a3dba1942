/*
 * Checks the path from a report generator to the review window, the printer or a saved file.
 * Layout calls the generator, limits its time, checks the bytes, then hands them to the registered
 * preview host or, if no scope was live when it was called, straight to the printer. Scopes
 * register hosts in shared state, so their order of creation and destruction decides who shows the
 * review. Fake dialogs, a fake printer and a fake clock stand in for the platform, so limits of
 * minutes pass at once.
 */
#include "core/pdf/pdf_output.h"

#include "core/async/run_to_completion.h"
#include "core/pdf/pdf_preview_host.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;

// The bytes are enough to pass as a PDF here because the check looks at the opening marker and not
// at the rest.
const QByteArray kPdf = "%PDF-1.4\n%%EOF\n";

// The callback ignores the page format and finishes without suspending, so no event loop or clock
// is needed to get its bytes.
PdfOutput::LayoutCallback returning(QByteArray bytes) {
    return [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
}

// Records the requests it is given and answers at once with the preset result; an empty result
// stands for a review closed without an answer.
class FakeHost final : public PdfPreviewHost {
public:
    bool mounted = true;
    std::optional<bool> result;
    std::vector<PdfReviewRequest> shown;
    bool isMounted() const override { return mounted; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(std::move(request));
        co_return result;
    }
};

// The parameter is taken by value, so the coroutine keeps its own handle while it is suspended.
QCoro::Task<QByteArray> awaitCompletion(Completion<QByteArray> bytes) {
    co_return co_await bytes;
}

// Starts a task without waiting for it, so a test can move the clock or change scopes while it is
// pending. Copies of a Completion share one state, which is why the returned copy still sees the
// outcome settle later.
template<typename T>
Completion<T> start(QCoro::Task<T> task) {
    Completion<T> outcome;
    detail::settleFrom(std::move(task), outcome);
    return outcome;
}

// An empty text means success, so one comparison can cover both outcomes.
std::string errorOf(const Completion<bool>& outcome) {
    try {
        outcome.get();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

class PdfOutputTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so these two guards, declared before the fakes are
    // installed, go last.
    testing::InstalledDialogs uninstallDialogs;
    testing::InstalledPrintService uninstallPrinter;
    std::shared_ptr<testing::FakeFileSaveDialog> dialog = testing::FakeFileSaveDialog::install();
    std::shared_ptr<testing::FakePrintService> printer = testing::FakePrintService::install();
};

TEST_F(PdfOutputTest, onlyBytesBeginningWithThePdfMarkerAreAccepted) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"exactly the marker", "%PDF-", true},
        {"a document", kPdf, true},
        {"four bytes", "%PDF", false},
        {"empty", "", false},
        {"other marker", "%PDX-1.4", false},
        {"html", "<html>error</html>", false},
    };
    for (const auto& c : cases) {
        // The fake dialog lives through the whole table and accepted rows may add requests, so the
        // count is taken afresh before each row.
        const size_t requests = dialog->requests().size();
        auto outcome = start(PdfOutput::layoutPdf(returning(c.bytes)));
        ASSERT_TRUE(outcome.isSettled()) << c.name;
        EXPECT_EQ(errorOf(outcome), c.valid ? "" : "The report did not produce a valid PDF. Please try again.") << c.name;
        if (c.valid) {
            EXPECT_NO_THROW(async::runToCompletion(PdfOutput::sharePdf(c.bytes, "x.pdf"))) << c.name;
        } else {
            EXPECT_THROW(async::runToCompletion(PdfOutput::sharePdf(c.bytes, "x.pdf")), InvalidPdfError) << c.name;
            // The bytes must be checked before the dialog opens, so the user isn't asked for a
            // file name that can't be used.
            EXPECT_EQ(dialog->requests().size(), requests) << "no save dialog for " << c.name;
        }
    }
}

TEST_F(PdfOutputTest, generationSlowerThanTheLimitIsAbandonedAndItsLateResultDropped) {
    // The fake clock has to exist before the layout starts, since the time limit is set up in that
    // call.
    testing::FakeClock clock;
    Completion<QByteArray> late;
    auto outcome = start(PdfOutput::layoutPdf([late](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return co_await late; }));
    clock.advance(44s);
    EXPECT_FALSE(outcome.isSettled());
    // 44 s plus 1 s reaches the limit of 45 s exactly.
    clock.advance(1s);
    ASSERT_TRUE(outcome.isSettled());
    EXPECT_EQ(errorOf(outcome), "PDF generation took too long. Please try again.");
    // A valid document arriving after the failure must not be printed or change the outcome.
    late.setValue(kPdf);
    EXPECT_TRUE(printer->prints().empty());
}

TEST_F(PdfOutputTest, aFailureInsideTheCallbackReachesTheCallerUnchanged) {
    // With no co_return or co_await this lambda is an ordinary function, so it throws during the
    // call itself and never returns a task. That error must arrive just as one thrown inside a
    // coroutine would.
    auto outcome = start(PdfOutput::layoutPdf([](pdf::PageFormat) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("no project data");
    }));
    EXPECT_EQ(errorOf(outcome), "no project data");
}

TEST_F(PdfOutputTest, timeOutsOfTheWorkInsideKeepTheirOwnTextOnlyTheOutputLimitsHaveTheirs) {
    testing::FakeClock clock;
    // The producer's own data fetch gives up first.
    Completion<QByteArray> never;
    // The inner limit of 8 s runs out well before the outer 45 s, so the message shows which of
    // the two gave up.
    auto generated = start(PdfOutput::layoutPdf([never](pdf::PageFormat) -> QCoro::Task<QByteArray> {
        co_return co_await withTimeout(awaitCompletion(never), 8s, QStringLiteral("Loading the project records"));
    }));
    clock.advance(8s);
    ASSERT_TRUE(generated.isSettled());
    EXPECT_EQ(errorOf(generated), "Loading the project records timed out after 8 s");

    // The printing facility's own time-out, with the print dialog opened directly.
    printer->setFailure(std::make_exception_ptr(TimeoutError(QStringLiteral("The printer driver"), 30s)));
    // No scope is live, so the layout goes to the failing printer. Its TimeoutError has the same
    // type as an expired limit would suggest, yet must not be replaced by the text for print
    // windows.
    auto printed = start(PdfOutput::layoutPdf(returning(kPdf)));
    ASSERT_TRUE(printed.isSettled());
    EXPECT_EQ(errorOf(printed), "The printer driver timed out after 30 s");
}

TEST_F(PdfOutputTest, withNoScopeTheDocumentIsPrintedDirectlyUnderItsJobNameAndFormat) {
    printer->setResult(true);
    const auto format = pdf::PageFormat::a4().landscape();
    EXPECT_TRUE(async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf), format, "Site diary")));
    ASSERT_EQ(printer->prints().size(), 1u);
    EXPECT_EQ(printer->prints()[0].pdf, kPdf);
    EXPECT_EQ(printer->prints()[0].jobName, QStringLiteral("Site diary"));
    EXPECT_EQ(printer->prints()[0].layout.orientation(), QPageLayout::Landscape);
}

TEST_F(PdfOutputTest, aScopeInstalledDuringGenerationDoesNotStopTheDirectPrint) {
    Completion<QByteArray> bytes;
    // The capture lives in the callable and not in the coroutine frame, so the callable has to
    // stay alive while the task is suspended.
    auto outcome = start(PdfOutput::layoutPdf([bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return co_await bytes; }));
    auto host = std::make_shared<FakeHost>();
    PdfOutputPreviewScope scope(host);
    // The choice between review and direct print was made when the layout was called, before this
    // scope existed, so finishing the bytes now still leads to the printer.
    bytes.setValue(kPdf);
    EXPECT_TRUE(outcome.get());
    EXPECT_EQ(printer->prints().size(), 1u);
    EXPECT_TRUE(host->shown.empty());
}

TEST_F(PdfOutputTest, aRegisteredHostShowsTheReviewAndItsResultIsReturned) {
    auto host = std::make_shared<FakeHost>();
    PdfOutputPreviewScope scope(host);
    // An empty result is reported as false, the same as a refusal.
    for (const std::optional<bool> result : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        host->result = result;
        EXPECT_EQ(async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf))), result.value_or(false));
    }
    ASSERT_EQ(host->shown.size(), 3u);
    EXPECT_EQ(host->shown[0].bytes, kPdf);
    // No format was passed, so this also fixes A4 as the default.
    EXPECT_EQ(host->shown[0].format, pdf::PageFormat::a4());
    EXPECT_TRUE(printer->prints().empty());
}

TEST_F(PdfOutputTest, theReviewSavesUnderTheJobNameWithOneExtension) {
    auto host = std::make_shared<FakeHost>();
    PdfOutputPreviewScope scope(host);
    QTemporaryDir dir;
    // The extension is recognised whatever its case: Site diary.PDF keeps its own ending and
    // doesn't become Site diary.PDF.pdf.
    struct Case {
        std::optional<QString> jobName;
        QString saved;
    } cases[] = {
        {QStringLiteral("Site diary"), QStringLiteral("Site diary.pdf")},
        {QStringLiteral("Site diary.PDF"), QStringLiteral("Site diary.PDF")},
        {std::nullopt, QStringLiteral("Corvane report.pdf")},
    };
    for (const auto& c : cases) {
        if (c.jobName) {
            async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf), pdf::PageFormat::a4(), *c.jobName));
        } else {
            async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf)));
        }
        const QString path = dir.filePath(c.saved);
        // The answer must be set before saving starts, because the fake dialog replies from it.
        dialog->answer(path);
        // The layout call has already finished, so the request's callbacks must keep the document
        // and its name themselves.
        async::runToCompletion(host->shown.back().onSave());
        EXPECT_EQ(dialog->requests().back().title, QStringLiteral("Save PDF"));
        EXPECT_EQ(dialog->requests().back().suggestedName, c.saved);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.saved.toStdString();
        EXPECT_EQ(file.readAll(), kPdf);
    }
}

TEST_F(PdfOutputTest, aChangedOrUnmountedRegistrationShowsAndPrintsNothing) {
    auto host = std::make_shared<FakeHost>();
    {
        host->mounted = false;
        PdfOutputPreviewScope scope(host);
        // A registered host that isn't mounted gives false; there is no fallback to the printer.
        EXPECT_FALSE(async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf))));
        // The same host is used again below, where the changed registration alone must be the
        // reason that nothing is shown.
        host->mounted = true;
    }
    {
        PdfOutputPreviewScope scope(host);
        Completion<QByteArray> bytes;
        auto outcome = start(PdfOutput::layoutPdf([bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return co_await bytes; }));
        // Swapping the host in the middle of generation makes the registration noted at the start
        // out of date, so the finished document is dropped.
        scope.setHost(std::make_shared<FakeHost>());
        bytes.setValue(kPdf);
        EXPECT_FALSE(outcome.get());
    }
    EXPECT_TRUE(host->shown.empty());
    EXPECT_TRUE(printer->prints().empty());
}

TEST_F(PdfOutputTest, aReplacedScopeLeavesTheNewerRegistrationInPlaceWhenItGoes) {
    auto older = std::make_shared<FakeHost>();
    auto newer = std::make_shared<FakeHost>();
    // Held by pointer so that the older scope can go before the newer one, which plain locals
    // would not allow.
    auto first = std::make_unique<PdfOutputPreviewScope>(older);
    PdfOutputPreviewScope second(newer);
    // A scope that simply cleared the registration on leaving would remove the newer host here,
    // and the document would go to the printer.
    first.reset();
    async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf)));
    EXPECT_TRUE(older->shown.empty());
    EXPECT_EQ(newer->shown.size(), 1u);
    EXPECT_TRUE(printer->prints().empty());
}

// A review window opened over the application and closed again: the application's own preview
// shows the next document, not the bare print dialog.
TEST_F(PdfOutputTest, whenTheNewerScopeGoesTheOlderOneStillLivingShowsTheReview) {
    auto application = std::make_shared<FakeHost>();
    auto window = std::make_shared<FakeHost>();
    PdfOutputPreviewScope root(application);
    {
        PdfOutputPreviewScope review(window);
        async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf)));
        EXPECT_EQ(window->shown.size(), 1u);
    }
    // The inner scope has ended, so the outer registration must be in force again without being
    // set a second time.
    async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf)));
    EXPECT_EQ(application->shown.size(), 1u);
    EXPECT_EQ(window->shown.size(), 1u);
    EXPECT_TRUE(printer->prints().empty());
}

TEST_F(PdfOutputTest, aPrintWindowOpenLongerThanTheLimitFailsWithItsMessage) {
    testing::FakeClock clock;
    auto host = std::make_shared<FakeHost>();
    PdfOutputPreviewScope scope(host);
    // This run is needed to obtain a review request, whose print callback is then called
    // separately.
    async::runToCompletion(PdfOutput::layoutPdf(returning(kPdf)));
    printer->holdPrints();
    Completion<bool> printed;
    detail::settleFrom(host->shown.back().onPrint(), printed);
    clock.advance(119s);
    EXPECT_FALSE(printed.isSettled());
    // 119 s plus 1 s reaches the print limit of 120 s, which is separate from the 45 s for
    // generation.
    clock.advance(1s);
    EXPECT_EQ(errorOf(printed),
              "The print window did not finish. Close any open print window and use Download PDF to save a copy.");
    // Lets the held print end before the fixture is taken down.
    printer->release();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
