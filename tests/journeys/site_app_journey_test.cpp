// The site app and the desktop, there and back: the site manager opens the site app from its
// corvane:// link in a Corvane of their own, signs in and records a snag with its photo, a
// variation raised at a site meeting and the day's diary; the office's desktop shows each on the
// project's own pages; the diary edited on the desktop reads the same in the site app once the
// site app syncs.
#include "journeys/support/journey_test.h"
#include "journeys/support/second_corvane.h"

#include "app_shell/router/app_router.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/daily_diary_desktop_card.h"
#include "features/actions/presentation/desktop_snag_row_card.h"
#include "support/qstring_printer.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::waitFor;

// One password serves the sign-up in SetUp, the site app's login form and the desktop's sign-in,
// so the three can't drift apart.
const QString kPassword = QStringLiteral("Journey-Pass-2026!");

// Every text a shown label or button under `root` holds.
QStringList textsUnder(QWidget* root) {
    QStringList texts;
    // A null root gives an empty list instead of a crash, so a failure message can ask for the
    // texts before a page is shown. findChildren goes down through the whole tree but leaves out
    // `root` itself.
    for (QWidget* widget : root ? root->findChildren<QWidget*>() : QList<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts << testing::shownText(label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // QAbstractButton is the common base of push buttons, tool buttons and check boxes, so
            // one branch reads them all.
            texts << button->text();
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            texts << line->text();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            texts << plain->toPlainText();
        }
    }
    return texts;
}

