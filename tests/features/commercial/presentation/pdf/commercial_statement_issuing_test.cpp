// The Financial Statement page's issuing commands used as a person would, on the local backend:
// the live review link (shared through a stand-in for the user's ways of sending), the issue log
// it stores, the links-sent register and the statement PDF, both previewed and registered.
#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/backend/supabase_provider.h"
#include "core/config/app_config.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/commercial_statement_issuing.h"
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"
#include "features/commercial/presentation/pdf/reconciling_statement.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/issued_documents/data/report_export_register.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;

// Keeps what the preview was given; the user closes it without printing.
class RecordingPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    // The bytes are stored before the answer is given, so a test can wait for shown to fill and
    // then read the PDF. The answer is an engaged optional holding false, not an empty one, and
    // the register tests below still expect an entry after it.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request.bytes);
        co_return false;
    }
    // One element for each preview, in the order shown; the tests wait until it is not empty
    // before reading the first.
    std::vector<QByteArray> shown;
};

// One call of the share function set in SetUp. The message holds the label on its first line and
// the link on its second.
struct SentLink {
    QString subject;
    QString message;
};

// Line breaks and column gaps all become single spaces, so an expected text may run across the
// cells of a table row and over wrapped lines.
QString readingText(const QByteArray& bytes) {
    return testing::pdfReadingText(bytes).simplified();
}

// Each search starts where the last match ended, so "Commercial Links Sent" followed by
// "Commercial Links Sent Register" needs two separate occurrences. A missing piece fails the test
// but leaves the position alone, so the pieces after it are still looked for.
void expectInOrder(const QString& text, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& piece : expected) {
        const qsizetype at = text.indexOf(piece, from);
        EXPECT_GE(at, 0) << piece.toStdString() << " (after position " << from << ")";
        if (at >= 0) {
            from = at + piece.size();
        }
    }
}

