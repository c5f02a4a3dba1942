// A contractor's lead list imported on the leads register against the local backend: the file
// picked, its columns mapped in the dialog (one the map could not guess chosen by hand), the bad
// row named by its line and left out, a lead already held skipped; then every imported lead opens
// its dossier with the file's facts in each section.
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"
#include "features/preconstruction/presentation/lead_import/lead_column_map_dialog.h"
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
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

// Stands in for the app's navigator with a fixed location: go() discards its target and pop()
// refuses, so the page starts at the address the test gives it and location() keeps that answer
// whatever the page asks for.
class ImportNavigator : public PageNavigator {
public:
    explicit ImportNavigator(QString location) : m_location(std::move(location)) {}
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }

private:
    QString m_location;
};

const QByteArray kLeadList =
    "Project name,Client,Site,Sector,Estimated value,Expected start,Architect,QS firm,Contact,Role,Phone,Key risk,Notes\r\n"
    "Harbour Lofts,Quay Homes,Hull,Residential,\"1,250,000\",01/09/2026,Line Studio,Count & Co,Ann Lee,Development director,"
    "0113 496 0000,Planning consent,\"Outline consent granted; \"\"phase 1\"\" of 3\"\r\n"
    ",Nobody Ltd,York,,,,,,,,,,\r\n"
    "Mill Yard,Aire Estates,Leeds,Commercial,640000,2026-11-02,Brick Partners,Tally QS,,,,,\r\n"
    "Station Hub,Rail Co,Derby,,,,,,,,,,\r\n"
    "Canal Basin,Canal Trust,Wakefield,Leisure,2100000,,Wharf Architects,,Raj Patel,Estates manager,,Flood risk,\r\n";

// Returns the visible rows whatever their origin, so a lead recorded by hand counts too. Rows that
// are still in the widget tree but hidden are left out, which matters while one register is
// replacing another.
QList<LeadRegisterRow*> importedRows(QWidget* root) {
    QList<LeadRegisterRow*> rows;
    for (LeadRegisterRow* row : root->findChildren<LeadRegisterRow*>()) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

// Matches the whole name and returns null when no visible row has it, so it can serve as a wait
// condition. Visible rows must hold a preconstructionLeadName label, as the label is read without
// a check.
LeadRegisterRow* importedRow(QWidget* root, const QString& name) {
    for (LeadRegisterRow* row : importedRows(root)) {
        if (row->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"))->text() == name) {
            return row;
        }
    }
    return nullptr;
}

// Qt reads a single & in button text as a shortcut marker, so a literal one is written twice.
// Folding && back lets a caller ask for "Outcome & learning" as it appears on screen. An empty
// text accepts the first visible button with that object name, and null means there was none.
QPushButton* visibleButton(QWidget* root, const char* name, const QString& text = {}) {
    for (QPushButton* button : root->findChildren<QPushButton*>(QString::fromLatin1(name))) {
        if (button->isVisible() && (text.isEmpty() || button->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == text)) {
            return button;
        }
    }
    return nullptr;
}

// Gives an empty list when nothing matches. Comparing the result with a one-item list therefore
// checks two things at once: the text, and that exactly one such label is showing.
QStringList visibleTexts(QWidget* root, const char* name) {
    QStringList found;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        if (label->isVisible()) {
            found << label->text();
        }
    }
    return found;
}

// The stakeholder tiles of the overview as "<caption>=<value>".
QStringList stakeholders(QWidget* dossier) {
    // A visible tile must contain both labels, since they are read unchecked. Caption and value
    // are joined so that one contains() ties a name to its role: "ARCHITECT=Line Studio" fails if
    // the practice lands under PQS.
    QStringList tiles;
    for (QWidget* tile : dossier->findChildren<QWidget*>(QStringLiteral("stakeholderTile"))) {
        if (tile->isVisible()) {
            tiles << tile->findChild<QLabel*>(QStringLiteral("dossierTileCaption"))->text() + u'=' +
                         tile->findChild<QLabel*>(QStringLiteral("dossierTileValue"))->text();
        }
    }
    return tiles;
}

