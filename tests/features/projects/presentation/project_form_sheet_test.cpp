// The project form's fields, defaults, presentations and save checks, opened on the local backend.
#include "project_form_fixture.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/projects/presentation/project_workspace_resolution.h"

#include "core/async/completion.h"
#include "core/async/timeout.h"
#include "core/time/calendar.h"
#include "support/fake_clock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <qcoro/qcorotimer.h>

#include <functional>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

using Field = ProjectFormField;

// Sections share one object name, so the dynamic property sectionTitle tells them apart.
// isVisibleTo(&sheet) asks whether the section would show if the sheet did, so the answer does not
// depend on the sheet's own window being on screen.
bool sectionShown(ProjectFormSheet& sheet, const QString& title) {
    for (QWidget* section : sheet.findChildren<QWidget*>(QStringLiteral("projectFormSection"))) {
        if (section->property("sectionTitle").toString() == title) {
            return section->isVisibleTo(&sheet);
        }
    }
    // A title that matches no section counts as not shown, so a false answer covers both a hidden
    // section and one that was never built.
    return false;
}

// Sets the company mode before the sheet opens. "traditional" has to come out as the Traditional
// route here and "designBuild" as DesignBuild in the retry test, so the two tests together tie the
// route to the company setting rather than to a fixed default.
TEST(ProjectFormSheet, aNewProjectStartsFromTheDefaultsAndTheCompanyRoute) {
    FormCompany company;
    company.setCompanyMode(QStringLiteral("traditional"));
    ProjectFormSheet& sheet = company.openSettled({});

    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("projectFormTitle"))->text(),
              QStringLiteral("Add Project"));
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.statusBox()), QStringLiteral("Project status: Pre-start"));
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.defectsPeriodBox()),
              QStringLiteral("Defects / retention period: 12 months"));
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.orderReceivedBox()),
              QStringLiteral("Order received: Awaiting PO"));
    EXPECT_EQ(company.box(Field::RainfallThreshold)->text(), QStringLiteral("3"));
    EXPECT_EQ(company.box(Field::WindThreshold)->text(), QStringLiteral("23"));
    EXPECT_EQ(company.box(Field::ColdThreshold)->text(), QStringLiteral("3"));
    // An empty text with a placeholder means no value has been entered. The thresholds above hold
    // real text, so an untouched form already carries values for them.
    EXPECT_EQ(company.box(Field::ContractValue)->text(), QString());
    EXPECT_EQ(company.box(Field::ContractValue)->placeholderText(),
              QStringLiteral("Anticipated Contract / Tender Value"));
    EXPECT_FALSE(company.box(Field::ContractValue)->isReadOnly());
    EXPECT_EQ(company.box(Field::Name)->placeholderText(), QStringLiteral("Project Name"));
    EXPECT_EQ(sheet.controller().procurementRoute(), design::ProcurementRoute::Traditional);
    EXPECT_FALSE(sectionShown(sheet, QStringLiteral("Project Background (Optional)")));
    EXPECT_TRUE(sectionShown(sheet, QStringLiteral("Contract Weather Settings")));
    EXPECT_EQ(company.dateText(ProjectFormDate::Start), QStringLiteral("Select Start Date"));
    EXPECT_LE(sheet.card()->width(), 980);
    // int() drops the fraction: a window 805 px high gives 724.5, so the card may be at most 724
    // px high.
    EXPECT_LE(sheet.card()->height(), int(company.window.height() * 0.9));
    saveScreenshot(&sheet, QStringLiteral("project_form_desktop_create"));

    // A click beside the card closes the form without saving.
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(5, 5));
    // Nothing was typed, so the sheet goes without the discard question that edits bring up in the
    // later tests.
    EXPECT_TRUE(waitFor([&] { return !sheet.isVisible(); }));
    EXPECT_EQ(company.saverCalls, 0);

    // The dashboard's initial status.
    ProjectFormOptions active;
    active.initialStatus = ProjectStatus::Active;
    ProjectFormSheet& second = company.openSettled(active);
    EXPECT_EQ(ProjectFormSheet::shownText(second.statusBox()), QStringLiteral("Project status: Active"));
}

