// The site variations waiting in the Financial Statement page's pending queue, decided as a
// quantity surveyor would: taken into the statement, closed as not required, or sent back for a
// resource breakdown, with the site records read back from the backend.
#include "features/commercial/presentation/statement_page_company.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/pending_variations_panel.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::StatementPageCompany;
using testing::waitFor;
using testing::waitForDialog;

// The seed that both numbering and rollback checks count on. Statement a already holds one
// variation, item 1, while b has none, so the next line added is item 2 in a but item 1 in b. Its
// single variation has no source_action_id, so it never matches a site record.
Json twoStatements() {
    return Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [{"id": "a", "name": "Main works"}, {"id": "b", "name": "Phase 2"}],
      "provisional_sums": [],
      "variations": [{"id": 20, "item": "1", "description": "Extra drainage", "status": "Pending",
                      "financial_statement_id": "a"}]
    })");
}

// Each test stores a statement row, inserts site records, and only then calls open(), because
// decision() and pending() look inside the view that open() waits for. Decisions are made by
// clicking the page's own buttons, while results are read from the database through storedRecord()
// and storedLineFrom().
class SiteVariationDecisionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_host, CorvaneTheme::light());
        m_host.resize(1500, 1000);
        m_host.show();
        // The spaces around the surveyor's name are deliberate: the not-required decision is
        // expected to store the responder as "Priya Shah", without them.
        m_site = m_company.project(Json{{"quantity_surveyor_name", "  Priya Shah "}, {"project_manager_name", "Tom Reed"}});
    }
    void TearDown() override {
        // A test can end while a save is still running. The page is deleted only once its
        // controller reports no save, or after ten seconds, so that a running save does not
        // normally lose its page. The check also covers a test that failed before open() built
        // one.
        if (m_page) {
            waitFor([&] { return !m_page->controller()->isSaving(); }, 10000);
        }
        // Deleted here rather than left to the host, so the page goes while the host and the
        // company's backend session still exist. Deleting a null pointer is harmless when no page
        // was opened.
        delete m_page;
        QApplication::processEvents();
    }

    // Stores a site record of this project and returns the id the database gave it. The extra
    // columns arrive by value, so filling in project, title and category leaves the caller's
    // object unchanged, and a category passed by the caller wins over the default.
    QString insertRecord(const QString& title, Json extra = Json::object()) {
        extra["project_id"] = m_site.toStdString();
        extra["title"] = title.toStdString();
        if (!extra.contains("category")) {
            extra["category"] = "Variation";
        }
        return QString::fromStdString(m_company.fixture.insert(QStringLiteral("project_action_items"), extra)["id"].get<std::string>());
    }
    Json storedRecord(const QString& id) const {
        // The whole row is fetched as one JSON text, so a test can check any column without naming
        // it in the query. A deleted record gives null instead of an error.
        const Json rows = m_company.fixture.sql(
            QStringLiteral("SELECT to_jsonb(r)::text AS row FROM project_action_items r WHERE id = $1"), {id});
        return rows.empty() ? Json() : Json::parse(rows[0]["row"].get<std::string>());
    }
    // Opens the page once the statement and `pending` waiting records are shown.
    bool open(int pending) {
        m_page = new CommercialPage(m_company.container, nullptr, m_site, std::nullopt, &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        // The count must match exactly, so a queue that shows too many records fails the wait just
        // as one that shows too few does. The view is looked up on every poll because it need not
        // exist yet when the page is first shown.
        return waitFor([&] { return view() && view()->pendingVariations()->rows().size() == pending; });
    }
    CommercialStatementView* view() const { return m_page ? m_page->findChild<CommercialStatementView*>() : nullptr; }
    // Finds a button through the row named after the record, so equal button names in other rows
    // cannot be confused. Null means that the row or the button is absent. The view must already
    // be there, as it is after a successful open().
    QPushButton* decision(const QString& recordId, const char* button) const {
        QWidget* row = view()->pendingVariations()->findChild<QWidget*>(QStringLiteral("pendingVariation_") + recordId);
        return row ? row->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
    }
    // Tests only that the add button exists, not that it is enabled. A record whose other buttons
    // are disabled therefore still counts as waiting.
    bool pending(const QString& recordId) const { return decision(recordId, "addVariationFromRecord") != nullptr; }
    QString snackText() const {
        const QList<QLabel*> bars = m_host.findChildren<QLabel*>(QStringLiteral("snackBarText"));
        // With several bars under the host, the last one found is read. No bar gives an empty
        // string, which matches none of the awaited messages.
        return bars.isEmpty() ? QString() : bars.last()->text();
    }
    void clearSnack() {
        showCorvaneSnackBar(&m_host, QString());
        // Deferred deletions normally wait for the event loop. Delivering them at once removes
        // labels already scheduled to go, so the next wait is not satisfied by the message of an
        // earlier step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The stored variation line taken from that record; null without one.
    Json storedLineFrom(const QString& recordId) const {
        const Json document = m_company.storedDocument(m_site);
        for (const Json& line : json::member(document, "variations")) {
            // Lines without a source_action_id, such as the seeded one, read as an empty string
            // here and so never equal a real record id.
            if (line.value("source_action_id", std::string()) == recordId.toStdString()) {
                return line;
            }
        }
        return Json();
    }

    // Members are destroyed in reverse order, so with the company declared first the host window
    // and anything left in it go before the backend session does.
    StatementPageCompany m_company;
    QWidget m_host;
    QString m_site;
    // A guarded pointer turns null if the page is destroyed elsewhere, which keeps the checks and
    // the delete in TearDown valid.
    QPointer<CommercialPage> m_page;
};

TEST_F(SiteVariationDecisionsTest, aSiteVariationBecomesASavedLineOfItsStatementAndTheRecordIsLinked) {
    m_company.storeRow(m_site, twoStatements());
    // The entry types are mixed on purpose. In the saved line CONTRACTOR is expected to become the
    // role contractor, while both the internal resource request and the client entry become
    // client, with all three kept in order.
    const QString journal = QStringLiteral(R"([{"type": "CONTRACTOR", "status": "Raised", "comment": "Found on site",
        "responder": "Sam", "created_at": "2024-03-01T09:00:00Z"}, {"type": "internal-qs-resource-request", "comment": "Labour?"},
        {"type": "client", "comment": "Which run?"}])");
    // Each row pairs a site record with the line it must turn into. The amounts are expected as
    // text with two decimals, so the comparison also fixes their formatting.
    const struct {
        // Serves as the record's title and as the failure trace, and is expected back as the
        // description of the line.
        const char* what;
        Json record;
        const char* label;
        // The record tagged financial-statement:b must land in b. The untagged ones go to a, the
        // statement the page has selected.
        const char* statement;
        // The rate carries no sign: a cost of -250 gives "250.00", and the sign only decides
        // between omit and add. A cost of 0 leaves all three empty, whereas 0.004 is not zero and
        // so gives "0.00" as rate and addition.
        const char* rate;
        const char* omit;
        const char* add;
        // Both statuses follow the record's client_status, whatever its case or trailing spaces.
        // AGREED gives Approved twice, but "needs clarification  " gives Client review here and
        // Needs clarification for the client. An empty or absent one gives Pending.
        const char* status;
        const char* clientStatus;
        // A claimed delay of 3 days is stored as "3", while 0 days or no claim leaves the field
        // empty.
        const char* eot;
    } cases[] = {
        {"an omission agreed, tagged for the second statement",
         Json{{"cost_impact", -250}, {"client_status", "AGREED"}, {"delay_days_claimed", 0},
              {"tags", Json::array({"site", "financial-statement:b"})}},
         "Variation item 1", "b", "250.00", "250.00", "", "Approved", "Approved", ""},
        {"an addition needing clarification",
         Json{{"cost_impact", 120.5}, {"client_status", "needs clarification  "}, {"delay_days_claimed", 3},
              {"client_journal", Json::parse(journal.toStdString())}, {"evidence_note", " Photos taken "}},
         "Variation item 2", "a", "120.50", "", "120.50", "Client review", "Needs clarification", "3"},
        {"no cost and an open record", Json{{"cost_impact", 0}, {"client_status", ""}, {"status", "Open"}},
         "Variation item 3", "a", "", "", "", "Pending", "Pending", ""},
        {"less than a penny", Json{{"cost_impact", 0.004}}, "Variation item 4", "a", "0.00", "", "0.00", "Pending", "Pending", ""},
    };
    std::vector<QString> ids;
    int raised = 1;
    for (const auto& testCase : cases) {
        Json record = testCase.record;
        // The counter advances here, before the reference is built, so the first record is raised
        // on 2024-03-01 with the reference VAR-2. The distinct dates give the records a definite
        // order.
        record["raised_at"] = QStringLiteral("2024-03-0%1T09:00:00Z").arg(raised++).toStdString();
        record["reference"] = QStringLiteral("VAR-%1").arg(raised).toStdString();
        ids.push_back(insertRecord(QString::fromUtf8(testCase.what), record));
    }
    // The queue shows the selected statement's records: the one tagged for the other is handed
    // over as that statement's own.
    ASSERT_TRUE(open(int(std::size(cases)) - 1));
    testing::saveScreenshot(m_page, QStringLiteral("pending-site-variations"));

    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& testCase = cases[index];
        SCOPED_TRACE(testCase.what);
        clearSnack();
        // The record for b has no row in the queue of a, so there is no button to click. It is
        // passed to the page directly, in the form the database stores it.
        if (QString::fromLatin1(testCase.statement) == u"b") {
            EXPECT_FALSE(pending(ids[index]));
            fireAndForget(m_page->addVariationFromAction(actions::ProjectActionItem::fromJson(storedRecord(ids[index]))));
        } else {
            QPushButton* add = decision(ids[index], "addVariationFromRecord");
            ASSERT_TRUE(add && add->isEnabled());
            QTest::mouseClick(add, Qt::LeftButton);
        }
        const QString expected = QString::fromUtf8(testCase.label) + QStringLiteral(" added to commercial variations.");
        // Everything below reads the database without waiting, so this message must appear only
        // after the line is saved and the record linked.
        ASSERT_TRUE(waitFor([&] { return snackText() == expected; })) << snackText().toStdString();
        const Json line = storedLineFrom(ids[index]);
        ASSERT_TRUE(line.is_object());
        // The item number is the last word of the label: "Variation item 2" gives "2".
        EXPECT_EQ(line["item"], QString::fromUtf8(testCase.label).section(u' ', -1).toStdString());
        EXPECT_EQ(line["financial_statement_id"], testCase.statement);
        EXPECT_EQ(line["rate"], testCase.rate);
        EXPECT_EQ(line["omit"], testCase.omit);
        EXPECT_EQ(line["add"], testCase.add);
        EXPECT_EQ(line["status"], testCase.status);
        EXPECT_EQ(line["client_status"], testCase.clientStatus);
        EXPECT_EQ(line["eot_requested_days"], testCase.eot);
        EXPECT_EQ(line["unit"], "item");
        EXPECT_EQ(line["description"], testCase.what);
        EXPECT_EQ(storedRecord(ids[index])["linked_commercial_reference"], testCase.label);
        // Unlike the stored data, the queue is polled, since it may refresh some time after the
        // message is shown.
        EXPECT_TRUE(waitFor([&] { return !pending(ids[index]); })) << "the linked record leaves the queue";
    }
    const Json journalled = storedLineFrom(ids[1]);
    ASSERT_EQ(journalled["communication_journal"].size(), 3u);
    EXPECT_EQ(journalled["communication_journal"][0]["role"], "contractor");
    EXPECT_EQ(journalled["communication_journal"][0]["comment"], "Found on site");
    EXPECT_EQ(journalled["communication_journal"][1]["role"], "client");
    EXPECT_EQ(journalled["communication_journal"][2]["role"], "client");
    EXPECT_EQ(journalled["comments"], "Photos taken");
}

