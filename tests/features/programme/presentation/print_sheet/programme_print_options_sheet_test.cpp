// The programme print options sheet as a user works it, against the local backend: a download
// saved through the save dialog and entered in the register, a second download of an issued
// revision refused before anything is saved, a preview that registers nothing, the revision the
// register suggests, the client logo and the print range. Runs in Europe/London.
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"

#include "backend/support/backend_fixture.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "features/issued_documents/data/report_export_register.h"
#include "programme_print_sheet_fixture.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Stands in for the application's PDF preview: keeps what it was shown and closes at once.
class KeepingPreview final : public PdfPreviewHost {
public:
    // Reports a host as present from the start, so no test has to mount a real preview first.
    bool isMounted() const override { return true; }
    // A coroutine that never suspends: the bytes are stored and the task finishes without an
    // answer (`nullopt`), so a preview holds nothing up. The request comes by value and therefore
    // lives in the coroutine's own frame.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request.bytes);
        co_return std::nullopt;
    }
    // Grows by one for each preview. The fixture makes a new host per test, so its size is the
    // number of previews that test has shown.
    std::vector<QByteArray> shown;
};

// Runs the real sheet in a real window against the local backend, and replaces just the edges a
// test cannot click through: the save dialog, the open dialog and the PDF preview. Members are
// built in the order they are declared and destroyed in reverse, and several initialisers use
// earlier members, so their order matters.
class ProgrammePrintSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        run(initialiseAppPlatform());
        auto installed = makeClient();
        // The client gets the owner's token before it is handed over, because the move on the next
        // line gives `installed` away.
        callAs(*installed, owner.token);
        backend::setSupabase(std::move(installed));
        // The slash, brackets and spaces exercise the file name rule, and the manager called "tbc"
        // exercises the placeholder rule. The first test checks both.
        projectId = fixture.createProject(workspace, QStringLiteral("Block A / Phase 2 (North)"),
                                          Json{{"client_name", "Harbour Homes"}, {"site_address", "1 Dock Road"},
                                               {"project_manager_name", "tbc"}, {"site_manager_name", "Sam Site"}});
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(1280, 900);
        window.show();
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the client and the
    // preferences are let go while the backend fixture and the temporary app data still exist.
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    ProgrammePrintSheetArguments arguments(const QString& revision) const {
        ProgrammePrintSheetArguments given;
        given.revision = revision;
        given.titleDefaults.companyName = QStringLiteral("Builder Ltd");
        given.filterDescription = QStringLiteral("All trades · All sections");
        // Reads the row back from the database, so the sheet gets the project as it is stored and
        // not as `SetUp` wrote it.
        given.project = projects::Project::fromJson(
            fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {projectId}).at(0));
        // The earliest start is 2 March and the latest end 24 April, which are the From and To
        // dates the tests expect.
        given.tasks = {printRow(QStringLiteral("Start on Site"), QDate(2026, 3, 2), QDate(2026, 3, 3)),
                       printRow(QStringLiteral("Groundworks"), QDate(2026, 3, 4), QDate(2026, 4, 24))};
        return given;
    }

    // Opens the sheet over the window as the planner does. Returns at once, before the
    // register's suggestion can arrive.
    ProgrammePrintOptionsSheet* openSheet(const QString& revision) {
        // Reset for each sheet, since one test opens several in a row and `closeSheet` waits on
        // this flag.
        closed = false;
        // The coroutine runs on this call until it first has to wait, by which time the sheet must
        // be a child of `window` for the lookup below to find it. Callers check the result for
        // null.
        fireAndForget(watchSheet(arguments(revision)));
        return window.findChild<ProgrammePrintOptionsSheet*>();
    }
    // Takes the arguments by value because the coroutine outlives the call that started it; a
    // reference would dangle once `openSheet` returned.
    QCoro::Task<void> watchSheet(ProgrammePrintSheetArguments given) {
        QCoro::Task<void> showing = showProgrammePrintOptionsSheet(&window, std::move(given));
        co_await std::move(showing);
        // Reached after the sheet's own task has ended, so the flag means that the whole showing
        // is over and not merely that a key was pressed.
        closed = true;
    }
    void closeSheet(ProgrammePrintOptionsSheet* sheet) {
        QTest::keyClick(sheet, Qt::Key_Escape);
        // Waits for two things, the finished task and the widget's removal from the window. The
        // `sheet` pointer must not be used after this.
        ASSERT_TRUE(waitFor([&] { return closed && !window.findChild<ProgrammePrintOptionsSheet*>(); }));
    }

    // Looks a child up by type and object name, taking a push button unless told otherwise. The
    // check is an `EXPECT` because GoogleTest's `ASSERT` macros need a function that returns void.
    template <typename T = QPushButton>
    static T* find(QWidget* sheet, const char* name) {
        T* found = sheet->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Sends key events instead of calling `setText`, because `QLineEdit` emits `textEdited` for a
    // user's edits and not for text set by code. With an empty `text`, the Delete key alone clears
    // the field.
    static void typeInto(QWidget* sheet, const char* name, const QString& text) {
        auto* edit = find<QLineEdit>(sheet, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void press(QWidget* sheet, const char* name) {
        QTest::mouseClick(find(sheet, name), Qt::LeftButton);
    }
    // Presses a build button and waits until the sheet is idle again.
    static void build(ProgrammePrintOptionsSheet* sheet, const char* name) {
        press(sheet, name);
        // Ends at the first idle moment, so it relies on the click having made the sheet busy
        // before `press` returns. The limit of 30000 ms leaves time for a PDF build and the
        // backend calls.
        ASSERT_TRUE(waitFor([&] { return !sheet->isBusy(); }, 30000));
    }
    // Picks `date` in the date picker that the button opens.
    void pickDate(QWidget* sheet, const char* button, const QDate& date) {
        press(sheet, button);
        QDialog* picker = waitForDialog(&window, "corvaneDatePicker");
        ASSERT_NE(picker, nullptr);
        find<QCalendarWidget>(picker, "datePickerCalendar")->setSelectedDate(date);
        press(picker, "datePickerConfirm");
        // A closed dialog may stay a child of the window until Qt deletes it, so a hidden picker
        // counts as gone too.
        ASSERT_TRUE(waitFor([&] {
            QDialog* open = window.findChild<QDialog*>(QStringLiteral("corvaneDatePicker"));
            return !open || !open->isVisible();
        }));
    }
    // Each number gives a different path, so a test can check that one particular download left no
    // file behind.
    QString savePath(int n) const { return files.filePath(QStringLiteral("saved-%1.pdf").arg(n)); }
    // Asks the backend anew on each call, so two calls can be compared across a download. The
    // trailing underscore is there because `register` is a C++ keyword.
    QList<issued_documents::ReportExportLogEntry> register_() const {
        return run(issued_documents::loadReportExportLog(projectId));
    }

    // Declared first, so the zone is set before any other member is built. London is on UTC on 2
    // March 2026 but an hour ahead on 24 April, so midnight on that day is 23:00 UTC on 23 April;
    // a date read without converting to local time would be a day early.
    ZoneScope zone{"Europe/London"};
    TempAppData appData;
    BackendFixture fixture;
    // Needs `fixture` above it, as `workspace` in turn needs `owner`; reordering these lines would
    // use a member before it is built.
    TestUser owner = fixture.createUser(QStringLiteral("print-owner"));
    QString workspace = fixture.createWorkspace(owner);
    QString projectId;
    QWidget window;
    bool closed = false;
    QTemporaryDir files;
    InstalledDialogs uninstall;
    std::shared_ptr<FakeFileSaveDialog> saves = FakeFileSaveDialog::install();
    std::shared_ptr<FakeFileOpenDialog> opens = FakeFileOpenDialog::install();
    std::shared_ptr<KeepingPreview> preview = std::make_shared<KeepingPreview>();
    // Takes `preview`, so it has to come after it. As the last member it is destroyed first, while
    // the preview host is still there.
    PdfOutputPreviewScope previewScope{preview};
};

// Makes three downloads in a row from one sheet. The register holds 1, 2 and 2 entries after them,
// and the save dialog has been asked 1, 2 and 2 times.
TEST_F(ProgrammePrintSheetTest, aBlankRevisionIsNumberedByTheRegisterAndAnIssuedRevisionIsRefusedBeforeSaving) {
    ProgrammePrintOptionsSheet* sheet = openSheet(QStringLiteral("   "));
    ASSERT_NE(sheet, nullptr);
    // Three spaces count as no revision, so the field opens with the default draft name.
    EXPECT_EQ(find<QLineEdit>(sheet, "programmePrintRevision")->text(), QStringLiteral("Draft 1"));
    EXPECT_EQ(find<QLabel>(sheet, "programmePrintContent")->text(), QStringLiteral("PDF content: All trades · All sections"));
    EXPECT_EQ(find(sheet, "programmePrintFrom")->text(), QStringLiteral("From 02/03/26"));
    EXPECT_EQ(find(sheet, "programmePrintTo")->text(), QStringLiteral("To 24/04/26"));
    EXPECT_EQ(find<QLineEdit>(sheet, "programmePrintProjectManagerName")->text(), QString()) << "tbc is no name";
    EXPECT_EQ(find<QLineEdit>(sheet, "programmePrintSiteManagerName")->text(), QStringLiteral("Sam Site"));
    EXPECT_TRUE(find(sheet, "programmePrintSizeA3")->isChecked());
    EXPECT_TRUE(find(sheet, "programmePrintLandscape")->isChecked());

    // An empty field sends no revision at all. The register then numbers the issue itself, giving
    // "Issue 1", and the reference falls back to "Programme".
    typeInto(sheet, "programmePrintRevision", QString());
    // This edit is for the printed document. The register's file name below must still come from
    // the stored project name.
    typeInto(sheet, "programmePrintProjectName", QStringLiteral("Edited for print"));
    // The answer is set before the click because the dialog opens while the build is running.
    saves->answer(savePath(1));
    build(sheet, "programmePrintDownload");
    EXPECT_EQ(snackBarText(sheet), QString());
    ASSERT_EQ(saves->requests().size(), 1u);
    EXPECT_EQ(saves->requests()[0].suggestedName, QStringLiteral("corvane-programme-of-works.pdf"));
    QFile saved(savePath(1));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF-"));
    QList<issued_documents::ReportExportLogEntry> entries = register_();
    ASSERT_EQ(entries.size(), 1);
    // Each run of unsafe characters becomes one hyphen and none is left at the end: "Block A /
    // Phase 2 (North)" gives "Block-A-Phase-2-North". The name offered in the save dialog is a
    // different, fixed one.
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("programme-Block-A-Phase-2-North.pdf"));
    EXPECT_EQ(entries[0].reference(), QStringLiteral("Programme"));
    EXPECT_EQ(entries[0].revisionLabel(), QStringLiteral("Issue 1"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Programme"));
    EXPECT_EQ(entries[0].title(), QStringLiteral("Programme PDF"));
    EXPECT_EQ(entries[0].issuedTo(), QStringLiteral("Harbour Homes"));
    EXPECT_EQ(entries[0].issuedBy(), QStringLiteral("Builder Ltd"));
    // Converted to local time before the day is taken, since the summer time offset applies to the
    // end date.
    EXPECT_EQ(entries[0].periodStart()->toLocal().date(), QDate(2026, 3, 2));
    EXPECT_EQ(entries[0].periodEnd()->toLocal().date(), QDate(2026, 4, 24));

    typeInto(sheet, "programmePrintRevision", QStringLiteral("Rev A"));
    saves->answer(std::nullopt); // a cancelled save dialog is still an issue
    build(sheet, "programmePrintDownload");
    // "Rev A" is now taken although no file was written, which sets up the refusal that follows.
    EXPECT_EQ(register_().size(), 2);

    // This answer is never used: the refusal comes before the dialog opens, so the request count
    // stays at two and the path stays empty.
    saves->answer(savePath(3));
    build(sheet, "programmePrintDownload");
    EXPECT_EQ(snackBarText(sheet),
              QStringLiteral("PDF download could not start. Revision \"Rev A\" has already been issued for this report."));
    EXPECT_EQ(saves->requests().size(), 2u) << "the save dialog never opened";
    EXPECT_FALSE(QFile::exists(savePath(3)));
    EXPECT_EQ(register_().size(), 2);
    EXPECT_TRUE(find(sheet, "programmePrintDownload")->isEnabled()) << "the sheet stays usable";
    saveScreenshot(sheet, QStringLiteral("programme_print_options_sheet"));
    closeSheet(sheet);
}

// The chosen paper size and orientation are told apart from the others by their look, and the
// look follows a new choice.
TEST_F(ProgrammePrintSheetTest, theChosenPaperSizeAndOrientationStandOut) {
    ProgrammePrintOptionsSheet* sheet = openSheet(QStringLiteral("Rev B"));
    ASSERT_NE(sheet, nullptr);
    // Gives the main colour of a button as drawn. `repaint` draws at once instead of waiting for
    // the event loop, RGB32 leaves transparency out of the comparison, and the four pixels cut
    // from each side keep the border out.
    const auto fillOf = [sheet](const char* name) {
        QWidget* button = find(sheet, name);
        sheet->repaint();
        const QImage picture = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return corvane::testing::dominantColour(picture, picture.rect().adjusted(4, 4, -4, -4));
    };
    EXPECT_TRUE(find(sheet, "programmePrintSizeA3")->isChecked());
    EXPECT_NE(fillOf("programmePrintSizeA3"), fillOf("programmePrintSizeA4"));
    // Two sizes that are not chosen must look the same, which shows that the difference above
    // comes from the choice and not from the button.
    EXPECT_EQ(fillOf("programmePrintSizeA4"), fillOf("programmePrintSizeA1"));
    EXPECT_NE(fillOf("programmePrintLandscape"), fillOf("programmePrintPortrait"));
    // Kept from before the clicks, so the newly chosen buttons are compared with the earlier look.
    // Portrait must match it as well, so both groups share one colour for a choice.
    const QColor chosen = fillOf("programmePrintSizeA3");
    QTest::mouseClick(find(sheet, "programmePrintSizeA4"), Qt::LeftButton);
    QTest::mouseClick(find(sheet, "programmePrintPortrait"), Qt::LeftButton);
    EXPECT_EQ(fillOf("programmePrintSizeA4"), chosen);
    EXPECT_EQ(fillOf("programmePrintPortrait"), chosen);
    EXPECT_NE(fillOf("programmePrintSizeA3"), chosen);
    EXPECT_NE(fillOf("programmePrintLandscape"), chosen);
    saveScreenshot(sheet, QStringLiteral("programme_print_options_sheet_a4_portrait"));
    closeSheet(sheet);
}

// Works both ways out of the sheet that must leave the register empty: a finished preview, and a
// download stopped by its date range.
TEST_F(ProgrammePrintSheetTest, aPreviewRegistersNothingAndAnEndBeforeTheStartBuildsNothing) {
    ProgrammePrintOptionsSheet* sheet = openSheet(QStringLiteral("Draft 1"));
    ASSERT_NE(sheet, nullptr);
    press(sheet, "programmePrintSizeA4");
    press(sheet, "programmePrintPortrait");
    EXPECT_TRUE(find(sheet, "programmePrintSizeA4")->isChecked());
    EXPECT_FALSE(find(sheet, "programmePrintSizeA3")->isChecked()) << "one size at a time";
    auto* duration = find<QCheckBox>(sheet, "programmePrintDurationColumn");
    // Clicks near the left edge, where the box itself is drawn. `QCheckBox` reacts to clicks on
    // its box and label, so the centre of a wide check box can miss.
    QTest::mouseClick(duration, Qt::LeftButton, {}, QPoint(10, duration->height() / 2));
    EXPECT_FALSE(sheet->state().isOn(ProgrammePrintSwitch::DurationColumn));

    build(sheet, "programmePrintPreview");
    EXPECT_EQ(preview->shown.size(), 1u);
    EXPECT_TRUE(preview->shown[0].startsWith("%PDF-"));
    EXPECT_TRUE(register_().isEmpty());
    EXPECT_TRUE(saves->requests().empty());

    // One day before the range starts on 2 March, the smallest step that makes it invalid.
    pickDate(sheet, "programmePrintTo", QDate(2026, 3, 1));
    EXPECT_EQ(find(sheet, "programmePrintTo")->text(), QStringLiteral("To 01/03/26"));
    // A plain press without waiting: the range is checked during the click, so the message and the
    // idle state can be read straight away.
    press(sheet, "programmePrintDownload");
    EXPECT_EQ(snackBarText(sheet), QStringLiteral("Print end date must be after start date"));
    EXPECT_FALSE(sheet->isBusy());
    EXPECT_TRUE(saves->requests().empty());
    EXPECT_TRUE(register_().isEmpty());
    closeSheet(sheet);
}

TEST_F(ProgrammePrintSheetTest, aClientLogoThatIsNoImageIsIgnoredAndTheDocumentStillBuilds) {
    ProgrammePrintOptionsSheet* sheet = openSheet(QStringLiteral("Draft 1"));
    ASSERT_NE(sheet, nullptr);
    auto* logoText = find<QLabel>(sheet, "programmePrintClientLogo");
    EXPECT_EQ(logoText->text(), QStringLiteral("No client logo selected"));
    EXPECT_EQ(find<QLabel>(sheet, "programmePrintCompanyLogo")->text(),
              QStringLiteral("No company logo saved — header will be blank"));
    EXPECT_FALSE(find(sheet, "programmePrintRemoveClientLogo")->isVisible());

    // Offers the same name and path each time and varies just the bytes, so whether a logo is
    // taken depends on its content.
    const auto chooseFile = [&](const QByteArray& bytes) {
        opens->answer({OpenedFile{.name = QStringLiteral("logo.png"), .path = QStringLiteral("/tmp/logo.png"), .bytes = bytes}});
        // Counted before the click, so the wait below sees this request and not an earlier one.
        const std::size_t asked = opens->requests().size();
        press(sheet, "programmePrintChooseClientLogo");
        EXPECT_TRUE(waitFor([&] { return opens->requests().size() > asked; }));
        // The request shows that the dialog was asked, not that the sheet has dealt with the file.
        // A rejected file changes nothing that could be waited for, hence the fixed pause.
        QTest::qWait(50);
    };
    chooseFile(QByteArrayLiteral("plain text saved as png"));
    EXPECT_EQ(logoText->text(), QStringLiteral("No client logo selected"));
    ASSERT_FALSE(opens->requests().empty());
    EXPECT_EQ(opens->requests()[0].title, QStringLiteral("Choose company logo"));

    chooseFile(pngLogo());
    EXPECT_EQ(logoText->text(), QStringLiteral("Client logo selected"));
    EXPECT_TRUE(find(sheet, "programmePrintRemoveClientLogo")->isVisible());
    chooseFile(QByteArray());
    EXPECT_EQ(logoText->text(), QStringLiteral("Client logo selected")) << "an empty file keeps the logo";
    EXPECT_EQ(snackBarText(sheet), QString()) << "and says nothing";

    // Builds while the logo is still selected, so the document is made with a picture in it.
    build(sheet, "programmePrintPreview");
    EXPECT_EQ(preview->shown.size(), 1u);
    EXPECT_EQ(snackBarText(sheet), QString());
    press(sheet, "programmePrintRemoveClientLogo");
    EXPECT_EQ(logoText->text(), QStringLiteral("No client logo selected"));
    closeSheet(sheet);
}

TEST_F(ProgrammePrintSheetTest, theSuggestedRevisionFillsOnlyAnUntouchedFieldOfAnOpenSheet) {
    // Puts "Draft 1" in the register beforehand, so the next free draft it can suggest is "Draft
    // 2".
    issued_documents::PdfReportExport issued{.bytes = QByteArrayLiteral("%PDF-1.7 earlier"),
                                             .fileName = QStringLiteral("programme-earlier.pdf"),
                                             .projectId = projectId,
                                             .reference = QStringLiteral("Draft 1"),
                                             .reportType = QStringLiteral("Programme"),
                                             .title = QStringLiteral("Programme PDF"),
                                             .revisionReference = QStringLiteral("Draft 1")};
    run(issued_documents::recordPdfReportExport(issued));

    ProgrammePrintOptionsSheet* untouched = openSheet(QStringLiteral("Draft 1"));
    ASSERT_NE(untouched, nullptr);
    auto* revision = find<QLineEdit>(untouched, "programmePrintRevision");
    // The field opens with "Draft 1" and changes when the register's answer arrives, so the test
    // polls the text instead of reading it once.
    EXPECT_TRUE(waitFor([&] { return revision->text() == QStringLiteral("Draft 2"); })) << revision->text().toStdString();
    closeSheet(untouched);

    ProgrammePrintOptionsSheet* typed = openSheet(QStringLiteral("Draft 1"));
    ASSERT_NE(typed, nullptr);
    // Typed before the answer arrives. The field then no longer holds the "Draft 1" that was asked
    // about, so the suggestion is dropped.
    typeInto(typed, "programmePrintRevision", QStringLiteral("Rev Q"));
    // Nothing happening gives no signal to wait for, so the test allows the answer a full second.
    QTest::qWait(1000);
    EXPECT_EQ(find<QLineEdit>(typed, "programmePrintRevision")->text(), QStringLiteral("Rev Q"));
    closeSheet(typed);

    // Closed before the register answers: the late answer finds no sheet and changes nothing.
    ProgrammePrintOptionsSheet* closedAtOnce = openSheet(QStringLiteral("Draft 1"));
    ASSERT_NE(closedAtOnce, nullptr);
    closeSheet(closedAtOnce);
    QTest::qWait(1000);
    EXPECT_EQ(window.findChild<ProgrammePrintOptionsSheet*>(), nullptr);
    // The single entry is the one recorded at the top: opening and closing three sheets issues
    // nothing.
    EXPECT_EQ(register_().size(), 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
