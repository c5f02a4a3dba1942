// The cost breakdown of a statement line, opened from its row on the Financial Statement page
// and used as a person would: the rows against the client review value, draft and resubmission,
// and the supporting documents in the backend's storage.
#include "features/commercial/presentation/statement_line_dialog_fixture.h"

#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_dialog.h"
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_item_editor.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::waitFor;
using testing::waitForDialog;

// Both the seeded document and the row button lookup use this id, so the dialog under test always
// belongs to the single variation that `variation` builds.
constexpr qint64 kLine = 1'700'000'000'000'000;
// Several differently named uploads share these bytes, so the tests tell stored files apart by
// name or path, not by content.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% quotation\n%%EOF\n");

// Builds a statement with exactly one pending variation and no provisional sums. The amounts are
// strings, as in the stored document, and an empty string leaves that side of the line unfilled.
Json variation(const char* add, const char* omit, Json extra = Json::object()) {
    Json line = {{"id", kLine}, {"item", "V1"}, {"description", "Extra drainage run"}, {"add", add}, {"omit", omit},
                 {"status", "Pending"}};
    // Merged after the defaults, so a key in `extra` replaces the default of the same name as well
    // as adding new ones such as `breakdown_items`.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        line[it.key()] = it.value();
    }
    return Json{{"vat_rate", "20"}, {"provisional_sums", Json::array()}, {"variations", Json::array({line})}};
}

