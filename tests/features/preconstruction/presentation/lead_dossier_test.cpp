// A lead on its way on as an estimator takes it: the tender documents recorded against it (in the
// preview on the page only, live through the local backend), and a discovered lead opened as its
// intelligence dossier with its decision, its health check and its searches.
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_dialog.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "support/qstring_printer.h"

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Records navigation instead of performing it. go() appends the location to visited and drops its
// second argument, and location() keeps returning the constructor's string afterwards, so a test
// learns where the page wanted to go from visited. pop() and canPop() answer false, as if nothing
// lay beneath the page.
class DossierNavigator : public PageNavigator {
public:
    explicit DossierNavigator(QString location)
        : m_location(std::move(location)) {}
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    QStringList visited;

private:
    QString m_location;
};

// Filters on isVisible() because findChildren also returns hidden rows, and a row counts as
// visible only while its ancestors are shown too. The page must therefore be shown before this is
// called, or the list is empty.
QList<LeadRegisterRow*> leadRows(QWidget* root) {
    QList<LeadRegisterRow*> rows;
    for (LeadRegisterRow* row : root->findChildren<LeadRegisterRow*>()) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

// Matches the whole name exactly and returns the first visible row, or nullptr when none carries
// it. Callers use the null result as a "not there yet" condition inside waitFor and look the row
// up again afterwards, so no row pointer is held across a wait.
LeadRegisterRow* leadRow(QWidget* root, const QString& name) {
    for (LeadRegisterRow* row : leadRows(root)) {
        if (row->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"))->text() == name) {
            return row;
        }
    }
    return nullptr;
}

// Triggers the action directly on the row's menu object, so the menu need not be popped up.
// ASSERT_TRUE and FAIL return from this helper alone, which is why it returns void; the calling
// test carries on and finds out from the dialog that does not appear.
void chooseLeadAction(QWidget* row, const QString& label) {
    auto* menu = row->findChild<QMenu*>(QStringLiteral("leadActionsMenu"));
    ASSERT_TRUE(menu);
    for (QAction* action : menu->actions()) {
        if (action->text() == label) {
            action->trigger();
            return;
        }
    }
    FAIL() << label.toStdString();
}

// A missing field gives "<missing>" rather than an empty string, so a comparison with expected
// text shows whether the field was absent or merely blank.
QString fieldText(QWidget* root, const char* name) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    return field ? field->text() : QStringLiteral("<missing>");
}

// Types through key events instead of setText(), so the field handles the text as it would an
// estimator's typing.
void retype(QWidget* root, const char* name, const QString& text) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    // The fields may come prefilled, for example with "480000". Without clearing first, the keys
    // would be inserted into that text instead of replacing it.
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// Closing may hide the dialog or delete it, so a QPointer watches it and either outcome counts as
// closed. Callers must not use the dialog pointer after this returns.
void pressAndClose(QDialog* dialog, const char* button) {
    QPointer<QDialog> watched(dialog);
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(found) << button;
    QTest::mouseClick(found, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); })) << button;
}

// Opens "Tender received" from the lead's row menu.
QDialog* openTenderReceived(QWidget* page, const QString& leadName) {
    // The 15000 limit leaves room for leads that come from the backend; preview leads use the same
    // path. On a timeout the result is nullptr, which callers catch with ASSERT_TRUE before
    // touching the dialog.
    if (!waitFor([&] { return leadRow(page, leadName) != nullptr; }, 15000)) {
        return nullptr;
    }
    chooseLeadAction(leadRow(page, leadName), QStringLiteral("Add tender information"));
    return waitForDialog(page, "tenderReceivedDialog");
}

// Hidden labels are left out, so comparing the result with a one-item list checks two things at
// once: the text, and that exactly one such label is on show.
QStringList shownTexts(QWidget* root, const char* name) {
    QStringList found;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        if (label->isVisible()) {
            found << label->text();
        }
    }
    return found;
}

// Reads the label's "fullText" property rather than its displayed text. A label without that
// property gives an empty string, while no visible tile of that name gives "<missing>", so the two
// cases can be told apart in a failure.
QString tileValue(QWidget* root, const char* tile) {
    for (QWidget* box : root->findChildren<QWidget*>(QString::fromLatin1(tile))) {
        if (box->isVisible()) {
            return box->findChild<QLabel*>(QStringLiteral("dossierTileValue"))
                ->property("fullText")
                .toString();
        }
    }
    return QStringLiteral("<missing>");
}

// An empty text accepts the first visible button of that name. Otherwise the match is on the whole
// text, so "Pursue" does not find "Pursuing". Qt writes a literal ampersand on a button as "&&",
// which is folded back here: "Outcome && learning" matches "Outcome & learning". The replacement
// works on the copy text() returns, so the button keeps its own text.
QPushButton* shownButton(QWidget* root, const char* name, const QString& text = {}) {
    for (QPushButton* button : root->findChildren<QPushButton*>(QString::fromLatin1(name))) {
        if (button->isVisible() &&
            (text.isEmpty() || button->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == text)) {
            return button;
        }
    }
    return nullptr;
}

// A lead found by a discovery service, not recorded by hand, with the first built-in dossier.
IntelligenceOpportunity discoveredLead(const QString& id = QString::fromUtf16(previewDossierLeadIdFirst)) {
    IntelligenceOpportunity lead;
    lead.id = id;
    lead.canonicalName = QStringLiteral("Riverside Clinic Extension");
    lead.sector = QStringLiteral("Healthcare");
    lead.projectType = QStringLiteral("Extension");
    lead.region = QStringLiteral("North");
    lead.address = QStringLiteral("Riverside, Leeds");
    // Shown in the dossier's facts line in short form, as £1.8m.
    lead.estimatedValue = 1800000;
    lead.stage = OpportunityStage::qualified;
    lead.expectedStart = DateTime::fromDate(QDate(2026, 9, 1));
    lead.summary = QStringLiteral("Planning approved for a two-storey clinic extension.");
    lead.fitReasons = {QStringLiteral("Healthcare work in the core region")};
    lead.risks = {QStringLiteral("Tight summer start")};
    // The parts add up to the fit score the dossier shows: 20 + 18 + 18 + 15 + 10 + 8 = 89, one
    // short of the 90 at which the ring changes colour. Changing a part changes the ring and
    // heading expectations too.
    lead.fitBreakdown = FitBreakdown{20, 18, 18, 15, 10, 8};
    lead.sourceLabel = QStringLiteral("Planning portal research");
    lead.verifiedAt = DateTime::fromDate(QDate(2026, 2, 7));
    return lead;
}

// Any held lead with the same id is removed before the new one is appended, so the call replaces
// as well as adds. The backend test relies on this to relabel a lead it has already loaded without
// leaving two rows for it.
void addLead(IntelligencePage& page, const IntelligenceOpportunity& lead) {
    page.controller().changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps&) {
        leads.removeIf([&](const IntelligenceOpportunity& held) { return held.id == lead.id; });
        leads << lead;
    });
}