// Waits for a different chip object with the same label to be checked, so it relies on the dossier
// making its chips anew when the section changes. Do not keep chip pointers across this call. The
// ASSERT macros need a void function and return from this helper alone, not from the test.
void chooseSection(QDialog* dossier, const QString& label) {
    QPushButton* chip = visibleButton(dossier, "leadDossierChip", label);
    ASSERT_TRUE(chip) << label.toStdString();
    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        QPushButton* now = visibleButton(dossier, "leadDossierChip", label);
        return now && now != chip && now->isChecked();
    })) << label.toStdString();
}

// Returns null if the row does not appear within 15 seconds; callers assert on the result. The row
// is looked up again after the wait instead of being kept from inside it, and the click goes to
// the client line, a label within the row.
QDialog* openImported(QWidget* page, const QString& name) {
    if (!waitFor([&] { return importedRow(page, name) != nullptr; }, 15000)) {
        return nullptr;
    }
    QTest::mouseClick(importedRow(page, name)->findChild<QLabel*>(QStringLiteral("leadClientLine")), Qt::LeftButton);
    return waitForDialog(page, "leadDossierDialog");
}

// The dialog may be deleted or merely hidden when it closes. QPointer turns null on deletion, so
// the wait accepts either outcome without touching a dead object. The caller's own pointer must
// not be used afterwards.
void closeDossier(QDialog* dossier) {
    QPointer<QDialog> watched(dossier);
    QTest::mouseClick(dossier->findChild<QToolButton*>(QStringLiteral("leadDossierClose")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// Counts the lead registers laid out on screen: each is polished once, when first shown.
class RegisterBuilds : public QObject {
public:
    // A filter on the application object sees events for its widgets before they do, so registers
    // created later are counted without the test having to find them first.
    RegisterBuilds() { qApp->installEventFilter(this); }
    ~RegisterBuilds() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    // Returning false lets the event carry on to its target, so counting does not alter how the
    // page behaves.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && qobject_cast<LeadRegister*>(watched)) {
            ++count;
        }
        return false;
    }
};

// Returns the register itself, not its contents, so a test can compare pointers before and after a
// refresh to tell a kept register from a rebuilt one. Null when none is visible.
LeadRegister* shownRegister(QWidget* page) {
    for (LeadRegister* shown : page->findChildren<LeadRegister*>()) {
        if (shown->isVisible()) {
            return shown;
        }
    }
    return nullptr;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own user and
// workspace, and the row counts of one test are not disturbed by leads another has saved.
class LiveLeadImport : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
        registerLeadDossierOperations();
        AppConfig config = appConfig();
        // The configuration is shared by the whole process, so the copy is taken before any field
        // is changed; TearDown puts it back for whatever test runs next.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        backend::SupabaseClientOptions options;
        // The client talks to the backend through the proxy, while the app configuration above
        // holds the direct address. That is what lets a test fail chosen requests of the import; a
        // client built on config.supabaseUrl would pass the rules by.
        options.url = QUrl(m_proxy.url());
        options.anonKey = config.supabaseAnonKey;
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // Needs the owner's token, which exists by now because the members are initialised before
        // SetUp runs.
        corvane::testing::callAs(*m_client, m_owner.token);
    }
    void TearDown() override {
        setAppConfig(m_savedConfig);
        closeAppPreferencesForTesting();
    }

    // Call it before the page is built from the container. The container gets a bare pointer to
    // the client, which the fixture owns, so the container must not outlive the test body; in
    // these tests it is a local and goes first.
    void bind(ProviderContainer& container) {
        container.overrideWithValue(auth::supabaseProvider, m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Import Co")}));
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    }

    // The condition is pasted into the SQL after AND, so pass a literal and put brackets round any
    // OR, or it would escape the workspace filter. The result is the count as text, hence
    // comparisons with "3" and not 3.
    QString count(const char* where) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM intelligence_opportunities WHERE workspace_id = $1::uuid AND ") +
                                      QString::fromLatin1(where),
                                  {m_workspaceId});
    }

    // Members are initialised in the order they are declared, and later ones use earlier ones: the
    // owner comes from m_fixture and the workspace needs the owner. Destruction runs in reverse,
    // so the client goes before the proxy it points at. Keep this order when adding members.
    const corvane::testing::ZoneScope m_london{"Europe/London"};
    const corvane::testing::TempAppData m_appData;
    corvane::testing::InstalledDialogs m_dialogs;
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::FaultProxy m_proxy{QUrl(corvane::testing::BackendEnvironment::get().url)};
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("import-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Import Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

// The five rows of kLeadList split into three imported, one duplicate and one refused. With the
// lead already held, the register ends at four rows.
TEST_F(LiveLeadImport, aListOfThreeLeadsIsImportedAndEachOpensItsDossierWithTheFilesFacts) {
    // Shares its name and place with the Station Hub row of the list, which makes that row the
    // duplicate. Its manual origin also decides the last step of the test, where it opens the
    // manual details.
    m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Station Hub"}, {"address", "Derby"},
                          {"origin", "manual_client"}, {"stage", "qualified"}});
    const std::shared_ptr<corvane::testing::FakeFileOpenDialog> files = corvane::testing::FakeFileOpenDialog::install();
    // Two answers are queued because the file is picked twice: once for the import that is
    // cancelled and once for the one that goes through.
    files->answer({OpenedFile{QStringLiteral("leads.csv"), QStringLiteral("/tmp/leads.csv"), kLeadList, kLeadList.size()}});
    files->answer({OpenedFile{QStringLiteral("leads.csv"), QStringLiteral("/tmp/leads.csv"), kLeadList, kLeadList.size()}});

    ProviderContainer container;
    bind(container);
    ImportNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    // The held lead must be on screen before the import starts; this one row is the starting point
    // for the four expected later.
    ASSERT_TRUE(waitFor([&] { return importedRows(&page).size() == 1; }, 15000));

    // A first look, then Cancel: nothing is saved.
    QTest::mouseClick(visibleButton(&page, "leadRegisterImport", QStringLiteral("Import leads")), Qt::LeftButton);
    QDialog* first = waitForDialog(&page, "leadColumnMapDialog");
    ASSERT_TRUE(first);
    EXPECT_EQ(files->requests().at(0).extensions, (QStringList{"csv", "xlsx"}));
    // Taken before the click, since the dialog may be gone by the time the wait looks at it.
    QPointer<QDialog> cancelled(first);
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("leadImportCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !cancelled || !cancelled->isVisible(); }));
    EXPECT_EQ(count("origin = 'imported'"), QStringLiteral("0"));

    QTest::mouseClick(visibleButton(&page, "leadRegisterImport", QStringLiteral("Import leads")), Qt::LeftButton);
    auto* dialog = qobject_cast<LeadColumnMapDialog*>(waitForDialog(&page, "leadColumnMapDialog"));
    ASSERT_TRUE(dialog);
    // The three figures account for all five data rows: 3 + 1 + 1.
    EXPECT_EQ(visibleTexts(dialog, "leadImportSummary"),
              QStringList{QStringLiteral("3 leads ready to import \u00b7 1 duplicate skipped \u00b7 1 row refused")});
    EXPECT_EQ(visibleTexts(dialog, "leadImportRefusals"),
              QStringList{QStringLiteral("Line 3: the project name is empty.\nRefused rows are not imported; correct them in the "
                                         "file and import it again.")});
    QComboBox* pqs = dialog->columnChoice(LeadImportField::costConsultant);
    ASSERT_TRUE(pqs);
    EXPECT_EQ(pqs->currentText(), QStringLiteral("Not in the file")) << "\"QS firm\" is not a heading the map knows";
    EXPECT_EQ(dialog->columnChoice(LeadImportField::architect)->currentText(), QStringLiteral("G \u00b7 Architect"));
    // The choices are labelled with the spreadsheet letter of the column, so QS firm, the eighth
    // heading, is H. Picking it by hand is what later puts Count & Co on the PQS tile.
    pqs->setCurrentIndex(pqs->findText(QStringLiteral("H \u00b7 QS firm")));
    QComboBox* role = dialog->columnChoice(LeadImportField::contactRole);
    EXPECT_EQ(role->currentText(), QStringLiteral("J \u00b7 Role"));
    // Mapping the name to the client column would make other leads: the summary follows at once.
    QComboBox* name = dialog->columnChoice(LeadImportField::name);
    name->setCurrentIndex(name->findText(QStringLiteral("Not in the file")));
    // With no name column every row is refused, the former duplicate included, so the count goes
    // from one refusal to five and the duplicate part drops out of the summary.
    EXPECT_EQ(visibleTexts(dialog, "leadImportSummary"), QStringList{QStringLiteral("0 leads ready to import \u00b7 5 rows refused")});
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("leadImportConfirm"))->isEnabled());
    // Restores the mapping, which must bring back the three ready leads and enable the button
    // again before it is clicked.
    name->setCurrentIndex(name->findText(QStringLiteral("A \u00b7 Project name")));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("leadImportConfirm"));
    EXPECT_EQ(confirm->text(), QStringLiteral("Import 3 leads"));
    EXPECT_TRUE(confirm->isEnabled());
    corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("lead-import-column-map"));
    QPointer<QDialog> mapped(dialog);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !mapped || !mapped->isVisible(); }));
    // The dialog closes before the outcome is known, so the message is awaited separately; the
    // database is queried after it, when the save has been reported complete.
    ASSERT_TRUE(waitFor(
        [&] {
            return corvane::testing::snackBarText(&page) ==
                   QStringLiteral("3 leads imported from leads.csv. 1 duplicate skipped. 1 row refused.");
        },
        15000))
        << corvane::testing::snackBarText(&page).toStdString();
    EXPECT_EQ(count("origin = 'imported' AND stage = 'discovered'"), QStringLiteral("3"));
    EXPECT_EQ(count("client_name = 'Nobody Ltd'"), QStringLiteral("0")) << "nothing of the refused row";
    // Still one: the duplicate row added no second Station Hub beside the lead inserted at the
    // start.
    EXPECT_EQ(count("canonical_name = 'Station Hub'"), QStringLiteral("1"));
    // Three imported leads plus the one held from the start.
    ASSERT_TRUE(waitFor([&] { return importedRows(&page).size() == 4; }, 15000));

    // Harbour Lofts: every section shows what its row held.
    QDialog* dossier = openImported(&page, QStringLiteral("Harbour Lofts"));
    ASSERT_TRUE(dossier) << "an imported lead opens its dossier, not the manual details";
    // The dialog can be on screen before its content is, so the overview is awaited before any
    // label is read.
    ASSERT_TRUE(waitFor([&] { return dossier->findChild<QWidget*>(QStringLiteral("dossierOverview")) != nullptr; }));
    ASSERT_EQ(visibleTexts(dossier, "leadDossierSource").size(), 1);
    EXPECT_TRUE(visibleTexts(dossier, "leadDossierSource").first().contains(QStringLiteral("Imported from leads.csv \u00b7 Verified ")));
    // The value is shown rounded to one decimal of a million: 1,250,000 in the file becomes £1.3m.
    EXPECT_EQ(visibleTexts(dossier, "leadDossierFacts"), QStringList{QStringLiteral("To be confirmed  \u00b7  Hull  \u00b7  \u00a31.3m")});
    // The doubled quotes of the file come out as single ones, and the semicolon inside the quoted
    // field does not split it.
    EXPECT_EQ(visibleTexts(dossier, "dossierSummary"), QStringList{QStringLiteral("Outline consent granted; \"phase 1\" of 3")});
    EXPECT_TRUE(visibleTexts(dossier, "dossierEvidenceText").contains(QStringLiteral("Key risk: Planning consent")));
    const QStringList tiles = stakeholders(dossier);
    EXPECT_TRUE(tiles.contains(QStringLiteral("CLIENT=Quay Homes"))) << tiles.join(u' ').toStdString();
    EXPECT_TRUE(tiles.contains(QStringLiteral("ARCHITECT=Line Studio"))) << tiles.join(u' ').toStdString();
    EXPECT_TRUE(tiles.contains(QStringLiteral("PQS=Count & Co"))) << tiles.join(u' ').toStdString();
    // The list has no project manager column, so the tile has to say so instead of staying blank
    // or borrowing another name.
    EXPECT_TRUE(tiles.contains(QStringLiteral("PROJECT MANAGER=Not yet confirmed"))) << tiles.join(u' ').toStdString();
    chooseSection(dossier, QStringLiteral("Who to speak to"));
    EXPECT_EQ(visibleTexts(dossier, "dossierContactName"), QStringList{QStringLiteral("Ann Lee")});
    // The contact's role is joined with the client's name, which the file holds in a separate
    // column.
    EXPECT_EQ(visibleTexts(dossier, "dossierContactRole"), QStringList{QStringLiteral("Development director \u00b7 Quay Homes")});
    EXPECT_TRUE(visibleTexts(dossier, "dossierContactRoute").first().startsWith(QStringLiteral("0113 496 0000")));
    EXPECT_TRUE(visibleTexts(dossier, "dossierPracticeName").contains(QStringLiteral("Line Studio")));
    EXPECT_TRUE(visibleTexts(dossier, "dossierPracticeName").contains(QStringLiteral("Count & Co")));
    corvane::testing::saveScreenshotOver(&page, dossier, QStringLiteral("lead-import-dossier-contacts"));
    chooseSection(dossier, QStringLiteral("Project intelligence"));
    EXPECT_EQ(dossier->findChildren<QWidget*>(QStringLiteral("dossierTimelineRow")).size(), 2);
    chooseSection(dossier, QStringLiteral("Delivery fit"));
    // Reads the value label inside each named tile, in the order start then duration, so the pair
    // can be compared in one go.
    const QStringList window = [&] {
        QStringList values;
        for (const char* tile : {"programmeStart", "programmeDuration"}) {
            values << dossier->findChild<QWidget*>(QString::fromLatin1(tile))->findChild<QLabel*>(QStringLiteral("dossierTileValue"))->text();
        }
        return values;
    }();
    // 01/09/2026 is read day first, giving 1 September and not 9 January. The file holds no
    // duration, so the 18 weeks do not come from the row.
    EXPECT_EQ(window, (QStringList{QStringLiteral("1 Sep 2026"), QStringLiteral("18 working weeks")}));
    chooseSection(dossier, QStringLiteral("Outcome & learning"));
    EXPECT_EQ(visibleTexts(dossier, "dossierOutcomeHeadline"), QStringList{QStringLiteral("No outcome has been recorded yet.")});
    closeDossier(dossier);

    // The other two open theirs, each with its own facts.
    struct Expected {
        const char* name;
        const char* architect;
        const char* contact;
    };
    // Mill Yard has no contact in the file, so its client, Aire Estates, is expected where a
    // contact's name would be. Canal Basin names Raj Patel and shows him instead.
    for (const Expected& lead : {Expected{"Mill Yard", "Brick Partners", "Aire Estates"}, Expected{"Canal Basin", "Wharf Architects", "Raj Patel"}}) {
        QDialog* opened = openImported(&page, QString::fromLatin1(lead.name));
        ASSERT_TRUE(opened) << lead.name;
        ASSERT_TRUE(waitFor([&] { return opened->findChild<QWidget*>(QStringLiteral("dossierOverview")) != nullptr; }));
        EXPECT_TRUE(stakeholders(opened).contains(QStringLiteral("ARCHITECT=") + QString::fromLatin1(lead.architect))) << lead.name;
        chooseSection(opened, QStringLiteral("Who to speak to"));
        EXPECT_EQ(visibleTexts(opened, "dossierContactName"), QStringList{QString::fromLatin1(lead.contact)}) << lead.name;
        closeDossier(opened);
    }
    // Station Hub was recorded by hand: its details, not a dossier.
    QTest::mouseClick(importedRow(&page, QStringLiteral("Station Hub"))->findChild<QLabel*>(QStringLiteral("leadClientLine")),
                      Qt::LeftButton);
    QDialog* details = waitForDialog(&page, "manualLeadDetailsDialog");
    EXPECT_TRUE(details);
    // Closed dossiers may remain as children of the page, so the check is that none is visible,
    // not that none exists.
    for (QDialog* dossierLeft : page.findChildren<QDialog*>(QStringLiteral("leadDossierDialog"))) {
        EXPECT_FALSE(dossierLeft->isVisible());
    }
}