// Holds a stored company, a router and a shown host widget, with the clock, the share function and
// the PDF preview replaced. A test stores a statement with project(), may change its token, opens
// the page and then presses its buttons. What it checks comes from m_sent, m_preview, the host's
// snack bar and the stored rows.
class CommercialStatementIssuingTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config = appConfig();
        // The origin carries a path and a query, and the link test expects neither in the link:
        // the host is followed directly by the review query.
        config.webOrigin = QStringLiteral("https://app.corvane.example/somewhere?x=1");
        setAppConfig(config);
        // The time names no zone and is read in the fixture's London zone. In May that is an hour
        // ahead of UTC, so 10:00 here is stored as 09:00Z in the issue log.
        m_company.clock.setNow(DateTime::parse(QStringLiteral("2026-05-01T10:00:00")).value());
        // The lambda keeps a pointer to the fixture and stays installed beyond this call, so
        // TearDown has to remove it. The two strings are taken by value and so live in the
        // coroutine itself.
        setCommercialReviewLinkShareForTesting([this](QWidget*, QString subject, QString message) -> QCoro::Task<ExternalReviewLinkShareResult> {
            m_sent.push_back({subject, message});
            // The flag is read at each call, so a test can change it between two presses and get
            // the other snack bar text.
            co_return ExternalReviewLinkShareResult{m_clipboardWorks};
        });
        // The callback returns an empty optional for every route state, so it never names another
        // place to go.
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        m_host.resize(1280, 900);
        // The host is shown before a page is built in it, since the tests work the page with real
        // mouse clicks on visible widgets.
        m_host.show();
    }
    void TearDown() override {
        // The page goes first, while the host, router and company it was built from still exist. A
        // test that never opened a page leaves the pointer null, and deleting null does nothing.
        delete m_page;
        // An empty function takes the place of the lambda, which would otherwise point at a
        // destroyed fixture.
        setCommercialReviewLinkShareForTesting({});
    }

    // Stores a project and its statement and returns the project's id. The surveyor is " TBC " and
    // the manager has blanks around the name, which decides the issuer in the log: the surveyor is
    // passed over and the manager is written trimmed.
    QString project(const Json& statement) {
        const QString id = m_company.project(Json{{"client_name", "Harbour Estates"},
                                                  {"quantity_surveyor_name", " TBC "},
                                                  {"project_manager_name", " Dana Reeve "},
                                                  {"purchase_order_value", 250000}});
        // The statement row belongs to a project, so the project is made first and its id used
        // here.
        m_company.storeRow(id, statement);
        return id;
    }
    // The row's review token, set as the backend would never make it (tokens are unique: an
    // earlier run's row gives its text up first).
    void setToken(const QString& projectId, const QString& token) {
        QString quoted = token;
        // The token is pasted into an SQL literal, so each quote is doubled: a'b becomes a''b.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // The order matters: the trigger is off while both updates run, any row already holding
        // the token gets a random one, then this project's row takes it, and the trigger is put
        // back for the saves that follow. Both arguments are filled in by one arg() call, so a
        // percent mark inside the token is not taken for a placeholder.
        m_company.fixture.execute(
            QStringLiteral("ALTER TABLE public.commercial_statements DISABLE TRIGGER commercial_statements_stamp; "
                           "UPDATE public.commercial_statements SET client_review_token = gen_random_uuid()::text "
                           "WHERE client_review_token = '%1'; "
                           "UPDATE public.commercial_statements SET client_review_token = '%1' WHERE project_id = '%2'::uuid; "
                           "ALTER TABLE public.commercial_statements ENABLE TRIGGER commercial_statements_stamp;")
                .arg(quoted, projectId));
    }
    // Goes to the project's route, builds the page on top of the stack and waits for the statement
    // view, which appears only after the page has loaded. Rows and tokens must therefore be stored
    // before this call. The page is kept in m_page for press() and the lookups.
    CommercialPage* open(const QString& projectId) {
        m_router->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
        // Stack positions count from 0, so the size less one is the route just gone to.
        m_page = qobject_cast<CommercialPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        m_page->resize(m_host.size());
        m_page->show();
        EXPECT_TRUE(waitFor([&] { return m_page->findChild<CommercialStatementView*>() != nullptr; }));
        return m_page;
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // to its own waits. The enabled check comes before the click because a disabled button ignores
    // clicks without a sign.
    void press(const char* name) {
        auto* button = m_page->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Looks in the host rather than the page, and needs the whole text to match, within five
    // seconds.
    bool snackBarShows(const QString& text) {
        return waitFor([&] { return testing::snackBarText(&m_host) == text; }, 5000);
    }
    // Reads the stored document, not the page's state, so it shows what was really saved. A
    // statement that has no log yet gives an empty array.
    Json issueLog(const QString& projectId) const {
        return m_company.storedDocument(projectId).value("financial_issue_log", Json::array());
    }
    // The query is taken still encoded, split into pairs and only then decoded, so an encoded & or
    // = inside a value cannot split it: token=ab%2Bc%2Fd%3D%3D reads as ab+c/d==. The pairs keep
    // their order, and comparing the list checks that too.
    static QList<std::pair<QString, QString>> queryOf(const QString& link) {
        return QUrlQuery(QUrl(link).query(QUrl::FullyEncoded)).queryItems(QUrl::FullyDecoded);
    }

    // Declared first, so the zone is set before the other members are built and lasts until after
    // they are gone.
    const testing::ZoneScope london{"Europe/London"};
    StatementPageCompany m_company;
    std::shared_ptr<RecordingPreview> m_preview = std::make_shared<RecordingPreview>();
    // Built from m_preview, so it has to be declared after it.
    const PdfOutputPreviewScope m_previewScope{m_preview};
    std::vector<SentLink> m_sent;
    bool m_clipboardWorks = true;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    // Becomes null by itself if the page is destroyed by something else, such as its parent.
    QPointer<CommercialPage> m_page;
};

// The base statement gives five recorded lines, 11 and 21 to 24. Of the three added here only 31
// is recorded, which makes the six items the link test expects.
Json statementWithEdgeLines() {
    Json document = testing::reconcilingStatementJson();
    // Left out: a blank placeholder, and a provisional sum of no value however described.
    document["variations"].push_back(Json{{"id", 30}, {"item", "V5"}, {"quantity", "1"}, {"financial_statement_id", "main-works"}});
    document["provisional_sums"].push_back(testing::statementLine(12, "PS2", "Contingency", "Pending", "0", ""));
    // Taken: an item reference alone with the client's approval.
    document["variations"].push_back(
        Json{{"id", 31}, {"item", "V6"}, {"client_status", "Approved"}, {"financial_statement_id", "other"}});
    // The second statement owns V6 alone, so a link for it must record exactly one line.
    document["financial_statements"].push_back(Json{{"id", "other"}, {"name", "Other works"}, {"authorised_value", 1000}});
    return document;
}

// Sends two links from one page, first for the whole account and then for a single statement, and
// compares the message, the query and the log entry of each.
TEST_F(CommercialStatementIssuingTest, aReviewLinkIsSharedWithItsTokenAndRecordsTheLinesSent) {
    const QString site = project(statementWithEdgeLines());
    // Plus, slash and equals signs all need encoding in a query value, so the link shows whether
    // the token was escaped.
    setToken(site, QStringLiteral("ab+c/d=="));
    open(site);

    // The whole account: the combined project's card.
    auto* combined = m_page->findChild<QWidget*>(QStringLiteral("fundingPackageCard_combined"));
    ASSERT_TRUE(combined);
    QTest::mouseClick(combined, Qt::LeftButton);
    // An empty selection means the whole account. The wait keeps the link from being made for the
    // statement selected before the click.
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->selectedFinancialStatementId(); }));
    press("commercialLiveReviewLink");
    const QString label = QStringLiteral("Riverside Depot - Financial Statement - 01-05-2026");
    // The command runs on after the click, so its closing message is awaited before the sent links
    // and the log are read.
    ASSERT_TRUE(snackBarShows(label + QStringLiteral(" is ready to send and has also been copied.")));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].subject, label);
    const QStringList message = m_sent[0].message.split(u'\n');
    ASSERT_EQ(message.size(), 2);
    EXPECT_EQ(message[0], label);
    EXPECT_TRUE(message[1].startsWith(QStringLiteral("https://app.corvane.example/?clientReview="))) << message[1].toStdString();
    // Checked on the raw text because queryOf() decodes, and would give the same token for some
    // links that were not fully encoded.
    EXPECT_TRUE(message[1].contains(QStringLiteral("token=ab%2Bc%2Fd%3D%3D"))) << message[1].toStdString();
    const QList<std::pair<QString, QString>> whole{{QStringLiteral("clientReview"), site}, {QStringLiteral("token"), QStringLiteral("ab+c/d==")}};
    // The whole list is compared, so a link for the whole account must carry no financialStatement
    // pair.
    EXPECT_EQ(queryOf(message[1]), whole);

    Json log = issueLog(site);
    ASSERT_EQ(log.size(), 1u);
    const Json& entry = log[0];
    // The id is the time of issue in UTC with milliseconds: 10:00 in London on 1 May is 09:00Z.
    // The issued_at value is the same text.
    EXPECT_EQ(entry["id"], "2026-05-01T09:00:00.000Z");
    EXPECT_EQ(entry["issued_at"], entry["id"]);
    EXPECT_EQ(entry["link_label"], label.toStdString());
    EXPECT_EQ(entry["issued_by"], "Dana Reeve") << "the surveyor is only to be confirmed";
    EXPECT_EQ(entry["issued_to"], "Harbour Estates");
    const struct Item {
        const char* section;
        qint64 lineId;
        const char* add;
        const char* status;
    } items[] = {
        {"Provisional Sums", 11, "GBP 11,875.40", "Approved"}, {"Variations", 21, "GBP 5,400.00", "Approved"},
        {"Variations", 22, "GBP 3,703.68", "Pending"},          {"Variations", 23, "GBP 0.00", "Approved"},
        {"Variations", 24, "GBP 0.00", "Rejected"},             {"Variations", 31, "GBP 0.00", "Approved"},
    };
    // Stops the test on a different count, since the loop below indexes the entry by the expected
    // list's length.
    ASSERT_EQ(entry["items"].size(), std::size(items));
    for (size_t index = 0; index < std::size(items); ++index) {
        SCOPED_TRACE(index);
        const Json& item = entry["items"][index];
        EXPECT_EQ(item["section"], items[index].section);
        EXPECT_EQ(item["line_id"], items[index].lineId);
        EXPECT_EQ(item["add"], items[index].add);
        EXPECT_EQ(item["status"], items[index].status);
    }
    EXPECT_EQ(entry["items"][1]["contractor_comment"], "Contractor: Instructed on site.");

    // One named statement: the link names it and the entry holds its lines alone.
    m_clipboardWorks = false;
    auto* other = m_page->findChild<QWidget*>(QStringLiteral("fundingPackageCard_other"));
    ASSERT_TRUE(other);
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->selectedFinancialStatementId() == QStringLiteral("other"); }));
    press("commercialLiveReviewLink");
    // Without the clipboard the text ends sooner. It differs from the first message, so the wait
    // cannot be met by a snack bar still on show.
    ASSERT_TRUE(snackBarShows(label + QStringLiteral(" is ready to send.")));
    ASSERT_EQ(m_sent.size(), 2u);
    const QList<std::pair<QString, QString>> named{{QStringLiteral("clientReview"), site},
                                                   {QStringLiteral("token"), QStringLiteral("ab+c/d==")},
                                                   {QStringLiteral("financialStatement"), QStringLiteral("other")}};
    // Takes everything after the first line break, which is the link.
    EXPECT_EQ(queryOf(m_sent[1].message.section(u'\n', 1)), named);
    log = issueLog(site);
    ASSERT_EQ(log.size(), 2u);
    // The newer entry is added at the end, so the first link keeps index 0.
    ASSERT_EQ(log[1]["items"].size(), 1u);
    EXPECT_EQ(log[1]["items"][0]["line_id"], 31);
}