class CommercialBreakdownTest : public testing::StatementLineDialogTest {
protected:
    // A project whose statement holds `document`, its page open with the breakdown dialog shown.
    CommercialBreakdownDialog* openBreakdown(const Json& document) {
        // The lookup is handed over as a callable, so the button is searched for when `openPage`
        // asks and not before there is a page to search.
        if (!openPage(document, [&] { return rowButton(); })) {
            return nullptr;
        }
        EXPECT_TRUE(rowButton()->isEnabled());
        QTest::mouseClick(rowButton(), Qt::LeftButton);
        // The result is null if no dialog appears or if it is of another type, so callers assert
        // on it before using it.
        return qobject_cast<CommercialBreakdownDialog*>(waitForDialog(&m_host, "commercialBreakdownDialog"));
    }
    QToolButton* rowButton() const { return variationButton(kLine, QStringLiteral("costBreakdownButton")); }
    // Looked up afresh on each call because adding and removing rows changes the set. Only direct
    // children count, so the index passed to `at` is the position among the row editors
    // themselves.
    static QList<CommercialBreakdownItemEditor*> editors(CommercialBreakdownDialog* dialog) {
        return dialog->rowsArea()->findChildren<CommercialBreakdownItemEditor*>(Qt::FindDirectChildrenOnly);
    }
    // Clears and types through key events rather than `setText`, so the field reacts as it does to
    // a person's edits. With an empty text the field is simply left cleared, which the "no value
    // at all" case relies on.
    static void retype(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Types the rows (quantity, rate) into the dialog, adding rows as needed.
    void typeRows(CommercialBreakdownDialog* dialog, const std::vector<std::pair<QString, QString>>& rows) {
        // The first entry goes into the row the dialog already shows, and the add button is
        // pressed only when the editors run out. Each row gets a description, so a refusal in
        // these cases comes from the values and not from a missing description.
        for (size_t index = 0; index < rows.size(); ++index) {
            if (index >= size_t(editors(dialog).size())) {
                // The test clock moves only when told to. This step gives each added row a moment
                // of its own; rows added at the same moment have their own test below.
                m_company.clock.advance(1ms);
                QTest::mouseClick(dialog->addRowButton(), Qt::LeftButton);
                QApplication::processEvents();
            }
            CommercialBreakdownItemEditor* editor = editors(dialog).at(int(index));
            retype(editor->descriptionField(), QStringLiteral("Row %1").arg(index + 1));
            retype(editor->quantityField(), rows[index].first);
            retype(editor->rateField(), rows[index].second);
        }
    }
    // As a person waits for "Saved" before the next change.
    bool idle() {
        // Each poll also pushes the test clock on by 100 ms, so work that waits on that clock can
        // come due while the loop waits for the controller to have nothing unsaved.
        return waitFor([&] {
            m_company.clock.advance(100ms);
            return !m_page->controller()->hasUnsavedWork();
        });
    }
    // True once the dialog is gone from the host's object tree, not merely hidden. After that, a
    // `dialog` pointer held by a test must not be used until it is assigned again.
    bool closed() const { return !m_host.findChild<CommercialBreakdownDialog*>(); }
    static QStringList listedFiles(CommercialBreakdownDialog* dialog) {
        QStringList names;
        // The first label inside each document row is taken as the file name, so a label placed
        // ahead of it would change what this returns.
        for (QWidget* row : dialog->documentsArea()->findChildren<QWidget*>(QStringLiteral("breakdownDocument"))) {
            names.append(row->findChildren<QLabel*>().first()->text());
        }
        return names;
    }
};

TEST_F(CommercialBreakdownTest, resubmissionNeedsRowsThatMatchTheClientReviewValueToThePenny) {
    const struct {
        const char* what;
        // The review value comes from whichever side is filled, and an omission counts by its
        // size: -300 gives a target of GBP 300.00.
        const char* add;
        const char* omit;
        std::vector<std::pair<QString, QString>> rows;
        const char* target;
        // Target minus rows, so a shortfall is positive and an excess negative. For the first
        // case, 600 - (5 x 100 + 1 x 50) = 50.
        const char* difference;
        // One penny either way is tolerated: 100.01 against 100.00 is not flagged, while 100.02
        // is.
        bool flagged;
        // Null means the resubmission must go through. That includes the line with a review value
        // of zero, where the difference is flagged but does not block.
        const char* refusal;
    } cases[] = {
        {"rows short by 50", "600", "", {{"5", "100"}, {"1", "50"}}, "GBP 600.00", "GBP 50.00", true,
         "The breakdown totals GBP 550.00, but the client review value is GBP 600.00. Correct the rows before resubmitting."},
        {"a penny over", "100.00", "", {{"1", "100.01"}}, "GBP 100.00", "-GBP 0.01", false, nullptr},
        {"two pence over", "100.00", "", {{"1", "100.02"}}, "GBP 100.00", "-GBP 0.02", true,
         "The breakdown totals GBP 100.02, but the client review value is GBP 100.00. Correct the rows before resubmitting."},
        {"an omission", "", "-300", {{"3", "100"}}, "GBP 300.00", "GBP 0.00", false, nullptr},
        {"no review value", "0", "", {{"2", "40"}}, "GBP 0.00", "-GBP 80.00", true, nullptr},
        {"no value at all", "600", "", {{"1", ""}}, "GBP 600.00", "GBP 600.00", true,
         "Add at least one described breakdown row with a value before resubmitting."},
    };
    // Each case opens a page with its own document, so nothing carries over from the one before. A
    // failing ASSERT ends the whole test, and the trace names the case it stopped in.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        CommercialBreakdownDialog* dialog = openBreakdown(variation(testCase.add, testCase.omit));
        ASSERT_TRUE(dialog);
        typeRows(dialog, testCase.rows);
        EXPECT_EQ(dialog->targetFigure()->text(), QString::fromUtf8(testCase.target));
        EXPECT_EQ(dialog->differenceFigure()->text(), QString::fromUtf8(testCase.difference));
        EXPECT_EQ(dialog->differenceFigure()->property("flagged").toBool(), testCase.flagged);
        QTest::mouseClick(dialog->resubmitButton(), Qt::LeftButton);
        if (testCase.refusal) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(dialog->errorLabel()->isVisible());
            EXPECT_EQ(dialog->errorLabel()->text(), QString::fromUtf8(testCase.refusal));
            // A refusal blocks resubmission but not a draft, and this one case proves it. The text
            // has to match the first table entry for the branch to run.
            if (QString::fromUtf8(testCase.what) == u"rows short by 50") {
                testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cost-breakdown-refused"));
                QTest::mouseClick(dialog->saveDraftButton(), Qt::LeftButton);
                ASSERT_TRUE(waitFor([&] { return closed(); }));
                // Both rows are kept although they do not add up, while the status and the issue
                // time checked next stay as they were before the resubmission was tried.
                EXPECT_TRUE(savedWith([](const Json& line) { return line.value("breakdown_items", Json::array()).size() == 2; }));
                EXPECT_EQ(storedLine()["status"], "Pending");
                EXPECT_TRUE(storedLine().value("breakdown_issued_at", std::string()).empty());
            } else {
                // Closes the refused dialog without saving before the next case opens its own.
                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            }
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return closed(); }));
        EXPECT_TRUE(savedWith([](const Json& line) { return line.value("status", std::string()) == "Client review"; }));
        const Json line = storedLine();
        EXPECT_FALSE(line["breakdown_issued_at"].get<std::string>().empty());
        // The seeded line has no journal, so exactly one entry means that a single press wrote a
        // single record.
        ASSERT_EQ(line["communication_journal"].size(), 1u);
        EXPECT_EQ(line["communication_journal"][0]["status"], "Breakdown resubmitted");
        EXPECT_EQ(line["communication_journal"][0]["role"], "contractor");
    }
}

