// The Financial Statement page opened through the application's routes in a shown window and
// used as a person would: its forms and commands, a statement it cannot read, a refused save and
// the financial statement dialog.
#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/financial_statement_dialog.h"
#include "features/commercial/presentation/statement_notices.h"
#include "features/commercial/presentation/statement_view/commercial_section_panel.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/funding_packages_panel.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"
#include "features/commercial/presentation/statement_view/statement_metrics_grid.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"
#include "support/contrast.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;
using testing::waitForDialog;

// The refusal of a save whose statement was changed elsewhere. The conflict test expects it twice:
// alone in the banner, and in the snack bar after "Financial Statement could not be saved: ".
const char* const kChangedSinceOpened =
    "This Financial Statement has changed since it was opened. This may include an earlier save or a background "
    "update. Reload the latest version before saving again.";

// Gives each test its own company, router and shown window, with at most one page in that window.
// A test stores a row, calls open() and waits for statementShown() before it reaches for the view.
// Commands that leave the page only change the router's location here: the page object stays until
// the next open() or TearDown, so a test checks the location and opens again.
class CommercialPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback answers every route with an empty optional, so the location a test asks for
        // is the one it gets. The container is handed over before any test can build a page from
        // it.
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        // The application's own look, so the screenshots show what a user sees.
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1280, 900);
        // The window is really shown because a child of a hidden window reports isVisible() as
        // false and cannot take the focus, and the tests ask for both.
        m_host.show();
    }
    // The page goes while the router, the window and the company still exist. A test that has
    // already deleted it leaves the pointer null, and deleting null does nothing.
    void TearDown() override { delete m_page; }

    // Moves the router first, then replaces the page of an earlier call with the one built for the
    // top of the route stack. The page is in no layout, so it takes the window's size once, here:
    // a test that wants another size or theme sets it on m_host before calling this. Returns null
    // when the route builds something other than a CommercialPage.
    CommercialPage* open(const QString& location) {
        m_router->go(location);
        delete m_page;
        m_page = qobject_cast<CommercialPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    // False while the project loads, when the statement cannot be read and when there is no page,
    // so it can be polled from the moment open() returns. It tells that the view exists, not that
    // it has been laid out.
    bool statementShown() const { return m_page && m_page->findChild<CommercialStatementView*>(); }
    // Needs an open page, and gives null until the statement has loaded. Callers wait for
    // statementShown() first.
    CommercialStatementView* view() const { return m_page->findChild<CommercialStatementView*>(); }
    // The funding package card of a named statement shows it selected.
    bool cardSelected(const QString& statementId) const {
        auto* card = find<WorkPackageStatusCard>(QStringLiteral("fundingPackageCard_") + statementId);
        // A card that is not found counts as not selected, so a wrong id fails the expectation
        // instead of crashing the test.
        return card && card->figures().selected;
    }
    DesktopPortalShell* shell() const { return m_page->shell(); }
    // Searches the whole tree below the page by object name and gives null when there is no such
    // widget of type T. The page itself must exist.
    template <typename T = QWidget> T* find(const QString& name) const { return m_page->findChild<T*>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(QString::fromLatin1(name)); }
    // Moves the company's clock, not real time, so a delayed save falls due at once. The events
    // are then processed so that what the clock set off gets its turn. An answer from the backend
    // still needs a waitFor after this.
    void pass(std::chrono::milliseconds time) {
        m_company.clock.advance(time);
        QApplication::processEvents();
    }
    // Reads the rate out of a stored document or draft: {"vat_rate": "5"} gives "5". A null
    // document, as when there is no draft, gives an empty string; the object check comes first
    // because value() throws on anything but an object.
    static QString vatOf(const Json& document) {
        return document.is_object() ? QString::fromStdString(document.value("vat_rate", std::string())) : QString();
    }

    // Declared first and so destroyed last: the router keeps a pointer to this company's
    // container.
    StatementPageCompany m_company;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    // Becomes null by itself when the page is deleted, whether by a test, by open() or with its
    // parent window. Both deletes in this fixture rely on that.
    QPointer<CommercialPage> m_page;
};