// Waits for the row, then presses the client line inside it rather than the row widget itself, so
// this also checks that a press on the row's text opens the lead. Returns nullptr if the row does
// not appear in time.
QDialog* openDossier(QWidget* page, const QString& name) {
    if (!waitFor([&] { return leadRow(page, name) != nullptr; }, 15000)) {
        return nullptr;
    }
    QTest::mouseClick(leadRow(page, name)->findChild<QLabel*>(QStringLiteral("leadClientLine")),
                      Qt::LeftButton);
    return waitForDialog(page, "leadDossierDialog");
}

// Choosing a section rebuilds the chips, so success means a different button with the same label
// that is now checked. The old pointer is compared but not used again after the press. Buttons
// found before this call may be gone afterwards and should be looked up anew.
void chooseChip(QDialog* dossier, const QString& label) {
    QPushButton* chip = shownButton(dossier, "leadDossierChip", label);
    ASSERT_TRUE(chip) << label.toStdString();
    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        QPushButton* now = shownButton(dossier, "leadDossierChip", label);
        return now && now != chip && now->isChecked();
    })) << label.toStdString();
}

// The time zone and the temporary data folder are members, so both exist before SetUp runs and
// last until after TearDown. That lets TearDown close the preferences while their folder is still
// there. The fixed zone keeps the dates these tests compare independent of the machine's own zone.
class LeadDossierTest : public ::testing::Test {
protected:
    // The order matters: preferences left open by an earlier test are closed first, then the
    // platform is initialised and run to its end, with a limit of ten seconds. The dossier
    // operations are registered last, before a test builds its page.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
        registerLeadDossierOperations();
    }
    void TearDown() override { closeAppPreferencesForTesting(); }

    const corvane::testing::ZoneScope m_london{"Europe/London"};
    const corvane::testing::TempAppData m_appData;
};

TEST_F(LeadDossierTest, aPreviewLeadsTenderIsKeptInMemoryAndOpensAtOnceTheNextTime) {
    ProviderContainer container;
    DossierNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads"));
    // The last argument keeps this page in preview, with no backend bound to the container. The
    // backend tests pass true here. The container and navigator are declared before the page so
    // that they are destroyed after it.
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    QDialog* dialog = openTenderReceived(&page, QStringLiteral("Quayside Offices Refresh"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(fieldText(dialog, "receiveTenderName"), QStringLiteral("Quayside Offices Refresh"));
    EXPECT_NE(fieldText(dialog, "receiveTenderClient"), QString());
    corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("lead-tender-received-dialog"));

    // A handover picked before the prefilled start: its message, nothing added.
    const int tendersAtFirst = int(page.controller().tenders().size());
    auto* sos = dialog->findChild<OptionalTenderDateButton*>(QStringLiteral("receiveTenderSos"));
    // The prefilled start date is the reference for the handover below, so it must be present.
    // Working relative to it keeps the test free of fixed calendar dates.
    ASSERT_TRUE(sos && sos->date());
    auto* handover = dialog->findChild<OptionalTenderDateButton*>(QStringLiteral("receiveTenderHo"));
    ASSERT_TRUE(handover);
    QTest::mouseClick(handover->button(), Qt::LeftButton);
    QDialog* picker = waitForDialog(&page, "corvaneDatePicker");
    ASSERT_TRUE(picker);
    // One day before the start is the nearest date that breaks the rule: for a start of 10 June
    // this selects 9 June.
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))
        ->setSelectedDate(sos->date()->addDays(-1));
    QPointer<QDialog> pickerShown(picker);
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    ASSERT_TRUE(waitFor([&] { return !pickerShown || !pickerShown->isVisible(); }));
    // Waited for separately from the picker's closing, because the chosen date may reach the
    // button a moment after the picker has gone.
    ASSERT_TRUE(waitFor([&] { return handover->date() == sos->date()->addDays(-1); }));
    // A valid value, so that the handover date is the one thing left for the form to refuse.
    retype(dialog, "receiveTenderValue", QStringLiteral("250000"));
    retype(dialog, "receiveTenderPhone", QStringLiteral("0161 496 0000"));
    retype(dialog, "receiveTenderEmail", QStringLiteral("site@quayside.example"));
    // A refusal keeps the dialog open with its message in view and every entry as typed.
    const auto refusedWith = [&](const QString& message) {
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("receiveTenderSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        // Lets pending layout and paint work run once before the message is measured. A refusal is
        // expected to be there by then, so no longer wait is given.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible());
        auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("preconstructionDialogRefusal"));
        // Inside a lambda this leaves the lambda alone; the test goes on with its next step.
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->isVisible());
        EXPECT_EQ(refusal->text(), message);
        // Maps the message's bottom right corner into the dialog's coordinates. A label that
        // counts as visible but is scrolled or laid out beyond the dialog's edge fails here.
        EXPECT_TRUE(dialog->rect().contains(refusal->mapTo(dialog, refusal->rect().bottomRight()))) << "in view";
        EXPECT_EQ(fieldText(dialog, "receiveTenderPhone"), QStringLiteral("0161 496 0000"));
        EXPECT_EQ(fieldText(dialog, "receiveTenderEmail"), QStringLiteral("site@quayside.example"));
        EXPECT_EQ(page.controller().tenders().size(), tendersAtFirst);
    };
    refusedWith(QStringLiteral("Anticipated H/O cannot be before anticipated SOS."));
    // The rejected date stays in the field, so the estimator can see and correct it.
    EXPECT_EQ(handover->date(), sos->date()->addDays(-1));
    corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("lead-tender-received-refused"));

    // "1.2m" is no value: the message, nothing added.
    QTest::mouseClick(handover->clearButton(), Qt::LeftButton);
    // With the handover cleared the date rule no longer applies, which leaves the value as the
    // sole reason for the next refusal.
    ASSERT_TRUE(waitFor([&] { return !handover->date(); }));
    const int tendersBefore = int(page.controller().tenders().size());
    // The message names project name, client and value together, although just the value is wrong
    // here: the form gives one message for all three.
    retype(dialog, "receiveTenderValue", QStringLiteral("1.2m"));
    refusedWith(QStringLiteral("Enter the project name, client and tender value."));

    // The pound sign and the thousands commas are accepted as typed: "£1,250,000" becomes
    // 1250000.0 in the stored tender.
    retype(dialog, "receiveTenderValue", QStringLiteral("\u00a31,250,000"));
    pressAndClose(dialog, "receiveTenderSave");
    ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == tendersBefore + 1; }));
    // Taken as a copy, because the controller's list is used again further down and the new
    // tender's id is needed until the end of the test. New tenders are appended, hence last().
    const TenderRecord added = page.controller().tenders().last();
    EXPECT_TRUE(added.id.startsWith(QStringLiteral("tender-"))) << added.id.toStdString();
    EXPECT_EQ(added.opportunityId, QStringLiteral("preview-quayside-offices-lead"));
    EXPECT_EQ(added.tenderValue, 1250000.0);
    EXPECT_EQ(added.clientPhone, QStringLiteral("0161 496 0000"));
    EXPECT_EQ(added.status, TenderWorkStatus::received);
    // A newly received tender starts at 12 per cent progress rather than at zero.
    EXPECT_DOUBLE_EQ(added.progress, 0.12);
    EXPECT_EQ(page.controller().selectedTenderId(), added.id);
    // Even from the preview location, the tender opens at the main pre-construction address with
    // its id in the query.
    EXPECT_EQ(navigator.visited.last(), QStringLiteral("/pre-construction?tender=") + added.id);
    bool kept = false;
    for (const IntelligenceOpportunity& lead : page.controller().leads()) {
        kept = kept || lead.id == added.opportunityId;
    }
    EXPECT_TRUE(kept) << "the preview keeps the lead; the register hides it";

    // The lead already has a tender: it opens without a form.
    IntelligenceOpportunity quayside;
    // The lead is copied out of the controller because the register no longer has a row to open it
    // from; the call below needs the whole lead.
    for (const IntelligenceOpportunity& lead : page.controller().leads()) {
        if (lead.id == added.opportunityId) {
            quayside = lead;
        }
    }
    // Selection and history are cleared first, so that the checks after the second opening cannot
    // be met by what the first one left behind.
    page.controller().closeTender();
    navigator.visited.clear();
    // Started without being awaited; its work completes while waitFor runs the event loop.
    fireAndForget(receiveTenderFromOpportunity(&page, &page.controller(), quayside));
    ASSERT_TRUE(waitFor([&] { return !navigator.visited.isEmpty(); }));
    // Comparing the whole list, not just its last entry, also shows that a single navigation was
    // made.
    EXPECT_EQ(navigator.visited, QStringList{QStringLiteral("/pre-construction?tender=") + added.id});
    EXPECT_EQ(page.controller().selectedTenderId(), added.id);
    // The dialog closed earlier may still be a child of the page, so the check is that none is
    // visible rather than that none exists.
    for (QDialog* shown : page.findChildren<QDialog*>(QStringLiteral("tenderReceivedDialog"))) {
        EXPECT_FALSE(shown->isVisible()) << "no form opens";
    }
}