// The form is a window of its own over the page; where the system composes no see-through windows
// its unpainted ground shows black, so it draws the page under its shade itself.
TEST(ProjectFormSheet, theShadeShowsThePageUnderItDimmedNotABlackGround) {
    FormCompany company;
    // A plain white page gives the pixel check a known starting colour of 255.
    company.window.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    ProjectFormSheet& sheet = company.openSettled({});
    // grab() renders the widget itself, without the desktop behind it, so page colour in this
    // image can only come from what the sheet paints. Format_ARGB32 keeps the alpha channel for
    // the opacity check.
    const QImage shown = sheet.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor beside = shown.pixelColor(5, 5); // beside the card, over the page
    EXPECT_EQ(beside.alpha(), 255);
    // The two bounds rule out both extremes: a black ground would read 0 and an undimmed page 255.
    // A black shade of half opacity over white, for example, gives about 127.
    EXPECT_GT(beside.red(), 80) << "the white page shows through the shade";
    EXPECT_LT(beside.red(), 160) << "and is dimmed";
}

TEST(ProjectFormSheet, aFailedCompanyDefaultHoldsTheSaveUntilARetrySucceeds) {
    FormCompany company;
    company.setCompanyMode(QStringLiteral("designBuild"));
    bool refuse = true;
    // The rule captures `refuse` by reference, so clearing the flag later ends the fault without
    // setting a new rule. Requests to other tables pass through, which leaves the company
    // preference as the only thing that fails.
    company.proxy.setRule([&](const FaultProxy::Request& request) {
        return refuse && request.isTable("workspace_procurement_preferences") ? FaultProxy::Fault::Unavailable
                                                                              : FaultProxy::Fault::None;
    });
    ProjectFormSheet& sheet = company.openSettled({});
    QPushButton* retry = sheet.procurementRetryButton();
    // The failure arrives asynchronously, so the test waits for the button. It stops here if the
    // button stays hidden, because every later step builds on it.
    ASSERT_TRUE(waitFor([&] { return retry->isVisibleTo(&sheet); }));
    EXPECT_EQ(retry->text(), QStringLiteral("Could not load company default. Retry before saving."));
    company.box(Field::Name)->setFocus();
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Riverside"));
    // The name was typed first, so a missing name cannot be the reason for this refusal.
    // saveAndRead() gives the message shown; the tests expect an empty string when the save goes
    // through.
    EXPECT_EQ(company.saveAndRead(),
              QStringLiteral("Wait for the procurement preference to load, or retry."));
    EXPECT_EQ(company.box(Field::Name)->text(), QStringLiteral("Riverside"));

    // The fault has to be lifted before the click, or the retry would fail like the first load.
    refuse = false;
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !retry->isVisibleTo(&sheet); }));
    EXPECT_EQ(sheet.controller().procurementRoute(), design::ProcurementRoute::DesignBuild);
    EXPECT_EQ(company.saveAndRead(), QString());
    // A count of one also shows that the refused attempt above never reached the saver.
    EXPECT_EQ(company.saverCalls, 1);
}

