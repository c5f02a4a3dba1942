// A variation's internal site estimate reviewed from its row on the Financial Statement page and
// copied into the line's draft cost breakdown, as a quantity surveyor would.
#include "features/commercial/presentation/statement_page_company.h"

#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_dialog.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::StatementPageCompany;
using testing::waitFor;
using testing::waitForDialog;

constexpr qint64 kLine = 1'700'000'000'000'000;
// Ties the estimate to the line: it is stored as the estimate's source_action_key and as the
// line's source_action_id. It also becomes part of the ids of copied rows, as in
// site-estimate-record-kerbs-0.
const char* const kRecord = "record-kerbs";

// SetUp only prepares the host and an empty project. A test stores its estimate first and then
// calls open, which stores the line and builds the page, so each test can choose its own estimate
// and starting breakdown.
class InternalEstimateReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_host, CorvaneTheme::light());
        m_host.resize(1500, 1000);
        m_host.show();
        m_site = m_company.project();
    }
    void TearDown() override {
        // The page is null when a test stopped before open was called.
        if (m_page) {
            waitFor([&] { return !m_page->controller()->isSaving(); }, 10000);
        }
        delete m_page;
        QApplication::processEvents();
    }

    // Deletes the project's estimate before inserting, so that calling it again replaces the
    // estimate and does not add a second one.
    void storeEstimate(const Json& items, const char* notes) {
        m_company.fixture.sql(QStringLiteral("DELETE FROM variation_internal_resource_estimates WHERE project_id = $1::uuid "
                                             "RETURNING project_id"),
                              {m_site});
        m_company.fixture.insert(QStringLiteral("variation_internal_resource_estimates"),
                                 {{"project_id", m_site.toStdString()}, {"source_action_key", kRecord}, {"items", items},
                                  {"notes", notes}});
    }
    bool open(const Json& breakdownItems) {
        const Json line = {{"id", kLine}, {"item", "V1"}, {"description", "Extra kerbs"}, {"add", "900"},
                           {"status", "Pending"}, {"source_action_id", kRecord}, {"breakdown_items", breakdownItems}};
        m_company.storeRow(m_site, Json{{"vat_rate", "20"}, {"provisional_sums", Json::array()}, {"variations", Json::array({line})}});
        m_page = new CommercialPage(m_company.container, nullptr, m_site, std::nullopt, &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        // Waits for the button to be enabled as well as visible, since the page can show the row
        // before the estimate can be reviewed.
        return waitFor([&] { return estimateButton() && estimateButton()->isVisible() && estimateButton()->isEnabled(); });
    }
    // Null until the line's row has been built, so open can poll with it.
    QToolButton* estimateButton() const {
        QWidget* row = m_page->findChild<QWidget*>(QStringLiteral("variations-") + QString::number(kLine));
        return row ? row->findChild<QToolButton*>(QStringLiteral("internalEstimateButton")) : nullptr;
    }
    // Null if the dialog does not appear.
    QDialog* review() {
        QTest::mouseClick(estimateButton(), Qt::LeftButton);
        return waitForDialog(&m_host, "internalEstimateDialog");
    }
    // Copies the estimate, then closes the cost breakdown it opens.
    bool copyAndCloseBreakdown() {
        QDialog* dialog = review();
        if (!dialog) {
            return false;
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("internalEstimateCopy")), Qt::LeftButton);
        auto* breakdown = qobject_cast<CommercialBreakdownDialog*>(waitForDialog(&m_host, "commercialBreakdownDialog"));
        if (!breakdown) {
            return false;
        }
        // Cancelling the breakdown does not undo the copy: the tests find the copied rows on the
        // line afterwards.
        QTest::mouseClick(breakdown->cancelButton(), Qt::LeftButton);
        return waitFor([&] { return !m_host.findChild<CommercialBreakdownDialog*>(); });
    }
    // Reads the page's working statement, not storage, and returns a copy that later edits do not
    // touch. The line must exist, because the result of the lookup is used without a check.
    std::vector<CommercialBreakdownItem> rows() const {
        return findLine(m_page->controller()->statement(), CommercialSectionType::Variations, kLine)->breakdownItems;
    }

    // Estimates arrive through the live stream, which the proxy does not carry.
    StatementPageCompany m_company{StatementPageCompany::Connection::Direct};
    QWidget m_host;
    QString m_site;
    QPointer<CommercialPage> m_page;
};

