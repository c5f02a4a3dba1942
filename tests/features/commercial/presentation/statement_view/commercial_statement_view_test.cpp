// The statement view on the Financial Statement page, over a statement, site records and an
// internal estimate stored on the local backend, used as a person would: typing into the grid,
// copying a calculated value, replying, the valuation schedule, the funding packages and the
// layouts at the widths where they change.
#include "features/commercial/presentation/statement_page_company.h"

#include "core/theme/corvane_theme.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/statement_view/commercial_comments_cell.h"
#include "features/commercial/presentation/statement_view/commercial_section_panel.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/current_valuation_entry_row.h"
#include "features/commercial/presentation/statement_view/description_request_cell.h"
#include "features/commercial/presentation/statement_view/funding_packages_panel.h"
#include "features/commercial/presentation/statement_view/grand_totals_panel.h"
#include "features/commercial/presentation/statement_view/pending_variations_panel.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"
#include "features/commercial/presentation/statement_view/statement_metrics_grid.h"
#include "features/variations/data/variations_providers.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::StatementPageCompany;
using testing::waitFor;

// These ids match the entries in statementDocument(). row() and line() look in the provisional
// sums only for kKitchenAllowance and treat every other id as a variation, so a second allowance
// used by a test needs both helpers changed.
constexpr qint64 kKitchenAllowance = 10;
constexpr qint64 kDrainage = 20;
constexpr qint64 kFencing = 21;
constexpr qint64 kFirstValuation = 5;

Json statementDocument(const QString& drainageSourceId) {
    Json document = Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [
        {"id": "a", "name": "Main works", "authorised_value": 100000},
        {"id": "b", "name": "CAPEX Strip-out", "authorised_value": 50000}],
      "valuation_invoice_entries": [
        {"id": 5, "description": "Valuation 1", "date": "2024-03-05", "value": "1,250.50", "work_package": "a"}],
      "provisional_sums": [
        {"id": 10, "item": "1", "description": "Kitchen allowance", "quantity": "", "rate": "", "add": "1000",
         "status": "Approved", "financial_statement_id": "a"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Extra drainage", "quantity": "", "rate": "10", "status": "Pending",
         "financial_statement_id": "a",
         "external_breakdown_attachments": [{"file_name": "quote.pdf"}, {"file_name": "rates.pdf"}],
         "approval_evidence_attachments": [{"file_name": "email.pdf"}],
         "communication_journal": [
           {"role": "contractor", "comment": "Priced as instructed", "created_at": "2024-03-01T09:00:00Z"},
           {"role": "client", "status": "Needs clarification", "responder": "Dana", "comment": "Which manholes?",
            "created_at": "2024-03-02T09:00:00Z"}]},
        {"id": 21, "item": "V2", "description": "Temporary fencing", "quantity": "1", "rate": "", "status": "approved by QS",
         "financial_statement_id": "a",
         "communication_journal": [
           {"role": "client", "status": "Approved", "responder": "Dana", "created_at": "2024-03-01T09:00:00Z"},
           {"role": "contractor", "comment": "Thank you", "created_at": "2024-03-03T09:00:00Z"}]},
        {"id": 30, "item": "V1", "description": "Soft strip", "add": "2500", "status": "Pending",
         "financial_statement_id": "b"}]
    })");
    // Set after parsing because a raw string literal cannot take in a variable. The id ties the
    // drainage line to the site record it came from, and so to the estimate stored under the same
    // key.
    document["variations"][0]["source_action_id"] = drainageSourceId.toStdString();
    return document;
}