TEST(ProjectFormSheet, editingShowsTheStoredPeriodSetupDetailsAndThresholds) {
    FormCompany company;
    struct Case {
        Json months;
        const char* shown;
        bool customShown;
        const char* customText;
    };
    // One row for each way a stored period can be shown. 24 comes up as a custom period with its
    // number box visible; 6 is a listed period, so the box is hidden yet still holds "6"; null
    // means no period and leaves the box empty rather than "0".
    const Case cases[] = {
        {24, "Defects / retention period: Custom period", true, "24"},
        {6, "Defects / retention period: 6 months", false, "6"},
        {nullptr, "Defects / retention period: No defects period", false, ""},
    };
    // Each case stores its own project and opens a fresh sheet, so no entry carries over from the
    // case before.
    for (const Case& c : cases) {
        const Project project =
            company.project(QStringLiteral("Period"), Json{{"defects_liability_months", c.months}});
        ProjectFormSheet& sheet = company.openSettled({.project = project});
        EXPECT_EQ(ProjectFormSheet::shownText(sheet.defectsPeriodBox()), QString::fromUtf8(c.shown));
        EXPECT_EQ(company.box(Field::DefectsLiabilityMonths)->isVisibleTo(&sheet), c.customShown);
        EXPECT_EQ(company.box(Field::DefectsLiabilityMonths)->text(), QString::fromUtf8(c.customText));
    }

    const Project stored =
        company.project(QStringLiteral("Stored"), Json{{"status", "Defects Period"},
                                                       {"defects_liability_months", 12},
                                                       {"proposed_handover_date", "2025-06-30"},
                                                       {"defects_start_date", "2025-07-01"},
                                                       {"defects_end_date", "2026-07-01"},
                                                       {"defects_inspection_date", "2026-07-01"},
                                                       {"retention_percentage", 2.5},
                                                       {"client_name", "Acme Homes"}});
    // The values are picked to separate stored settings from defaults: rainfall 4.5 differs from
    // the default 3, wind equals its default 23, and the cold threshold is left out so that its
    // default has to fill the gap. The tender date carries a time of day, which the form must not
    // show.
    Json settings{
        {"projectSetupDetails",
         {{"Sector", "Residential"}, {"Notes", "Two blocks"}, {"tender_date", "2025-03-14T00:00:00.000"}}},
        {"inclementWeatherRainfallThresholdMm", 4.5},
        {"windSafetyReviewThresholdMph", 23}};
    // The row is written before the sheet opens so that its load finds it. The casts turn the text
    // parameters into the column types.
    company.fixture.sql(
        QStringLiteral(
            "INSERT INTO project_contract_settings (project_id, settings_json) VALUES ($1::uuid, $2::jsonb) "
            "RETURNING id"),
        {stored.id, QString::fromStdString(settings.dump())});
    ProjectFormSheet& sheet = company.openSettled({.project = stored});
    // Sector comes from the settings row, so its arrival shows that the stored details have been
    // loaded. Checks made earlier could read boxes that are not filled yet.
    ASSERT_TRUE(waitFor([&] { return company.box(Field::Sector)->text() == QStringLiteral("Residential"); }));
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("projectFormTitle"))->text(),
              QStringLiteral("Edit Project"));
    EXPECT_EQ(sheet.notesBox()->toPlainText(), QStringLiteral("Two blocks"));
    // The same section is hidden on a new project, as the first test checks.
    EXPECT_TRUE(sectionShown(sheet, QStringLiteral("Project Background (Optional)")));
    EXPECT_EQ(company.dateText(ProjectFormDate::Tender), QStringLiteral("Tender Return Date: 14 Mar 2025"));
    EXPECT_EQ(company.dateText(ProjectFormDate::FollowUp),
              QStringLiteral("Next Follow-up Date: Select date"));
    EXPECT_EQ(company.box(Field::RainfallThreshold)->text(), QStringLiteral("4.5"));
    EXPECT_EQ(company.box(Field::WindThreshold)->text(), QStringLiteral("23"));
    // No cold threshold was stored, so the default has to survive next to the stored rainfall
    // value.
    EXPECT_EQ(company.box(Field::ColdThreshold)->text(), QStringLiteral("3"));
    EXPECT_EQ(company.box(Field::ClientName)->text(), QStringLiteral("Acme Homes"));
    EXPECT_EQ(company.dateText(ProjectFormDate::DefectsStart), QStringLiteral("Defects start: 2025-07-01"));
    // The summary formats the same stored values differently from the date buttons: 2025-07-01
    // reads 01/07/2025 here but stays in ISO form on the button, and 2.5 is padded to 2.50%.
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("defectsPeriodSummary"))->text(),
              QStringLiteral("Defects start: 01/07/2025    End date: 01/07/2026    Inspection: 01/07/2026    "
                             "Retention: 2.50%"));
    // Brings the defects part into the visible area; this has to happen before the screenshot,
    // which would otherwise show the form wherever it was scrolled.
    sheet.findChild<QScrollArea*>(QStringLiteral("projectFormScroll"))
        ->ensureWidgetVisible(sheet.defectsPeriodBox());
    saveScreenshot(&sheet, QStringLiteral("project_form_desktop_edit_defects"));
}