TEST_F(CommercialPageTest, theProjectIsLoadingThenTheStatementShowsWithItsCommands) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    // The query says the user came from the dashboard's breakdown. It decides the loaded page's
    // back route, /dashboard?breakdown=commercial, while currentRoute below is the plain path
    // without the query.
    open(QStringLiteral("/projects/%1/commercial?from=dashboard-breakdown&type=commercial").arg(site));
    ASSERT_TRUE(m_page);
    EXPECT_EQ(shell()->options().title, QStringLiteral("Financial Statement"));
    // The checks from here to the first waitFor read the loading state, so they must follow open()
    // directly: once the event loop turns for long enough, the statement replaces it.
    EXPECT_EQ(shell()->options().subtitle, QStringLiteral("Loading project financial statement."));
    EXPECT_TRUE(shell()->options().actions.isEmpty());
    EXPECT_FALSE(shell()->options().compactHeader);
    EXPECT_EQ(shell()->options().backRoute, std::nullopt) << "only the loaded page backs to the breakdown";
    auto* opening = m_page->findChild<CorvaneLoadingState*>();
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->titleLabel()->text(), QStringLiteral("Opening the Financial Statement"));
    EXPECT_EQ(opening->detailLabel()->text(), QStringLiteral("Loading funding packages, allowances and variations."));
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-page-loading"));

    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    const DesktopPortalShell::Options& loaded = shell()->options();
    EXPECT_EQ(loaded.subtitle, QStringLiteral("Riverside Depot / Financial Statement"));
    EXPECT_EQ(loaded.currentRoute, QStringLiteral("/projects/%1/commercial").arg(site));
    EXPECT_EQ(loaded.backRoute, QStringLiteral("/dashboard?breakdown=commercial"));
    EXPECT_EQ(loaded.backTooltip, QStringLiteral("Back to project commercial breakdown"));
    EXPECT_TRUE(loaded.compactHeader);
    EXPECT_FALSE(loaded.showProjectSidebar);
    EXPECT_EQ(loaded.homeRoute, QStringLiteral("/dashboard"));
    EXPECT_EQ(loaded.actionsWidthFactor, 0.48);
    EXPECT_EQ(loaded.actionsBreakpoint, 980);

    // The expected commands in the order the header shows them, since they are compared by
    // position. Labels and tooltips are read as UTF-8 because two of the texts carry a typographic
    // apostrophe or could gain one; names and icons are plain Latin-1.
    const struct Command {
        const char* name;
        const char* label;
        const char* icon;
        const char* tooltip;
        bool enabled;
    } commands[] = {
        {"commercialProjectOverview", "Project overview", "back", "Return to the project overview.", true},
        {"commercialBackToCvr", "Back to CVR", "insights", "Return to this project\u2019s Cost Value Reconciliation.", true},
        {"commercialExcel", "Excel", "table", "Choose a financial statement and export a branded Excel workbook with live formulas.", true},
        {"commercialImportClientExcel", "Import client Excel", "upload",
         "Import client approval statuses and comments from a returned Corvane Excel statement.", true},
        {"commercialLinksSent", "Commercial links sent", "fact-check",
         "Create a branded report showing the commercial links sent, included items and responses.", true},
        {"commercialLiveReviewLink", "Live review link", "link", "Copy a client review link that updates this commercial statement.", true},
        {"commercialPdfReport", "PDF report", "pdf", "Create a clean issue PDF of the financial statement.", true},
        {"commercialSave", "Saved", "tick", "Saved securely to Supabase. Linked live CVR and report values are up to date.", true},
    };
    // This has to stop the test on a mismatch: the loop below runs over the page's actions and
    // uses the same index into the table, so one action too many would read past its end.
    ASSERT_EQ(loaded.actions.size(), qsizetype(std::size(commands)));
    for (qsizetype index = 0; index < loaded.actions.size(); ++index) {
        const Command& command = commands[index];
        SCOPED_TRACE(command.name);
        auto* shown = qobject_cast<QPushButton*>(loaded.actions[index]);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->objectName(), QString::fromLatin1(command.name));
        EXPECT_EQ(shown->text(), QString::fromUtf8(command.label));
        EXPECT_EQ(shown->property("commandIcon").toString(), QString::fromLatin1(command.icon));
        EXPECT_EQ(shown->toolTip(), QString::fromUtf8(command.tooltip));
        EXPECT_EQ(shown->isEnabled(), command.enabled);
    }
    // The stored row holds a VAT rate and nothing else, so both registers open without a line.
    EXPECT_TRUE(view()->allowancesRegister()->rows().empty());
    EXPECT_TRUE(view()->changeControlRegister()->rows().empty());
    // What the user sees once the new view has been laid out, not the frame before.
    QTest::qWait(50);
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-page-loaded"));

    QTest::mouseClick(button("commercialBackToCvr"), Qt::LeftButton);
    EXPECT_EQ(m_router->location(), QStringLiteral("/projects/%1/cvr").arg(site));
    // Opened this time without the dashboard query, which is why no back route is expected from
    // the page.
    open(QStringLiteral("/projects/%1/commercial").arg(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    EXPECT_EQ(shell()->options().backRoute, std::nullopt) << "the shell's own way back to the overview";
    QTest::mouseClick(button("commercialProjectOverview"), Qt::LeftButton);
    EXPECT_EQ(m_router->location(), QStringLiteral("/projects/") + site);
}

// An untouched statement, never saved or saved before, lets the back arrow leave at once; an edit
// not yet saved holds the user with the refusal, and saving it lets them go.
TEST_F(CommercialPageTest, theBackArrowLeavesAnUntouchedStatementAndHoldsAnUnsavedEditUntilSaved) {
    const struct Case {
        const char* name;
        // Whether a row is stored before the page opens. Without one the page still has to open on
        // a statement and count it as untouched.
        bool saved;
    } cases[] = {{"never saved", false}, {"saved before", true}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QString site = m_company.project();
        if (entry.saved) {
            m_company.storeRow(site, Json{{"vat_rate", "20"}});
        }
        open(QStringLiteral("/projects/%1/commercial").arg(site));
        ASSERT_TRUE(waitFor([&] { return statementShown(); }));
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("portalBackButton")), Qt::LeftButton);
        EXPECT_EQ(m_router->location(), QStringLiteral("/projects/") + site);
        // No message at all: the arrow left without a refusal. The second case can only expect
        // this because the first one clears its snack bars.
        EXPECT_FALSE(m_host.findChild<QLabel*>(QStringLiteral("snackBarText")));

        open(QStringLiteral("/projects/%1/commercial").arg(site));
        ASSERT_TRUE(waitFor([&] { return statementShown(); }));
        // The new entry is the unsaved edit. The company's clock is not moved in this test, so the
        // delayed save does not fall due and the edit is still unsaved when the arrow is pressed
        // on the next line.
        QTest::mouseClick(button("addValuationEntry"), Qt::LeftButton);
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("portalBackButton")), Qt::LeftButton);
        EXPECT_EQ(m_router->location(), QStringLiteral("/projects/%1/commercial").arg(site));
        auto* refusal = m_host.findChild<QLabel*>(QStringLiteral("snackBarText"));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text(), BackgroundSync::leaveRefusedText());
        // Snack bars belong to the window and not to the page, so they would outlive the next
        // open() and be taken for a message of the next case.
        qDeleteAll(m_host.findChildren<QWidget*>(QStringLiteral("snackBar")));
        QTest::mouseClick(button("commercialSave"), Qt::LeftButton);
        // The click only starts the save. Pressing the arrow before the controller is in sync
        // would meet the same refusal again.
        ASSERT_TRUE(waitFor([&] { return m_page->controller()->isInSync(); }));
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("portalBackButton")), Qt::LeftButton);
        EXPECT_EQ(m_router->location(), QStringLiteral("/projects/") + site);
        // One entry for one click on the add button: the refused leave and the later save did not
        // store it twice.
        EXPECT_EQ(m_company.storedDocument(site)["valuation_invoice_entries"].size(), 1u);
    }
}