// Each test gets its own company, project and host window, and stores its data before any page
// exists. The page then loads that data into its controller, and the statement view draws from the
// controller. Edits travel the other way, from a widget to the controller's line or entry, then to
// the draft and the stored document, so tests can compare what is shown with what is held and what
// is saved.
class CommercialStatementViewTest : public ::testing::Test {
protected:
    // The host is shown before the page is made because isVisible() is true only when every parent
    // is shown too, and many checks rest on it. Of the three records inserted here, the first two
    // count as pending for package a; the third is tagged for package b and appears only when that
    // package is selected.
    void SetUp() override {
        CorvaneTheme::apply(&m_host, CorvaneTheme::light());
        m_host.resize(1500, 1000);
        m_host.show();
        m_site = m_company.project();
        const Json record = insertRecord(QStringLiteral("Drainage to car park"), QStringLiteral("Variation"),
                                         {{"reference", "VAR-001"}, {"raised_at", "2024-02-01T09:00:00Z"}});
        // The backend gives the record its id on insert, so it is kept here to key the estimate
        // below.
        m_estimatedRecord = QString::fromStdString(record["id"].get<std::string>());
        insertRecord(QStringLiteral("Extra kerbs"), QStringLiteral("RFI"),
                     {{"reference", "VAR-004"}, {"raised_at", "2024-03-04T09:00:00Z"}, {"owner_name", "Sam Reid"},
                      {"owner_company", "Acme Build"}, {"owner_type", "Subcontractor"}, {"cost_impact", 1250}, {"details", "Kerbs along the new access road."}});
        insertRecord(QStringLiteral("Strip-out extra"), QStringLiteral("Variation"),
                     {{"raised_at", "2024-03-05T09:00:00Z"}, {"tags", Json::array({"financial-statement:b"})}});
        // One estimate for the pending record, one for the record the drainage line was taken from.
        for (const QString& key : {m_estimatedRecord, QStringLiteral("taken-in-record")}) {
            // Both estimates hold the same two items, which gives the badge its 2. The labour item
            // comes to 2 people x 7.5 hours = 15 hours, the figure the pending panel's summary
            // shows.
            m_company.fixture.insert(QStringLiteral("variation_internal_resource_estimates"),
                                     {{"project_id", m_site.toStdString()},
                                      {"source_action_key", key.toStdString()},
                                      {"items", Json::parse(R"([{"type": "labour", "description": "Groundworkers", "quantity": 2,
                                                                 "hours_per_person": 7.5},
                                                                {"type": "material", "description": "Pipe", "quantity": 12}])")}});
        }
        // The source id passed here has to equal the second estimate key above. Without that match
        // the drainage row has no estimate to show, and open() would wait for its button until the
        // time runs out.
        m_company.storeRow(m_site, statementDocument(QStringLiteral("taken-in-record")));
    }
    void TearDown() override {
        // A save still running goes on to the session's providers: let it finish first.
        if (m_page) {
            // The result of the wait is not checked: if the save is still running at the limit,
            // the page is deleted all the same.
            waitFor([&] { return !m_page->controller()->isSaving(); }, 10000);
        }
        // The page is deleted here, while the company and its providers still exist. If open() was
        // never reached the pointer is null and the delete does nothing.
        delete m_page;
    }

    // Takes the extra fields by value and adds the project, title and category, which replace any
    // of the same name. The inserted row is returned because the caller may need the id it was
    // given.
    Json insertRecord(const QString& title, const QString& category, Json extra) {
        extra["project_id"] = m_site.toStdString();
        extra["title"] = title.toStdString();
        extra["category"] = category.toStdString();
        return m_company.fixture.insert(QStringLiteral("project_action_items"), extra);
    }

    // Opens the page and waits until the statement, the site records and the estimate are shown:
    // reads one after another, which on a loaded machine take more than ten seconds together.
    void open() {
        m_page = new CommercialPage(m_company.container, nullptr, m_site, std::nullopt, &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        ASSERT_TRUE(waitFor([&] {
            // The order of the conditions matters, as row() goes through view() and may only run
            // once the view exists. Two pending rows show that the site records are in, the
            // drainage row that the statement is, and its visible estimate button that the
            // estimate has arrived as well.
            CommercialStatementView* shown = view();
            return shown && shown->pendingVariations()->rows().size() == 2 && row(kDrainage) &&
                   row(kDrainage)->estimateButton()->isVisible();
        }, 30000));
    }
    // Looked up afresh on each call, and null until the page has built its view, which is why
    // open() tests the result before using it.
    CommercialStatementView* view() const { return m_page ? m_page->findChild<CommercialStatementView*>() : nullptr; }
    // Needs an open view. The result is null when the register shown has no such line, as after a
    // delete, so a test that expects a line to go can check for that.
    StatementDataRow* row(qint64 lineId) const {
        CommercialSectionPanel* panel = lineId == kKitchenAllowance ? view()->allowancesRegister() : view()->changeControlRegister();
        return panel->row(lineId);
    }
    // Reads the controller's statement and not the widgets, so a test can tell a value that was
    // written from one that is only displayed. The lookup result is dereferenced unchecked: use it
    // only for lines that exist, and call findLine() directly to test that one is gone.
    const CommercialLine& line(qint64 lineId) const {
        const CommercialSectionType section =
            lineId == kKitchenAllowance ? CommercialSectionType::ProvisionalSums : CommercialSectionType::Variations;
        return *findLine(m_page->controller()->statement(), section, lineId);
    }
    const CommercialValuationEntry& entry(qint64 entryId) const {
        for (const auto& held : m_page->controller()->statement().valuationEntries) {
            if (held->id == entryId) {
                return *held;
            }
        }
        // A reference cannot stand for "not found", so an unknown id throws, and the test
        // framework reports the exception as a failure of the running test.
        throw std::runtime_error("no such valuation entry");
    }
    // Lets the layouts take in what changed before a screenshot or a measure.
    static void settle() {
        // One layout pass can change a size hint and so post a new layout request to the parent.
        // Several passes let such changes work their way up before anything is measured or
        // captured.
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }
    QString shot(QWidget* widget, const QString& name) {
        settle();
        return testing::saveScreenshot(widget, name);
    }
    QString metric(const char* label) const { return view()->metrics()->value(QString::fromLatin1(label))->text(); }
    QLineEdit* field(qint64 lineId, const char* name) const {
        return row(lineId)->editCell(QString::fromLatin1(name))->field();
    }
    // A view of its own over the page's statement and records, sized exactly.
    std::unique_ptr<CommercialStatementView> standaloneView(int width, bool recordsLoading) {
        // Made with an empty set of operations, since these views are only measured and
        // photographed. It sits outside the page, so its width can be set to the pixel without the
        // page's own layout taking part.
        auto shown = std::make_unique<CommercialStatementView>(CommercialStatementViewOperations{});
        CorvaneTheme::apply(shown.get(), CorvaneTheme::light());
        StatementViewInputs inputs;
        inputs.project = m_company.loadProject(m_site);
        // This points at the controller's own statement and is not a copy. The standalone views
        // are locals of the test and are gone before TearDown() deletes the page and its
        // controller.
        inputs.statement = &m_page->controller()->statement();
        inputs.selectedStatementId = m_page->controller()->selectedFinancialStatementId();
        inputs.recordsLoading = recordsLoading;
        // While records are loading the inputs carry none, which is the state the "Checking" panel
        // is drawn from. Otherwise the records already loaded by the page's view are reused, so no
        // second read is needed.
        if (!recordsLoading) {
            inputs.siteRecords = view()->model().siteRecords;
        }
        shown->update(inputs);
        // The height of 400 is provisional. The width has to be laid out first, because the height
        // the content needs depends on how it wraps at that width; the height is then set from the
        // hints, never below the minimum, and the width stays exactly as asked.
        shown->resize(width, 400);
        shown->show();
        settle();
        const int height = shown->hasHeightForWidth() ? shown->heightForWidth(width) : shown->sizeHint().height();
        shown->resize(width, std::max(height, shown->minimumSizeHint().height()));
        settle();
        return shown;
    }

    // Members are destroyed in reverse order, so the company has to stay first: the host window
    // and any page inside it must go before the providers they use.
    StatementPageCompany m_company{StatementPageCompany::Connection::Direct};
    QWidget m_host;
    QString m_site;
    QString m_estimatedRecord;
    // A guarded pointer, because the page is also a child of m_host: it turns null if the page is
    // destroyed by another path, and a second delete cannot follow.
    QPointer<CommercialPage> m_page;
};

TEST_F(CommercialStatementViewTest, typingIntoTheGridWritesEachKeystrokeAndKeepsTheRowAndCaret) {
    // A failed ASSERT inside open() only returns from open(). This wrapper also ends the test,
    // which would otherwise go on to use rows that were never filled in. Every test here opens the
    // page this way.
    ASSERT_NO_FATAL_FAILURE(open());
    StatementDataRow* drainage = row(kDrainage);
    QLineEdit* quantity = field(kDrainage, "quantity");
    // With a rate of 10 and no quantity there is nothing to multiply, so the cell shows zero, its
    // menu is disabled and its tooltip asks for the figures.
    QLabel* value = drainage->valueCell()->valueLabel();
    EXPECT_EQ(value->text(), QStringLiteral("GBP 0.00"));
    EXPECT_FALSE(drainage->valueCell()->menuButton()->isEnabled());
    EXPECT_EQ(drainage->valueCell()->toolTip(), QStringLiteral("Enter quantity and rate to calculate a value."));

    quantity->setFocus();
    // The rate is 10, so 1 gives 10.00, 12 gives 120.00 and 12.5 gives 125.00. The "12." step is
    // the delicate one: the line must hold the text with its trailing point while the value still
    // reads as 12, or the point would vanish before the 5 could be typed.
    const struct {
        char key;
        const char* written;
        const char* value;
        const char* forecast;
    } keystrokes[] = {
        {'1', "1", "GBP 10.00", "GBP 101,010.00"},
        {'2', "12", "GBP 120.00", "GBP 101,000.00"},
        {'.', "12.", "GBP 120.00", "GBP 101,000.00"},
        {'5', "12.5", "GBP 125.00", "GBP 101,000.00"},
    };
    // The row and field pointers were taken before typing and are compared after each key. A
    // rebuilt row would lose focus and caret in mid-word, and the pointers held here would no
    // longer be valid.
    for (const auto& keystroke : keystrokes) {
        SCOPED_TRACE(keystroke.written);
        QTest::keyClick(quantity, keystroke.key);
        EXPECT_EQ(line(kDrainage).quantity, QString::fromLatin1(keystroke.written));
        EXPECT_EQ(value->text(), QString::fromLatin1(keystroke.value));
        EXPECT_EQ(quantity->cursorPosition(), quantity->text().size()) << "the caret stays where it was typed";
        EXPECT_EQ(row(kDrainage), drainage) << "the row is kept, not rebuilt";
        EXPECT_EQ(field(kDrainage, "quantity"), quantity);
    }
    // Checked before the clock moves on, so the draft has to be written by the keystroke itself
    // and not by the later save.
    EXPECT_EQ(QString::fromStdString(StatementPageCompany::draft(m_site)["variations"][0]["quantity"].get<std::string>()),
              QStringLiteral("12.5"))
        << "every keystroke is drafted";
    // The test moves the company's clock on instead of sleeping. The save that follows finishes in
    // its own time, so the stored document is polled and checked to be an object before it is
    // indexed.
    m_company.clock.advance(650ms);
    ASSERT_TRUE(waitFor([&] {
        const Json stored = m_company.storedDocument(m_site);
        return stored.is_object() && stored["variations"][0].value("quantity", std::string()) == "12.5";
    }));

    // A redraw that brings back the same text leaves a caret placed mid-text alone.
    QLineEdit* description = drainage->descriptionCell()->descriptionField();
    // QLineEdit::setText() sends the caret to the end even when the text is the same. Changing the
    // VAT rate redraws the view, so the caret stays at 3 only if the redraw leaves a field alone
    // when its text already matches.
    description->setFocus();
    description->setCursorPosition(3);
    m_page->controller()->setVatRate(QStringLiteral("17.5"));
    EXPECT_EQ(description->cursorPosition(), 3);
    EXPECT_EQ(view()->grandTotals()->vatRateField()->field()->text(), QStringLiteral("17.5")) << "a change from elsewhere shows";
}

TEST_F(CommercialStatementViewTest, aDescriptionLongerThanItsFieldShowsItsStartAsLoadedAndAsChangedElsewhere) {
    const QString loaded = QStringLiteral(
        "Temporary fencing to the north boundary, moved twice at the client's request during the works");
    const QString changed = QStringLiteral(
        "Heras fencing along the access road with two gates, kept until the car park is surfaced");
    Json document = statementDocument(QStringLiteral("taken-in-record"));
    document["variations"][1]["description"] = loaded.toStdString();
    // Replaces the document stored by SetUp() before the page opens, so the long description is
    // what the first load brings in.
    m_company.saveElsewhere(m_site, document);
    ASSERT_NO_FATAL_FAILURE(open());
    QLineEdit* description = row(kFencing)->descriptionCell()->descriptionField();
    settle();
    ASSERT_EQ(description->text(), loaded);
    // Guards the check that follows: if the text fitted its field, the caret position would say
    // nothing about which part is visible. A line edit scrolls to keep its caret in view, and
    // setText() leaves the caret at the end, so without a move back to 0 the user would see only
    // the tail.
    ASSERT_GT(description->fontMetrics().horizontalAdvance(loaded), description->width()) << "longer than its field";
    EXPECT_EQ(description->cursorPosition(), 0) << "shown from its start, not its end";

    document["variations"][1]["description"] = changed.toStdString();
    // Saved while the page is open, so the change has to reach the field without any action on the
    // page. The row is looked up again on each try because an update from elsewhere may replace
    // it.
    m_company.saveElsewhere(m_site, document);
    ASSERT_TRUE(waitFor([&] {
        const StatementDataRow* fencing = row(kFencing);
        return fencing && fencing->descriptionCell()->descriptionField()->text() == changed;
    }, 30000));
    EXPECT_EQ(row(kFencing)->descriptionCell()->descriptionField()->cursorPosition(), 0);
}

TEST_F(CommercialStatementViewTest, lettersInAMoneyCellAreRefusedWhereTypedAndNeverSaved) {
    // "12k" would otherwise be saved as 12.00 and "12,450.75abc" kept and read as 12,450.75. While
    // the text does not read the line holds what it held before the edit; the text stays, with
    // the field's message under it.
    ASSERT_NO_FATAL_FAILURE(open());
    // The order of the cases counts, because a cell used twice starts its second case from what
    // the first left. The add cell ends its first case at "12", so while "200 + 35k" does not read
    // the line goes back to "12", and the last text accepted for each cell is what the stored
    // document is checked against.
    const struct {
        const char* cell;
        const char* typed;
        bool refused;
    } cases[] = {
        {"add", "12k", true},
        {"rate", "12,450.75abc", true},
        {"quantity", "1.5m", true},
        {"omit", "\u00A31,250.50", false},
        {"rate", "12 x 450", false},
        {"add", "200 + 35k", true},
    };
    // Gives the text the line holds for a cell name. Any name other than add, rate or omit falls
    // through to quantity, so a new column in the table needs its own branch here.
    const auto held = [&](const char* cell) {
        const CommercialLine& current = line(kDrainage);
        const std::string name(cell);
        return name == "add" ? current.add : name == "rate" ? current.rate : name == "omit" ? current.omit : current.quantity;
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.cell) + " " + testCase.typed);
        QLineEdit* box = field(kDrainage, testCase.cell);
        GridEditCell* cell = row(kDrainage)->editCell(QString::fromLatin1(testCase.cell));
        // Taken before the first key, because the early keys of a refused text do read: "1" and
        // "12" are written on the way to "12k". The refusal has to bring back this earlier value
        // and not leave the "12" behind.
        const QString before = held(testCase.cell);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(testCase.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(testCase.typed)) << "the text stays where it was typed";
        EXPECT_EQ(held(testCase.cell), testCase.refused ? before : QString::fromUtf8(testCase.typed));
        ASSERT_TRUE(cell->refusal());
        EXPECT_EQ(cell->refusal()->isVisible(), testCase.refused);
        // A redraw from elsewhere leaves the refused text and its message in place.
        m_page->controller()->setVatRate(QStringLiteral("17.5"));
        EXPECT_EQ(box->text(), QString::fromUtf8(testCase.typed));
        EXPECT_EQ(cell->refusal()->isVisible(), testCase.refused);
        // Backspaces until the text ends in a digit, so "12,450.75abc" loses three characters and
        // "200 + 35k" loses one. The emptiness test in the loop comes first because back() must
        // not be called on an empty string.
        if (testCase.refused) {
            // Mended, it reads and is written.
            while (!box->text().isEmpty() && !box->text().back().isDigit()) {
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            EXPECT_FALSE(cell->refusal()->isVisible());
            EXPECT_EQ(held(testCase.cell), box->text());
        }
    }
    m_company.clock.advance(650ms);
    ASSERT_TRUE(waitFor([&] {
        const Json stored = m_company.storedDocument(m_site);
        // The sum is stored as typed, not as its result. Once this cell has arrived, the others
        // are read from the stored document as well.
        return stored.is_object() && stored["variations"][0].value("rate", std::string()) == "12 x 450";
    }));
    const Json stored = m_company.storedDocument(m_site)["variations"][0];
    EXPECT_EQ(stored.value("quantity", std::string()), "1.5");
    EXPECT_EQ(stored.value("omit", std::string()), "\u00A31,250.50");
    EXPECT_EQ(stored.value("add", std::string()), "200 + 35");
}

TEST_F(CommercialStatementViewTest, theCalculatedValueCopiesAsTwoDecimalsAndAZeroMenuStaysDisabled) {
    ASSERT_NO_FATAL_FAILURE(open());
    StatementDataRow* fencing = row(kFencing);
    QLineEdit* rate = field(kFencing, "rate");
    // The fencing quantity is 1, so the calculated value equals the rate: 2.5 is copied as "2.50".
    // The Add pill shows the same figure because no other variation in package a has an add; the
    // 2,500 on the strip-out line belongs to package b.
    QTest::keyClicks(rate, QStringLiteral("2.5"));
    QToolButton* menuButton = fencing->valueCell()->menuButton();
    ASSERT_TRUE(menuButton->isEnabled());
    EXPECT_EQ(menuButton->toolTip(), QStringLiteral("Use calculated value"));
    EXPECT_EQ(fencing->valueCell()->toolTip(), QStringLiteral("Copy this calculated value to omit or add."));
    const QList<QAction*> actions = menuButton->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Copy to omit"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Copy to add"));
    actions[1]->trigger();
    EXPECT_EQ(line(kFencing).add, QStringLiteral("2.50"));
    EXPECT_EQ(field(kFencing, "add")->text(), QStringLiteral("2.50"));
    EXPECT_EQ(view()->changeControlRegister()->pill(QStringLiteral("Add"))->text(), QStringLiteral("GBP 2.50"));

    rate->selectAll();
    // On the way to 0.004 the value is zero, which disables the menu, and the last digit enables
    // it again. The copy uses the rounded text, so 1 x 0.004 is written as "0.00". The menu
    // actions fetched earlier are used again here, so the cell has to keep them through these
    // changes.
    QTest::keyClicks(rate, QStringLiteral("0.004"));
    EXPECT_EQ(fencing->valueCell()->valueLabel()->text(), QStringLiteral("GBP 0.00"));
    EXPECT_TRUE(menuButton->isEnabled()) << "the value is not zero, only its text";
    actions[0]->trigger();
    EXPECT_EQ(line(kFencing).omit, QStringLiteral("0.00"));
}