// Each step mends only the entry that was just refused, so the next message shows which check
// follows: the name, then the order of the dates, then the defects period. After a refusal the
// typed text or picked date is read back to show it was kept.
TEST(ProjectFormSheet, theSaveChecksRunInOrderAndKeepEveryEntry) {
    FormCompany company;
    // On mobile, a company admin working in another company may not add projects to this one.
    const QString otherWorkspace = company.fixture.createWorkspace(company.owner, QStringLiteral("Other"));
    {
        // A container of its own keeps the other workspace's session out of the one the company
        // uses. The sheet is declared after it and is therefore destroyed first, before the
        // container it was built with.
        ProviderContainer elsewhere;
        actAsWorkspaceMember(elsewhere, *company.client, company.owner,
                             workspaces::Workspace{otherWorkspace, QStringLiteral("Other"), {}, {}});
        // The form is told to add to the company's workspace while the session is in "Other"; that
        // mismatch is what gets refused. An empty saver is enough, because the refusal is expected
        // before any save starts.
        auto sheet = std::make_unique<ProjectFormSheet>(
            elsewhere, ProjectFormOptions{.workspaceId = company.workspaceId, .mobile = true},
            ProjectFormSaver{}, &company.window);
        sheet->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        QTest::keyClicks(sheet->field(Field::Name), QStringLiteral("Mobile"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !snackBarText(sheet.get()).isEmpty(); }));
        EXPECT_EQ(snackBarText(sheet.get()), QStringLiteral("Only Admins and Managers can add projects."));
        EXPECT_EQ(sheet->field(Field::Name)->text(), QStringLiteral("Mobile"));
    }

    ProjectFormSheet& sheet = company.openSettled({});
    QLineEdit* name = company.box(Field::Name);
    // Enter in a box neither saves, closes nor opens a picker.
    name->setFocus();
    // In a QDialog, Enter normally presses a default button, and push buttons there are
    // auto-default. Without special handling the key could therefore trigger the save, the close
    // or a date button.
    QTest::keyClick(name, Qt::Key_Return);
    // The condition is never true, so this waits the full 200 ms and gives a late message or
    // picker time to appear before the checks that expect none.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(snackBarText(&sheet).isEmpty());
    EXPECT_EQ(sheet.findChild<QDialog*>(QStringLiteral("corvaneDatePicker")), nullptr);
    // A long pasted text stays as it was pasted.
    const QString pasted = QString(QStringLiteral("Block ")).repeated(400);
    // "Block " repeated 400 times is 2400 characters ending in a space, so the comparison below
    // fails if the box cuts the text short or trims it.
    retype(name, pasted);
    EXPECT_EQ(name->text(), pasted);
    // A name made only of spaces counts as missing.
    retype(name, QStringLiteral("   "));
    EXPECT_EQ(company.saveAndRead(), QStringLiteral("Project name is required."));

    retype(name, QStringLiteral("Quay Street"));
    company.pick(ProjectFormDate::Start, QDate(2025, 5, 10));
    // One day before the start is the smallest step that breaks the date order. The refused date
    // must stay on its button.
    company.pick(ProjectFormDate::Handover, QDate(2025, 5, 9));
    EXPECT_EQ(company.saveAndRead(), QStringLiteral("Handover date cannot be before start."));
    EXPECT_EQ(company.dateText(ProjectFormDate::Handover), QStringLiteral("2025-05-09"));

    // Equal dates pass; the defects check is next.
    company.pick(ProjectFormDate::Handover, QDate(2025, 5, 10));
    chooseEntry(sheet.statusBox(), QStringLiteral("Defects Period"));
    chooseEntry(sheet.defectsPeriodBox(), QStringLiteral("No defects period"));
    const QString defectsRefusal =
        QStringLiteral("Choose a defects and retention period before moving the project into defects.");
    EXPECT_EQ(company.saveAndRead(), defectsRefusal);
    // Picking the custom entry is what reveals the number box, so it has to come before anything
    // is typed there.
    chooseEntry(sheet.defectsPeriodBox(), QStringLiteral("Choose a custom period"));
    QLineEdit* custom = company.box(Field::DefectsLiabilityMonths);
    ASSERT_TRUE(custom->isVisibleTo(&sheet));
    // Three ways not to be a whole number of months above zero: zero itself, a fraction and a
    // negative. Each gets the same refusal and stays in the box as typed.
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("1.5"), QStringLiteral("-3")}) {
        retype(custom, typed);
        EXPECT_EQ(company.saveAndRead(), defectsRefusal) << typed.toStdString();
        EXPECT_EQ(custom->text(), typed);
    }
    // None of the refusals so far may have reached the saver.
    EXPECT_EQ(company.saverCalls, 0);
    // A number followed by a word is accepted, so a stricter check that takes digits alone would
    // break this step.
    retype(custom, QStringLiteral("18 months"));
    EXPECT_EQ(company.saveAndRead(), QString());
    EXPECT_EQ(company.saverCalls, 1);
    EXPECT_EQ(name->text(), QStringLiteral("Quay Street"));
}