// A statement with two funding packages, lines in both registers and a valuation, read in both
// portal themes at laptop and desktop window sizes, from the headline down to the reconciliation
// with the funding packages open: every text shown whole and readable.
TEST_F(CommercialPageTest, theLoadedStatementReadsWholeInBothThemesAtLaptopAndDesktopSizes) {
    const QString site = m_company.project();
    // Amounts come in both stored forms, plain numbers for the statements and typed text with
    // separators for the lines. Every line belongs to package "a", so its figures are the ones on
    // show when the page opens.
    m_company.storeRow(site, Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [
        {"id": "a", "name": "Main works", "authorised_value": 1245000},
        {"id": "b", "name": "CAPEX Strip-out", "authorised_value": 45000}],
      "valuation_invoice_entries": [
        {"id": 5, "description": "Valuation 1", "date": "2024-03-05", "value": "12,450.75", "work_package": "a"}],
      "provisional_sums": [
        {"id": 10, "item": "PS1", "description": "Kitchen allowance", "omit": "12,500", "add": "11,875.40",
         "status": "Approved", "financial_statement_id": "a"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Extra drainage to the car park", "bq_ref": "B/4", "quantity": "2",
         "unit": "nr", "rate": "1,250", "add": "2,500", "status": "Pending", "financial_statement_id": "a"}]
    })"));
    const struct Look {
        const char* name;
        CorvaneThemeData theme;
    } looks[] = {{"light", CorvaneTheme::light()}, {"dark", CorvaneTheme::dark()}};
    for (const Look& look : looks) {
        // Three sizes in each of two themes make six pages. Each is opened afresh after the theme
        // and size are set, because a page takes the window's size only when it is opened.
        for (const QSize size : {QSize(1280, 720), QSize(1600, 900), QSize(1920, 1080)}) {
            // The name labels the trace, the faults and the picture files alike, for example
            // commercial-page-fit-light-1280x720, with endings such as -registers or -packages for
            // the later views.
            const QString name = QStringLiteral("commercial-page-fit-%1-%2x%3").arg(QLatin1String(look.name)).arg(size.width()).arg(size.height());
            SCOPED_TRACE(name.toStdString());
            CorvaneTheme::apply(&m_host, look.theme);
            m_host.resize(size);
            open(QStringLiteral("/projects/%1/commercial").arg(site));
            // The view alone is not enough: its register must also hold the one stored variation,
            // or the layout would be measured while still empty.
            ASSERT_TRUE(waitFor([&] { return statementShown() && view()->changeControlRegister()->rows().size() == 1; }));
            // The registers' widths are worked out once their figures are in: a loaded machine lays
            // the first page out turns later, so the check waits for a settled layout (a real fault
            // never settles and is reported).
            QStringList faults;
            // The result of the wait is not used. The list keeps the faults of the last try, and
            // the expectation after the screenshot reports them, so a layout that stays wrong is
            // both pictured and named.
            waitFor([&] {
                faults = testing::layoutFaults(m_page, name);
                return faults.isEmpty();
            }, 5000);
            testing::saveScreenshot(&m_host, name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            // The headline figures stand out from their cards, which follow the portal's theme.
            EXPECT_EQ(testing::unreadableTexts(view()->metrics()), "");
            // The headline is the authorised value of the selected package alone: 1,245,000 for
            // Main works, not 1,290,000 with the 45,000 of the strip-out added.
            EXPECT_EQ(view()->metrics()->value(QStringLiteral("Authorised value"))->text(), QStringLiteral("GBP 1,245,000.00"));
            // Down to the registers, as the user scrolls to them.
            auto* scroll = m_page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"));
            ASSERT_TRUE(scroll);
            scroll->ensureWidgetVisible(view()->changeControlRegister(), 0, 0);
            QTest::qWait(50);
            testing::saveScreenshot(&m_host, name + QStringLiteral("-registers"));
            // Checked again after scrolling, into a list of its own, because other parts of the
            // page are now in sight.
            const QStringList scrolled = testing::layoutFaults(m_page, name + QStringLiteral(" scrolled"));
            EXPECT_TRUE(scrolled.isEmpty()) << scrolled.join(QLatin1Char('\n')).toStdString();
            // The funding packages opened, and the reconciliation at the foot of the page.
            QTest::mouseClick(button("fundingPackagesToggle"), Qt::LeftButton);
            // The two panels are looked up after the click on the toggle, on the page as it then
            // stands. A panel that is not found ends the test by name in the loop, before it is
            // handed to the scroll area.
            const struct {
                const char* part;
                QWidget* widget;
            } parts[] = {{"packages", find(QStringLiteral("fundingPackagesPanel"))},
                         {"totals", find(QStringLiteral("grandTotalsPanel"))}};
            for (const auto& part : parts) {
                ASSERT_TRUE(part.widget) << part.part;
                scroll->ensureWidgetVisible(part.widget, 0, 0);
                QTest::qWait(50);
                const QString shot = name + u'-' + QString::fromLatin1(part.part);
                testing::saveScreenshot(&m_host, shot);
                const QStringList cut = testing::layoutFaults(m_page, shot);
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

TEST_F(CommercialPageTest, aProjectThatCannotLoadOffersOnlyTheWayBack) {
    // A fresh random id has the right form for a project but belongs to none, so the load itself
    // fails and not the route.
    const QString unknown = QUuid::createUuid().toString(QUuid::WithoutBraces);
    open(QStringLiteral("/projects/%1/commercial").arg(unknown));
    QLabel* error = nullptr;
    // The label is stored from inside the condition, so the one that ended the wait is the one
    // read below. The same form is used for the unreadable notice and the conflict banner.
    ASSERT_TRUE(waitFor([&] { return (error = find<QLabel>(QStringLiteral("commercialProjectError"))) != nullptr; }));
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_EQ(shell()->options().subtitle, QStringLiteral("The commercial statement could not be loaded."));
    ASSERT_EQ(shell()->options().actions.size(), 1);
    EXPECT_EQ(qobject_cast<QPushButton*>(shell()->options().actions[0])->text(), QStringLiteral("Project overview"));
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-page-failed"));
    QTest::mouseClick(button("commercialProjectOverview"), Qt::LeftButton);
    // The way back leads to the id in the route, even though no project was loaded for it.
    EXPECT_EQ(m_router->location(), QStringLiteral("/projects/") + unknown);
}

TEST_F(CommercialPageTest, aStatementThatCannotBeReadIsShownInRedAndSavingLeavesItAlone) {
    const QString site = m_company.project();
    // The rate is stored as the number 20, where the other tests store the text "20". That
    // difference is what makes this statement unreadable, and the notice names the field.
    m_company.storeRow(site, Json{{"vat_rate", 20}});
    // The whole row is kept, not just its document, so that any write to it shows up in the
    // comparison at the end.
    const Json before = m_company.row(site);
    open(QStringLiteral("/projects/%1/commercial").arg(site));
    QLabel* notice = nullptr;
    ASSERT_TRUE(waitFor([&] { return (notice = find<QLabel>(QStringLiteral("unreadableStatementText"))) != nullptr; }));
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("This Financial Statement could not be read: vat_rate")))
        << notice->text().toStdString();
    EXPECT_FALSE(statementShown());
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-page-unreadable"));
    QTest::mouseClick(button("commercialSave"), Qt::LeftButton);
    // Well past the 650 ms after which the dialog test sees its edit saved, so a delayed save
    // would have fallen due as well as the one asked for by the click.
    pass(1000ms);
    // The condition is never true, so this simply runs the event loop for 200 ms. A write or draft
    // that should not happen gets time to arrive before the checks that it did not. The same wait
    // is used wherever a test expects nothing to change.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(m_company.row(site), before);
    EXPECT_TRUE(StatementPageCompany::draft(site).is_null());
    // Asks about drafts in general, beyond this project's own key, which the line above covers.
    EXPECT_FALSE(BackgroundSync::hasDrafts());
}

TEST_F(CommercialPageTest, aRefusedSaveShowsTheBannerAndReloadLatestDiscardsTheDraftOnlyWhenConfirmed) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    // A draft kept from an earlier session, written before someone else saved.
    Json stale{{"__corvane_read_revision", "2020-01-01T00:00:00+00:00"}, {"vat_rate", "5"}};
    // Must be written before the page opens, since the draft is picked up then. Its read revision
    // of 2020 cannot match the row just stored, which gets the save refused, and its rate of 5
    // against the backend's 20 tells later which of the two is shown.
    awaitTask(writeAppSetting(commercialStatementDraftKey(site), json::dump(stale)));
    open(QStringLiteral("/projects/%1/commercial").arg(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    EXPECT_EQ(button("commercialSave")->text(), QStringLiteral("Save"));
    EXPECT_EQ(button("commercialSave")->property("commandIcon").toString(), QStringLiteral("disk"));
    EXPECT_EQ(button("commercialSave")->toolTip(),
              QStringLiteral("Save this Financial Statement and update its linked live CVR and report values."));

    QTest::mouseClick(button("commercialSave"), Qt::LeftButton);
    // Read straight after the click, before the event loop turns: once the backend's refusal is
    // in, the button goes back to Save.
    EXPECT_EQ(button("commercialSave")->text(), QStringLiteral("Saving"));
    StatementConflictBanner* banner = nullptr;
    ASSERT_TRUE(waitFor([&] { return (banner = m_page->findChild<StatementConflictBanner*>()) != nullptr; }));
    EXPECT_EQ(banner->textLabel()->text(), QString::fromUtf8(kChangedSinceOpened));
    EXPECT_EQ(testing::snackBarText(&m_host), QStringLiteral("Financial Statement could not be saved: ") + QString::fromUtf8(kChangedSinceOpened));
    EXPECT_EQ(button("commercialSave")->text(), QStringLiteral("Save"));
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-page-conflict"));

    // Presses reload and answers the question it asks. The banner and the dialog are looked up on
    // each call, so no pointer is carried over from one answer to the next. The picture is taken
    // only in the round that keeps the changes.
    auto reload = [&](bool discard) {
        QTest::mouseClick(m_page->findChild<StatementConflictBanner*>()->reloadButton(), Qt::LeftButton);
        QDialog* dialog = waitForDialog(&m_host, "reloadStatementDialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("reloadStatementDialogTitle"))->text(),
                  QStringLiteral("Reload the latest Financial Statement?"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("reloadStatementDialogText"))->text(),
                  QStringLiteral("Your unsaved changes on this device will be discarded."));
        auto* keep = dialog->findChild<QPushButton*>(QStringLiteral("reloadStatementDialogKeep"));
        auto* proceed = dialog->findChild<QPushButton*>(QStringLiteral("reloadStatementDialogProceed"));
        EXPECT_EQ(keep->text(), QStringLiteral("Keep my changes"));
        EXPECT_EQ(proceed->text(), QStringLiteral("Discard and reload"));
        if (!discard) {
            testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("commercial-page-reload-confirmation"));
        }
        QTest::mouseClick(discard ? proceed : keep, Qt::LeftButton);
    };
    reload(false);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(m_page->findChild<StatementConflictBanner*>()) << "kept: nothing changes";
    // The draft still holds its own rate of 5, so the user can go on working with it.
    EXPECT_EQ(vatOf(StatementPageCompany::draft(site)), QStringLiteral("5"));

    reload(true);
    // Both conditions are needed: the statement view was already there beside the banner, so its
    // presence alone would not show that the reload has finished.
    ASSERT_TRUE(waitFor([&] { return statementShown() && !m_page->findChild<StatementConflictBanner*>(); }));
    EXPECT_TRUE(StatementPageCompany::draft(site).is_null());
    // 20 is the backend's rate; the 5 of the draft is gone from the page as well as from the
    // settings.
    EXPECT_EQ(m_page->controller()->statement().vatRate, QStringLiteral("20"));
    EXPECT_EQ(button("commercialSave")->text(), QStringLiteral("Saved"));
    EXPECT_FALSE(BackgroundSync::hasDrafts());
}

TEST_F(CommercialPageTest, theStatementDialogAddsEditsRefusesAValueAndDeletesOnlyWhenConfirmed) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    open(QStringLiteral("/projects/%1/commercial").arg(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    // The stored row lists no financial statements, yet there is a card with this id: the
    // project's own statement is there from the start and is selected.
    EXPECT_TRUE(cardSelected(QStringLiteral("project-statement")));
    auto openDialog = [&](QPushButton* from) -> FinancialStatementDialog* {
        QTest::mouseClick(from, Qt::LeftButton);
        return qobject_cast<FinancialStatementDialog*>(waitForDialog(&m_host, "financialStatementDialog"));
    };

    // Adding: the value takes only what an amount is typed with.
    FinancialStatementDialog* dialog = openDialog(button("addFinancialStatement"));
    // openDialog gives null when no dialog of the right type appears, so each call is followed by
    // an assertion before the dialog is used.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add financial statement"));
    EXPECT_FALSE(dialog->deleteButton());
    EXPECT_TRUE(waitFor([&] { return dialog->nameField()->hasFocus(); })) << "the name field takes the focus";
    EXPECT_EQ(dialog->nameField()->placeholderText(), QStringLiteral("e.g. CAPEX Strip-out"));
    QTest::keyClicks(dialog->nameField(), QStringLiteral("CAPEX Strip-out"));
    // The pound sign and the x are dropped as they are typed while digits and commas stay:
    // "£1,2x50,000" becomes "1,250,000".
    QTest::keyClicks(dialog->valueField(), QStringLiteral("\u00A31,2x50,000"));
    EXPECT_EQ(dialog->valueField()->text(), QStringLiteral("1,250,000"));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("financial-statement-dialog-add"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<FinancialStatementDialog*>(); }));
    // A copy, not a reference: its id is used to the end of the test, after the statement has been
    // edited and then deleted from the controller's list.
    const ProjectFinancialStatement added = *m_page->controller()->statement().financialStatements.back();
    EXPECT_EQ(added.name, QStringLiteral("CAPEX Strip-out"));
    EXPECT_EQ(added.authorisedValue, projects::ProjectNumber(qint64(1250000)));
    EXPECT_EQ(added.source, QStringLiteral("custom"));
    EXPECT_TRUE(added.id.startsWith(QStringLiteral("statement-")));
    EXPECT_TRUE(cardSelected(added.id)) << "the statement added is the one shown";
    // Two packages: the project's own statement and the one just added.
    EXPECT_EQ(view()->fundingPackages()->subtitleLabel()->text(),
              QStringLiteral("Selected: CAPEX Strip-out \u00B7 2 funding packages"));
    EXPECT_EQ(button("commercialSave")->text(), QStringLiteral("Save"));
    // Lets the delay before an automatic save run out on the company's clock. The wait on the next
    // line is for the backend's answer, which takes real time.
    pass(650ms);
    ASSERT_TRUE(waitFor([&] { return button("commercialSave")->text() == u"Saved"; }));
    // Stored as a number, without the separators it was typed with.
    EXPECT_EQ(m_company.storedDocument(site)["financial_statements"].back()["authorised_value"], 1250000);

    // Refusing a value: the dialog stays with its message, then takes a real one.
    dialog = openDialog(button(qPrintable(QStringLiteral("financialStatementEdit_") + added.id)));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit financial statement"));
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("CAPEX Strip-out"));
    EXPECT_EQ(dialog->valueField()->text(), QStringLiteral("1250000"));
    // The field opens with 1250000 in it. Selecting everything makes the typed 0 replace that
    // amount; otherwise it would be added to it.
    dialog->valueField()->selectAll();
    QTest::keyClicks(dialog->valueField(), QStringLiteral("0"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Enter a name and value above GBP 0."));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("financial-statement-dialog-refused"));
    dialog->valueField()->selectAll();
    QTest::keyClicks(dialog->valueField(), QStringLiteral("2500.5"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<FinancialStatementDialog*>(); }));
    EXPECT_EQ(m_page->controller()->statement().financialStatements.back()->authorisedValue, projects::ProjectNumber(2500.5));
    // The edit changes the statement in place. A new id would cut it off from the lines that refer
    // to it.
    EXPECT_EQ(m_page->controller()->statement().financialStatements.back()->id, added.id);

    // The project's own statement cannot be deleted.
    dialog = openDialog(button("financialStatementEdit_project-statement"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->deleteButton());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<FinancialStatementDialog*>(); }));

    // Deleting asks first; keeping returns to the dialog as it was.
    dialog = openDialog(button(qPrintable(QStringLiteral("financialStatementEdit_") + added.id)));
    ASSERT_TRUE(dialog && dialog->deleteButton());
    // Works on the edit dialog held in the outer variable, which must be open. Keeping returns to
    // that same dialog, so the second call can press its delete button again.
    auto confirmDelete = [&](bool proceed) {
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        QDialog* confirmation = waitForDialog(&m_host, "deleteFinancialStatementDialog");
        ASSERT_TRUE(confirmation);
        EXPECT_EQ(confirmation->findChild<QLabel*>(QStringLiteral("deleteFinancialStatementDialogText"))->text(),
                  QStringLiteral("This will permanently remove \u201CCAPEX Strip-out\u201D and its linked provisional sums, "
                                 "variations and valuation or invoice entries."));
        EXPECT_EQ(confirmation->findChild<QPushButton*>(QStringLiteral("deleteFinancialStatementDialogKeep"))->text(),
                  QStringLiteral("Keep statement"));
        if (!proceed) {
            testing::saveScreenshotOver(&m_host, confirmation, QStringLiteral("financial-statement-delete-confirmation"));
        }
        QTest::mouseClick(confirmation->findChild<QPushButton*>(proceed ? QStringLiteral("deleteFinancialStatementDialogProceed")
                                                                         : QStringLiteral("deleteFinancialStatementDialogKeep")),
                          Qt::LeftButton);
    };
    confirmDelete(false);
    waitFor([] { return false; }, 100);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("CAPEX Strip-out"));
    EXPECT_EQ(dialog->valueField()->text(), QStringLiteral("2500.5"));
    confirmDelete(true);
    ASSERT_TRUE(waitFor([&] { return !m_host.findChild<FinancialStatementDialog*>(); }));
    EXPECT_TRUE(waitFor([&] { return !find(QStringLiteral("fundingPackageCard_") + added.id); }));
    // The deleted statement was the selected one since it was added, so the selection has to go
    // somewhere: the project's own statement takes it.
    EXPECT_TRUE(cardSelected(QStringLiteral("project-statement"))) << "the selection moves to the first";
}