TEST_F(CommercialStatementViewTest, repliesStatusesActionsAndJournalCards) {
    ASSERT_NO_FATAL_FAILURE(open());
    CommercialCommentsCell* comments = row(kDrainage)->commentsCell();
    // The spaces are written to the line like any other text, but the reply button looks for
    // something besides spaces. The words typed next are added after them.
    QTest::keyClicks(comments->replyField(), QStringLiteral("   "));
    EXPECT_EQ(line(kDrainage).comments, QStringLiteral("   "));
    EXPECT_FALSE(comments->replyButton()->isEnabled()) << "spaces are no reply";
    QTest::keyClicks(comments->replyField(), QStringLiteral("Manholes 3 and 4"));
    ASSERT_TRUE(comments->replyButton()->isEnabled());
    // Copied as a number before the click, because the reply is appended to the same journal.
    const size_t journal = line(kDrainage).communicationJournal.size();
    QTest::mouseClick(comments->replyButton(), Qt::LeftButton);
    EXPECT_EQ(line(kDrainage).communicationJournal.size(), journal + 1);
    EXPECT_TRUE(line(kDrainage).comments.isEmpty());
    EXPECT_TRUE(comments->replyField()->toPlainText().isEmpty()) << "the emptied comments replace the field";

    // The client answered after the contractor on fencing: indigo; drainage now answered: amber.
    CommercialCommentsCell* fencing = row(kFencing)->commentsCell();
    // The contractor wrote last on fencing, and the reply just sent turns drainage from #EEF2FF to
    // the same fill, so both front cards are expected to be #FFFBEB.
    ASSERT_FALSE(fencing->cards().isEmpty());
    EXPECT_EQ(fencing->cards().front()->property("cardFill").toString(), QStringLiteral("#FFFBEB"));
    ASSERT_FALSE(comments->cards().isEmpty());
    EXPECT_EQ(comments->cards().front()->property("cardFill").toString(), QStringLiteral("#FFFBEB"));
    shot(view()->changeControlRegister(), QStringLiteral("statement-view-journal-amber"));

    // The box can show only its own choices, so "approved by QS" falls back to Pending on screen.
    // The colour is worked out from the stored text, and merely showing the row does not overwrite
    // that text.
    StatusCell* status = row(kFencing)->statusCell();
    EXPECT_EQ(status->box()->currentText(), QStringLiteral("Pending")) << "a status outside the six shows Pending";
    EXPECT_EQ(status->colour(), QColor(0x22C55E)) << "while its colour follows the stored text";
    // Setting the index in code does not emit activated(), which a combo box sends only for a
    // user's choice. The test therefore emits it by hand, and it is this signal that writes the
    // new status to the line.
    status->box()->setCurrentIndex(1);
    emit status->box()->activated(1);
    EXPECT_EQ(line(kFencing).status, QStringLiteral("Client review"));
    EXPECT_EQ(status->colour(), QColor(0x0EA5E9));

    StatementDataRow* drainage = row(kDrainage);
    // The badge adds both kinds of file: two breakdown attachments and one piece of approval
    // evidence.
    EXPECT_EQ(drainage->evidenceBadge()->text(), QStringLiteral("3"));
    EXPECT_FALSE(row(kFencing)->evidenceBadge()->isVisible()) << "no files, no badge";
    EXPECT_EQ(drainage->estimateBadge()->text(), QStringLiteral("2"));
    EXPECT_FALSE(row(kFencing)->estimateButton()->isVisible());
    EXPECT_EQ(drainage->breakdownButton()->property("iconName").toString(), QStringLiteral("calculator"));
    EXPECT_EQ(drainage->breakdownButton()->toolTip(), QStringLiteral("Prepare a cost breakdown for client review."));
    EXPECT_EQ(drainage->evidenceButton()->toolTip(),
              QStringLiteral("Attach the breakdown sent by email and the client approval evidence."));
    EXPECT_TRUE(drainage->evidenceButton()->isEnabled());
    EXPECT_TRUE(drainage->estimateButton()->isEnabled());
    EXPECT_EQ(drainage->descriptionCell()->allocationButton()->text(), QStringLiteral("Allocate value to CVR"));
    // For an allowance these parts are not created at all, so the accessors return null. That
    // differs from the fencing row, where the badge and estimate button exist but are hidden.
    StatementDataRow* allowance = row(kKitchenAllowance);
    EXPECT_FALSE(allowance->descriptionCell()->requestedByField());
    EXPECT_FALSE(allowance->descriptionCell()->allocationButton());
    EXPECT_FALSE(allowance->evidenceButton());
    EXPECT_FALSE(allowance->estimateButton());

    // Deleting removes the line from the statement and its row from the register. Only drainage is
    // left in package a, and the fencing row and cell pointers taken above must not be used after
    // this point.
    QTest::mouseClick(row(kFencing)->deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(findLine(m_page->controller()->statement(), CommercialSectionType::Variations, kFencing));
    EXPECT_FALSE(view()->changeControlRegister()->row(kFencing));
    EXPECT_EQ(view()->changeControlRegister()->rows().size(), 1u);
}

TEST_F(CommercialStatementViewTest, theClientUpdatedSinceTheContractorCardsAreIndigo) {
    ASSERT_NO_FATAL_FAILURE(open());
    CommercialCommentsCell* comments = row(kDrainage)->commentsCell();
    // No reply is sent in this test, so the client's entry is still the later of the two on
    // drainage. That gives the front card the fill #EEF2FF and puts the client's answer first.
    ASSERT_EQ(comments->cards().size(), 2);
    EXPECT_EQ(comments->cards().front()->property("cardFill").toString(), QStringLiteral("#EEF2FF"));
    const QList<QLabel*> texts = comments->cards().front()->findChildren<QLabel*>();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("Dana replied: Needs clarification")) << "newest first";
    EXPECT_EQ(texts[1]->text(), QStringLiteral("Comment: Which manholes?"));
    // Heights are whole pixels, so "less than the other plus one" means the drainage field is not
    // taller than the fencing one.
    EXPECT_EQ(comments->replyField()->height() < row(kFencing)->commentsCell()->replyField()->height() + 1, true);
    shot(view()->changeControlRegister(), QStringLiteral("statement-view-journal-indigo"));
}