// Covers a project created at a pipeline stage: which fields are hidden, how the tender date is
// worded for each stage, and that the defects check does not hold back such a save.
TEST(ProjectFormSheet, thePipelineStagesHideTheDeliveryFields) {
    FormCompany company;
    ProjectFormSheet& tendering = company.openSettled({.creationStage = QStringLiteral("Tendering")});
    EXPECT_FALSE(tendering.orderReceivedBox()->isVisibleTo(&tendering));
    EXPECT_FALSE(tendering.statusBox()->isVisibleTo(&tendering));
    EXPECT_FALSE(tendering.defectsPeriodBox()->isVisibleTo(&tendering));
    EXPECT_FALSE(company.box(Field::RainfallThreshold)->isVisibleTo(&tendering));
    EXPECT_TRUE(company.box(Field::ContractValue)->isVisibleTo(&tendering));
    EXPECT_EQ(company.dateText(ProjectFormDate::Tender), QStringLiteral("Tender Return Date: Select date"));
    // The pipeline save takes over before the defects check.
    chooseEntry(tendering.statusBox(), QStringLiteral("Defects Period"));
    // Both boxes are hidden at this stage but can still be set from code. This pair of choices is
    // exactly what the save-check test sees refused, so the empty message below shows that a
    // pipeline save skips that check.
    chooseEntry(tendering.defectsPeriodBox(), QStringLiteral("No defects period"));
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Tender"));
    EXPECT_EQ(company.saveAndRead(), QString());
    EXPECT_EQ(company.saverCalls, 1);

    // The same date has another label at this stage: "Expected Tender Date" for a lead, "Tender
    // Return Date" when tendering.
    ProjectFormSheet& lead = company.openSettled({.mobile = true, .creationStage = QStringLiteral("Lead")});
    EXPECT_EQ(company.dateText(ProjectFormDate::Tender), QStringLiteral("Expected Tender Date: Select date"));
    EXPECT_EQ(lead.findChild<QLabel*>(QStringLiteral("projectFormStage"))->text(),
              QStringLiteral("Stage: Lead"));
}

TEST(ProjectFormSheet, aFilledDesktopBoxKeepsItsNameAboveItWithoutMovingTheForm) {
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({.initialStatus = ProjectStatus::Active});
    QLineEdit* name = company.box(Field::Name);
    auto* label = sheet.findChild<QLabel*>(QStringLiteral("projectNameLabel"));
    ASSERT_TRUE(name && label);
    EXPECT_FALSE(label->isVisibleTo(&sheet)) << "an empty box shows its name inside";
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Project Name"));
    // Measured while the box is empty, in the sheet's coordinates, so that it can be compared with
    // the position after the label has appeared.
    const int top = name->mapTo(&sheet, QPoint(0, 0)).y();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Depot"));
    EXPECT_TRUE(label->isVisibleTo(&sheet)) << "a filled box still says what it holds";
    EXPECT_EQ(label->text(), QStringLiteral("Project Name"));
    // Compares the label's bottom edge with the top of the box; touching is allowed. With the box
    // at 100, a bottom edge at 100 passes and one at 101 fails.
    EXPECT_LT(label->mapTo(&sheet, QPoint(0, label->height())).y(), top + 1) << "the name stands above the box";
    EXPECT_EQ(name->mapTo(&sheet, QPoint(0, 0)).y(), top) << "the box did not move";
    saveScreenshot(&sheet, QStringLiteral("project_form_desktop_filled_name"));
    // Select all and delete empties the box as a user would, which must hide the label again.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(label->isVisibleTo(&sheet));
}

