// A variation's client value split across its statement's CVR rows from the line's CVR button on
// the Financial Statement page, as a quantity surveyor would, and the split read back stored.
#include "features/commercial/presentation/statement_page_company.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/cvr_allocation/cvr_allocation_dialog.h"
#include "features/cvr/data/cvr_project_payload.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

// The ids repeat the ones written into kDocument, so an id changed here needs the same change
// there. They are far beyond 32 bits, which is why they are passed around as qint64.
constexpr qint64 kAddAndOmit = 1'700'000'000'000'001;    // add 1000, omit 250: 750
constexpr qint64 kOmitOnly = 1'700'000'000'000'002;      // omit 300: -300
constexpr qint64 kNoValue = 1'700'000'000'000'003;       // nothing approved yet
constexpr qint64 kStaleSplit = 1'700'000'000'000'004;    // 750 to a CVR line since removed
constexpr qint64 kSelected = 1'700'000'000'000'005;      // no statement of its own; 400
constexpr qint64 kSecondWorks = 1'700'000'000'000'006;   // statement b: no CVR yet
constexpr qint64 kThirdWorks = 1'700'000'000'000'007;    // statement c: a CVR without rows

// Statement a carries the edge cases of the destination list: a section without an id, the id
// custom-1 listed twice, a line without a description, one without a section and one whose id is
// empty. The list built from it has six entries, not seven, and uses Groundworks, the later of the
// two names. Statement b has no CVR record at all, and the single line in c's record has no id.
const char* const kDocument = R"({
  "vat_rate": "20",
  "financial_statements": [{"id": "a", "name": "Main works"}, {"id": "b", "name": "Phase 2"}, {"id": "c", "name": "Phase 3"}],
  "provisional_sums": [],
  "variations": [
    {"id": 1700000000000001, "item": "V1", "description": "Extra kerbs", "add": "1000", "omit": "250",
     "status": "Pending", "financial_statement_id": "a"},
    {"id": 1700000000000002, "item": "V2", "description": "Omit planting", "omit": "300", "status": "Approved",
     "financial_statement_id": "a"},
    {"id": 1700000000000003, "item": "", "description": "Gate", "status": "Pending", "financial_statement_id": "a"},
    {"id": 1700000000000004, "item": "V4", "description": "Drain run", "add": "750", "financial_statement_id": "a",
     "cvr_allocations": [{"id": "allocation-1", "cvr_line_id": "gone", "cvr_section_id": "materials",
                          "cvr_section_name": "Materials", "cvr_line_description": "Old row", "amount": "750",
                          "value_only": true}]},
    {"id": 1700000000000005, "item": "V5", "description": "Signage", "add": "400"},
    {"id": 1700000000000006, "item": "V6", "description": "Phase 2 fence", "add": "90", "financial_statement_id": "b"},
    {"id": 1700000000000007, "item": "V7", "description": "Phase 3 lights", "add": "60", "financial_statement_id": "c"}
  ],
  "cvr_records": [
    {"financial_statement_id": "a",
     "sections": [{"id": "custom-1", "name": "Old name"}, {"name": "No id"}, {"id": "custom-1", "name": "Groundworks"}],
     "lines": [
       {"id": "l-prelims", "section": "preliminaries", "description": "Site set-up"},
       {"id": "l-drainage", "section": "subcontractors", "custom_section_id": "custom-1", "description": "Drainage"},
       {"id": "l-agency", "section": "labour", "description": "agency"},
       {"id": "l-zebra", "section": "labour", "description": "Zebra crossing"},
       {"id": "l-unnamed", "section": "labour"},
       {"id": "l-loose", "description": "Sundries"},
       {"id": "", "section": "plant", "description": "Never offered"}
     ]},
    {"financial_statement_id": "c", "lines": [{"section": "plant", "description": "No id"}]}
  ]
})";

// The destinations in the order offered, and the line each entry stands for.
const QStringList kEntries = {
    QString::fromUtf8("CVR \u00B7 Sundries"),       QString::fromUtf8("Groundworks \u00B7 Drainage"),
    QString::fromUtf8("Labour \u00B7 CVR row"),     QString::fromUtf8("Labour \u00B7 Zebra crossing"),
    QString::fromUtf8("Labour \u00B7 agency"),      QString::fromUtf8("Prelims \u00B7 Site set-up"),
};
const char* const kEntryLines[] = {"l-loose", "l-drainage", "l-unnamed", "l-zebra", "l-agency", "l-prelims"};