TEST_F(CommercialBreakdownTest, rowsAddedAtOneMomentAreRowsOfTheirOwnWhenOneIsRemoved) {
    CommercialBreakdownDialog* dialog = openBreakdown(variation("600", ""));
    ASSERT_TRUE(dialog);
    // The clock stands still, as a coarse clock does between two quick presses.
    QTest::mouseClick(dialog->addRowButton(), Qt::LeftButton);
    // With the row the dialog opens with, two presses make three. The two new rows share one clock
    // reading, so they need something other than the time to tell them apart.
    QTest::mouseClick(dialog->addRowButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return editors(dialog).size() == 3; }));
    retype(editors(dialog).at(1)->descriptionField(), QStringLiteral("Kept"));
    retype(editors(dialog).at(2)->descriptionField(), QStringLiteral("Removed"));
    QTest::mouseClick(editors(dialog).at(2)->removeButton(), Qt::LeftButton);
    // Waits for any change rather than for two rows. If removal took both rows added at the same
    // moment, the count would drop to 1 and the next line would report that at once instead of a
    // timeout.
    ASSERT_TRUE(waitFor([&] { return editors(dialog).size() != 3; }));
    ASSERT_EQ(editors(dialog).size(), 2);
    // The count alone would not show which row went, so the text confirms that the neighbour of
    // the removed row survived.
    EXPECT_EQ(editors(dialog).at(1)->descriptionField()->text(), QStringLiteral("Kept"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
}

TEST_F(CommercialBreakdownTest, draftKeepsDescribedRowsLumpSumsAndUnknownCostTypesAndEachResubmissionIsJournalledOnce) {
    // The stored category `labour` is shown as "Other" in the cost type field, yet saving the
    // draft must write `labour` back unchanged.
    const Json rows = Json::array({Json{{"id", "1"}, {"category", "labour"}, {"description", "Gang"}, {"quantity", "2"},
                                        {"unit", "days"}, {"rate", "250"}}});
    CommercialBreakdownDialog* dialog = openBreakdown(variation("1000", "", Json{{"breakdown_items", rows}}));
    ASSERT_TRUE(dialog);
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cost-breakdown-rows"));
    ASSERT_EQ(editors(dialog).size(), 1);
    EXPECT_EQ(editors(dialog)[0]->costTypeField()->currentText(), QStringLiteral("Other"));
    // Quantity times rate: 2 x 250 = 500.
    EXPECT_EQ(editors(dialog)[0]->lineTotal()->text(), QStringLiteral("GBP 500.00"));

    // A lump sum: the quantity is fixed at 1 and the rate is the row's total.
    m_company.clock.advance(1ms);
    QTest::mouseClick(dialog->addRowButton(), Qt::LeftButton);
    CommercialBreakdownItemEditor* lump = editors(dialog).at(1);
    // A quantity other than 1 is typed first, so the check below shows that choosing a lump sum
    // overwrites it.
    retype(lump->quantityField(), QStringLiteral("7"));
    lump->unitField()->setFocus();
    lump->unitField()->setCurrentIndex(lump->unitField()->findText(QStringLiteral("lump sum")));
    // `setCurrentIndex` does not emit `activated`, which Qt reserves for a choice made by the
    // user, so the test emits it to stand for the person's pick.
    emit lump->unitField()->activated(lump->unitField()->currentIndex());
    EXPECT_EQ(lump->quantityField()->text(), QStringLiteral("1"));
    EXPECT_FALSE(lump->quantityField()->isEnabled());
    EXPECT_EQ(lump->rateLabel()->text(), QStringLiteral("Total"));
    retype(lump->descriptionField(), QStringLiteral("Skip hire"));
    retype(lump->rateField(), QStringLiteral("300"));
    // A described row without a rate stays; a blank one goes.
    m_company.clock.advance(1ms);
    QTest::mouseClick(dialog->addRowButton(), Qt::LeftButton);
    retype(editors(dialog).at(2)->descriptionField(), QStringLiteral("Supervision (rate to follow)"));
    m_company.clock.advance(1ms);
    QTest::mouseClick(dialog->addRowButton(), Qt::LeftButton);
    // 2 x 250 from the stored row plus the 300 lump sum. The row without a rate and the blank row
    // add nothing.
    EXPECT_EQ(dialog->totalFigure()->text(), QStringLiteral("GBP 800.00"));
    QTest::keyClicks(dialog->notesField(), QStringLiteral("  Rates from the framework.  "));
    QTest::mouseClick(dialog->saveDraftButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed(); }));
    // Four rows are on screen and three are stored, because the blank one is dropped.
    ASSERT_TRUE(savedWith([](const Json& line) { return line.value("breakdown_items", Json::array()).size() == 3; }));
    Json line = storedLine();
    EXPECT_EQ(line["breakdown_items"][0]["category"], "labour");
    EXPECT_EQ(line["breakdown_items"][1]["unit"], "lump sum");
    EXPECT_EQ(line["breakdown_items"][1]["quantity"], "1");
    EXPECT_EQ(line["breakdown_items"][2]["rate"], "");
    // The spaces typed around the notes are trimmed on saving.
    EXPECT_EQ(line["breakdown_notes"], "Rates from the framework.");
    // A draft is not an event for the client, so it leaves no journal entry.
    EXPECT_EQ(line.value("communication_journal", Json::array()).size(), 0u);

    // Two resubmissions, two entries (a minute apart, as a person would).
    for (int round = 1; round <= 2; ++round) {
        // The previous save has to settle before the dialog is opened again, otherwise the next
        // round would start on top of unsaved work.
        ASSERT_TRUE(idle());
        m_company.clock.advance(2min);
        QTest::mouseClick(rowButton(), Qt::LeftButton);
        dialog = qobject_cast<CommercialBreakdownDialog*>(waitForDialog(&m_host, "commercialBreakdownDialog"));
        ASSERT_TRUE(dialog);
        // Brings the rows to 500 + 300 + 200 = 1,000, the review value. No quantity was typed for
        // this row, and it counts as one. Index 2 holds because the rows come back in their saved
        // order.
        retype(editors(dialog).at(2)->rateField(), QStringLiteral("200"));
        QTest::mouseClick(dialog->resubmitButton(), Qt::LeftButton);
        // The message is evaluated only when the wait fails, and then the dialog still exists, so
        // reading its error label is valid.
        ASSERT_TRUE(waitFor([&] { return closed(); })) << dialog->errorLabel()->text().toStdString();
        // Compared for equality, so a resubmission that wrote two entries would fail in the round
        // where it happened.
        ASSERT_TRUE(savedWith([round](const Json& stored) {
            return stored.value("communication_journal", Json::array()).size() == size_t(round);
        }))  << round;
    }
    line = storedLine();
    // The entry joins a fixed sentence, the total with a thousands separator and the trimmed
    // notes.
    EXPECT_EQ(line["communication_journal"][1]["comment"],
              "Cost breakdown resubmitted for client review. Total GBP 1,000.00. Rates from the framework.");
}

