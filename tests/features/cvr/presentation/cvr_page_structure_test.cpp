// Shaping the open CVR through the page's dialogs, as a user: summaries, lines and copying the CVR
// of another project, against the local backend.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;
using namespace Qt::Literals::StringLiterals;

// Builds a cost line for a test record, with the budget in pence, so 250000 is £2,500.00. A
// managed line also gets a source key made from its lower-cased description: "Roofing" becomes
// "trade:roofing". The removal test looks for such keys among the exclusions, so changing a
// description there changes the key to expect.
CvrCostLine shapedLine(const char* id, CvrSection section, const char* description, qint64 budgetPence = 0,
                       bool managed = false) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.description = QString::fromUtf8(description);
    line.originalBudget = CvrMoney::fromPence(budgetPence);
    line.sourceManaged = managed;
    if (managed) {
        line.sourceKey = u"trade:"_s + line.description.toLower();
    }
    return line;
}

// The lines the user shaped: a project without a labour model still gets the blank model's trades
// as labour lines, which these tests leave aside.
QList<CvrCostLine> shapedLines(const CvrRecord& record) {
    // Filters a copy, so the record under test keeps its labour lines. A line without a source key
    // is kept, and the key is tested before it is dereferenced.
    QList<CvrCostLine> lines = record.lines;
    lines.removeIf([](const CvrCostLine& line) { return line.sourceKey && line.sourceKey->startsWith(u"labour-trade:"); });
    return lines;
}

// Finds a summary by id and returns a copy, which stays usable while the record is edited. An
// unknown id gives a default-constructed definition, and the removal test reads its empty id as
// proof that the summary has gone.
CvrSectionDefinition sectionOf(const CvrRecord& record, const QString& id) {
    for (const CvrSectionDefinition& section : record.sections) {
        if (section.id == id) {
            return section;
        }
    }
    return {};
}