// These four messages are compared with the dialog's error label word for word, so a change of
// wording in the dialog has to be made here too.
const QString kApprovedValueMissing =
    QStringLiteral("Enter the approved variation value in the Financial Statement before allocating it to the CVR.");
const QString kIncomplete = QStringLiteral("Choose a destination and enter a value for every allocation.");
const QString kAgainstDirection =
    QStringLiteral("Each allocation must use the same positive or negative direction as the approved client value.");
const QString kUnbalanced = QStringLiteral("The allocations must equal the approved client value before saving.");

// Each test gets a company, a stored project and a page of its own. The tests act through clicks
// and keys on the real widgets, then read the project's document back from storage, so a split
// that only looks right in the dialog does not pass.
class CvrAllocationDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        cvr::registerStatementCvrReading();
        CorvaneTheme::apply(&m_host, CorvaneTheme::light());
        m_host.resize(1500, 1000);
        m_host.show();
        m_site = m_company.project();
        // The document is stored before the page is built, so that the page finds its variations
        // when it loads.
        m_company.storeRow(m_site, Json::parse(kDocument));
        m_page = new CommercialPage(m_company.container, nullptr, m_site, std::nullopt, &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        // The page fills in its rows after it is shown, so the tests may start only when the first
        // variation's button is there. A failure here skips the test body but still runs TearDown.
        ASSERT_TRUE(waitFor([&] { return button(kAddAndOmit) && button(kAddAndOmit)->isVisible(); }));
    }
    // The page may be null if SetUp stopped early. Otherwise a save still running is given time to
    // end before the page and its controller are destroyed.
    void TearDown() override {
        if (m_page) {
            waitFor([&] { return !m_page->controller()->isSaving(); }, 10000);
        }
        // The page is also a child of m_host. Deleting it here takes it out of its parent, so the
        // host does not delete it again, and the QPointer goes back to null.
        delete m_page;
        QApplication::processEvents();
    }

    // Returns null as long as the row is not built, which is what lets SetUp poll with it.
    QPushButton* button(qint64 line) const {
        QWidget* row = m_page->findChild<QWidget*>(QStringLiteral("variations-") + QString::number(line));
        return row ? row->findChild<QPushButton*>(QStringLiteral("cvrAllocationButton")) : nullptr;
    }
    // Returns null if no dialog appears or if it is of another type, so callers assert the result
    // before using it.
    CvrAllocationDialog* openFor(qint64 line) {
        EXPECT_TRUE(button(line)->isEnabled());
        QTest::mouseClick(button(line), Qt::LeftButton);
        return qobject_cast<CvrAllocationDialog*>(testing::waitForDialog(&m_host, "cvrAllocationDialog"));
    }
    // A hidden dialog would still be found as a child, so this waits until the dialog is
    // destroyed, not merely out of sight.
    bool closed() {
        return waitFor([&] { return !m_host.findChild<CvrAllocationDialog*>(); });
    }
    // The tests take the first row as the oldest and the last as the newest. Call it again after
    // adding or removing a row, since the returned list is a snapshot.
    static QList<QWidget*> rows(CvrAllocationDialog* dialog) {
        return dialog->findChildren<QWidget*>(QStringLiteral("cvrAllocationRow"));
    }
    static QComboBox* destinationOf(QWidget* row) { return row->findChild<QComboBox*>(QStringLiteral("cvrAllocationDestination")); }
    static QLineEdit* amountOf(QWidget* row) { return row->findChild<QLineEdit*>(QStringLiteral("cvrAllocationAmount")); }
    // Steps through the drop-down with the arrow keys to the entry.
    static void choose(QWidget* row, int entry) {
        QComboBox* combo = destinationOf(row);
        combo->setFocus();
        // A fresh row stands at -1, so reaching entry 3 takes four presses of Down. The entry must
        // exist in the list: past either end the keys no longer move the index and the loop would
        // not finish.
        while (combo->currentIndex() < entry) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
        while (combo->currentIndex() > entry) {
            QTest::keyClick(combo, Qt::Key_Up);
        }
    }
    // Selects and deletes what is there first, because a new row may already hold an offered
    // amount. An empty text therefore leaves the field blank. Key presses are used since setText
    // would not raise the line edit's textEdited signal.
    static void type(QWidget* row, const QString& text) {
        QLineEdit* amount = amountOf(row);
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClicks(amount, text);
    }
    // Adds an allocation; returns the amount it offered.
    static QString add(CvrAllocationDialog* dialog) {
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // The rows are looked up again after the click, so that the last one is the row just
        // added.
        return amountOf(rows(dialog).last())->text();
    }
    // Gives the text of the last bar found, or an empty string when there is none.
    QString snackText() const {
        const QList<QLabel*> bars = m_host.findChildren<QLabel*>(QStringLiteral("snackBarText"));
        return bars.isEmpty() ? QString() : bars.last()->text();
    }
    // Reads the document from storage on each call. A line without the key gives an empty array,
    // the same as a line whose split was emptied; a line that is not in the document gives a null
    // value instead.
    Json storedAllocations(qint64 line) const {
        const Json document = m_company.storedDocument(m_site);
        for (const Json& stored : json::member(document, "variations")) {
            if (stored["id"] == line) {
                return stored.value("cvr_allocations", Json::array());
            }
        }
        return Json();
    }
    // A save reaches storage some time after the dialog closes, so this polls. Each poll also
    // moves the company's own clock on by 100 ms, for work that is timed by that clock and not by
    // real time.
    bool storedWith(qint64 line, size_t count) {
        return waitFor([&] {
            m_company.clock.advance(100ms);
            return storedAllocations(line).size() == count;
        });
    }
    // Compares whole allocations, ids included, where storedWith looks only at how many there are.
    bool storedAs(qint64 line, const Json& expected) {
        return waitFor([&] {
            m_company.clock.advance(100ms);
            return storedAllocations(line) == expected;
        });
    }

    // Declared first and so destroyed last, after the host widget.
    StatementPageCompany m_company{StatementPageCompany::Connection::Direct};
    QWidget m_host;
    QString m_site;
    QPointer<CommercialPage> m_page;
};