TEST_F(LeadDossierTest, aDiscoveredLeadOpensItsBriefWithItsSectionsDecisionAndSearches) {
    // Shared ownership lets the test go on reading the recorded addresses while the launcher is
    // installed for the whole process. It is taken out again at the end so that later tests do not
    // inherit it.
    auto launcher = std::make_shared<corvane::testing::RecordingUrlLauncher>();
    setUrlLauncher(launcher);
    ProviderContainer container;
    DossierNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads"));
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    // The preview starts with three visible leads. Waiting for them means the page has finished
    // filling its register before another lead is added.
    ASSERT_TRUE(waitFor([&] { return leadRows(&page).size() == 3; }));
    // The demonstration tender of this lead hides it from the register: its dossier opens as the
    // register's row would open it.
    const IntelligenceOpportunity lead = discoveredLead();
    addLead(page, lead);
    fireAndForget(openLeadWorkspace(&page, &page.controller(), lead));
    QDialog* dossier = waitForDialog(&page, "leadDossierDialog");
    ASSERT_TRUE(dossier);
    // The dialog can appear before its content does, so the overview section is waited for on its
    // own.
    ASSERT_TRUE(
        waitFor([&] { return dossier->findChild<QWidget*>(QStringLiteral("dossierOverview")) != nullptr; }));
    // The tiles settle after the first layout: four to a row on this wide panel.
    ASSERT_TRUE(waitFor([&] {
        // The count per row depends on the width the grid is given, so both are checked together:
        // at 760 or more this grid should show four tiles across.
        auto* tiles = dossier->findChild<DossierTileGrid*>(QStringLiteral("leadActionTiles"));
        return tiles && tiles->width() >= 760 && tiles->tilesPerRow() == 4;
    }));

    // The frame: no health check in the preview, the brief's header and the untouched position.
    EXPECT_FALSE(shownButton(dossier, "leadDossierHealthCheck"));
    EXPECT_EQ(dossier->findChild<QToolButton*>(QStringLiteral("leadDossierClose"))->toolTip(),
              QStringLiteral("Close lead details"));
    EXPECT_EQ(shownTexts(dossier, "leadDossierCaption"), QStringList{QStringLiteral("INTELLIGENCE BRIEF")});
    EXPECT_EQ(shownTexts(dossier, "leadDossierFacts"),
              QStringList{QStringLiteral("Extension  \u00b7  Riverside, Leeds  \u00b7  \u00a31.8m")});
    auto* ring = dossier->findChild<FitRing*>();
    ASSERT_TRUE(ring);
    // The sum of the parts set in discoveredLead().
    EXPECT_EQ(ring->score(), 89);
    EXPECT_EQ(ring->colour(), QColor(0x6C, 0x63, 0xFF)) << "violet below 90";
    // With no journal entry, owner or follow-up recorded, each position tile shows its own
    // fallback text instead of a blank.
    EXPECT_EQ(tileValue(dossier, "leadPositionCurrent"), QStringLiteral("Qualification required"));
    EXPECT_EQ(tileValue(dossier, "leadPositionOwner"), QStringLiteral("Unassigned"));
    EXPECT_EQ(tileValue(dossier, "leadPositionContact"), QStringLiteral("Not contacted"));
    EXPECT_EQ(tileValue(dossier, "leadPositionFollowUp"), QStringLiteral("Not scheduled"));
    EXPECT_TRUE(shownButton(dossier, "leadDossierAssignOwner", QStringLiteral("Assign owner")));
    EXPECT_EQ(shownTexts(dossier, "leadDossierSource"),
              QStringList{QStringLiteral("\U0001F6E1 Planning portal research \u00b7 Verified 7 Feb 2026")});
    EXPECT_TRUE(
        shownTexts(dossier, "dossierSectionHeading").contains(QStringLiteral("CORVANE FIT  \u00b7  89/100")));
    EXPECT_EQ(shownTexts(dossier, "dossierSourceBadge"), QStringList{QStringLiteral("SOURCE LINK REQUIRED")});
    // Reads start, completion and duration in that order. The three agree with each other:
    // counting both end days, 1 Sep 2026 to 4 Jan 2027 is 30 + 31 + 30 + 31 + 4 = 126 days, which
    // is 18 full weeks.
    const QStringList window = [&] {
        QStringList values;
        for (const char* tile : {"programmeStart", "programmeCompletion", "programmeDuration"}) {
            values << dossier->findChild<QWidget*>(QString::fromLatin1(tile))
                          ->findChild<QLabel*>(QStringLiteral("dossierTileValue"))
                          ->text();
        }
        return values;
    }();
    // September in three letters like every other month ("Sep", not "Sept").
    EXPECT_EQ(window, (QStringList{QStringLiteral("1 Sep 2026"), QStringLiteral("4 Jan 2027"),
                                   QStringLiteral("18 working weeks")}));
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-dossier-header"));
    auto* scroll = dossier->findChild<QScrollArea*>(QStringLiteral("leadDossierScroll"));
    // The stakeholder tiles must have settled before the height check below, because their number
    // per row decides how tall the brief has to be.
    ASSERT_TRUE(waitFor([&] {
        return dossier->findChild<DossierTileGrid*>(QStringLiteral("stakeholderTiles"))->tilesPerRow() == 2;
    }));
    // The brief settles at the height its content needs once every block has its rows.
    ASSERT_TRUE(waitFor([&] {
        QWidget* brief = scroll->widget();
        // The brief is as tall as its content needs but no shorter than the viewport. With a
        // viewport of 700, content needing 1500 gives 1500 and scrolls, while content needing 400
        // gives 700 and fills the panel.
        return brief->height() ==
               std::max(scroll->viewport()->height(), brief->heightForWidth(brief->width()));
    })) << scroll->widget()->height()
        << " " << scroll->widget()->heightForWidth(scroll->widget()->width());
    // Done after the height has settled: the scroll bar's maximum follows from that height, so an
    // earlier jump would stop short of the real end.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-dossier-overview"));

    // Pursue: at once on the page, the button reads "Pursuing", a preview lead stays in memory.
    QTest::mouseClick(shownButton(dossier, "leadDossierPursue", QStringLiteral("Pursue")), Qt::LeftButton);
    // Looks the button up again by its new text instead of reading the one that was pressed, so
    // the check holds whether the button is relabelled or replaced.
    ASSERT_TRUE(waitFor(
        [&] { return shownButton(dossier, "leadDossierPursue", QStringLiteral("Pursuing")) != nullptr; }));
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) ==
               QStringLiteral("Riverside Clinic Extension: Pursue decision recorded.");
    }));
    // The decision must reach the controller's own copy of the lead, not just the button in the
    // dossier.
    for (const IntelligenceOpportunity& held : page.controller().leads()) {
        if (held.id == lead.id) {
            EXPECT_EQ(held.stage, OpportunityStage::pursuing);
        }
    }

    // Who to speak to: the people search of each card and the practices' company searches.
    chooseChip(dossier, QStringLiteral("Who to speak to"));
    // The same built-in dossier the dialog draws from supplies the expected names and row counts
    // below, so these checks follow the data if it is edited.
    const OpportunityDossier built = intelligencePreviewDossiers().value(lead.id);
    ASSERT_FALSE(built.contacts.isEmpty());
    QPushButton* findContact = shownButton(dossier, "dossierFindContact");
    ASSERT_TRUE(findContact);
    QTest::mouseClick(findContact, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return launcher->opened.size() == 1; }));
    // Compared in fully encoded form, since plain toString() would decode parts of the address.
    // The search words are name, space and organisation, so the space between them has to appear
    // as %20.
    EXPECT_EQ(launcher->opened.at(0).toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.linkedin.com/search/results/people/?keywords=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(built.contacts.first().name + QLatin1Char(' ') +
                                                              built.contacts.first().organisation)));
    const QList<QPushButton*> practices =
        dossier->findChildren<QPushButton*>(QStringLiteral("dossierFindPractice"));
    // Also guards the indexes used below: the third practice is pressed now and the first one
    // later.
    ASSERT_EQ(practices.size(), 3);
    QTest::mouseClick(practices.at(2), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return launcher->opened.size() == 2; }));
    EXPECT_TRUE(launcher->opened.at(1).toString().startsWith(
        QStringLiteral("https://www.linkedin.com/search/results/companies/?keywords=")));
    ASSERT_TRUE(waitFor([&] {
        return dossier->findChild<DossierTileGrid*>(QStringLiteral("practiceCards"))->tilesPerRow() == 3;
    }));
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-dossier-contacts"));
    // From here the launcher reports failure, so the next press has to end in a message to the
    // user instead of passing silently.
    launcher->answer = false;
    QTest::mouseClick(practices.at(0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("LinkedIn could not be opened.");
    }));

    chooseChip(dossier, QStringLiteral("Project intelligence"));
    // One row for each timeline entry, none dropped or repeated.
    EXPECT_EQ(dossier->findChildren<QWidget*>(QStringLiteral("dossierTimelineRow")).size(),
              built.timeline.size());
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-dossier-timeline"));
    chooseChip(dossier, QStringLiteral("Delivery fit"));
    EXPECT_EQ(dossier->findChildren<QWidget*>(QStringLiteral("dossierCapacityRow")).size(),
              built.capacitySignals.size());
    EXPECT_EQ(dossier->findChildren<QWidget*>(QStringLiteral("dossierComparableCard")).size(),
              built.comparableProjects.size());
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-dossier-delivery"));
    // Found although the chip's own text carries a doubled ampersand, thanks to the folding in
    // shownButton().
    chooseChip(dossier, QStringLiteral("Outcome & learning"));
    EXPECT_EQ(shownTexts(dossier, "dossierOutcomeHeadline"),
              QStringList{QStringLiteral("No outcome has been recorded yet.")});
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-dossier-learning"));
    QTest::mouseClick(shownButton(dossier, "dossierRecordOutcome", QStringLiteral("Record outcome")),
                      Qt::LeftButton);
    QDialog* outcome = waitForDialog(&page, "recordOutcomeDialog");
    ASSERT_TRUE(outcome) << "the outcome dialog opens over the dossier";
    // Dismissed without saving, so the lead enters the move to tendering with no outcome recorded.
    outcome->reject();
    ASSERT_TRUE(waitFor([&] { return !outcome->isVisible(); }));

    // The move to tendering closes the dossier first; this lead's demonstration tender then opens.
    QString tenderId;
    // Takes the first tender that points at this lead; the isEmpty() test stops a later match from
    // replacing it.
    for (const TenderRecord& tender : page.controller().tenders()) {
        if (tender.opportunityId == lead.id && tenderId.isEmpty()) {
            tenderId = tender.id;
        }
    }
    ASSERT_FALSE(tenderId.isEmpty());
    // Watched from before the press, because the move may delete the dossier as it closes.
    QPointer<QDialog> watched(dossier);
    QTest::mouseClick(shownButton(dossier, "leadDossierMoveToTender"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
    ASSERT_TRUE(waitFor(
        [&] { return navigator.visited.contains(QStringLiteral("/pre-construction?tender=") + tenderId); }));
    setUrlLauncher(nullptr);
}

TEST_F(LeadDossierTest, thePositionReadsTheJournalAndThePagesFollowUpAndAPursuingLeadShowsPursuing) {
    ProviderContainer container;
    DossierNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads"));
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    ASSERT_TRUE(waitFor([&] { return leadRows(&page).size() == 3; }));
    // This id has no built-in dossier, so the page derives one from the lead itself, which is why
    // the delivery section below has so little in it.
    IntelligenceOpportunity lead = discoveredLead(QStringLiteral("discovered-quarry-lane"));
    lead.canonicalName = QStringLiteral("Quarry Lane Depot");
    lead.stage = OpportunityStage::pursuing;
    addLead(page, lead);
    // The latest entry has no follow-up: the page's date shows; the latest contact has no name: its date
    // only.
    LeadActionJournalEntry contact;
    contact.id = QStringLiteral("local-1");
    contact.summary = QStringLiteral("Rang the estates office");
    contact.recordedAt = DateTime::fromDate(QDate(2026, 3, 2));
    contact.contacted = true;
    LeadActionJournalEntry status;
    status.id = QStringLiteral("local-2");
    // Padded with spaces on purpose: the tile is expected to show the summary trimmed.
    status.summary = QStringLiteral("  Waiting for the tender list  ");
    status.recordedAt = DateTime::fromDate(QDate(2026, 3, 9));
    // The newer entry comes first, so the status of 9 March supplies the current position. It is
    // not marked as a contact, so the contact tile passes over it to the call of 2 March. Set
    // before the dossier opens, so that the first build already shows it.
    container.set(leadActionJournalProvider, LeadJournal{{lead.id, {status, contact}}});
    page.controller().changeLeads([&](QList<IntelligenceOpportunity>&, LeadMaps& maps) {
        // Neither journal entry has a follow-up, so this date from the page's own map is the one
        // to show.
        maps.nextFollowUps.insert(lead.id, DateTime::fromDate(QDate(2026, 4, 1)));
        // A blank owner separates two rules: the tile treats it as no owner and reads
        // "Unassigned", while the button goes by the entry being there and reads "Change owner".
        maps.ownerNames.insert(lead.id, QStringLiteral(" "));
    });
    QDialog* dossier = openDossier(&page, lead.canonicalName);
    ASSERT_TRUE(dossier);
    EXPECT_EQ(tileValue(dossier, "leadPositionCurrent"), QStringLiteral("Waiting for the tender list"));
    EXPECT_EQ(tileValue(dossier, "leadPositionOwner"), QStringLiteral("Unassigned"));
    EXPECT_EQ(tileValue(dossier, "leadPositionContact"), QStringLiteral("2 Mar 2026"));
    EXPECT_EQ(tileValue(dossier, "leadPositionFollowUp"), QStringLiteral("1 Apr 2026"));
    EXPECT_TRUE(shownButton(dossier, "leadDossierAssignOwner", QStringLiteral("Change owner")))
        << "even a blank owner entry";
    EXPECT_TRUE(shownButton(dossier, "leadDossierPursue", QStringLiteral("Pursuing")));
    // A derived dossier: the review check, no forecast rows, no comparable cards.
    chooseChip(dossier, QStringLiteral("Delivery fit"));
    EXPECT_EQ(dossier->findChild<QWidget*>(QStringLiteral("programmeCheck"))
                  ->findChild<QLabel*>(QStringLiteral("dossierTileValue"))
                  ->text(),
              QStringLiteral("Programme review required"));
    EXPECT_TRUE(dossier->findChildren<QWidget*>(QStringLiteral("dossierCapacityRow")).isEmpty());
    // With no comparable projects the average margin is shown as 0.0% rather than as an error or a
    // gap.
    EXPECT_TRUE(shownTexts(dossier, "dossierSectionHeading")
                    .contains(QStringLiteral("COMPARABLE PROJECTS  \u00b7  HISTORIC MARGIN 0.0%")));
    // A press outside the panel closes it.
    QPointer<QDialog> watched(dossier);
    // The press goes to the dialog itself, near its top left corner. The dialog extends beyond the
    // panel it draws, so this point lies outside the panel and dismisses it.
    QTest::mouseClick(dossier, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// Each tuple holds the width from which the wide layout applies, the tiles per row when wide, the
// tiles per row when narrow, and the gap. The first one means two per row at 759 and four per row
// at 760.
TEST_F(LeadDossierTest, tileRowsAndTheRingFollowTheirWidthsAndScores) {
    for (const auto& layout :
         {std::tuple{760, 4, 2, 10}, std::tuple{850, 3, 1, 10}, std::tuple{520, 2, 1, 8}}) {
        const int wideFrom = std::get<0>(layout);
        const int wide = std::get<1>(layout);
        const int narrow = std::get<2>(layout);
        const int gap = std::get<3>(layout);
        QWidget host;
        QList<QWidget*> tiles;
        // As many tiles as a wide row holds, so the wide layout fills one row exactly.
        for (int i = 0; i < wide; ++i) {
            tiles << new QLabel(QStringLiteral("tile"));
        }
        auto* grid = new DossierTileGrid(tiles, wideFrom, wide, narrow, gap, &host);
        host.show();
        // One pixel below the limit and then the limit itself, which pins the boundary as
        // inclusive. Going narrow first also means the second resize has to cause a real change of
        // layout.
        grid->resize(wideFrom - 1, 200);
        ASSERT_TRUE(waitFor([&] { return grid->tilesPerRow() == narrow; })) << wideFrom;
        grid->resize(wideFrom, 200);
        ASSERT_TRUE(waitFor([&] { return grid->tilesPerRow() == wide; })) << wideFrom;
        // The reported count alone could be right while the tiles had not moved, so the positions
        // of the first two are compared as well.
        ASSERT_TRUE(waitFor([&] { return tiles.at(1)->y() == tiles.at(0)->y(); }))
            << "side by side at " << wideFrom;
    }
    // The colour turns at 90 inclusive: 89 is still violet, 90 is already green.
    EXPECT_EQ(FitRing(89).colour(), QColor(0x6C, 0x63, 0xFF));
    EXPECT_EQ(FitRing(90).colour(), QColor(0x16, 0xA3, 0x4A));
}

TEST_F(LeadDossierTest, aLeadLabelledManualInAnyCaseOpensItsDetailsNotTheDossier) {
    ProviderContainer container;
    DossierNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads"));
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    ASSERT_TRUE(waitFor([&] { return leadRows(&page).size() == 3; }));
    IntelligenceOpportunity lead = discoveredLead(QStringLiteral("preview-manual-case"));
    lead.canonicalName = QStringLiteral("Upper Case Lead");
    // Capitals in the label check that the match ignores case. The other lead in this suite
    // labelled "Planning portal research" opens the dossier instead.
    lead.sourceLabel = QStringLiteral("MANUALLY recorded client lead");
    addLead(page, lead);
    ASSERT_TRUE(waitFor([&] { return leadRow(&page, lead.canonicalName) != nullptr; }));
    QTest::mouseClick(
        leadRow(&page, lead.canonicalName)->findChild<QLabel*>(QStringLiteral("leadClientLine")),
        Qt::LeftButton);
    QDialog* details = waitForDialog(&page, "manualLeadDetailsDialog");
    ASSERT_TRUE(details);
    // Asks for no such dialog at all, hidden or shown, so a dossier that flashed up and was left
    // hidden would fail too.
    EXPECT_FALSE(page.findChild<QDialog*>(QStringLiteral("leadDossierDialog")));
    details->reject();
}

// Runs the same pages against the local backend as a real signed-in owner. The fixture, the owner
// and the workspace are built by member initialisers in the order they are declared, each using
// the one before, so that order must be kept. They are ready by the time SetUp asks for the
// owner's token.
class LiveLeadDossier : public LeadDossierTest {
protected:
    void SetUp() override {
        LeadDossierTest::SetUp();
        AppConfig config = appConfig();
        // Saved before the first change, since setAppConfig() affects the whole process and
        // TearDown must be able to put the original back.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = config.supabaseAnonKey;
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // Done before a page gets the client, so that its requests are made as the workspace
        // owner.
        corvane::testing::callAs(*m_client, m_owner.token);
    }
    void TearDown() override {
        setAppConfig(m_savedConfig);
        LeadDossierTest::TearDown();
    }

    // Call this before the page is built, so that the page finds these values from its first read.
    // The container is given a bare pointer to the client, which the fixture owns; the test's
    // local container is destroyed before the fixture, so the pointer stays valid.
    void bind(ProviderContainer& container) {
        container.overrideWithValue(auth::supabaseProvider, m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(
                                        workspaces::Workspace{m_workspaceId, QStringLiteral("Dossier Co")}));
        // An empty optional: the page works without a member record for the current user.
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider,
                                    std::optional<permissions::WorkspaceMember>());
    }

    // Writes straight to the backend and returns the new row's id. The client name and the value
    // of 480000 are what the tender form is later expected to prefill. Insert before building the
    // page, which is then expected to load the lead by itself.
    QString insertLead(const char* name, const char* stage = "qualified") {
        return json::textOr(json::member(m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                                                          Json{{"workspace_id", m_workspaceId.toStdString()},
                                                               {"canonical_name", name},
                                                               {"origin", "manual_client"},
                                                               {"client_name", "Aire Estates"},
                                                               {"estimated_value", 480000},
                                                               {"stage", stage}}),
                                         "id"));
    }

    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("dossier-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Dossier Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

TEST_F(LiveLeadDossier, aReceivedBackendLeadMovesToTenderingAndItsTenderOpens) {
    const QString leadId = insertLead("Mill Lane Surgery");
    ProviderContainer container;
    bind(container);
    DossierNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    QDialog* dialog = openTenderReceived(&page, QStringLiteral("Mill Lane Surgery"));
    ASSERT_TRUE(dialog);
    // Both prefilled fields come from the stored lead, the value as plain digits without
    // separators.
    EXPECT_EQ(fieldText(dialog, "receiveTenderClient"), QStringLiteral("Aire Estates"));
    EXPECT_EQ(fieldText(dialog, "receiveTenderValue"), QStringLiteral("480000"));
    retype(dialog, "receiveTenderValue", QStringLiteral("\u00a31,250,000"));
    pressAndClose(dialog, "receiveTenderSave");
    // Streaming the snack bar's text puts any message the page gave the user into the test's
    // failure output.
    ASSERT_TRUE(waitFor([&] { return !navigator.visited.isEmpty(); }, 15000))
        << corvane::testing::snackBarText(&page).toStdString();

    const Json tenders = m_fixture.sql(
        QStringLiteral("select id::text as id, tender_value::text as value, status from intelligence_tenders "
                       "where opportunity_id = $1"),
        {leadId});
    // Asserted rather than expected, because the lines below read the first row.
    ASSERT_EQ(tenders.size(), 1u);
    const QString tenderId = json::textOr(json::member(tenders.at(0), "id"));
    EXPECT_EQ(navigator.visited.last(), QStringLiteral("/pre-construction?tender=") + tenderId);
    // Compared as a number, because the database's text for it may carry decimals that a text
    // comparison would trip over.
    EXPECT_EQ(json::textOr(json::member(tenders.at(0), "value")).toDouble(), 1250000.0);
    EXPECT_EQ(json::textOr(json::member(tenders.at(0), "status")), QStringLiteral("received"));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select stage from intelligence_opportunities where id = $1"),
                                 {leadId}),
              QStringLiteral("tendering"));
    EXPECT_EQ(page.controller().selectedTenderId(), tenderId);
    // Unlike the preview, which keeps the lead and hides its row, the backend page drops a lead
    // from its list once it is tendering.
    for (const IntelligenceOpportunity& lead : page.controller().leads()) {
        EXPECT_NE(lead.id, leadId);
    }
}

// A lead held on the device only ("manual-…"): recorded in the backend as "manual_other" first.
TEST_F(LiveLeadDossier, aDeviceLeadIsCreatedFirstAndStaysWrittenWhenTheTenderIsRefused) {
    // A stored lead that marks the end of the page's first load. Device leads are added after it
    // shows, so a load still on its way cannot overwrite them.
    insertLead("Anchor Lead");
    ProviderContainer container;
    bind(container);
    DossierNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    ASSERT_TRUE(waitFor([&] { return leadRow(&page, QStringLiteral("Anchor Lead")) != nullptr; }, 15000));
    // Adds the lead and its metadata in one change, so the page does not see one without the
    // other. The client's name lives in the metadata, from which the form takes "Harbour Trust";
    // the summary is later expected as the stored next action.
    const auto addDeviceLead = [&](const QString& id, const QString& name) {
        IntelligenceOpportunity device;
        device.id = id;
        device.canonicalName = name;
        device.sourceLabel = QStringLiteral("Manually recorded client lead");
        device.summary = QStringLiteral("Call the client back");
        device.stage = OpportunityStage::qualified;
        page.controller().changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps& maps) {
            leads << device;
            LeadMetadata metadata;
            metadata.clientName = QStringLiteral("Harbour Trust");
            maps.metadataById.insert(id, metadata);
        });
    };

    // Refused tender: a trigger of this test's own refuses the tender rows of its workspace only.
    const QString suffix = m_workspaceId.left(8);
    // The function has to exist before the trigger that names it. Both names end in the first
    // eight characters of the workspace id, which keeps them apart from those of another run
    // against the same database.
    m_fixture.execute(
        QStringLiteral(
            "create function public.h166_refuse_tender_%1() returns trigger language plpgsql as $f$ begin "
            "raise exception 'refused for the test'; end $f$")
            .arg(suffix));
    m_fixture.execute(
        QStringLiteral(
            "create trigger h166_refuse_tender_%1 before insert on public.intelligence_tenders for each row "
            "when (new.workspace_id = '%2') execute function public.h166_refuse_tender_%1()")
            .arg(suffix, m_workspaceId));
    addDeviceLead(QStringLiteral("manual-1789000000000001"), QStringLiteral("Harbour Kiosk"));
    QDialog* dialog = openTenderReceived(&page, QStringLiteral("Harbour Kiosk"));
    ASSERT_TRUE(dialog);
    retype(dialog, "receiveTenderValue", QStringLiteral("90000"));
    // The form closes even though the save will fail: its own checks have passed, and the
    // backend's refusal arrives later as a snack bar message.
    pressAndClose(dialog, "receiveTenderSave");
    // The result is kept and asserted further down, so that a timeout does not leave the test
    // before the trigger is removed from the shared database.
    const bool refused = waitFor(
        [&] {
            return corvane::testing::snackBarText(&page) ==
                   QStringLiteral("The tender information could not be saved. Please try again.");
        },
        15000);
    // The trigger goes before its function, since PostgreSQL will not drop a function that a
    // trigger still depends on.
    m_fixture.execute(
        QStringLiteral("drop trigger h166_refuse_tender_%1 on public.intelligence_tenders").arg(suffix));
    m_fixture.execute(QStringLiteral("drop function public.h166_refuse_tender_%1()").arg(suffix));
    ASSERT_TRUE(refused);
    // The lead and the tender are separate writes, so the refused tender does not undo the lead.
    // Exactly one row also rules out a second copy.
    EXPECT_EQ(m_fixture.sqlValue(
                  QStringLiteral(
                      "select count(*)::text from intelligence_opportunities where workspace_id = $1 and "
                      "canonical_name = 'Harbour Kiosk' and origin = 'manual_other'"),
                  {m_workspaceId}),
              QStringLiteral("1"))
        << "the lead written before the refusal stays";
    EXPECT_TRUE(navigator.visited.isEmpty());

    // Accepted: a new "manual_other" lead with the tender pointing at it.
    addDeviceLead(QStringLiteral("manual-1789000000000002"), QStringLiteral("Quay Street Cafe"));
    // The trigger is gone by now, so the same steps go through for a second device lead.
    dialog = openTenderReceived(&page, QStringLiteral("Quay Street Cafe"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(fieldText(dialog, "receiveTenderClient"), QStringLiteral("Harbour Trust"));
    retype(dialog, "receiveTenderValue", QStringLiteral("90,000"));
    pressAndClose(dialog, "receiveTenderSave");
    ASSERT_TRUE(waitFor([&] { return !navigator.visited.isEmpty(); }, 15000))
        << corvane::testing::snackBarText(&page).toStdString();
    // The join returns a row only if the tender points at the newly created lead, so one row
    // proves the link as well as both records.
    const Json stored = m_fixture.sql(
        QStringLiteral(
            "select o.origin, o.stage, o.next_action, t.id::text as tender from intelligence_opportunities o "
            "join intelligence_tenders t on t.opportunity_id = o.id "
            "where o.workspace_id = $1 and o.canonical_name = 'Quay Street Cafe'"),
        {m_workspaceId});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(stored.at(0), "origin")), QStringLiteral("manual_other"));
    EXPECT_EQ(json::textOr(json::member(stored.at(0), "stage")), QStringLiteral("tendering"));
    EXPECT_EQ(json::textOr(json::member(stored.at(0), "next_action")),
              QStringLiteral("Call the client back"));
    EXPECT_EQ(navigator.visited.last(), QStringLiteral("/pre-construction?tender=") +
                                            json::textOr(json::member(stored.at(0), "tender")));
}