// Covers the review's texts, closing without a copy, and two copies in a row. The second copy is
// the important one, as it must replace the first set and not add to it.
TEST_F(InternalEstimateReviewTest, theEstimateIsShownAndCopiedOnceIntoTheDraftBreakdownBesideHandAddedRows) {
    storeEstimate(Json::parse(R"([{"type": "labour", "description": "Groundworkers", "quantity": 2, "hours_per_person": 7.5},
                                  {"type": "material", "description": "Kerb units", "quantity": 40},
                                  {"type": "plant", "description": "Mini digger", "quantity": 1.5, "unit": "days"}])"),
                  "  Allow for night working.  ");
    // The id "1" is also the number at the end of a copied row's id. Only the prefix tells the two
    // apart, so this row must survive both copies.
    const Json handAdded = Json::array({Json{{"id", "1"}, {"category", "Other"}, {"description", "Traffic management"},
                                             {"quantity", "1"}, {"unit", "item"}, {"rate", "350"}}});
    ASSERT_TRUE(open(handAdded));

    QDialog* dialog = review();
    ASSERT_TRUE(dialog);
    QStringList amounts;
    for (QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("internalEstimateAmounts"))) {
        amounts.append(label->text());
    }
    // Labour is worked out as people times hours, 2 × 7.5 = 15. An item without a unit is shown in
    // "units", though the copied row stores "items".
    EXPECT_EQ(amounts, (QStringList{QString::fromUtf8("2 people \u00D7 7.5 hrs = 15 hrs"), "40 units", "1.5 days"}));
    // The spaces around the stored notes are trimmed for display.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("internalEstimateNotes"))->text(), QStringLiteral("Allow for night working."));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("internal-estimate-review"));
    // Close changes nothing and opens nothing.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("internalEstimateClose")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(QStringLiteral("internalEstimateDialog")); }));
    // Leaves time for a cost breakdown to open, so that its absence afterwards proves something.
    QTest::qWait(100);
    EXPECT_FALSE(m_host.findChild<CommercialBreakdownDialog*>());
    EXPECT_EQ(rows().size(), 1u);

    // Twice, with a rate typed on a copied row between: one copied set, the hand-added row kept.
    ASSERT_TRUE(copyAndCloseBreakdown());
    // Index 1 is the first copied row, as the hand-added one keeps index 0. The rate typed here is
    // expected to be gone after the second copy.
    m_page->controller()->updateLine(CommercialSectionType::Variations, kLine,
                                     [](CommercialLine& line) { line.breakdownItems[1].rate = QStringLiteral("45"); });
    ASSERT_TRUE(copyAndCloseBreakdown());
    const std::vector<CommercialBreakdownItem> copied = rows();
    // One hand-added row and three copied ones; a second copy that only appended would give seven.
    ASSERT_EQ(copied.size(), 4u);
    const QString prefix = QStringLiteral("site-estimate-") + QString::fromLatin1(kRecord) + QStringLiteral("-");
    const struct {
        const char* id;
        const char* category;
        QString description;
        const char* quantity;
        const char* unit;
    } expected[] = {
        {"1", "Other", QStringLiteral("Traffic management"), "1", "item"},
        {"0", "Labour", QString::fromUtf8("Groundworkers (2 people \u00D7 7.5 hrs)"), "15", "hours"},
        {"1", "Materials", QStringLiteral("Kerb units"), "40", "items"},
        {"2", "Plant", QStringLiteral("Mini digger"), "1.5", "days"},
    };
    for (size_t index = 0; index < copied.size(); ++index) {
        SCOPED_TRACE(index);
        // The first row's id is compared whole, the others with the prefix and their position in
        // the estimate, counted from 0.
        EXPECT_EQ(copied[index].id, index == 0 ? QStringLiteral("1") : prefix + QString::fromLatin1(expected[index].id));
        EXPECT_EQ(copied[index].category, QString::fromLatin1(expected[index].category));
        EXPECT_EQ(copied[index].description, expected[index].description);
        EXPECT_EQ(copied[index].quantity, QString::fromLatin1(expected[index].quantity));
        EXPECT_EQ(copied[index].unit, QString::fromLatin1(expected[index].unit));
        // Copied rows have no rate, and the hand-added row keeps its 350.
        EXPECT_EQ(copied[index].rate, index == 0 ? QStringLiteral("350") : QString());
    }
    EXPECT_TRUE(waitFor([&] {
        // Moves the company's clock on with each poll, so that a save timed by it can fall due.
        m_company.clock.advance(100ms);
        return m_company.storedDocument(m_site)["variations"][0].value("breakdown_items", Json::array()).size() == 4;
    })) << "the copy is saved with the line";
}

// An estimate without items can still be copied. Rows whose id carries this record's prefix are
// removed and nothing takes their place, while the row with the plain id "2" stays.
TEST_F(InternalEstimateReviewTest, aNotesOnlyEstimateRemovesEarlierCopiesAndAddsNone) {
    storeEstimate(Json::array(), "Waiting for the supplier's quote.");
    const Json earlier = Json::array({Json{{"id", "site-estimate-record-kerbs-0"}, {"category", "Labour"}, {"description", "Old copy"}},
                                      Json{{"id", "2"}, {"category", "Other"}, {"description", "Kept by hand"}}});
    ASSERT_TRUE(open(earlier));
    ASSERT_TRUE(copyAndCloseBreakdown());
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].description, QStringLiteral("Kept by hand"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