TEST_F(LiveLeadImport, aLongListIsSavedInBatchesAndAFileThatIsNoListIsRefused) {
    const std::shared_ptr<corvane::testing::FakeFileOpenDialog> files = corvane::testing::FakeFileOpenDialog::install();
    // The first pick is a PDF and the second a real list, so the same page must still accept an
    // import after refusing one.
    files->answer({OpenedFile{QStringLiteral("notes.pdf"), QStringLiteral("/tmp/notes.pdf"), "%PDF-1.7", 8}});
    QByteArray many = "Project name,Site\n";
    for (int i = 1; i <= 150; ++i) {
        many += "Unit " + QByteArray::number(i) + ",Leeds\n";
    }
    files->answer({OpenedFile{QStringLiteral("many.csv"), QStringLiteral("/tmp/many.csv"), many, many.size()}});

    ProviderContainer container;
    bind(container);
    ImportNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 720);
    page.show();
    // No button text is given, so whatever label the button carries in an empty workspace is
    // accepted.
    ASSERT_TRUE(waitFor([&] { return visibleButton(&page, "leadRegisterImport") != nullptr; }, 60000));
    QTest::mouseClick(visibleButton(&page, "leadRegisterImport"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("Choose a CSV file or an Excel workbook (.xlsx).");
    }));

    QTest::mouseClick(visibleButton(&page, "leadRegisterImport"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(&page, "leadColumnMapDialog");
    ASSERT_TRUE(dialog);
    QPointer<QDialog> mapped(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("leadImportConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !mapped || !mapped->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == QStringLiteral("150 leads imported from many.csv."); },
                        120000))
        << corvane::testing::snackBarText(&page).toStdString();
    EXPECT_EQ(count("origin = 'imported'"), QStringLiteral("150"));
    // The dossiers are counted in their own table: a lead saved without one would pass the count
    // above and fail here.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM intelligence_lead_dossiers WHERE workspace_id = $1::uuid"),
                                 {m_workspaceId}),
              QStringLiteral("150"));
    ASSERT_TRUE(waitFor([&] { return importedRows(&page).size() == 150; }, 60000));
}