// Holds one window, one backend company and at most one page controller per test. A test opens a
// page, starts an action that raises a dialog, answers it through the helpers and then awaits the
// action's task.
class CvrPageStructureTest : public ::testing::Test {
protected:
    CvrPageStructureTest() {
        m_window.resize(1100, 760);
        m_window.show();
    }
    ~CvrPageStructureTest() override {
        // The controller goes first, while the message list its signal handler writes to still
        // exists. The wait then lets running final saves finish before the members, including the
        // company that backs them, are destroyed.
        m_controller.reset();
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    // Replaces the current controller with a loaded one for the project. The returned reference is
    // valid until the next open() or until m_controller is reset.
    CvrPageController& open(const QString& projectId) {
        CvrPageController::Options options;
        options.window = &m_window;
        m_controller = std::make_unique<CvrPageController>(projectId, std::move(options));
        // Connected before loading, so a message raised during the load is recorded too.
        QObject::connect(m_controller.get(), &CvrPageController::messageRequested,
                         [this](const QString& text) { m_messages << text; });
        awaitTask(m_controller->ensureLoaded(m_company.loadProject(projectId)));
        return *m_controller;
    }
    // The open dialog of that name, once it is shown.
    QDialog* dialogNamed(const QString& name) {
        // The lookup is repeated on every poll because the dialog may not have been created yet.
        // The result is null if no child of that name was found at the last look, so callers
        // assert on it before use.
        QDialog* found = nullptr;
        waitFor([&] {
            found = m_window.findChild<QDialog*>(name);
            return found != nullptr && found->isVisible();
        });
        return found;
    }
    // A missing label gives an empty string, so the caller's comparison fails with a readable
    // message instead of dereferencing null.
    static QString textOf(QDialog* dialog, const QString& name) {
        auto* label = dialog->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    static void click(QDialog* dialog, const QString& name) {
        auto* button = dialog->findChild<QPushButton*>(name);
        // A fatal assertion returns only from this helper, which is why it has to return void; the
        // calling test carries on.
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void shoot(QDialog* dialog, const QString& name) { testing::saveScreenshotOver(&m_window, dialog, name); }

    StatementPageCompany m_company;
    QWidget m_window;
    // Held by pointer so that a test can destroy the page while one of its dialogs is still open.
    std::unique_ptr<CvrPageController> m_controller;
    QStringList m_messages;
};

TEST_F(CvrPageStructureTest, summariesAreAddedAndRenamedByTheNameTypedAndMovedWithinTheList) {
    CvrPageController& page = open(m_company.project());

    // The task is kept rather than awaited here, because it cannot finish until the dialog has
    // been answered. Awaiting it before the click would leave nobody to answer.
    QCoro::Task<void> adding = page.addSection();
    QDialog* dialog = dialogNamed(u"cvrSummaryNameDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrSummaryNameTitle"_s), u"Add CVR summary"_s);
    auto* field = dialog->findChild<QLineEdit*>(u"cvrSummaryNameField"_s);
    EXPECT_EQ(field->placeholderText(), u"e.g. Design fees"_s);
    // The spaces around the name are deliberate: the stored name is expected to be "Design fees"
    // without them.
    QTest::keyClicks(field, u"  Design fees  "_s);
    shoot(dialog, u"cvr_summary_add"_s);
    click(dialog, u"cvrSummaryNameConfirm"_s);
    awaitTask(std::move(adding));
    // Seven summaries were there before, so the added one is the eighth, at index 7.
    ASSERT_EQ(page.record()->sections.size(), 8);
    // A copy, whose id finds the summary again after its name and position have changed.
    const CvrSectionDefinition added = page.record()->sections.last();
    EXPECT_EQ(added.name, u"Design fees"_s);
    EXPECT_TRUE(added.id.startsWith(u"custom-cvr-"));
    EXPECT_EQ(added.baseSection, CvrSection::preliminaries);

    // Unchanged, emptied and cancelled names change nothing; a new one submitted with Enter does.
    struct Rename {
        // Null leaves the prefilled name untouched, while an empty string clears the field and
        // types nothing. These are the unchanged and emptied cases.
        const char* typed;
        bool cancel;
        const char* expected;
    };
    for (const Rename& each : {Rename{nullptr, false, "Design fees"}, Rename{"", false, "Design fees"},
                               Rename{"Fees", true, "Design fees"}, Rename{"Professional fees", false, "Professional fees"}}) {
        SCOPED_TRACE(each.typed ? each.typed : "unchanged");
        // Taken before each rename, so that the check below can tell an edit from a dialog that
        // closed without effect.
        const int generation = page.editGeneration();
        QCoro::Task<void> renaming = page.renameSection(sectionOf(*page.record(), added.id));
        QDialog* rename = dialogNamed(u"cvrSummaryNameDialog"_s);
        ASSERT_NE(rename, nullptr);
        auto* nameField = rename->findChild<QLineEdit*>(u"cvrSummaryNameField"_s);
        EXPECT_EQ(nameField->text(), sectionOf(*page.record(), added.id).name);
        if (each.typed) {
            nameField->clear();
            QTest::keyClicks(nameField, QString::fromUtf8(each.typed));
        }
        // Only the last row expects this name, so the expected value also selects the row that is
        // submitted with Enter instead of a button.
        if (QString::fromUtf8(each.expected) == u"Professional fees"_s) {
            shoot(rename, u"cvr_summary_rename"_s);
            QTest::keyClick(nameField, Qt::Key_Return);
        } else {
            click(rename, each.cancel ? u"cvrSummaryNameCancel"_s : u"cvrSummaryNameConfirm"_s);
        }
        awaitTask(std::move(renaming));
        EXPECT_EQ(sectionOf(*page.record(), added.id).name, QString::fromUtf8(each.expected));
        // Both sides are booleans: the generation must change for the last row and stay the same
        // for the other three.
        EXPECT_EQ(page.editGeneration() != generation, QString::fromUtf8(each.expected) == u"Professional fees"_s);
        // The next pass looks for a dialog of the same name, so this one has to be closed first or
        // it could be found again.
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    }

    // Moves beyond either end are ignored; a move within the list is made.
    const int generation = page.editGeneration();
    page.moveSection(page.record()->sections.first(), -1);
    page.moveSection(page.record()->sections.last(), +1);
    EXPECT_EQ(page.editGeneration(), generation);
    page.moveSection(page.record()->sections.last(), -1);
    // The added summary was last at index 7, so one step up puts it at index 6. The two ignored
    // moves left the generation alone, hence exactly one more below.
    EXPECT_EQ(page.record()->sections[6].id, added.id);
    EXPECT_EQ(page.editGeneration(), generation + 1);
}

TEST_F(CvrPageStructureTest, removingASummaryOrLineSaysWhatGoesAndTakesItThroughTheLedger) {
    CvrPageController& page = open(m_company.project());
    CvrRecord& record = *page.openRecord();
    // Replaces every line, labour lines included, so the line counts below are exact.
    // Subcontractors gets two trades, one of them with money, plant gets a line without money and
    // materials gets the receiving end of the transfer.
    record.lines = {shapedLine("roof", CvrSection::subcontractors, "Roofing", 0, true),
                    shapedLine("steel", CvrSection::subcontractors, "Steelwork", 250000, true),
                    shapedLine("note", CvrSection::plant, "Crane"),
                    shapedLine("bricks", CvrSection::materials, "Bricks", 100000)};
    // Gives the Crane line content but no money, so its summary should get the plain wording with
    // a line count, not the financial one.
    record.lines[2].notes = u"only a note"_s;
    // Moves £50.00 from Steelwork to Bricks. Steelwork drops from £2,500.00 to £2,450.00, the
    // budget quoted in the financial message below, and Bricks rises to £1,050.00.
    ASSERT_TRUE(postCvrBudgetTransfer(record, u"steel"_s, u"bricks"_s, CvrMoney::fromPence(5000), u""_s));
    // The edits above went straight into the record, so the page is told once they are all in.
    page.changed();

    struct Removal {
        const char* what;
        // A callable rather than a task, because each removal is started twice. It looks the
        // summary up anew each time.
        std::function<QCoro::Task<void>()> start;
        const char* title;
        const char* message;
        const char* keep;
        const char* confirm;
        const char* screenshot;
    };
    // With no programme progress the forecast to complete follows the budget.
    const Removal removals[] = {
        {"empty summary", [&] { return page.removeSection(sectionOf(*page.record(), u"contingency"_s)); },
         "Remove Contingency?", "This summary will be removed from this CVR.", "Keep summary", "Remove summary",
         nullptr},
        {"a note only", [&] { return page.removeSection(sectionOf(*page.record(), u"plant"_s)); }, "Remove Plant?",
         "This will remove the summary and its 1 cost line from this CVR.", "Keep summary", "Remove summary",
         "cvr_summary_remove_plain"},
        {"financial summary", [&] { return page.removeSection(sectionOf(*page.record(), u"subcontractors"_s)); },
         "Remove Subcontractors?",
         "This summary contains financial information and 2 cost lines.\n\nCurrent budget: £2,450.00\nCost to "
         "date: £0.00\nForecast final cost: £2,450.00\n\nRemoving it will exclude these live values from the CVR. "
         "Closed period snapshots will remain unchanged.",
         "Keep summary", "Remove financial summary", "cvr_summary_remove_financial"},
    };
    for (const Removal& each : removals) {
        SCOPED_TRACE(each.what);
        // Kept first, then removed.
        for (const bool confirm : {false, true}) {
            // A full copy, so the check after declining covers the whole record and not just the
            // summary concerned.
            const CvrRecord before = *page.record();
            QCoro::Task<void> removing = each.start();
            QDialog* dialog = dialogNamed(u"cvrRemoveDialog"_s);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(textOf(dialog, u"cvrRemoveTitle"_s), QString::fromUtf8(each.title));
            EXPECT_EQ(textOf(dialog, u"cvrRemoveMessage"_s).toStdString(), each.message);
            EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrRemoveCancel"_s)->text(), QString::fromUtf8(each.keep));
            EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrRemoveConfirm"_s)->text(), QString::fromUtf8(each.confirm));
            if (confirm && each.screenshot) {
                shoot(dialog, QString::fromUtf8(each.screenshot));
            }
            click(dialog, confirm ? u"cvrRemoveConfirm"_s : u"cvrRemoveCancel"_s);
            awaitTask(std::move(removing));
            if (!confirm) {
                EXPECT_EQ(*page.record(), before);
            }
            waitFor([] { return QApplication::activeModalWidget() == nullptr; });
        }
    }
    // The trades are excluded for good and the transfer from Steelwork is taken off Bricks.
    EXPECT_TRUE(sectionOf(*page.record(), u"subcontractors"_s).id.isEmpty());
    // Of the four lines, Roofing and Steelwork went with subcontractors and Crane went with plant,
    // which leaves Bricks.
    EXPECT_EQ(page.record()->lines.size(), 1);
    // The exclusion may be recorded by trade name or by source key; either one satisfies the
    // check.
    EXPECT_TRUE(page.record()->excludedProgrammeTrades.contains(u"roofing"_s) ||
                page.record()->excludedSourceKeys.contains(u"trade:roofing"_s));
    EXPECT_TRUE(page.record()->transfers.isEmpty());
    // Bricks had received 5000 pence from Steelwork. With that end of the transfer gone the amount
    // returns to zero, which is why its own removal below quotes £1,000.00 and not £1,050.00.
    EXPECT_EQ(page.record()->lines[0].budgetTransferPence(), 0);

    // A line: a source-managed one with nothing in it is omitted, one with money deleted.
    page.openRecord()->lines.append(shapedLine("scaffold", CvrSection::materials, "Scaffold", 0, true));
    struct LineRemoval {
        const char* id;
        const char* title;
        const char* message;
        const char* confirm;
        const char* screenshot;
    };
    for (const LineRemoval& each :
         {LineRemoval{"scaffold", "Omit Scaffold?",
                      "This linked row will be omitted from the live CVR and will not be automatically added again.",
                      "Omit row", "cvr_line_remove_linked"},
          LineRemoval{"bricks", "Delete Bricks?",
                      "This row contains financial information.\n\nClient income: £0.00\nCurrent budget: £1,000.00\n"
                      "Cost to date: £0.00\nForecast final cost: £1,000.00\n\nIt will be deleted from this live CVR. "
                      "Closed period snapshots will remain unchanged.",
                      "Delete financial row", "cvr_line_remove_financial"}}) {
        SCOPED_TRACE(each.id);
        // Copied out by id, so the line handed to the page does not depend on the list it is being
        // removed from.
        CvrCostLine line;
        for (const CvrCostLine& candidate : page.record()->lines) {
            if (candidate.id == QString::fromUtf8(each.id)) {
                line = candidate;
            }
        }
        QCoro::Task<void> removing = page.removeLine(line);
        QDialog* dialog = dialogNamed(u"cvrRemoveDialog"_s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(textOf(dialog, u"cvrRemoveTitle"_s), QString::fromUtf8(each.title));
        EXPECT_EQ(textOf(dialog, u"cvrRemoveMessage"_s).toStdString(), each.message);
        EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrRemoveCancel"_s)->text(), u"Keep row"_s);
        EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrRemoveConfirm"_s)->text(), QString::fromUtf8(each.confirm));
        shoot(dialog, QString::fromUtf8(each.screenshot));
        click(dialog, u"cvrRemoveConfirm"_s);
        awaitTask(std::move(removing));
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    }
    EXPECT_TRUE(page.record()->lines.isEmpty());
    // Being omitted leaves the row's key behind in the exclusions, in keeping with the dialog's
    // promise that it will not be added again.
    EXPECT_TRUE(page.record()->excludedSourceKeys.contains(u"trade:scaffold"_s));
}

TEST_F(CvrPageStructureTest, aLineAddedToASummaryBelongsToIt) {
    CvrPageController& page = open(m_company.project());
    page.addLine(sectionOf(*page.record(), u"materials"_s));
    // The custom summary is based on preliminaries, so a line filed under its base section instead
    // of its own id would show up in the checks below.
    page.openRecord()->sections.append(CvrSectionDefinition{u"custom-x"_s, u"Fees"_s, CvrSection::preliminaries});
    page.addLine(sectionOf(*page.record(), u"custom-x"_s));
    const QList<CvrCostLine> lines = shapedLines(*page.record());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].sectionId(), u"materials"_s);
    // A line in a built-in summary is placed by its section alone; the custom id stays unset.
    EXPECT_FALSE(lines[0].customSectionId);
    EXPECT_EQ(lines[1].sectionId(), u"custom-x"_s);
    EXPECT_TRUE(lines[1].description.isEmpty());
    EXPECT_FALSE(page.isSaved());
}

TEST_F(CvrPageStructureTest, anAnswerGivenAfterThePageHasGoneIsDropped) {
    CvrPageController& page = open(m_company.project());
    page.addLine(sectionOf(*page.record(), u"materials"_s));
    QCoro::Task<void> removing = page.removeLine(page.record()->lines.first());
    QDialog* dialog = dialogNamed(u"cvrRemoveDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // The page is destroyed while its question is still open. The dialog survives because it is a
    // child of the window, so it can still be clicked.
    m_controller.reset();
    click(dialog, u"cvrRemoveConfirm"_s);
    // The task still has to run to its end without the controller. The messages are held by the
    // fixture, so they can be checked afterwards.
    awaitTask(std::move(removing));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(CvrPageStructureTest, duplicationOffersTheReadableOpenCvrsOfOtherProjectsAndReplacesTheRecord) {
    const QString here = m_company.project(Json::object(), u"Kings Road"_s);
    const QString unreadable = m_company.project(Json::object(), u"Broken Yard"_s);
    const QString closedOnly = m_company.project(Json::object(), u"Old Mill"_s);
    const QString previous = m_company.project(Json::object(), u"Harbour View"_s);
    // An object stands where the other rows store an array of records, which makes this project's
    // CVRs unreadable.
    m_company.storeRow(unreadable, Json{{"cvr_records", Json{{"oops", 1}}}});
    CvrRecord closed = CvrRecord::blank(u"combined-project"_s);
    // With its only record closed, this project has no open CVR to offer.
    closed.closedAt = DateTime::parse(u"2024-01-31T17:00:00Z"_s);
    m_company.storeRow(closedOnly, Json{{"cvr_records", Json::array({closed.toJson()})}});
    CvrRecord source = CvrRecord::blank(u"combined-project"_s);
    source.periodEnding = QDate(2024, 3, 31);
    source.sections[1].name = u"Site set-up"_s;
    // The £900.00 budget is there to be lost: the copied line must arrive with zero.
    source.lines = {shapedLine("cabins", CvrSection::preliminaries, "Site cabins", 90000)};
    m_company.storeRow(previous, Json{{"cvr_records", Json::array({source.toJson()})}});

    QList<projects::Project> projects;
    // The current project goes in first, because projects.first() is passed below as the one to
    // copy into. Harbour View is held back until the empty case has been checked.
    for (const QString& id : {here, unreadable, closedOnly}) {
        projects << m_company.loadProject(id);
    }
    CvrPageController& page = open(here);
    // Without another open CVR there is nothing to offer.
    awaitTask(page.duplicate(projects.first(), projects));
    EXPECT_EQ(m_messages, QStringList{u"No previous project CVRs are available."_s});
    EXPECT_TRUE(m_window.findChildren<QDialog*>().isEmpty());

    projects << m_company.loadProject(previous);
    struct Copy {
        bool prelimsOnly;
        const char* title;
        const char* message;
    };
    for (const Copy& each :
         {Copy{true, "Copy Preliminaries from a previous project",
               "Preliminaries headings copied from Harbour View. All financial values were reset."},
          Copy{false, "Duplicate a previous CVR structure",
               "CVR structure copied from Harbour View. Historic costs and transactions were not copied."}}) {
        SCOPED_TRACE(each.title);
        // Resets the lines for each pass, so the second copy does not start with the cabins line
        // brought in by the first.
        page.openRecord()->lines = {shapedLine("mine", CvrSection::materials, "Bricks", 5000)};
        QCoro::Task<void> copying = page.duplicate(projects.first(), projects, each.prelimsOnly);
        QDialog* dialog = dialogNamed(u"cvrDuplicateDialog"_s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(textOf(dialog, u"cvrDuplicateTitle"_s), QString::fromUtf8(each.title));
        EXPECT_EQ(dialog->width(), 620);
        const QList<QPushButton*> rows = dialog->findChildren<QPushButton*>(u"cvrDuplicateRow"_s);
        // Four projects are passed in, but the current one, the unreadable one and the one with
        // only a closed CVR must not be listed.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]->findChild<QLabel*>(u"cvrDuplicateProject"_s)->text(), u"Harbour View"_s);
        const QString detail = rows[0]->findChild<QLabel*>(u"cvrDuplicateDetail"_s)->text();
        EXPECT_TRUE(detail.endsWith(u" \u00b7 31 Mar 2024"_s)) << detail.toStdString();
        // The first separator must not be at position 0, so some text has to come before it.
        EXPECT_GT(detail.indexOf(u" \u00b7 "_s), 0) << detail.toStdString();
        if (!each.prelimsOnly) {
            shoot(dialog, u"cvr_duplicate_chooser"_s);
        }
        QTest::mouseClick(rows[0], Qt::LeftButton);
        awaitTask(std::move(copying));
        EXPECT_EQ(m_messages.last(), QString::fromUtf8(each.message));
        EXPECT_EQ(sectionOf(*page.record(), u"preliminaries"_s).name, u"Site set-up"_s);
        QStringList descriptions;
        for (const CvrCostLine& line : shapedLines(*page.record())) {
            // Joins description and budget in pence, so one comparison covers which lines exist,
            // their order and their money: "Site cabins=0" shows the 90000 was reset, and
            // "Bricks=5000" that the existing line kept its budget.
            descriptions << line.description + u'=' + QString::number(line.revisedBudgetPence());
        }
        // The prelims copy keeps the rest of the record; the whole copy replaces it.
        EXPECT_EQ(descriptions, each.prelimsOnly ? (QStringList{u"Site cabins=0"_s, u"Bricks=5000"_s})
                                                 : QStringList{u"Site cabins=0"_s});
        // A copy changes the open record but leaves it unsaved.
        EXPECT_FALSE(page.isSaved());
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