TEST(ProjectFormSheet, theMobilePresentationLabelsItsBoxesAndOffersVoiceInput) {
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({.initialStatus = ProjectStatus::Active, .mobile = true});
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("projectFormStage"))->text(),
              QStringLiteral("Stage: Active"));
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("projectNameLabel"))->text(),
              QStringLiteral("Project Name"));
    // Unlike on the desktop, the label shows although the box is still empty.
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("projectNameLabel"))->isVisibleTo(&sheet));
    EXPECT_NE(sheet.findChild<QWidget*>(QStringLiteral("projectNameVoice")), nullptr);
    EXPECT_NE(sheet.findChild<QWidget*>(QStringLiteral("clientNameVoice")), nullptr);
    // findChild() also finds hidden widgets, so a null result means the cancel button does not
    // exist in this presentation, not merely that it is hidden. The same holds for the help
    // button.
    EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("projectFormCancel")), nullptr);
    EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("projectFormHelp")), nullptr);
    // Only the first two tiles start open; the others open on a click.
    EXPECT_TRUE(company.box(Field::ClientPhone)->isVisibleTo(&sheet));
    // The box exists, since box() returns it, but it sits in a tile that starts closed.
    EXPECT_FALSE(company.box(Field::RetentionPercentage)->isVisibleTo(&sheet));
    // The card is 24 px narrower than the window, so a window 400 px wide gives a card of 376 px.
    EXPECT_EQ(sheet.card()->width(), company.window.width() - 24);
    saveScreenshot(&sheet, QStringLiteral("project_form_mobile"));
}

// While a save runs, a press on the barrier, Escape and the close button leave the sheet open;
// once the save has ended, a press on the barrier closes it again.
TEST(ProjectFormSheet, aSaveInProgressKeepsTheSheetOpenAgainstBarrierPressesAndEscape) {
    FormCompany company;
    bool release = false;
    bool saving = false;
    // Replaces the saver with one that hangs until `release` is set. The lambda is a coroutine, so
    // its captures live in the stored lambda and not in the coroutine frame; the lambda and the
    // two flags must outlive the running task. The sheet comes as a QPointer by value, which turns
    // null if the sheet is deleted meanwhile.
    company.realSaver = [&](QPointer<ProjectFormSheet> sheet) -> QCoro::Task<void> {
        sheet->controller().setSaving(true);
        saving = true;
        const std::chrono::milliseconds step(10);
        // Each sleep hands control back to the event loop, so the test can go on clicking while
        // the save is held. A blocking loop would freeze both.
        while (!release) {
            co_await QCoro::sleepFor(step);
        }
        // The sheet may have been destroyed during a sleep, so the pointer is checked again before
        // use.
        if (sheet) {
            sheet->controller().setSaving(false);
        }
        // Cleared last, so when the test sees it false the controller has already left its saving
        // state.
        saving = false;
    };
    ProjectFormSheet& sheet = company.openSettled({});
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Held save"));
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    // Dismissing the sheet any earlier could hit it before its save had begun and would prove
    // nothing about a running save.
    ASSERT_TRUE(waitFor([&] { return saving; }));

    const QPoint barrier(4, 4);
    // The point must lie outside the card, or the press would land on the form and not on the
    // barrier.
    ASSERT_FALSE(sheet.card()->geometry().contains(barrier));
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, barrier);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.reject();
    // Lets a close that was only queued take effect before the sheet is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet.isVisible()) << "the sheet stays while its save runs";
    // 0 is QDialog::Rejected and also the value an open dialog starts with, so this shows that the
    // sheet was not accepted; the visibility check above shows that it was not closed.
    EXPECT_EQ(sheet.result(), 0);

    release = true;
    ASSERT_TRUE(waitFor([&] { return !saving; }));
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, barrier);
    // The typed name was never saved: the press asks first.
    QDialog* question = waitForDialog(&sheet, "discardProjectChangesDialog");
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("discardProjectChangesConfirm")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !sheet.isVisible(); })) << "after the save a press outside closes it";
}