// The cases share one company and run in order. The refused ones come first because they leave
// storage alone; once a split is saved, the line's dialog opens with those rows already in it, and
// the counts expected for a later case on that line would be off.
TEST_F(CvrAllocationDialogTest, aSplitSavesOnlyWhenEveryAllocationIsCompleteRunsOneWayAndMatchesTheApprovedValue) {
    struct Allocation {
        int entry;             // -1: no destination chosen
        // A null pointer and an empty string differ: the first leaves the offered amount in place,
        // the second clears the field.
        const char* amount;    // nullptr: keep the amount offered
    };
    // Each refused case is meant to break one rule. The first sums to 749.99 against 750, while
    // the case without a destination keeps the offered 750.00, so a wrong total cannot be what
    // stops it.
    const struct {
        const char* name;
        qint64 line;
        std::vector<Allocation> allocations;
        QString refusal;       // empty: saved
    } cases[] = {
        {"short by a penny", kAddAndOmit, {{5, "500"}, {1, "249.99"}}, kUnbalanced},
        {"a blank amount", kAddAndOmit, {{5, "750"}, {1, ""}}, kIncomplete},
        {"a zero amount", kAddAndOmit, {{5, "750"}, {1, "0"}}, kIncomplete},
        {"no destination, totals balanced", kAddAndOmit, {{-1, nullptr}}, kIncomplete},
        {"against an omission's direction", kOmitOnly, {{0, "100"}}, kAgainstDirection},
        {"nothing approved", kNoValue, {{0, "10"}}, kApprovedValueMissing},
        {"an omission split", kOmitOnly, {{0, "-100"}, {2, nullptr}}, QString()},
        {"an addition split", kAddAndOmit, {{5, "500"}, {1, nullptr}}, QString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Json before = storedAllocations(testCase.line);
        CvrAllocationDialog* dialog = openFor(testCase.line);
        ASSERT_TRUE(dialog);
        // Each row is filled in before the next is added, because the amount offered is what is
        // left at that moment: 750 less 500 offers 250.00, and -300 less -100 offers -200.00.
        for (const Allocation& allocation : testCase.allocations) {
            add(dialog);
            QWidget* row = rows(dialog).last();
            if (allocation.amount) {
                type(row, QString::fromUtf8(allocation.amount));
            }
            if (allocation.entry >= 0) {
                choose(row, allocation.entry);
            }
        }
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        if (!testCase.refusal.isEmpty()) {
            // Gives a dialog that wrongly accepted the split time to close, so that finding it
            // still visible means something.
            QTest::qWait(50);
            ASSERT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->errorLabel()->text(), testCase.refusal);
            EXPECT_TRUE(dialog->errorLabel()->isVisible());
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            ASSERT_TRUE(closed());
            QTest::qWait(100);
            EXPECT_EQ(storedAllocations(testCase.line), before) << "a refused split is not stored";
            continue;
        }
        ASSERT_TRUE(closed());
        ASSERT_TRUE(storedWith(testCase.line, testCase.allocations.size())) << storedAllocations(testCase.line).dump();
    }

    // What the two saved splits hold: the second amount is the remainder "Add allocation" offered.
    const auto shape = [](const Json& allocations) {
        // Ids are generated on saving, so only their prefix is checked and they are left out of
        // the result. The expected arrays below then hold fixed values alone.
        Json kept = Json::array();
        for (const Json& allocation : allocations) {
            kept.push_back({allocation["cvr_line_id"], allocation["cvr_section_id"], allocation["cvr_section_name"],
                            allocation["cvr_line_description"], allocation["amount"], allocation["value_only"]});
            EXPECT_TRUE(QString::fromStdString(allocation["id"].get<std::string>()).startsWith("allocation-"));
        }
        return kept;
    };
    // A typed amount is stored as typed, "500", and an offered one with its two decimals,
    // "250.00". For the drainage line the custom section's id is stored in place of
    // subcontractors.
    EXPECT_EQ(shape(storedAllocations(kAddAndOmit)),
              Json::parse(R"([["l-prelims", "preliminaries", "Prelims", "Site set-up", "500", false],
                              ["l-drainage", "custom-1", "Groundworks", "Drainage", "250.00", false]])"));
    // A line without a section is stored with an empty section id under the name CVR, and one
    // without a description gets the text "CVR row".
    EXPECT_EQ(shape(storedAllocations(kOmitOnly)),
              Json::parse(R"([["l-loose", "", "CVR", "Sundries", "-100", false],
                              ["l-unnamed", "labour", "Labour", "CVR row", "-200.00", false]])"));
}