TEST_F(LiveLeadDossier, aDiscoveredBackendLeadStoresItsPursuitAndOpensOneHealthCheckProject) {
    const QString leadId = insertLead("Canal Wharf Clinic");
    ProviderContainer container;
    bind(container);
    DossierNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    ASSERT_TRUE(
        waitFor([&] { return leadRow(&page, QStringLiteral("Canal Wharf Clinic")) != nullptr; }, 15000));
    // The backend's lead as a discovery service would label it.
    IntelligenceOpportunity lead;
    for (const IntelligenceOpportunity& held : page.controller().leads()) {
        if (held.id == leadId) {
            lead = held;
        }
    }
    // Stops here if the loop found nothing, since a default lead would make each later step
    // meaningless.
    ASSERT_EQ(lead.id, leadId);
    // The stored lead was recorded by hand and would open the plain details dialog; the new label
    // sends it to the dossier while it keeps its real backend id.
    lead.sourceLabel = QStringLiteral("Planning portal research");
    addLead(page, lead);

    QStringList opened;
    TenderModulePages& pages = tenderModulePages();
    // The page table is shared by the whole process, so the original entry is kept and put back
    // once the replacement has served.
    const auto savedHealthCheck = pages.healthCheck;
    // Notes the project and milestone as "id@1" and finishes at once, so the test sees what would
    // have been opened without building that page.
    pages.healthCheck = [&opened](ProviderContainer&, PageNavigator&, QString projectId,
                                  int milestone) -> QCoro::Task<void> {
        opened << projectId + QStringLiteral("@") + QString::number(milestone);
        co_return;
    };
    QDialog* dossier = openDossier(&page, QStringLiteral("Canal Wharf Clinic"));
    ASSERT_TRUE(dossier);
    QPushButton* health = shownButton(dossier, "leadDossierHealthCheck");
    ASSERT_TRUE(health) << "shown while the page persists";
    QTest::mouseClick(health, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }, 15000))
        << corvane::testing::snackBarText(&page).toStdString();
    // The second press must reuse the project made by the first, which the count of one below
    // confirms.
    QTest::mouseClick(health, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }, 15000));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select count(*)::text from projects where workspace_id = $1 "
                                                "and project_visibility = 'tender_workspace'"),
                                 {m_workspaceId}),
              QStringLiteral("1"));
    // The lead row itself remembers its project, which is how a later press finds it again.
    const QString projectId = m_fixture.sqlValue(
        QStringLiteral("select health_project_id::text from intelligence_opportunities where id = $1"),
        {leadId});
    EXPECT_EQ(opened, (QStringList{projectId + QStringLiteral("@1"), projectId + QStringLiteral("@1")}));
    // Joins three columns into one value to check them in a single query: visibility, status, and
    // a project name taken from the lead.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select project_visibility || ' ' || status || ' ' || "
                                                "project_name from projects where id = $1"),
                                 {projectId}),
              QStringLiteral("tender_workspace Planned Canal Wharf Clinic"));

    // Pursue: stored as "pursuing".
    QTest::mouseClick(shownButton(dossier, "leadDossierPursue", QStringLiteral("Pursue")), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            return corvane::testing::snackBarText(&page) ==
                   QStringLiteral("Canal Wharf Clinic: Pursue decision recorded.");
        },
        15000));
    // Read as soon as the message shows, so the message must not appear before the stage has been
    // written.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select stage from intelligence_opportunities where id = $1"),
                                 {leadId}),
              QStringLiteral("pursuing"));

    // A refused write: the decision withdrawn, the stage the lead had when pressed, the message.
    const QString suffix = m_workspaceId.left(8);
    m_fixture.execute(
        QStringLiteral(
            "create function public.h166_refuse_lead_%1() returns trigger language plpgsql as $f$ begin "
            "raise exception 'refused for the test'; end $f$")
            .arg(suffix));
    // Refuses updates to this one lead, whatever column they change; other rows stay writable.
    m_fixture.execute(QStringLiteral("create trigger h166_refuse_lead_%1 before update on "
                                     "public.intelligence_opportunities for each row "
                                     "when (old.id = '%2') execute function public.h166_refuse_lead_%1()")
                          .arg(suffix, leadId));
    // The page now holds the lead as pursuing, while this copy says qualified. The stage found
    // after the failure therefore shows which one was restored: that of the lead passed in, not
    // the page's latest.
    IntelligenceOpportunity qualified = lead;
    qualified.stage = OpportunityStage::qualified;
    // Called directly rather than through the button, so that the lead handed over is the copy
    // with the chosen stage.
    fireAndForget(recordDecision(&page, &page.controller(), qualified, OpportunityDecision::pursue));
    const bool refused = waitFor(
        [&] {
            return corvane::testing::snackBarText(&page) ==
                   QStringLiteral("Could not save the pursuit decision. Please try again.");
        },
        15000);
    // Cleared away, together with the replaced page entry, before the first assertion that could
    // end the test.
    m_fixture.execute(
        QStringLiteral("drop trigger h166_refuse_lead_%1 on public.intelligence_opportunities").arg(suffix));
    m_fixture.execute(QStringLiteral("drop function public.h166_refuse_lead_%1()").arg(suffix));
    pages.healthCheck = savedHealthCheck;
    ASSERT_TRUE(refused);
    EXPECT_FALSE(page.controller().leadDecisions().contains(leadId));
    for (const IntelligenceOpportunity& held : page.controller().leads()) {
        if (held.id == leadId) {
            EXPECT_EQ(held.stage, OpportunityStage::qualified);
        }
    }
    // The open dossier shows the withdrawn decision at its next rebuild.
    chooseChip(dossier, QStringLiteral("Overview"));
    EXPECT_TRUE(shownButton(dossier, "leadDossierPursue", QStringLiteral("Pursue")));
    QPointer<QDialog> watched(dossier);
    dossier->reject();
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));

    // A lead the backend does not hold: the health check is refused with its message, nothing opens.
    IntelligenceOpportunity unknown = discoveredLead(QStringLiteral("discovered-not-stored"));
    unknown.canonicalName = QStringLiteral("Unstored Lead");
    addLead(page, unknown);
    // Installed again so that an unwanted opening would be recorded; the count staying at two
    // shows that none took place.
    pages.healthCheck = [&opened](ProviderContainer&, PageNavigator&, QString projectId,
                                  int) -> QCoro::Task<void> {
        opened << projectId;
        co_return;
    };
    QDialog* other = openDossier(&page, QStringLiteral("Unstored Lead"));
    ASSERT_TRUE(other);
    QTest::mouseClick(shownButton(other, "leadDossierHealthCheck"), Qt::LeftButton);
    const bool refusedCheck = waitFor(
        [&] {
            return corvane::testing::snackBarText(&page) ==
                   QStringLiteral("Could not open the health check. Check your project access and retry.");
        },
        15000);
    pages.healthCheck = savedHealthCheck;
    EXPECT_TRUE(refusedCheck);
    EXPECT_EQ(opened.size(), 2);
    other->reject();
}