TEST_F(CommercialStatementViewTest, aVatRateThatDoesNotReadIsRefusedAndTheVatStays) {
    ASSERT_NO_FATAL_FAILURE(open());
    GrandTotalsPanel* totals = view()->grandTotals();
    VatRateField* vat = totals->vatRateField();
    ASSERT_TRUE(vat);
    const QString rateBefore = m_page->controller()->statement().vatRate;
    const QString vatBefore = totals->figure(QStringLiteral("VAT total"))->text();
    // If the VAT were zero to begin with, finding it unchanged after a refused rate would prove
    // nothing.
    ASSERT_NE(vatBefore, QStringLiteral("GBP 0.00"));
    // "12k" passes through "1" and "12", which do read as rates, so the last key has to put the
    // earlier rate back. Each round is compared with the same starting rate, so a leftover from
    // one round would fail the next.
    for (const char* typed : {"abc", "20%x", "12k"}) {
        SCOPED_TRACE(typed);
        vat->field()->setFocus();
        vat->field()->selectAll();
        QTest::keyClicks(vat->field(), QString::fromUtf8(typed));
        EXPECT_EQ(vat->field()->text(), QString::fromUtf8(typed));
        EXPECT_TRUE(vat->refusal()->isVisible());
        EXPECT_EQ(vat->refusal()->text(), QStringLiteral("Enter the rate as a number, for example 20"));
        EXPECT_EQ(m_page->controller()->statement().vatRate, rateBefore) << "nothing saved until it reads";
        EXPECT_EQ(totals->figure(QStringLiteral("VAT total"))->text(), vatBefore);
    }
    shot(totals, QStringLiteral("statement-vat-rate-refused"));
    vat->field()->selectAll();
    QTest::keyClicks(vat->field(), QStringLiteral("5"));
    EXPECT_FALSE(vat->refusal()->isVisible());
    EXPECT_EQ(m_page->controller()->statement().vatRate, QStringLiteral("5"));
    EXPECT_NE(totals->figure(QStringLiteral("VAT total"))->text(), vatBefore);
}