// One dialog is taken through its states in turn: empty, balanced, over-allocated, refused,
// corrected and saved. Each step builds on the rows the earlier ones left, so the order matters.
TEST_F(CvrAllocationDialogTest, theDialogOffersEveryNamedCvrRowAndTracksWhatIsLeftToAllocate) {
    CvrAllocationDialog* dialog = openFor(kAddAndOmit);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), 820);
    // The heading's value is the addition less the omission, 1000 - 250 = 750.
    EXPECT_EQ(testing::shownText(dialog->findChild<QLabel*>(QStringLiteral("cvrAllocationHeading"))),
              QString::fromUtf8("V1 \u00B7 Extra kerbs\nApproved client value: GBP 750.00"));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("cvrAllocationNone"))->isVisible());
    EXPECT_FALSE(dialog->errorLabel()->isVisible());

    // The first allocation offers the whole value; once balanced, a further one starts empty.
    EXPECT_EQ(add(dialog), QStringLiteral("750.00"));
    QComboBox* combo = destinationOf(rows(dialog).first());
    QStringList entries;
    for (int index = 0; index < combo->count(); ++index) {
        entries.append(combo->itemText(index));
    }
    // Entries are sorted by the text shown and capitals come before small letters, so "Zebra
    // crossing" stands ahead of "agency".
    EXPECT_EQ(entries, kEntries);
    // Nothing is chosen in advance; the user has to pick a destination.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(dialog->summaryLabel()->text(), QString::fromUtf8("Allocated GBP 750.00 \u00B7 Remaining GBP 0.00"));
    // The colour is what sets a balanced summary apart from an unbalanced one. Only the colour
    // code is looked for, so the rest of the style may change.
    EXPECT_TRUE(dialog->summaryLabel()->styleSheet().contains("#07843D"));
    choose(rows(dialog).first(), 3);
    // With 0.00 remaining the new row is left blank and does not offer a zero.
    EXPECT_EQ(add(dialog), QString());
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cvr-allocation-balanced"));

    // Half a penny off is no longer balanced; ticking and removing keep the error that is shown.
    type(rows(dialog).last(), QStringLiteral("0.005"));
    // The sum is 750.005 and the remainder -0.005. Both are shown rounded to the penny, with
    // halves going away from zero, and the minus sign stands before the currency.
    EXPECT_EQ(dialog->summaryLabel()->text(), QString::fromUtf8("Allocated GBP 750.01 \u00B7 Remaining -GBP 0.01"));
    EXPECT_TRUE(dialog->summaryLabel()->styleSheet().contains("#B45309"));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cvr-allocation-unbalanced"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The second row has no destination and the total is off as well. The incomplete message is
    // the one shown, so completeness is checked before the balance.
    EXPECT_EQ(dialog->errorLabel()->text(), kIncomplete);
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cvr-allocation-error"));
    QTest::mouseClick(rows(dialog).first()->findChild<QCheckBox*>(QStringLiteral("cvrAllocationValueOnly")), Qt::LeftButton);
    EXPECT_EQ(dialog->errorLabel()->text(), kIncomplete);
    QTest::mouseClick(rows(dialog).last()->findChild<QToolButton*>(QStringLiteral("cvrAllocationRemove")), Qt::LeftButton);
    ASSERT_EQ(rows(dialog).size(), 1);
    // The row left is complete and balanced by now, yet the message stays until an amount is
    // edited.
    EXPECT_EQ(dialog->errorLabel()->text(), kIncomplete);
    // Typing resets it.
    type(rows(dialog).first(), QStringLiteral("750"));
    EXPECT_FALSE(dialog->errorLabel()->isVisible());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(storedWith(kAddAndOmit, 1));
    const Json stored = storedAllocations(kAddAndOmit);
    ASSERT_EQ(stored.size(), 1u);
    // Entry 3, chosen near the start, comes back as l-zebra. The tick set while the error was
    // showing is stored too.
    EXPECT_EQ(stored[0]["cvr_line_id"], "l-zebra");
    EXPECT_EQ(stored[0]["cvr_section_name"], "Labour");
    EXPECT_EQ(stored[0]["cvr_line_description"], "Zebra crossing");
    EXPECT_EQ(stored[0]["amount"], "750");
    EXPECT_EQ(stored[0]["value_only"], true);
    // The page reports no unsaved work once the save has gone through.
    EXPECT_TRUE(waitFor([&] { return !m_page->controller()->hasUnsavedWork(); }));
}