// Escape or a press outside the card with edits made asks before throwing them away; with none
// the sheet closes at once.
TEST(ProjectFormSheet, escapeOrAPressOutsideAsksBeforeItDiscardsEdits) {
    FormCompany company;
    ProjectFormOptions options;
    options.project = company.project(QStringLiteral("Larkfield"));
    ProjectFormSheet& sheet = company.openSettled(options);
    const QPoint barrier(4, 4);
    ASSERT_FALSE(sheet.card()->geometry().contains(barrier));
    // The text differs from the stored name, which is what makes the form count as edited.
    retype(company.box(Field::Name), QStringLiteral("Larkfield Phase 2"));

    struct Dismissal {
        const char* how;
        std::function<void()> act;
    } const dismissals[] = {
        {"Escape", [&] { QTest::keyClick(company.box(Field::Name), Qt::Key_Escape); }},
        {"a press outside", [&] { QTest::mouseClick(&sheet, Qt::LeftButton, {}, barrier); }},
    };
    // Both ways run on the same sheet: declining the question leaves it open with the edit in
    // place, so the second starts from the same state as the first.
    for (const Dismissal& dismissal : dismissals) {
        SCOPED_TRACE(dismissal.how);
        dismissal.act();
        QDialog* question = waitForDialog(&sheet, "discardProjectChangesDialog");
        ASSERT_TRUE(question);
        EXPECT_TRUE(sheet.isVisible());
        corvane::testing::saveScreenshotOver(&company.window, question, QStringLiteral("project-form-discard-question"));
        // The question may be deleted once it closes. The QPointer then turns null, where the
        // plain pointer would dangle in the wait below.
        QPointer<QDialog> asked(question);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("discardProjectChangesCancel")), Qt::LeftButton);
        // The old question has to be gone before the next round, or waitForDialog() could find it
        // again and take it for a new one.
        ASSERT_TRUE(waitFor([&] { return !asked || !asked->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(company.box(Field::Name)->text(), QStringLiteral("Larkfield Phase 2"));
    }
    // The edit has survived both declined questions, so Escape asks a third time; this time the
    // discard is confirmed.
    QTest::keyClick(company.box(Field::Name), Qt::Key_Escape);
    QDialog* question = waitForDialog(&sheet, "discardProjectChangesDialog");
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("discardProjectChangesConfirm")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !sheet.isVisible(); }));
    EXPECT_EQ(company.saverCalls, 0);

    // Nothing changed: Escape closes at once.
    ProjectFormSheet& untouched = company.openSettled(options);
    QTest::keyClick(&untouched, Qt::Key_Escape);
    // `options` still holds the project as it was stored and the discarded edit was never saved,
    // so this sheet opens with nothing to lose.
    EXPECT_TRUE(waitFor([&] { return !untouched.isVisible(); }));
}

// Walks the order of the sources: a given id wins, then the active workspace, then the workspace
// of a project the user can see. With none of them the result is empty.
TEST(ProjectWorkspaceResolution, takesTheGivenThenTheActiveThenAVisibleProjectsWorkspace) {
    ProjectsCompany company;
    ProviderContainer container;
    actAsWorkspaceMember(container, *company.client, company.owner,
                         workspaces::Workspace{company.workspaceId, {}, {}, {}});
    // The given id is trimmed, and it wins although a workspace is active.
    EXPECT_EQ(run(resolveProjectWorkspaceId(&container, QStringLiteral(" given "))), QStringLiteral("given"));
    // An id of spaces alone counts as not given, so the active workspace is used.
    EXPECT_EQ(run(resolveProjectWorkspaceId(&container, QStringLiteral("  "))), company.workspaceId);

    ProviderContainer noActive;
    actAsWorkspaceMember(noActive, *company.client, company.owner, workspaces::Workspace{});
    // States outright that no workspace is active. It follows the session set-up so that it has
    // the last word on this provider.
    noActive.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    EXPECT_EQ(run(resolveProjectWorkspaceId(&noActive, std::nullopt)), std::nullopt);
    // Created only now, because the look-up above must find no project at all.
    company.fixture.createProject(company.workspaceId, QStringLiteral("Visible"));
    // A new container, so nothing the earlier look-up read can be reused in this one.
    ProviderContainer later;
    actAsWorkspaceMember(later, *company.client, company.owner, workspaces::Workspace{});
    later.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    EXPECT_EQ(run(resolveProjectWorkspaceId(&later, std::nullopt)), company.workspaceId);
}

// What a look-up for a workspace came to: its id, or the limit whose time-out failed it.
struct Resolution {
    // Set last on both outcomes, so once it is true the other two fields are final.
    bool done = false;
    // Empty while the look-up runs, after a time-out and when no workspace was found; `done` and
    // `timedOutAfter` tell these apart.
    std::optional<QString> id;
    std::optional<std::chrono::milliseconds> timedOutAfter;
};