// Holds what the site app and the desktop share: one account, one project in its workspace and one
// photo on disk. Both apps meet only through the backend, so what one shows of the other's work
// has been stored and read back.
class SiteAppJourney : public testing::JourneyTest {
protected:
    // The base runs first because the steps below use its fixture. After that each step needs the
    // one before: the account gives the user id, the id the workspace, the workspace the project
    // and the project its statement row.
    void SetUp() override {
        JourneyTest::SetUp();
        // The unique suffix gives each run its own address, so signing up doesn't meet an account
        // left by an earlier run.
        email = QStringLiteral("site-manager-%1@example.com").arg(testing::BackendFixture::uniqueSuffix().toLower());
        backend::SupabaseClient accounts({.url = QUrl(testing::BackendEnvironment::get().url),
                                          .anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey)});
        const backend::AuthResponse account = async::runToCompletion(accounts.auth().signUp(email, kPassword));
        // A fatal failure here makes googletest skip the test body but still run TearDown, which
        // is why TearDown can't count on an open desktop.
        ASSERT_TRUE(account.user);
        // The user's id is read from the response already held, so ending this client's session
        // loses nothing the next lines need.
        async::runToCompletion(accounts.auth().signOut());
        const QString userId = account.user->id;
        const QString workspace = fixture.createWorkspace({userId, email, fixture.userToken(userId)}, QStringLiteral("Harbour Builders"));
        project = fixture.createProject(workspace, QStringLiteral("Elm Court"), Json{{"status", "Active"}});
        // The statement a variation raised on site is added to.
        const Json statement = Json::parse(R"({"financial_statements": [{"id": "main", "name": "Main works", "authorised_value": 100000}],
                                               "variations": []})");
        // Both parameters are passed as text, so the casts turn them into the uuid and jsonb the
        // columns take. The statement starts with no variations, so one found on the commercial
        // page later must have come from the journey.
        fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                   "VALUES ($1::uuid, $2::jsonb) RETURNING project_id"),
                    {project, json::dump(statement)});
        photo = QDir(files.path()).filePath(QStringLiteral("skirting.jpg"));
        QImage image(QSize(800, 600), QImage::Format_RGB32);
        // A QImage built from a size alone holds uninitialised pixels, so it is filled before it
        // is saved.
        image.fill(Qt::darkRed);
        // save() returns false when the path can't be written or Qt has no JPEG writer; stopping
        // here keeps that from showing up later as a missing thumbnail.
        ASSERT_TRUE(image.save(photo, "JPEG", 90));
    }
    // The desktop is moved off the project's pages before the base takes things down. The check on
    // the router covers a run that stopped in the site app's part, before openCorvane() was
    // reached.
    void TearDown() override {
        if (router()) {
            router()->go(QStringLiteral("/dashboard"));
        }
        JourneyTest::TearDown();
    }

    // The hub's card of a site workflow in the form the window's width gives it.
    static bool openWorkflow(testing::SecondCorvane& site, const QString& name) {
        const QStringList forms{QStringLiteral("tablet-workflow-") + name, QStringLiteral("mobile-workflow-") + name};
        // The two forms are tried in turn with short waits, since the form isn't known beforehand.
        // With neither showing, 50 rounds of 2 waits of 200 come to 20,000 before the search gives
        // up.
        for (int round = 0; round < 50; ++round) {
            for (const QString& card : forms) {
                if (site.waitFor(card, 200)) {
                    // The first card found settles the result: a click that fails returns false at
                    // once and isn't tried again.
                    return site.click(card);
                }
            }
        }
        return false;
    }

    // Back from a screen, past each screen named in `through` (a visit's list), to the project's hub.
    static bool backToHub(testing::SecondCorvane& site, const QStringList& through = {}) {
        // The hub is added as the last stop, so the number of Back presses is one more than the
        // screens named. An empty `through` presses Back once; a visit's list presses it twice,
        // first to the list and then to the hub.
        for (const QString& screen : through + QStringList{QStringLiteral("mobile-project-hub")}) {
            // The three steps short-circuit: Back must be there before it is clicked, and the
            // screen it leads to must show before the next round presses Back again. Without that
            // last wait a second press could land on the screen being left.
            if (!site.waitFor(QStringLiteral("mobileItemsBack")) || !site.click(QStringLiteral("mobileItemsBack")) ||
                !site.waitFor(screen)) {
                // ASSERT_ macros need a function returning void, so the failure is recorded with
                // ADD_FAILURE and the false result lets the caller's ASSERT_TRUE stop the test.
                // The message carries the screen's name and a screenshot.
                ADD_FAILURE() << "not back at " << screen.toStdString() << ": "
                              << site.screenshot(QStringLiteral("journey-site-app-back")).toStdString();
                return false;
            }
        }
        return true;
    }

    // Opens the shown register's days, which its day headers open.
    void openDays() const {
        for (actions::RecordDateGroupSection* day : window()->findChildren<actions::RecordDateGroupSection*>()) {
            // Days already open are passed over, so this can be called on every poll while the
            // register is still filling.
            if (day->isVisible() && !day->isExpanded()) {
                day->setExpanded(true);
            }
        }
    }

    // Looks within the shown page for a visible button whose whole text matches, and returns the
    // first one. Null means no page or no such button, so callers check before clicking.
    QAbstractButton* shownButton(const QString& text) const {
        for (QAbstractButton* button : shownPage() ? shownPage()->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
            if (button->isVisible() && button->text() == text) {
                return button;
            }
        }
        return nullptr;
    }

    QStringList pageTexts() const { return textsUnder(shownPage()); }
    // Matches part of a text, so a title inside a longer label counts. The page is read afresh on
    // each call, which lets a wait poll it.
    bool pageShows(const QString& text) const {
        for (const QString& shownText : pageTexts()) {
            if (shownText.contains(text)) {
                return true;
            }
        }
        return false;
    }

    QString email;
    QString project;
    // Lives as long as the fixture and takes its files with it when destroyed, so the photo stays
    // on disk while the site app reads it.
    QTemporaryDir files;
    QString photo;
};