TEST_F(CommercialBreakdownTest, documentsAreStoredAsPickedAndNoFileIsLeftReferencedOrDeletedTooEarly) {
    CommercialBreakdownDialog* dialog = openBreakdown(variation("600", ""));
    ASSERT_TRUE(dialog);
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cost-breakdown-empty"));

    // Cancel: the files uploaded go again.
    m_files->answer({{QStringLiteral("plan.PDF"), {}, kPdf}, {QStringLiteral("empty.png"), {}, {}},
                     {QStringLiteral("photo.JPG"), {}, QByteArrayLiteral("\xFF\xD8 photo")}});
    // The picker's answer is queued beforehand, since the press asks for files straight away. The
    // batch mixes upper-case extensions, which are accepted, with an empty file, which is not.
    QTest::mouseClick(dialog->uploadButton(), Qt::LeftButton);
    EXPECT_EQ(m_files->requests().back().extensions,
              (QStringList{"pdf", "jpg", "jpeg", "png", "webp"}));
    // Two of the three picked files are listed: `empty.png` has no bytes and is left out without
    // stopping the others.
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog).size() == 2; }));
    EXPECT_EQ(listedFiles(dialog), (QStringList{"plan.PDF", "photo.JPG"}));
    // The full object name is not known to the test, so it is found by the site prefix and the
    // file name, with the wildcard covering what lies between. It must be read before cancelling,
    // while the object still exists.
    const QString cancelledPath =
        m_company.fixture.sqlValue(QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2 || '/%plan.PDF'"),
                                   {QString::fromLatin1(kCommercialAttachmentBucket), m_site});
    EXPECT_EQ(storedType(cancelledPath), QStringLiteral("application/pdf"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed(); }));
    // Deletion may finish after the dialog has closed, so the storage is polled. An empty type
    // means there is no such object.
    EXPECT_TRUE(waitFor([&] { return storedType(cancelledPath).isEmpty(); })) << "the cancelled upload is deleted";
    EXPECT_EQ(storedLine().value("breakdown_attachments", Json::array()).size(), 0u);

    // A refusal mid-batch lists nothing of it and deletes what it stored.
    QTest::mouseClick(rowButton(), Qt::LeftButton);
    dialog = qobject_cast<CommercialBreakdownDialog*>(waitForDialog(&m_host, "commercialBreakdownDialog"));
    ASSERT_TRUE(dialog);
    // The rule below holds this counter by reference, so the counter has to outlive it; the rule
    // is cleared further down in the same scope.
    int uploads = 0;
    m_company.proxy.setRule([&uploads](const testing::FaultProxy::Request& request) {
        const bool upload = request.isStorage() && request.method == "POST" && request.target.contains("/object/commercial");
        // The counter advances only for matching uploads, because `&&` stops before it for other
        // requests. The first upload passes, the second is refused, and later ones would pass
        // again.
        return upload && ++uploads == 2 ? testing::FaultProxy::Fault::Unavailable : testing::FaultProxy::Fault::None;
    });
    m_company.clock.advance(1s);
    m_files->answer({{QStringLiteral("first.pdf"), {}, kPdf}, {QStringLiteral("second.pdf"), {}, kPdf}});
    QTest::mouseClick(dialog->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->errorLabel()->isVisible(); }));
    EXPECT_TRUE(dialog->errorLabel()->text().startsWith(QStringLiteral("Upload failed: ")));
    // `first.pdf` was uploaded before the refusal, but a batch is listed as a whole or not at all.
    EXPECT_TRUE(listedFiles(dialog).isEmpty());
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cost-breakdown-upload-failed"));
    m_company.proxy.setRule({});
    // Polled because the clean-up of the stored file runs apart from showing the error.
    EXPECT_TRUE(waitFor([&] {
        return m_company.fixture.sqlValue(
                   QStringLiteral("SELECT count(*)::text FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2 || '/%first.pdf'"),
                   {QString::fromLatin1(kCommercialAttachmentBucket), m_site}) == u"0";
    }));

    // Saved with documents, then removed: a file stays until the stored statement no longer lists it.
    m_company.clock.advance(1s);
    m_files->answer({{QStringLiteral("quote.pdf"), {}, kPdf}, {QStringLiteral("invoice.pdf"), {}, kPdf}});
    // The same dialog takes a new batch after the failed one, so a refused upload must leave it
    // usable.
    QTest::mouseClick(dialog->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog).size() == 2; }));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("cost-breakdown-documents"));
    QTest::mouseClick(dialog->saveDraftButton(), Qt::LeftButton);
    ASSERT_TRUE(savedWith([](const Json& line) { return line.value("breakdown_attachments", Json::array()).size() == 2; }));
    // Reads the stored line on each call, so an index means the position at that moment. Both
    // paths are taken now, before removals shift or drop the entries.
    const auto pathOf = [&](int index) {
        return QString::fromStdString(storedLine()["breakdown_attachments"][index]["storage_path"].get<std::string>());
    };
    const QString quote = pathOf(0);
    const QString invoice = pathOf(1);
    EXPECT_EQ(storedType(quote), QStringLiteral("application/pdf"));
    // Opens the dialog and takes the first document off its list without saving, leaving it to the
    // caller to decide how the save goes. Returns null if the dialog or a usable remove button
    // does not appear.
    const auto removeFirstDocument = [&]() -> CommercialBreakdownDialog* {
        QTest::mouseClick(rowButton(), Qt::LeftButton);
        auto* opened = qobject_cast<CommercialBreakdownDialog*>(waitForDialog(&m_host, "commercialBreakdownDialog"));
        auto* remove = opened ? opened->documentsArea()->findChild<QToolButton*>() : nullptr;
        // A mouse click lands in the middle of the widget, so the button must be visible and laid
        // out with a real height first.
        if (!remove || !waitFor([&] { return remove->isVisible() && remove->height() > 0; })) {
            return nullptr;
        }
        EXPECT_EQ(remove->toolTip(), QStringLiteral("Remove attachment"));
        const int before = int(listedFiles(opened).size());
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return int(listedFiles(opened).size()) == before - 1; }));
        return opened;
    };

    // The save is refused: the stored line still lists the file, so it stays.
    ASSERT_TRUE(idle());
    dialog = removeFirstDocument();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(storedType(quote), QStringLiteral("application/pdf")) << "nothing is deleted before the save";
    int refused = 0;
    // Refuses each write to the statement table and counts it, while reads and storage requests
    // still pass. A wrongly timed file deletion would therefore succeed and be noticed.
    m_company.proxy.setRule([&refused](const testing::FaultProxy::Request& request) {
        const bool write = request.isTable("commercial_statements") && request.method != "GET";
        return write && ++refused ? testing::FaultProxy::Fault::Unavailable : testing::FaultProxy::Fault::None;
    });
    QTest::mouseClick(dialog->saveDraftButton(), Qt::LeftButton);
    // The dialog closes even though the save is refused, so closing alone proves little. The
    // counter shows that a write was really tried, and moving the clock lets it come due.
    ASSERT_TRUE(waitFor([&] {
        m_company.clock.advance(100ms);
        return closed() && refused > 0;
    }));
    // That nothing is deleted cannot be polled for, so real time is allowed to pass to give a
    // premature deletion the chance to show itself.
    QTest::qWait(300);
    EXPECT_EQ(storedType(quote), QStringLiteral("application/pdf"));
    // The refused save changed nothing in the backend: both documents are still listed there,
    // which is why the file has to stay.
    EXPECT_EQ(storedLine()["breakdown_attachments"].size(), 2u);

    // A save that stores the removal deletes the removed file afterwards.
    m_company.proxy.setRule({});
    // Waits only for the save in progress to end, with the proxy letting writes through again,
    // before the dialog is reopened.
    waitFor([&] {
        m_company.clock.advance(100ms);
        return !m_page->controller()->isSaving();
    });
    // The page kept the earlier removal of `quote`, so the first document is now `invoice`, and
    // removing it leaves the list empty.
    dialog = removeFirstDocument();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(storedType(invoice), QStringLiteral("application/pdf"));
    QTest::mouseClick(dialog->saveDraftButton(), Qt::LeftButton);
    // An empty list shows that this save stored both removals, the one refused earlier and the one
    // just made.
    ASSERT_TRUE(savedWith([](const Json& line) { return line.value("breakdown_attachments", Json::array()).empty(); }));
    // The deletion follows the save and so may lag behind it; the storage is polled until the
    // object is gone.
    EXPECT_TRUE(waitFor([&] { return storedType(invoice).isEmpty(); })) << "deleted once the save stored the removal";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