// A token of blanks only counts as no token. The error text marks the end of the command, so the
// two checks after it show that nothing was sent or logged on the way there.
TEST_F(CommercialStatementIssuingTest, aBlankTokenStopsTheLinkBeforeAnythingIsRecordedOrShared) {
    const QString site = project(testing::reconcilingStatementJson());
    setToken(site, QStringLiteral("   "));
    open(site);
    press("commercialLiveReviewLink");
    EXPECT_TRUE(snackBarShows(
        QStringLiteral("Export failed: The client review link could not be created. Save the statement and try again.")));
    EXPECT_TRUE(m_sent.empty());
    EXPECT_TRUE(issueLog(site).empty());
}

// The stored log has one link with two lines: 21 is still in the statement and 99 is not. The
// register must print the current answer for the first and the recorded one for the second.
TEST_F(CommercialStatementIssuingTest, theLinksSentRegisterKeepsSnapshotsOfDeletedLinesAndShowsNewAnswers) {
    Json document = testing::reconcilingStatementJson();
    // The live line now says Disputed while the copy in the log still says Pending, so the printed
    // row shows which of the two was used.
    document["variations"][0]["client_status"] = "Disputed";
    document["variations"][0]["client_responded_at"] = "2026-04-30T15:45:00Z";
    Json sentLine{{"section", "Variations"},      {"line_id", 21},        {"item", "V1"},
                  {"description", "Additional steel lintels"}, {"requested_by", "QS"}, {"requested_date", "02/04/26"},
                  {"bq_ref", "BQ-7"},             {"omit", "GBP 0.00"},    {"add", "GBP 5,400.00"},
                  {"status", "Client review"},    {"client_status", "Pending"}, {"client_responded_at", ""},
                  {"contractor_comment", "Contractor: Sent for approval"}, {"contractor_updated_at", ""}};
    Json deletedLine = sentLine;
    // No line of the statement has this id, so only the copy in the log can supply the row.
    deletedLine["line_id"] = 99;
    deletedLine["item"] = "V9";
    deletedLine["description"] = "Withdrawn bollards";
    deletedLine["status"] = "Pending";
    deletedLine["client_status"] = "Needs clarification";
    // A date with no time prints as 25/04/26 alone, while the live answer of 15:45Z prints with
    // its London time, 30/04/26 16:45.
    deletedLine["client_responded_at"] = "2026-04-25";
    deletedLine["contractor_comment"] = "Contractor: Awaiting quote";
    document["financial_issue_log"] = Json::array({Json{{"id", "2026-04-29T09:00:00.000Z"},
                                                        {"link_label", "Riverside Depot - Financial Statement - 29-04-2026"},
                                                        {"issued_at", "2026-04-29T09:00:00.000Z"},
                                                        {"issued_by", ""},
                                                        {"issued_to", "Harbour Estates"},
                                                        {"items", Json::array({sentLine, deletedLine})}}});
    const QString site = project(document);
    open(site);
    press("commercialLinksSent");
    ASSERT_TRUE(waitFor([&] { return !m_preview->shown.empty(); }, 10000));
    const QString text = readingText(m_preview->shown[0]);
    expectInOrder(text, {QStringLiteral("Commercial Links Sent"), QStringLiteral("Riverside Depot"),
                         QStringLiteral("Commercial Links Sent Register"), QStringLiteral("2 items"),
                         QStringLiteral("Riverside Depot - Financial Statement - 29-04-2026"),
                         QStringLiteral("Issued 29/04/26 10:00 by Contractor to Harbour Estates"),
                         QStringLiteral("Variations V1 Additional steel lintels QS | 02/04/26 | B/Q BQ-7 GBP 0.00 GBP 5,400.00 Disputed Disputed 30/04/26 16:45 Contractor: Instructed on site."),
                         QStringLiteral("Variations V9 Withdrawn bollards"), QStringLiteral("Pending Needs clarification 25/04/26 Contractor: Awaiting quote"),
                         QStringLiteral("Page 1 of 1")});

    QList<issued_documents::ReportExportLogEntry> entries;
    // Loads the register anew on each try, because the entry may be written after the preview has
    // been shown. The preview answered false, so an entry appears without printing.
    ASSERT_TRUE(waitFor([&] {
        entries = awaitTask(issued_documents::loadReportExportLog(site));
        return !entries.isEmpty();
    }));
    EXPECT_EQ(entries[0].title(), QStringLiteral("Commercial Links Sent"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Commercial"));
    EXPECT_EQ(entries[0].reference(), QStringLiteral("Commercial links sent - 01/05/2026"));
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("riverside-depot-commercial-links-sent.pdf"));
    EXPECT_EQ(entries[0].issuedTo(), QStringLiteral("Harbour Estates"));
    // The period starts when the link was issued, 29 April, not on the day of the export.
    EXPECT_EQ(entries[0].periodStart(), DateTime::parse(QStringLiteral("2026-04-29T09:00:00.000Z")));
}

// No card is clicked, so the report is for the statement the page opens on, Main works.
TEST_F(CommercialStatementIssuingTest, thePdfReportIsPreviewedAndRegisteredThoughNotPrinted) {
    const QString site = project(testing::reconcilingStatementJson());
    open(site);
    press("commercialPdfReport");
    ASSERT_TRUE(waitFor([&] { return !m_preview->shown.empty(); }, 10000));
    const QString text = readingText(m_preview->shown[0]);
    // The figure is the contract sum with both kinds of change: 250,000.00 + 3,925.15 approved +
    // 3,703.68 pending = 257,628.83.
    expectInOrder(text, {QStringLiteral("Commercial Financial Statement"), QStringLiteral("Financial statement: Main works"),
                         QStringLiteral("GBP 257,628.83"), QStringLiteral("Account Reconciliation")});
    QList<issued_documents::ReportExportLogEntry> entries;
    ASSERT_TRUE(waitFor([&] {
        entries = awaitTask(issued_documents::loadReportExportLog(site));
        return !entries.isEmpty();
    }));
    EXPECT_EQ(entries[0].title(), QStringLiteral("Commercial Financial Statement"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Commercial"));
    EXPECT_EQ(entries[0].reference(), QStringLiteral("Main works - Financial statement - 01/05/2026"));
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("riverside-depot-main-works-financial-statement.pdf"));
    // The statement report covers a single moment, so both ends of its period are equal.
    EXPECT_EQ(entries[0].periodStart(), entries[0].periodEnd());
}

// Builds the client copy twice from one document, without a page. With keep false the breakdown
// section must be missing from the PDF, while the caller's document still has its breakdown date
// after each build.
TEST_F(CommercialStatementIssuingTest, theSiteAppsClientCopyBlanksBreakdownDatesOnlyInItsOwnCopy) {
    const Json document = testing::reconcilingStatementJson();
    backend::SupabaseClient* client = m_company.container.read(backend::supabaseProvider);
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const QByteArray bytes = awaitTask(
            buildMobileClientFinancialStatementPdf(client, std::nullopt, keep, testing::reconcilingProject(), document));
        const QString text = readingText(bytes);
        EXPECT_TRUE(text.contains(QStringLiteral("Client Review Financial Statement")));
        // Comparing with keep covers both passes: the section is absent in the first and present
        // in the second.
        EXPECT_EQ(text.contains(QStringLiteral("Submitted Cost Breakdowns")), keep);
        EXPECT_EQ(document["variations"][1]["breakdown_issued_at"], "2026-04-28T10:00:00Z");
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