TEST_F(CommercialStatementViewTest, theValuationScheduleRefusesWhatDoesNotReadAndShowsItsDates) {
    ASSERT_NO_FATAL_FAILURE(open());
    GrandTotalsPanel* totals = view()->grandTotals();
    CurrentValuationEntryRow* valuation = totals->entryRow(kFirstValuation);
    ASSERT_TRUE(valuation);
    EXPECT_EQ(valuation->objectName(), QStringLiteral("valuation-row-5"));
    EXPECT_EQ(valuation->dateButton()->text(), QStringLiteral("05 Mar 2024"));
    QLineEdit* value = valuation->valueField();
    EXPECT_EQ(value->text(), QStringLiteral("1,250.50"));
    ASSERT_TRUE(valuation->valueRefusal());
    // "12k" was once taken key by key as 12 and "abc" typed nothing without a word: each stays
    // where it was typed with the statement's message, and the entry keeps its value.
    for (const char* typed : {"12k", "abc", "1.5m"}) {
        SCOPED_TRACE(typed);
        value->setFocus();
        value->selectAll();
        QTest::keyClicks(value, QString::fromUtf8(typed));
        EXPECT_EQ(value->text(), QString::fromUtf8(typed));
        EXPECT_TRUE(valuation->valueRefusal()->isVisible());
        EXPECT_EQ(valuation->valueRefusal()->text(), QStringLiteral("Enter pounds, for example 1,250.50 or 12 x 450"));
        EXPECT_EQ(entry(kFirstValuation).value, QStringLiteral("1,250.50"));
        EXPECT_EQ(totals->scheduleTotal()->text(), QStringLiteral("GBP 1,250.50"));
        m_page->controller()->setVatRate(QStringLiteral("17.5"));
        EXPECT_EQ(value->text(), QString::fromUtf8(typed)) << "a redraw leaves it to be mended";
    }
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("\u00A312,000"));
    EXPECT_FALSE(valuation->valueRefusal()->isVisible());
    EXPECT_EQ(entry(kFirstValuation).value, QStringLiteral("\u00A312,000")) << "a typed pound sign and commas read";
    EXPECT_EQ(totals->scheduleTotal()->text(), QStringLiteral("GBP 12,000.00"));
    // Pasting brings the text in as one edit and not key by key, so it takes a different path to
    // the same check. A negative entry is accepted, and its total puts the minus sign before the
    // currency.
    QApplication::clipboard()->setText(QStringLiteral("-300"));
    value->selectAll();
    value->paste();
    EXPECT_EQ(entry(kFirstValuation).value, QStringLiteral("-300"));
    EXPECT_EQ(totals->scheduleTotal()->text(), QStringLiteral("-GBP 300.00"));

    QTest::mouseClick(totals->addEntryButton(), Qt::LeftButton);
    ASSERT_EQ(m_page->controller()->statement().valuationEntries.size(), 2u);
    // The new entry goes to the end of the list and gets its id from the controller. The id is
    // copied because the entry is gone once its row's remove button is clicked.
    const qint64 added = m_page->controller()->statement().valuationEntries.back()->id;
    ASSERT_TRUE(totals->entryRow(added));
    EXPECT_EQ(totals->entryRow(added)->dateButton()->text(), QStringLiteral("Select date"));
    QTest::mouseClick(totals->entryRow(added)->removeButton(), Qt::LeftButton);
    EXPECT_EQ(m_page->controller()->statement().valuationEntries.size(), 1u);
    EXPECT_EQ(totals->entryRow(kFirstValuation), valuation) << "the other row stays";
}