// The drop-down shows -1 here, just as it does for a new row without a destination, but this split
// may be saved, because the allocation still carries the destination it was stored with.
TEST_F(CvrAllocationDialogTest, aSplitToARemovedCvrRowIsShownWithoutADestinationAndSavedAgainAsItWas) {
    const Json before = storedAllocations(kStaleSplit);
    CvrAllocationDialog* dialog = openFor(kStaleSplit);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(rows(dialog).size(), 1);
    EXPECT_EQ(destinationOf(rows(dialog).first())->currentIndex(), -1);
    EXPECT_EQ(amountOf(rows(dialog).first())->text(), QStringLiteral("750"));
    QCheckBox* valueOnly = rows(dialog).first()->findChild<QCheckBox*>(QStringLiteral("cvrAllocationValueOnly"));
    EXPECT_TRUE(valueOnly->isChecked());
    // Its stored destination still counts: saving keeps every stored field but the one changed.
    QTest::mouseClick(valueOnly, Qt::LeftButton);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    // Starts from a copy of the stored split and changes one flag, so the comparison also covers
    // the id, the amount and the names of the removed line.
    Json expected = before;
    expected[0]["value_only"] = false;
    EXPECT_TRUE(storedAs(kStaleSplit, expected)) << storedAllocations(kStaleSplit).dump();
}