// One import of a long list lays the register out once; a refresh that finds nothing new keeps it,
// and a refresh that finds a lead more lays it out again with that lead.
TEST_F(LiveLeadImport, aLongListIsLaidOutOnceAndARefreshThatFindsNothingNewKeepsTheRegister) {
    QByteArray many = "Project name,Site\n";
    for (int i = 1; i <= 150; ++i) {
        many += "Bay " + QByteArray::number(i) + ",Goole\n";
    }
    const std::shared_ptr<corvane::testing::FakeFileOpenDialog> files = corvane::testing::FakeFileOpenDialog::install();
    files->answer({OpenedFile{QStringLiteral("bays.csv"), QStringLiteral("/tmp/bays.csv"), many, many.size()}});

    ProviderContainer container;
    bind(container);
    ImportNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 720);
    page.show();
    ASSERT_TRUE(waitFor([&] { return visibleButton(&page, "leadRegisterImport") != nullptr; }, 60000));
    QTest::mouseClick(visibleButton(&page, "leadRegisterImport"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(&page, "leadColumnMapDialog");
    ASSERT_TRUE(dialog);
    QPointer<QDialog> mapped(dialog);
    // Created once the column dialog is open, so the register shown before the import is not
    // counted. From here to the check below, a single new layout is allowed for all 150 leads.
    RegisterBuilds builds;
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("leadImportConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == QStringLiteral("150 leads imported from bays.csv."); },
                        120000))
        << corvane::testing::snackBarText(&page).toStdString();
    ASSERT_TRUE(waitFor([&] { return importedRows(&page).size() == 150; }, 60000));
    EXPECT_EQ(builds.count, 1);

    // Raising the pulse must start the refresh at once, before the event loop runs again;
    // otherwise the wait that follows would find nothing refreshing and end too early. The check
    // is an EXPECT because ASSERT cannot be used in a lambda that returns a value.
    const auto refresh = [&] {
        container.set(backgroundSyncPulseProvider, container.read(backgroundSyncPulseProvider) + 1);
        EXPECT_TRUE(page.controller().isBackgroundRefreshing());
        return waitFor([&] { return !page.controller().isBackgroundRefreshing(); }, 60000);
    };
    // Becomes null if the register is deleted, so it can still be tested after the later refresh
    // replaces it.
    QPointer<LeadRegister> laidOut = shownRegister(&page);
    ASSERT_TRUE(laidOut);
    // Drops the layout made by the import, so the next figure belongs to the refresh alone.
    builds.count = 0;
    ASSERT_TRUE(refresh());
    // The same object must still be showing; an equal-looking replacement would fail here and also
    // raise the count.
    EXPECT_EQ(shownRegister(&page), laidOut.data());
    EXPECT_EQ(importedRows(&page).size(), 150);
    EXPECT_EQ(builds.count, 0);

    // Written straight to the database, past the page, so the page can learn of it only by
    // refreshing.
    m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Bay 151"}, {"address", "Goole"},
                          {"origin", "manual_client"}, {"stage", "qualified"}});
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(waitFor([&] { return importedRow(&page, QStringLiteral("Bay 151")) != nullptr; }, 60000));
    // The old register may be deleted or just hidden; either way the 151 rows counted next belong
    // to its replacement.
    EXPECT_FALSE(laidOut && laidOut->isVisible());
    EXPECT_EQ(importedRows(&page).size(), 151);
    EXPECT_EQ(builds.count, 1);
}