TEST_F(CommercialStatementViewTest, fundingPackagesSelectTheirStatementAndTheCombinedProjectAddsNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    FundingPackagesPanel* funding = view()->fundingPackages();
    EXPECT_FALSE(funding->isExpanded()) << "collapsed when first shown";
    EXPECT_EQ(funding->subtitleLabel()->text(), QStringLiteral("Selected: Main works \u00B7 2 funding packages"));
    EXPECT_EQ(metric("Authorised value"), QStringLiteral("GBP 100,000.00"));
    EXPECT_EQ(view()->metrics()->caption(QStringLiteral("Authorised value"))->text(), QStringLiteral("Main works authorised value"));
    PendingVariationsPanel* pending = view()->pendingVariations();
    EXPECT_EQ(pending->pillCaption()->text(), QStringLiteral("Pending"));
    EXPECT_EQ(pending->pillValue()->text(), QStringLiteral("2"));
    QWidget* first = pending->rows().front();
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("pendingReference"))->text(), QStringLiteral("VAR-001"));
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("internalEstimateSummary"))->text(),
              QStringLiteral("\U0001F512 Internal site estimate \u00B7 1 labour line \u00B7 1 material line \u00B7 15 labour hrs"));
    QWidget* kerbs = pending->rows().back();
    // The facts line is put together from the record's own fields: the raised time shortened to
    // day, month and two-digit year, the requester's name, company and type, and the cost impact
    // of 1250 formatted as money.
    EXPECT_EQ(kerbs->findChild<QLabel*>(QStringLiteral("pendingFacts"))->text(),
              QStringLiteral("Raised 04/03/24 | Requested by Sam Reid / Acme Build / Subcontractor | Value GBP 1,250.00"));
    EXPECT_EQ(kerbs->findChild<QPushButton*>(QStringLiteral("requestBreakdown"))->text(), QStringLiteral("Request breakdown"));
    shot(view(), QStringLiteral("statement-view-selected"));

    QTest::mouseClick(funding->toggleButton(), Qt::LeftButton);
    ASSERT_TRUE(funding->isExpanded());
    const std::vector<WorkPackageStatusCard*>& cards = funding->cards();
    // Two packages and the combined project make three cards, with the combined one last.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->size(), QSize(310, 154));
    // Net invoiced is the single valuation of 1,250.50. Agreed outstanding also counts the
    // approved kitchen allowance: 100,000 + 1,000 - 1,250.50 = 99,749.50. Drainage is still
    // pending, and fencing has no value yet.
    EXPECT_EQ(cards[0]->figureValue(QStringLiteral("Net invoiced"))->text(), QStringLiteral("GBP 1,250.50"));
    EXPECT_EQ(cards[0]->figureValue(QStringLiteral("Agreed outstanding"))->text(), QStringLiteral("GBP 99,749.50"));
    EXPECT_EQ(cards[0]->editButton()->toolTip(), QStringLiteral("Rename or update authorised value"));
    EXPECT_FALSE(cards[2]->editButton()->isVisible()) << "the combined card has no edit button";
    shot(funding, QStringLiteral("statement-view-funding-open"));

    QTest::mouseClick(cards[1], Qt::LeftButton);
    ASSERT_EQ(m_page->controller()->selectedFinancialStatementId(), QStringLiteral("b"));
    EXPECT_EQ(view()->changeControlRegister()->rows().size(), 1u);
    EXPECT_EQ(view()->pendingVariations()->rows().size(), 1) << "only the record tagged for the package";

    // The cards are asked for again because the click before this one changed the selection. With
    // the combined card no single package is selected, so there is none for a new line or
    // valuation to belong to: all three add buttons are disabled, the two values sum to 150,000
    // and all three variations are listed.
    QTest::mouseClick(funding->cards()[2], Qt::LeftButton);
    EXPECT_EQ(m_page->controller()->selectedFinancialStatementId(), std::nullopt);
    EXPECT_EQ(view()->metrics()->caption(QStringLiteral("Authorised value"))->text(),
              QStringLiteral("All financial statements combined"));
    EXPECT_EQ(metric("Authorised value"), QStringLiteral("GBP 150,000.00"));
    EXPECT_FALSE(view()->allowancesRegister()->addButton()->isEnabled());
    EXPECT_FALSE(view()->changeControlRegister()->addButton()->isEnabled());
    EXPECT_FALSE(view()->grandTotals()->addEntryButton()->isEnabled());
    EXPECT_FALSE(view()->pendingVariations()->isVisible());
    EXPECT_EQ(view()->changeControlRegister()->rows().size(), 3u);
    shot(view(), QStringLiteral("statement-view-combined"));
}