// Three dialogs are opened one after another: one cancelled after many edits, one saved with its
// only allocation removed, and one on a line without an approved value.
TEST_F(CvrAllocationDialogTest, cancellingLeavesTheSplitAndRemovingTheLastAllocationStoresNone) {
    const Json before = storedAllocations(kStaleSplit);
    CvrAllocationDialog* dialog = openFor(kStaleSplit);
    ASSERT_TRUE(dialog);
    type(rows(dialog).first(), QStringLiteral("100"));
    for (int added = 0; added < 8; ++added) {
        add(dialog);
    }
    // One stored row and eight added ones make nine, enough for the list to stop growing at its
    // height limit.
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("cvrAllocationList"))->height(), 340) << "a long split scrolls";
    // The stored row itself is removed before cancelling, so the check that follows covers
    // removals as well as typed and added values.
    QTest::mouseClick(rows(dialog).first()->findChild<QToolButton*>(QStringLiteral("cvrAllocationRemove")), Qt::LeftButton);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    QTest::qWait(200);
    EXPECT_EQ(storedAllocations(kStaleSplit), before);
    // A cancelled dialog must not mark the page as changed either.
    EXPECT_FALSE(m_page->controller()->hasUnsavedWork());

    // The last allocation goes: the line stops feeding the CVR.
    dialog = openFor(kStaleSplit);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(rows(dialog).first()->findChild<QToolButton*>(QStringLiteral("cvrAllocationRemove")), Qt::LeftButton);
    EXPECT_TRUE(rows(dialog).isEmpty());
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("cvrAllocationNone"))->isVisible());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(storedAs(kStaleSplit, Json::array()));

    // Nothing approved: the dialog opens saying so, and an empty split may still be saved.
    dialog = openFor(kNoValue);
    ASSERT_TRUE(dialog);
    // The message is there on opening, before Save has been pressed.
    EXPECT_EQ(dialog->errorLabel()->text(), kApprovedValueMissing);
    // The blank item is replaced by the word Variation, and a line with neither addition nor
    // omission counts as 0.00.
    EXPECT_EQ(testing::shownText(dialog->findChild<QLabel*>(QStringLiteral("cvrAllocationHeading"))),
              QString::fromUtf8("Variation \u00B7 Gate\nApproved client value: GBP 0.00"));
    // With no rows the total is zero, which equals the approved 0.00. On this same line an
    // allocation of 10 is refused.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(closed());
}

// The line without a statement id can only have fallen back on statement a, as that is the one
// whose CVR record has usable rows. The line in statement c has a record, but its single row has
// no id and cannot be offered.
TEST_F(CvrAllocationDialogTest, theStatementsCvrRecordDecidesWhetherTheDialogOpens) {
    const struct {
        const char* name;
        qint64 line;
        QString message;    // empty: the dialog opens
    } cases[] = {
        {"no CVR for the line's statement", kSecondWorks,
         QString::fromUtf8("Create and save this Financial Statement\u2019s CVR before allocating variation value.")},
        {"a CVR without usable rows", kThirdWorks, QStringLiteral("This CVR has no available cost rows.")},
        {"no statement of its own: the selected one's", kSelected, QString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Puts up an empty bar first, so that a message left by the previous case cannot pass for
        // this one.
        showCorvaneSnackBar(&m_host, QString());
        // The call returns a task that is left to run by itself; its outcome is seen through the
        // dialog or the bar on the host.
        fireAndForget(m_page->openCvrAllocations(testCase.line));
        if (testCase.message.isEmpty()) {
            auto* dialog = qobject_cast<CvrAllocationDialog*>(testing::waitForDialog(&m_host, "cvrAllocationDialog"));
            ASSERT_TRUE(dialog);
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            EXPECT_TRUE(closed());
            continue;
        }
        EXPECT_TRUE(waitFor([&] { return snackText() == testCase.message; })) << snackText().toStdString();
        // Allows a dialog that opens after the message to appear before its absence is checked.
        QTest::qWait(50);
        EXPECT_FALSE(m_host.findChild<CvrAllocationDialog*>());
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