// Calls the database procedure directly, without a page, to fix its rules: one project per lead,
// the same one on repeated calls, a new one if the old has gone, and a refusal for callers without
// the right.
TEST(LeadHealthWorkspaceProcedure, givesOneProjectPerLeadAndRefusesOthers) {
    corvane::testing::BackendFixture fixture;
    const corvane::testing::TestUser owner = fixture.createUser(QStringLiteral("health-owner"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Health Co"));
    const corvane::testing::TestUser siteManager = fixture.createUser(QStringLiteral("health-site"));
    // A member of the same workspace whose job title does not give the right, which separates "not
    // allowed" from "not a member", the case the stranger covers.
    fixture.addMember(workspaceId, siteManager, Json{{"job_title", "Site Manager"}});
    const corvane::testing::TestUser stranger = fixture.createUser(QStringLiteral("health-stranger"));
    fixture.createWorkspace(stranger, QStringLiteral("Other Co"));
    const auto lead = [&](const char* name) {
        return json::textOr(json::member(
            fixture.insert(QStringLiteral("intelligence_opportunities"),
                           Json{{"workspace_id", workspaceId.toStdString()}, {"canonical_name", name}}),
            "id"));
    };
    const QString first = lead("First Lead");
    const QString second = lead("Second Lead");
    // Each call goes through the given user's own client, so the procedure judges that user and
    // not the fixture.
    const auto call = [](const corvane::testing::TestUser& user, const QString& id) {
        return user.client().rpc(QStringLiteral("ensure_lead_health_workspace"),
                                 Json{{"p_opportunity_id", id.toStdString()}});
    };
    const corvane::testing::HttpReply made = call(owner, first);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    // The reply's body is a bare JSON string, the project's id, rather than an object.
    const QString project = json::textOr(made.json());
    EXPECT_EQ(json::textOr(call(owner, first).json()), project) << "the same project every time";
    const QString other = json::textOr(call(owner, second).json());
    EXPECT_NE(other, project);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("select count(*)::text from projects where workspace_id = $1 "
                                              "and project_visibility = 'tender_workspace'"),
                               {workspaceId}),
              QStringLiteral("2"));
    // A recorded project that has gone is made afresh.
    fixture.sql(QStringLiteral("delete from projects where id = $1 returning id"), {project});
    const QString again = json::textOr(call(owner, first).json());
    // Checked first because an empty reply would also differ from the old id and pass the next
    // line.
    EXPECT_FALSE(again.isEmpty());
    EXPECT_NE(again, project);
    // Three refusals: a member without the right, a user from another workspace, and the owner
    // with an id that is no UUID. All give 42501, PostgreSQL's code for insufficient privilege, so
    // a malformed id is answered like a forbidden one instead of with a conversion error.
    for (const auto& [who, id] : {std::pair{&siteManager, first}, std::pair{&stranger, first},
                                  std::pair{&owner, QStringLiteral("manual-17")}}) {
        const corvane::testing::HttpReply refused = call(*who, id);
        EXPECT_EQ(refused.code(), QStringLiteral("42501"))
            << id.toStdString() << " " << refused.body.toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