// Runs the look-up and records how it ended, so a test can poll the result while it moves the
// clock. The shared pointer is held by value in the coroutine frame and keeps the result alive;
// the container is a plain pointer and must outlive the task. Only a TimeoutError is recorded: any
// other exception leaves `done` false.
QCoro::Task<void> resolveInto(ProviderContainer* container, std::shared_ptr<Resolution> into) {
    try {
        QCoro::Task<std::optional<QString>> resolving = resolveProjectWorkspaceId(container, std::nullopt);
        into->id = co_await std::move(resolving);
    } catch (const TimeoutError& timeout) {
        into->timedOutAfter = timeout.limit();
    }
    into->done = true;
}

// Nothing completes this object, so whoever awaits it stays suspended. Being static, it lasts
// until the program ends and outlives the coroutines waiting on it.
Completion<std::optional<workspaces::Workspace>>& neverChosenWorkspace() {
    static Completion<std::optional<workspaces::Workspace>> never;
    return never;
}

// Stands in for the active workspace provider as a read that has started but gets no answer, which
// leaves the time-out as the only way out.
QCoro::Task<std::optional<workspaces::Workspace>> awaitNeverChosenWorkspace(Ref) {
    const Completion<std::optional<workspaces::Workspace>> never = neverChosenWorkspace();
    co_return co_await never;
}

// Each look-up gives up at its own limit on the application clock, and the time-out fails the
// save: the active workspace's read at 6 s, the visible project's read at 4 s.
TEST(ProjectWorkspaceResolution, theActiveWorkspaceReadGivesUpAt6SecondsAndTheVisibleProjectReadAt4) {
    ProjectsCompany company;
    // The limits run on this clock and move only when the test advances it, so the seconds are not
    // really spent.
    FakeClock clock;
    // Lets real time pass, with a condition that is never true, so pending work can run while the
    // application clock stands still.
    const auto settleFor = [](int milliseconds) { waitFor([] { return false; }, milliseconds); };

    ProviderContainer waiting;
    actAsWorkspaceMember(waiting, *company.client, company.owner, workspaces::Workspace{});
    waiting.overrideWith(workspaces::activeWorkspaceProvider, awaitNeverChosenWorkspace);
    auto active = std::make_shared<Resolution>();
    QCoro::Task<void> first = resolveInto(&waiting, active);
    // The look-up has to reach its wait and start its time limit before the clock jumps; otherwise
    // the limit would count from after the jump and the test would miss it.
    settleFor(50);
    // One millisecond short of the limit: 5999 must leave the look-up waiting, and the single step
    // below makes it 6000.
    clock.advance(std::chrono::milliseconds(5999));
    settleFor(20);
    EXPECT_FALSE(active->done) << "still waiting before 6 s";
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor([&] { return active->done; }));
    EXPECT_EQ(active->timedOutAfter, std::chrono::milliseconds(6000));

    // The visible project's read is held back by the backend well past the test.
    company.proxy.setDelay(3000);
    // Only reads of the projects table are held; other requests, such as those of the session,
    // pass at once.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.method == "GET" && request.isTable("projects") ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    ProviderContainer noActive;
    actAsWorkspaceMember(noActive, *company.client, company.owner, workspaces::Workspace{});
    // With no active workspace the first step has its answer without waiting, so only the 4 s
    // limit of the project read counts and not 6 s plus 4 s.
    noActive.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    auto visible = std::make_shared<Resolution>();
    QCoro::Task<void> second = resolveInto(&noActive, visible);
    settleFor(50);
    clock.advance(std::chrono::milliseconds(3999));
    settleFor(20);
    EXPECT_FALSE(visible->done) << "still waiting before 4 s";
    clock.advance(std::chrono::milliseconds(1));
    // The cap keeps the time-out apart from a late reply: at most about 50 + 20 + 1000 ms of
    // waiting have passed by then, well under the 3000 ms for which the reply is held.
    ASSERT_TRUE(waitFor([&] { return visible->done; }, 1000));
    EXPECT_EQ(visible->timedOutAfter, std::chrono::milliseconds(4000));
    company.proxy.setRule({});
    // 3200 ms is longer than the 3000 ms hold, so even a read that was held last has run out by
    // the end.
    settleFor(3200); // the held reads end before the proxy does
}

} // namespace CORVANE_UNIT_ID
} // namespace