TEST_F(SiteVariationDecisionsTest, aHandOverIsAllOrNothing) {
    m_company.storeRow(m_site, twoStatements());
    const QString refused = insertRecord(QStringLiteral("Refused save"), Json{{"cost_impact", 500}});
    const QString deleted = insertRecord(QStringLiteral("Deleted meanwhile"), Json{{"cost_impact", 75}, {"raised_at", "2024-04-01T09:00:00Z"}});
    ASSERT_TRUE(open(2));

    // The statement cannot be saved: no line, no link, the record still waits.
    m_company.proxy.setRule([](const testing::FaultProxy::Request& request) {
        // Reads still succeed and other tables are untouched. Only writes to the statements are
        // refused, so the failure comes from the save itself.
        return request.isTable("commercial_statements") && request.method != "GET" ? testing::FaultProxy::Fault::Unavailable
                                                                                     : testing::FaultProxy::Fault::None;
    });
    QTest::mouseClick(decision(refused, "addVariationFromRecord"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackText().startsWith(QStringLiteral("Financial Statement could not be saved: ")); }))
        << snackText().toStdString();
    // The new line has to be taken out of the statement in memory too, leaving only the seeded
    // one.
    EXPECT_TRUE(waitFor([&] { return m_page->controller()->statement().variations.size() == 1; }));
    const Json draft = StatementPageCompany::draft(m_site);
    // A draft that still held the refused line could bring it back later. Either no draft or one
    // with just the seeded line is accepted.
    EXPECT_TRUE(draft.is_null() || json::member(draft, "variations").size() == 1) << json::dump(draft).toStdString();
    EXPECT_TRUE(storedRecord(refused)["linked_commercial_reference"].is_null());
    EXPECT_TRUE(pending(refused));
    m_company.proxy.setRule({});
    // Timers here run on the fake clock, so each poll moves it 100 ms to let a waiting save fire.
    // The second half starts only when nothing from the refused attempt is still unsaved.
    ASSERT_TRUE(waitFor([&] {
        m_company.clock.advance(100ms);
        return !m_page->controller()->hasUnsavedWork();
    }));

    // The record goes before it can be linked: the line stays and the message says so.
    m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE id = $1 RETURNING id"), {deleted});
    clearSnack();
    QTest::mouseClick(decision(deleted, "addVariationFromRecord"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackText().startsWith(QStringLiteral("Variation added, but link update failed: ")); }, 15000))
        << snackText().toStdString();
    EXPECT_TRUE(storedLineFrom(deleted).is_object());
}