// The site app makes all three records before the desktop opens, then stays open on the diary's
// report so the last step can sync it. Reordering the parts means checking which screen the site
// app was left on.
TEST_F(SiteAppJourney, aSnagAVariationAndADiaryMadeInTheSiteAppShowOnTheDesktopAndADesktopDiaryEditShowsInTheSiteAppAfterItsSync) {
    // The link is given at launch, before anyone has signed in. No step after the login opens the
    // project by hand, so finding the workflow cards shows that the link's target outlived the
    // sign-in.
    testing::SecondCorvane site({QStringLiteral("corvane://mobile/projects/") + project});
    ASSERT_TRUE(site.waitFor(QStringLiteral("loginEmail"), 30000)) << site.shownTexts().join(" | ").toStdString() << site.log().toStdString();
    ASSERT_TRUE(site.type(QStringLiteral("loginEmail"), email));
    ASSERT_TRUE(site.type(QStringLiteral("loginPassword"), kPassword));
    ASSERT_TRUE(site.click(QStringLiteral("loginSignIn")));

    // A snag, with the photo the site app asks for.
    ASSERT_TRUE(openWorkflow(site, QStringLiteral("Snag List"))) << site.shownTexts().join(" | ").toStdString();
    // Each click may bring up a screen a moment later, so the control that marks the new screen is
    // waited for before it is used. The same pairing runs through the rest of the site app's
    // steps.
    ASSERT_TRUE(site.waitFor(QStringLiteral("snag-add")));
    ASSERT_TRUE(site.click(QStringLiteral("snag-add")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("snag-list-start-add")));
    ASSERT_TRUE(site.click(QStringLiteral("snag-list-start-add")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("snag-note")));
    ASSERT_TRUE(site.type(QStringLiteral("snag-note"), QStringLiteral("Skirting chipped by the door")));
    ASSERT_TRUE(site.type(QStringLiteral("snag-owner"), QStringLiteral("Joinery")));
    // The answer is set before the button is clicked, because the click is what opens the file
    // dialog.
    ASSERT_TRUE(site.answerFileDialogsWith(photo));
    ASSERT_TRUE(site.click(QStringLiteral("photoRowAdd")));
    // The thumbnail shows that the photo was taken in; saving before it appears could store the
    // snag without its photo.
    ASSERT_TRUE(site.waitFor(QStringLiteral("photoRowThumbnail-1")));
    ASSERT_TRUE(site.click(QStringLiteral("snag-save")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("snag-list-card"), 30000)) << site.shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(backToHub(site)) << site.shownTexts().join(" | ").toStdString();

    // A variation raised at the week's site meeting.
    ASSERT_TRUE(openWorkflow(site, QStringLiteral("Site Meeting Notes"))) << site.shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(site.waitFor(QStringLiteral("site-notes-new-visit")));
    ASSERT_TRUE(site.click(QStringLiteral("site-notes-new-visit")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("site-report-setup")));
    ASSERT_TRUE(site.type(QStringLiteral("site-report-week"), QStringLiteral("7")));
    ASSERT_TRUE(site.type(QStringLiteral("site-report-summary"), QStringLiteral("Progress meeting")));
    ASSERT_TRUE(site.click(QStringLiteral("site-report-create")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("site-report-card"), 30000)) << site.shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(site.click(QStringLiteral("site-report-card")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("site-report-add-note")));
    ASSERT_TRUE(site.click(QStringLiteral("site-report-add-note")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("mobileCaptureCategory")));
    // The category is what makes this note a variation; the commercial page is searched for its
    // title further down.
    ASSERT_TRUE(site.choose(QStringLiteral("mobileCaptureCategory"), QStringLiteral("Variation")));
    ASSERT_TRUE(site.type(QStringLiteral("mobileCaptureTitle"), QStringLiteral("Extra drainage run")));
    ASSERT_TRUE(site.click(QStringLiteral("mobileCaptureSave")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("site-meeting-items"), 30000)) << site.shownTexts().join(" | ").toStdString();
    // Two presses of Back: from the visit to the list with the new-visit button, then from the
    // list to the hub.
    ASSERT_TRUE(backToHub(site, {QStringLiteral("site-notes-new-visit")})) << site.shownTexts().join(" | ").toStdString();

    // The day's diary.
    ASSERT_TRUE(openWorkflow(site, QStringLiteral("Daily Site Diary"))) << site.shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(site.waitFor(QStringLiteral("diary-add")));
    ASSERT_TRUE(site.click(QStringLiteral("diary-add")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("diary-start-continue")));
    ASSERT_TRUE(site.click(QStringLiteral("diary-start-continue")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("diary-field-work_carried_out")));
    ASSERT_TRUE(site.type(QStringLiteral("diary-field-work_carried_out"), QStringLiteral("Brickwork to level 2")));
    ASSERT_TRUE(site.type(QStringLiteral("diary-field-areas"), QStringLiteral("Block A")));
    ASSERT_TRUE(site.click(QStringLiteral("diary-save")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("diary-report-card"), 30000)) << site.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(site.text(QStringLiteral("diary-report-areas")), QStringLiteral("Areas: Block A"));

    // The office's desktop: each on the project's pages.
    openCorvane();
    ASSERT_TRUE(signIn(email, kPassword));
    router()->go(QStringLiteral("/projects/") + project + QStringLiteral("/snag-list"));
    const actions::DesktopSnagRowCard* snag = nullptr;
    // Each poll clicks "Open list" if it is shown and then looks for the card, so a list that
    // loads late is still opened.
    EXPECT_TRUE(waitFor([&] {
        if (QAbstractButton* open = shownButton(QStringLiteral("Open list"))) {
            open->click();
        }
        for (const actions::DesktopSnagRowCard* card : window()->findChildren<actions::DesktopSnagRowCard*>()) {
            if (card->isVisible() && card->item().title == QStringLiteral("Skirting chipped by the door")) {
                snag = card;
            }
        }
        return snag != nullptr;
    }, 30000)) << pageTexts().join(u" | ").toStdString();
    // The wait above is an EXPECT and lets the test go on after a timeout, so the card may still
    // be null here.
    if (snag) {
        EXPECT_EQ(snag->item().photoUrls.size(), 1) << "the snag's photo came with it";
    }
    testing::saveScreenshot(window(), QStringLiteral("journey-site-app-desktop-snags"));

    router()->go(QStringLiteral("/projects/") + project + QStringLiteral("/commercial"));
    EXPECT_TRUE(waitFor([&] { return pageShows(QStringLiteral("Extra drainage run")); }, 30000)) << pageTexts().join(u" | ").toStdString();

    router()->go(QStringLiteral("/projects/") + project + QStringLiteral("/actions?section=Daily%20Site%20Diary"));
    actions::DailyDiaryDesktopCard* diary = nullptr;
    // Asserted, not expected, because the lines below use the diary card. The days are opened
    // inside the poll, since a day that arrives late would otherwise stay closed with its card
    // hidden.
    ASSERT_TRUE(waitFor([&] {
        openDays();
        diary = window()->findChild<actions::DailyDiaryDesktopCard*>();
        return diary && diary->isVisible();
    }, 30000)) << pageTexts().join(u" | ").toStdString();
    QStringList answers;
    for (actions::DailyDiaryAnswerRow* row : diary->answerRows()) {
        answers << row->answer();
    }
    // QStringList::contains compares whole strings, so one answer must equal what was typed on
    // site, with nothing added.
    EXPECT_TRUE(answers.contains(QStringLiteral("Brickwork to level 2"))) << answers.join(u" | ").toStdString();

    // The office corrects the areas; the site app reads it once it has synced.
    diary->editButton()->click();
    QDialog* editor = testing::waitForDialog(window(), "dailyDiaryDialog");
    ASSERT_TRUE(editor);
    auto* areas = editor->findChild<QPlainTextEdit*>(QStringLiteral("dailyDiaryPrompt_areas"));
    ASSERT_TRUE(areas);
    areas->setPlainText(QStringLiteral("Block A and Block B"));
    editor->findChild<QPushButton*>(QStringLiteral("dailyDiarySave"))->click();
    // Waits until the edit is in the database before the site app is told to sync; an earlier sync
    // could read the old diary and never show the new areas. The count is cast to text because it
    // is compared with the string "1".
    ASSERT_TRUE(waitFor([&] {
        return fixture.sqlValue(QStringLiteral("SELECT count(*)::text FROM project_action_items WHERE project_id = $1::uuid "
                                               "AND client_journal::text LIKE '%Block A and Block B%'"),
                                {project}) == QStringLiteral("1");
    }, 30000));

    ASSERT_TRUE(site.press(QStringLiteral("F5")));
    // The card already reads "Areas: Block A", so the wait is for the longer text, which the old
    // value can't satisfy.
    EXPECT_TRUE(site.waitFor(QStringLiteral("Areas: Block A and Block B"), 30000))
        << site.text(QStringLiteral("diary-report-areas")).toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