TEST_F(CommercialStatementViewTest, layoutsChangeAtTheirWidthsAndThePendingPanelChecksWhileRecordsLoad) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The widths come in pairs on either side of each change: the totals groups go side by side
    // from 1100, and the metrics go from two columns to four above 1180. Moving either limit by
    // one pixel fails a row of this table.
    const struct {
        int width;
        int metricColumns;
        bool sideBySide;
    } widths[] = {{1099, 2, false}, {1100, 2, true}, {1180, 2, true}, {1181, 4, true}};
    for (const auto& width : widths) {
        SCOPED_TRACE(width.width);
        std::unique_ptr<CommercialStatementView> shown = standaloneView(width.width, false);
        EXPECT_EQ(shown->metrics()->columns(), width.metricColumns);
        EXPECT_EQ(shown->grandTotals()->groupsSideBySide(), width.sideBySide);
        shot(shown.get(), QStringLiteral("statement-view-width-%1").arg(width.width));
    }
    // The schedule keeps a width of at least 760 inside a view of 700, so its columns scroll
    // instead of being squeezed.
    std::unique_ptr<CommercialStatementView> narrow = standaloneView(700, false);
    EXPECT_GE(narrow->grandTotals()->scheduleScroll()->widget()->width(), 760) << "the schedule scrolls sideways";

    // With the records still loading, the panel has to be visible before it knows whether there is
    // anything to list, and it shows dots in place of a count.
    std::unique_ptr<CommercialStatementView> checking = standaloneView(1200, true);
    PendingVariationsPanel* pending = checking->pendingVariations();
    EXPECT_TRUE(pending->isVisible());
    EXPECT_EQ(pending->pillCaption()->text(), QStringLiteral("Checking"));
    EXPECT_EQ(pending->pillValue()->text(), QStringLiteral("..."));
    EXPECT_TRUE(pending->checkingText()->isVisible());
    EXPECT_EQ(pending->checkingText()->text(), QStringLiteral("Checking action register for pending variations..."));
    shot(pending, QStringLiteral("statement-view-pending-checking"));
}