// The register lays out 150 rows after each import: seconds of CPU, many more on a machine running
// the whole suite, so these waits are long; each still ends as soon as its condition holds.
TEST_F(LiveLeadImport, aBatchRefusedMidwayIsReportedAndImportingAgainAddsOnlyTheRest) {
    QByteArray many = "Project name,Site\n";
    for (int i = 1; i <= 150; ++i) {
        many += "Plot " + QByteArray::number(i) + ",Selby\n";
    }
    const std::shared_ptr<corvane::testing::FakeFileOpenDialog> files = corvane::testing::FakeFileOpenDialog::install();
    files->answer({OpenedFile{QStringLiteral("plots.csv"), QStringLiteral("/tmp/plots.csv"), many, many.size()}});
    files->answer({OpenedFile{QStringLiteral("plots.csv"), QStringLiteral("/tmp/plots.csv"), many, many.size()}});
    int batches = 0;
    // The counter sits after &&, so it moves only for import calls and other requests do not shift
    // it. The second import call gets Unavailable. With 150 leads and 100 saved, that is the batch
    // holding the last 50; calls from the third on pass.
    m_proxy.setRule([&batches](const corvane::testing::FaultProxy::Request& request) {
        if (request.target.startsWith("/rest/v1/rpc/import_discovered_leads") && ++batches == 2) {
            return corvane::testing::FaultProxy::Fault::Unavailable;
        }
        return corvane::testing::FaultProxy::Fault::None;
    });

    ProviderContainer container;
    bind(container);
    ImportNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    // The two passes depend on each other: the first leaves 100 leads saved, and the second picks
    // the same file, skips those 100 and adds the other 50.
    for (const char* expected :
         {"The import of plots.csv stopped after 100 of 150 leads. Import the file again to add the rest: the leads already "
          "saved are skipped as duplicates.",
          "50 leads imported from plots.csv. 100 duplicates skipped."}) {
        ASSERT_TRUE(waitFor([&] { return visibleButton(&page, "leadRegisterImport") != nullptr; }, 60000));
        QTest::mouseClick(visibleButton(&page, "leadRegisterImport"), Qt::LeftButton);
        QDialog* dialog = waitForDialog(&page, "leadColumnMapDialog");
        ASSERT_TRUE(dialog);
        QPointer<QDialog> mapped(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("leadImportConfirm")), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !mapped || !mapped->isVisible(); }));
        ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == QString::fromUtf8(expected); }, 120000))
            << corvane::testing::snackBarText(&page).toStdString();
        // True in the first pass alone: saving the remaining 50 takes at least one more import
        // call, which moves the counter past 2.
        if (batches == 2) {
            EXPECT_EQ(count("origin = 'imported'"), QStringLiteral("100")) << "the first batch whole, nothing of the second";
        }
    }
    EXPECT_EQ(count("origin = 'imported'"), QStringLiteral("150"));
    // Compared with the row count above, this shows that no plot was saved twice: 150 rows and 150
    // different names.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(DISTINCT canonical_name) FROM intelligence_opportunities WHERE workspace_id = $1::uuid"),
                                 {m_workspaceId}),
              QStringLiteral("150"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