TEST_F(SiteVariationDecisionsTest, notRequiredClosesTheRecordAndABreakdownRequestMarksIt) {
    m_company.storeRow(m_site, twoStatements());
    // The repeated site tag and the qs-not-required tag already present check that closing leaves
    // each tag once. The latter alone does not take the record out of the queue, as two records
    // are expected below.
    const QString closing = insertRecord(QStringLiteral("Extra kerbs"),
                                         Json{{"reference", "VAR-7"}, {"tags", Json::array({"site", "site", "qs-not-required"})},
                                              {"client_journal", Json::parse(R"([{"type": "client", "comment": "Earlier"}])")}});
    // The supplied tag must give way to the requested one, while the unrelated phase tag stays.
    const QString asking = insertRecord(QStringLiteral("Soft strip"),
                                        Json{{"raised_at", "2024-04-01T09:00:00Z"}, {"status", "Open"},
                                             {"tags", Json::array({"qs-resource-breakdown-supplied", "phase"})}});
    ASSERT_TRUE(open(2));

    QTest::mouseClick(decision(closing, "notRequired"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(&m_host, "variationNotRequiredDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("decisionReference"))->text(), QString::fromUtf8("VAR-7 \u2014 Extra kerbs"));
    auto* comment = dialog->findChild<QPlainTextEdit*>(QStringLiteral("decisionText"));
    EXPECT_EQ(dialog->focusWidget(), comment);
    // Spaces alone count as no comment: the dialog must stay open with an error. They remain in
    // the field, so the text typed next is stored correctly only if it is trimmed at both ends.
    QTest::keyClicks(comment, QStringLiteral("   "));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("decisionConfirm")), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("decisionError"))->text(), QStringLiteral("Enter a QS comment first."));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("variation-not-required-refused"));
    QTest::keyClicks(comment, QStringLiteral("Covered by the original kerb line. "));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("decisionConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackText() == u"Variation removed from the pending queue and the site team notified."; }))
        << snackText().toStdString();
    Json record = storedRecord(closing);
    EXPECT_EQ(record["status"], "Closed");
    EXPECT_EQ(record["client_status"], "Not required");
    EXPECT_EQ(record["client_comment"], "Covered by the original kerb line.");
    EXPECT_EQ(record["client_responder"], "Priya Shah");
    EXPECT_FALSE(record["client_responded_at"].is_null());
    EXPECT_EQ(record["tags"], Json::array({"site", "qs-not-required"}));
    // The decision is appended after the earlier entry instead of replacing the journal.
    ASSERT_EQ(record["client_journal"].size(), 2u);
    EXPECT_EQ(record["client_journal"][1]["type"], "client");
    EXPECT_EQ(record["client_journal"][1]["status"], "Not required");
    EXPECT_EQ(record["client_journal"][1]["responder"], "Priya Shah");
    EXPECT_TRUE(waitFor([&] { return !pending(closing); }));

    // A request with no note asks in the standard words; the record stays open.
    QTest::mouseClick(decision(asking, "requestBreakdown"), Qt::LeftButton);
    dialog = waitForDialog(&m_host, "variationBreakdownRequestDialog");
    ASSERT_TRUE(dialog);
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("variation-breakdown-request"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("decisionConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snackText() == u"Resource breakdown requested from the mobile team."; }))
        << snackText().toStdString();
    record = storedRecord(asking);
    EXPECT_EQ(record["status"], "Open");
    EXPECT_EQ(record["client_status"], "Breakdown requested");
    EXPECT_EQ(record["client_comment"], "Please add the expected labour, materials and plant breakdown.");
    EXPECT_EQ(record["tags"], Json::array({"phase", "qs-resource-breakdown-requested"}));
    ASSERT_EQ(record["client_journal"].size(), 1u);
    EXPECT_EQ(record["client_journal"][0]["type"], "internal-qs-resource-request");
    EXPECT_EQ(record["client_journal"][0]["status"], "Breakdown requested");
    // The button is looked up afresh on each poll, in case the row is rebuilt. The record must
    // stay in the queue, with the request disabled so that it cannot be sent twice.
    EXPECT_TRUE(waitFor([&] {
        QPushButton* request = decision(asking, "requestBreakdown");
        return request && !request->isEnabled() && request->text() == u"Breakdown requested";
    }));

    // Cancel leaves the record as it was.
    const Json before = storedRecord(asking);
    QTest::mouseClick(decision(asking, "notRequired"), Qt::LeftButton);
    dialog = waitForDialog(&m_host, "variationNotRequiredDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("decisionCancel")), Qt::LeftButton);
    // There is no message to wait for after a cancel, so a short real pause gives an unwanted
    // write time to reach the database before updated_at is compared.
    QTest::qWait(200);
    EXPECT_EQ(storedRecord(asking)["updated_at"], before["updated_at"]);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