TEST_F(CommercialStatementViewTest, thePickersOpenOnTodayForUnreadableDatesAndWriteTheirOwnForms) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Picks a day in the open picker and confirms it; returns the day it opened on.
    const auto pick = [&](QWidget* opener, const QDate& day) {
        // A closed picker may linger hidden until it is deleted: only a shown one counts.
        const auto shownPicker = [&]() -> QDialog* {
            for (QDialog* dialog : m_host.findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                if (dialog->isVisible()) {
                    return dialog;
                }
            }
            return nullptr;
        };
        QTest::mouseClick(opener, Qt::LeftButton);
        QDialog* picker = nullptr;
        // EXPECT is used because ASSERT returns without a value and this lambda has to return a
        // date. If no picker appears the failure is recorded, and the invalid date returned then
        // fails the caller's comparison too.
        EXPECT_TRUE(waitFor([&] { return (picker = shownPicker()) != nullptr; }));
        if (!picker) {
            return QDate();
        }
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        // Read before the new day is set, which would overwrite the day the picker opened on.
        const QDate opened = calendar->selectedDate();
        calendar->setSelectedDate(day);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
        // Waits until the picker is hidden, so the next call cannot mistake it for the one it is
        // about to open.
        EXPECT_TRUE(waitFor([&] { return !shownPicker(); }));
        return opened;
    };
    // The date is put in through the controller because the field is read-only and typing cannot
    // reach it. The picker cannot read the ISO form and so opens on today; confirming writes day,
    // month and two-digit year, replacing the ISO text.
    m_page->controller()->updateLine(CommercialSectionType::Variations, kDrainage,
                                     [](CommercialLine& held) { held.requestedDate = QStringLiteral("2024-03-05"); });
    QLineEdit* requested = row(kDrainage)->descriptionCell()->dateField();
    EXPECT_TRUE(requested->isReadOnly());
    EXPECT_EQ(pick(requested, QDate(2031, 4, 9)), QDate::currentDate()) << "an ISO date does not read here";
    EXPECT_EQ(line(kDrainage).requestedDate, QStringLiteral("09/04/31"));
    EXPECT_EQ(requested->text(), QStringLiteral("09/04/31"));

    // The button can display an ISO date that its picker does not read. Once a day is confirmed,
    // the entry holds it with a four-digit year, a form the picker does read, so the second pick
    // opens on the day chosen by the first and not on today.
    CurrentValuationEntryRow* valuation = view()->grandTotals()->entryRow(kFirstValuation);
    EXPECT_EQ(pick(valuation->dateButton(), QDate(2024, 6, 30)), QDate::currentDate())
        << "the schedule shows the ISO date but its picker opens on today";
    EXPECT_EQ(entry(kFirstValuation).date, QStringLiteral("30/06/2024"));
    EXPECT_EQ(valuation->dateButton()->text(), QStringLiteral("30 Jun 2024"));
    EXPECT_EQ(pick(valuation->dateButton(), QDate(2024, 7, 1)), QDate(2024, 6, 30));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