TEST_F(CommercialPageTest, closingThePageWithTheStatementDialogOpenAppliesNothing) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    open(QStringLiteral("/projects/%1/commercial").arg(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    QTest::mouseClick(button("addFinancialStatement"), Qt::LeftButton);
    ASSERT_TRUE(waitForDialog(&m_host, "financialStatementDialog"));
    // The page goes while its dialog is still open and unanswered. The dialog must go too, without
    // leaving a draft behind.
    delete m_page;
    waitFor([] { return false; }, 200);
    EXPECT_FALSE(m_host.findChild<QDialog*>());
    EXPECT_TRUE(StatementPageCompany::draft(site).is_null());
    EXPECT_FALSE(BackgroundSync::hasDrafts());
}

TEST_F(CommercialPageTest, exportAndImportFailuresNameTheirErrorWhileThePageIsOpen) {
    const QString site = m_company.project();
    // No row is stored for this project, as the messages do not depend on what the statement
    // holds.
    open(QStringLiteral("/projects/%1/commercial").arg(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    // A new message replaces the one shown; the old bar goes with the next turn of the event loop.
    auto shows = [&](const QString& text) { return waitFor([&] { return testing::snackBarText(&m_host) == text; }, 2000); };
    m_page->showExportError(std::make_exception_ptr(std::runtime_error("The disk is full.")));
    EXPECT_TRUE(shows(QStringLiteral("Export failed: The disk is full.")));
    // Kept in a variable because it is expected twice: once when shown, and again at the end as
    // the message that a closed page leaves standing.
    const QString importFailure = QStringLiteral("Import failed: This is not a Corvane client-response workbook.");
    m_page->showImportError(std::make_exception_ptr(std::runtime_error("This is not a Corvane client-response workbook.")));
    EXPECT_TRUE(shows(importFailure));
    m_page->controller()->close();
    m_page->showExportError(std::make_exception_ptr(std::runtime_error("Later")));
    // Waits the full two seconds when all is well, since the message must not appear in that time.
    EXPECT_FALSE(shows(QStringLiteral("Export failed: Later")));
    EXPECT_EQ(testing::snackBarText(&m_host), importFailure);
}

// The walkthrough's allowance (rate 45,000, add 38,500.50) and a variation of over a million, read
// at a laptop's and a small window's sizes: every figure in the registers shows whole, the grid
// scrolling sideways where the window is too narrow for its columns.
TEST_F(CommercialPageTest, theRegistersShowEveryFigureWholeAndScrollSidewaysInASmallWindow) {
    const QString site = m_company.project();
    // The figures agree with each other: 12 at 104,250.75 is 1,251,009.00, the widest amount in
    // the registers. The allowance's add differs from its rate, so the two columns can be told
    // apart in the pictures.
    m_company.storeRow(site, Json::parse(R"({
      "vat_rate": "20",
      "provisional_sums": [
        {"id": 10, "item": "PS1", "description": "Kitchen allowance", "quantity": "1", "rate": "45,000",
         "add": "38,500.50", "status": "Client review"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Extra drainage to the car park", "quantity": "12", "rate": "104,250.75",
         "omit": "1,251,009.00", "add": "1,251,009.00", "status": "Withdrawn"}]
    })"));
    CorvaneTheme::apply(&m_host, CorvaneTheme::light());
    for (const QSize size : {QSize(960, 640), QSize(1280, 720), QSize(1440, 900)}) {
        const QString name = QStringLiteral("commercial-registers-%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        m_host.resize(size);
        open(QStringLiteral("/projects/%1/commercial").arg(site));
        ASSERT_TRUE(waitFor([&] { return statementShown() && view()->changeControlRegister()->rows().size() == 1; }));
        auto* scroll = m_page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"));
        ASSERT_TRUE(scroll);
        for (CommercialSectionPanel* panel : {view()->allowancesRegister(), view()->changeControlRegister()}) {
            scroll->ensureWidgetVisible(panel, 0, 0);
            QTest::qWait(50);
            testing::saveScreenshot(&m_host, name + u'-' + panel->objectName());
            // The figures and the short texts beside them; a long description may scroll in its field.
            QStringList cut = testing::fieldsCuttingTheirText(panel);
            // Only faults that name the description field are dropped; a cut figure, unit or
            // status in the same row still fails.
            cut.removeIf([](const QString& fault) { return fault.contains(QStringLiteral("#descriptionField")); });
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            for (StatementDataRow* row : panel->rows()) {
                // The label can show a shortened text when its cell is narrow, while fullText()
                // keeps the whole amount. Comparing the two finds a cut figure that would still
                // look tidy on the screen.
                const FittedGridLabel* value = row->valueCell()->valueLabel();
                EXPECT_EQ(value->text(), value->fullText()) << "the calculated value is cut";
            }
            for (FittedGridLabel* total : {panel->totalsRow()->omitTotal(), panel->totalsRow()->addTotal()}) {
                EXPECT_EQ(total->text(), total->fullText()) << "a sub total is cut";
            }
            // What the window cannot hold is reached by the sideways bar, not lost.
            QScrollArea* grid = panel->gridScroll();
            // Looks at the whole page and not just this register: a wide grid must scroll inside
            // its own area and not push other parts past the window's edge.
            const QStringList faults = testing::clippedOnTheRight(m_page);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            // Only a grid wider than its viewport needs the bar. Where all columns fit, nothing is
            // asked of it, so the same loop serves the small and the large windows.
            if (grid->widget()->width() > grid->viewport()->width()) {
                EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
                // Goes to the far right end, so the second picture shows the columns that the
                // first one could not hold.
                grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
                QTest::qWait(20);
                testing::saveScreenshot(&m_host, name + u'-' + panel->objectName() + QStringLiteral("-scrolled"));
            }
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
