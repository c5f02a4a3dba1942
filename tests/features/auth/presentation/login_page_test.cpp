/*
 * Drives the sign-in page through its named widgets against the running backend and checks what a
 * user would meet: messages, destinations, columns, scroll bars and tab order. Pages are mostly
 * built over the fixture's container and share its client, so tests that sign in repeatedly sign
 * out between rounds. Navigation is only recorded in a list, which the tests read and clear. A
 * sign-in finishes later than the click, so its outcome is waited for, while a resize needs the
 * pending events processed before the layout is read.
 */
#include "auth_page_fixture.h"

#include "features/auth/presentation/auth_frame.h"
#include "features/auth/presentation/login_page.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include "core/theme/corvane_theme.h"
#include "support/contrast.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace corvane::auth::testing {
namespace {
namespace CORVANE_UNIT_ID {

// gtest makes a new object for each test, so every test starts with its own client, container and
// empty list of locations.
class LoginPageTest : public AuthPageTest {
protected:
    // The page has no parent and belongs to the caller. It is shown because isVisible() is false
    // for anything inside a hidden window, and it opens at 1280, above the 1200 where two columns
    // begin.
    std::unique_ptr<LoginPage> page(std::optional<QString> returnTarget = std::nullopt, bool siteMode = false) {
        auto result = std::make_unique<LoginPage>(m_container, navigate(), std::move(returnTarget), siteMode);
        result->resize(1280, 900);
        result->show();
        return result;
    }
    // Returns once the button is clicked, not once the sign-in is done; callers then wait for a
    // message or a location.
    void signIn(QWidget* page, const QString& email, const QString& password) {
        type(page, "loginEmail", email);
        type(page, "loginPassword", password);
        click(page, "loginSignIn");
    }
};

TEST_F(LoginPageTest, aWrongPasswordShowsTheFriendlyTextAndLeavesTheUserSignedOut) {
    // The account has to exist, so that the password is the only thing wrong. It is signed out
    // again, so a user found at the end could only come from this attempt.
    const QString email = existingAccount(QStringLiteral("login-wrong"));
    auto login = page();
    signIn(login.get(), email, QStringLiteral("not the password"));
    // This wait runs the event loop until a message exists, so the button below is judged after
    // the attempt was answered.
    EXPECT_EQ(shownMessage(login.get()), QStringLiteral("Email or password is incorrect. If this is a new email, create an account first."));
    EXPECT_TRUE(find<QPushButton>(login.get(), "loginSignIn")->isEnabled());
    EXPECT_EQ(find<QPushButton>(login.get(), "loginSignIn")->text(), QStringLiteral("Sign in"));
    EXPECT_TRUE(m_locations.isEmpty());
    EXPECT_FALSE(m_client->auth().currentUser());
}

TEST_F(LoginPageTest, aBlankEmailOrEmptyPasswordAsksForBothWithoutSigningIn) {
    const QString email = existingAccount(QStringLiteral("login-blank"));
    // Each case lacks one part only: the blank address comes with a valid password, the empty
    // password with a real account.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("   "), kPassword}, {email, QString()}};
    for (const auto& [typedEmail, password] : cases) {
        // A new page for each case: on a reused one the previous message would end the wait in
        // shownMessage() at once.
        auto login = page();
        signIn(login.get(), typedEmail, password);
        EXPECT_EQ(shownMessage(login.get()), QStringLiteral("Enter your email address and password."));
        EXPECT_FALSE(m_client->auth().currentUser());
    }
    EXPECT_TRUE(m_locations.isEmpty());
}

TEST_F(LoginPageTest, aSignInGoesToTheReturnTargetOnlyWhenItIsAnAddressOtherThanTheSignInPages) {
    const QString email = existingAccount(QStringLiteral("login-target"));
    struct Case {
        std::optional<QString> returnTarget;
        QString typedEmail;
        QString expected;
    };
    // The first case also types blanks around the address, which must not spoil the sign-in.
    // "dashboard" has no leading slash; it ends at /dashboard, as do the two sign-in pages and a
    // missing target.
    const Case cases[] = {
        {QStringLiteral("/reports"), QStringLiteral("  ") + email + QStringLiteral(" "), QStringLiteral("/reports")},
        {QStringLiteral("dashboard"), email, QStringLiteral("/dashboard")},
        {QStringLiteral("/login"), email, QStringLiteral("/dashboard")},
        {QStringLiteral("/sign-up"), email, QStringLiteral("/dashboard")},
        {std::nullopt, email, QStringLiteral("/dashboard")},
    };
    for (const Case& c : cases) {
        // A location left from the round before would satisfy the wait below before this sign-in
        // had finished.
        m_locations.clear();
        auto login = page(c.returnTarget);
        signIn(login.get(), c.typedEmail, kPassword);
        ASSERT_TRUE(waitFor([this] { return !m_locations.isEmpty(); })) << c.returnTarget.value_or("none").toStdString();
        // The whole list is compared, so a second navigation recorded by now fails too.
        EXPECT_EQ(m_locations, QStringList{c.expected}) << c.returnTarget.value_or("none").toStdString();
        // Stops the test when nobody is signed in, because the next line reads through the result.
        ASSERT_TRUE(m_client->auth().currentUser());
        EXPECT_EQ(m_client->auth().currentUser()->email, email);
        // The client is shared by all rounds, so the next page must find it signed out again.
        run(m_client->auth().signOut());
    }
}

TEST_F(LoginPageTest, theOperatorAccountTypedInCapitalsGoesToTheAdminConsole) {
    // The operator's account may already exist from an earlier run.
    try {
        run(m_client->auth().signUp(kOperatorEmail, kPassword));
        // Skipped when the sign-up throws, as no session was begun in that case.
        run(m_client->auth().signOut());
    } catch (const std::exception&) {
    }
    // The target is valid, yet /admin is expected: the operator's rule goes before the return
    // target. The configured address is in small letters, so the capitals typed below show that
    // case is ignored.
    auto login = page(QStringLiteral("/reports"));
    signIn(login.get(), kOperatorEmail.toUpper(), kPassword);
    ASSERT_TRUE(waitFor([this] { return !m_locations.isEmpty(); })) << shownMessage(login.get()).toStdString();
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/admin")});
}

TEST_F(LoginPageTest, thePasswordCanBeShownAndFieldsClearedFromTheirButtons) {
    auto login = page();
    auto* password = find<QLineEdit>(login.get(), "loginPassword");
    auto* visibility = find<QAction>(login.get(), "loginPasswordVisibility");
    auto* clearPassword = find<QAction>(login.get(), "loginPasswordClear");
    // The clear button shows only while its field has text: hidden here, visible after typing, and
    // hidden again once triggered.
    EXPECT_FALSE(clearPassword->isVisible());
    type(login.get(), "loginPassword", QStringLiteral("secret"));
    EXPECT_TRUE(clearPassword->isVisible());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(visibility->toolTip(), QStringLiteral("Show password"));
    // trigger() runs the action directly, so no mouse position inside the field is needed. The
    // tooltip names what the next press would do, so it changes along with the echo mode.
    visibility->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(visibility->toolTip(), QStringLiteral("Hide password"));
    clearPassword->trigger();
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_FALSE(clearPassword->isVisible());
    type(login.get(), "loginEmail", QStringLiteral("a@example.com"));
    find<QAction>(login.get(), "loginEmailClear")->trigger();
    EXPECT_TRUE(find<QLineEdit>(login.get(), "loginEmail")->text().isEmpty());

    // Both clicks work on the same page because navigate() only records; the list then shows them
    // in click order.
    click(login.get(), "loginForgotPassword");
    click(login.get(), "loginCreateAccount");
    EXPECT_EQ(m_locations, (QStringList{QStringLiteral("/reset-password"), QStringLiteral("/sign-up")}));
}

TEST_F(LoginPageTest, theFrameHasTwoColumnsFrom1200WideAndTheSiteSignInIsAlwaysOneColumn) {
    auto login = page();
    // 1199 and 1200 are the two sides of the limit, and the step from 1440 to 420 checks the way
    // back to one column.
    const std::pair<int, bool> widths[] = {{1199, false}, {1200, true}, {1440, true}, {420, false}};
    for (const auto& [width, wide] : widths) {
        login->resize(width, 760);
        QApplication::processEvents();
        EXPECT_EQ(login->frame()->isWide(), wide) << width;
        // find() expects the widget to exist even at 1199. It does, because the page opened at
        // 1280 and built its two columns then; in a narrow window they are merely hidden.
        EXPECT_EQ(find(login.get(), "authFrameWide")->isVisible(), wide) << width;
        EXPECT_TRUE(find(login.get(), "authCard")->isVisible()) << width;
    }
    // A window lower than the brand panel keeps the panel's height.
    login->resize(1440, 700);
    QApplication::processEvents();
    // The window is 700 high and the panel at least 820, so the panel is not squeezed to fit.
    EXPECT_GE(find(login.get(), "authBrandPanel")->height(), 820);
    corvane::testing::saveScreenshot(login.get(), QStringLiteral("login_page_wide"));
    login->resize(420, 860);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(login.get(), QStringLiteral("login_page_narrow"));

    // The last argument turns site mode on; 1600 would otherwise be wide enough for two columns.
    auto site = page(QStringLiteral("/site"), true);
    site->resize(1600, 900);
    QApplication::processEvents();
    EXPECT_FALSE(site->frame()->isWide());
    EXPECT_EQ(find<QLabel>(site.get(), "authFrameTitle")->text(), QStringLiteral("Corvane Site Companion"));
    EXPECT_NE(site->findChild<QWidget*>(QStringLiteral("loginCompanionNotice")), nullptr);
    // findChild is used directly since null is the right answer here; find() would record a
    // failure.
    EXPECT_EQ(site->findChild<QWidget*>(QStringLiteral("loginCreateAccount")), nullptr);
    corvane::testing::saveScreenshot(site.get(), QStringLiteral("login_page_site"));
}

// As the application opens: a 1280-wide window maximised on a screen narrower than 1200 (the test
// screen is 800 wide). The window is laid out at 1280 on its way to the screen's width; the page
// shows one column and the two-column one is first built when the window is made wide.
TEST_F(LoginPageTest, aWindowMaximisedOnANarrowScreenBuildsOnlyTheOneColumnUntilItIsMadeWide) {
    // On a screen of 1200 or more the maximised window would rightly have two columns, and the
    // checks below would not apply.
    ASSERT_LT(QGuiApplication::primaryScreen()->availableGeometry().width(), AuthFrame::kWideFrom);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the page as its child and deletes it at the end of the test, hence the plain
    // pointer.
    auto* login = new LoginPage(m_container, navigate(), std::nullopt, false, &window);
    layout->addWidget(login);
    // Set before maximising, so that the window has a wide normal size to start from.
    window.setGeometry(10, 10, 1280, 720);
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    EXPECT_LT(window.width(), AuthFrame::kWideFrom);
    EXPECT_FALSE(login->frame()->isWide());
    EXPECT_TRUE(find(login, "authFrameNarrow")->isVisible());
    EXPECT_TRUE(find(login, "authCard")->isVisible());
    // Null shows that the panel was never built; a panel built and then hidden would still be
    // found.
    EXPECT_EQ(login->findChild<QWidget*>(QStringLiteral("authBrandPanel")), nullptr) << "the two-column page was built";
    corvane::testing::saveScreenshot(&window, QStringLiteral("login_page_maximised_narrow_screen"));

    window.showNormal();
    // Sets the width outright, so the check does not depend on the size showNormal() brings back.
    window.resize(1280, 720);
    QApplication::processEvents();
    EXPECT_TRUE(login->frame()->isWide());
    EXPECT_TRUE(find(login, "authBrandPanel")->isVisible());
    EXPECT_TRUE(find(login, "authCard")->isVisible());
    window.resize(960, 640);
    QApplication::processEvents();
    EXPECT_FALSE(login->frame()->isWide());
    EXPECT_TRUE(find(login, "authFrameNarrow")->isVisible());
    // Here the panel must exist but be hidden: once built, it is kept when the window becomes
    // narrow.
    EXPECT_FALSE(find(login, "authBrandPanel")->isVisible());
}

// The same window with a page of fixed width: maximising leaves the page's size as it was, and the
// page still gets the two columns its width calls for by the time the window shows.
TEST_F(LoginPageTest, aPageWhoseSizeTheMaximisingLeavesAsItWasStillGetsTheColumnsForItsWidth) {
    QWidget window;
    auto* login = new LoginPage(m_container, navigate(), std::nullopt, false, &window);
    // The window has no layout, so nothing resizes the page along with it; the fixed size holds it
    // at 1300.
    login->setFixedSize(1300, 700);
    window.setGeometry(10, 10, 1280, 720);
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    // The window is below the limit and the page above it, so the two checks together show that
    // the page's own width decides the columns.
    EXPECT_LT(window.width(), AuthFrame::kWideFrom);
    EXPECT_TRUE(login->frame()->isWide());
    EXPECT_TRUE(find(login, "authBrandPanel")->isVisible());
    EXPECT_TRUE(find(login, "authCard")->isVisible());
}

TEST_F(LoginPageTest, theSignInPageFitsCommonWindowsWithNothingOverlappingOrCutOff) {
    auto login = page();
    // One page goes through all sizes, so each layout is also reached by a change: 1280 to 1000
    // crosses from two columns to one.
    for (const QSize size : {QSize(1280, 720), QSize(1000, 700), QSize(960, 640)}) {
        login->resize(size);
        QApplication::processEvents();
        const QString name = QStringLiteral("login_page_%1x%2").arg(size.width()).arg(size.height());
        corvane::testing::saveScreenshot(login.get(), name);
        // An empty list is a pass; otherwise its entries are joined into the failure text, one to
        // a line.
        const QStringList squashed = corvane::testing::squashedOrCutOffBelow(login.get());
        EXPECT_TRUE(squashed.isEmpty()) << name.toStdString() << ":\n" << squashed.join(QLatin1Char('\n')).toStdString();
        const QStringList clipped = corvane::testing::clippedOnTheRight(login.get());
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
        // Whatever scrolls, the card reads whole: every field at least its own height.
        for (const char* field : {"loginEmail", "loginPassword"}) {
            auto* edit = find<QLineEdit>(login.get(), field);
            EXPECT_GE(edit->height(), edit->minimumSizeHint().height()) << name.toStdString() << " " << field;
        }
    }
}

TEST_F(LoginPageTest, theSignInPageFitsFrom700To1600WideWithNoTextCut) {
    auto login = page();
    // The page opened at 1280, so 700 first takes it to one column, and the step from 960 to 1280
    // brings the two back.
    for (const QSize size : {QSize(700, 640), QSize(720, 640), QSize(960, 640), QSize(1280, 720), QSize(1600, 900)}) {
        login->resize(size);
        QApplication::processEvents();
        const QString name = QStringLiteral("login_page_fit_%1x%2").arg(size.width()).arg(size.height());
        corvane::testing::saveScreenshot(login.get(), name);
        const QStringList faults = corvane::testing::layoutFaults(login.get(), name);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        auto* signIn = find<QPushButton>(login.get(), "loginSignIn");
        // The size hint is the height the button asks for with its text and style; anything less
        // would squeeze the label.
        EXPECT_GE(signIn->height(), signIn->sizeHint().height()) << name.toStdString();
    }
}

TEST_F(LoginPageTest, tabGoesThroughTheCardInReadingOrder) {
    auto login = page();
    login->activateWindow();
    // Qt gives keyboard focus only within the active window; without this wait focusWidget() could
    // be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
    find<QLineEdit>(login.get(), "loginEmail")->setFocus(Qt::TabFocusReason);
    QStringList order;
    // The name is noted before Tab is pressed, so the fifth press already leaves
    // loginCreateAccount and Shift+Tab has to return to it.
    for (int press = 0; press < 5; ++press) {
        QWidget* focused = QApplication::focusWidget();
        order << (focused ? focused->objectName() : QStringLiteral("(none)"));
        // With no focus the key goes to the page itself, and "(none)" in the list shows where the
        // chain broke.
        QTest::keyClick(focused ? focused : login.get(), Qt::Key_Tab);
    }
    // The small buttons inside the fields, such as loginPasswordVisibility, are not listed: Tab
    // passes them by.
    EXPECT_EQ(order, (QStringList{QStringLiteral("loginEmail"), QStringLiteral("loginPassword"), QStringLiteral("loginSignIn"),
                                  QStringLiteral("loginForgotPassword"), QStringLiteral("loginCreateAccount")}));
    // Back again with Shift+Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("loginCreateAccount"));
}

TEST_F(LoginPageTest, whatScrollsOnTheNavyPageScrollsWithTheDarkThemesBarsWithOrWithoutTheApplicationsTheme) {
    const QColor navy(0x07, 0x0B, 0x1F);
    struct Case {
        QSize size;
        const char* inside;  // what scrolls: the brand panel beside the card, or the one column
    };
    // 1280 is above the limit of 1200 and 960 below it, so the two cases reach the scroll areas of
    // both layouts.
    const Case cases[] = {{QSize(1280, 720), "authBrandPanel"}, {QSize(960, 640), "authCard"}};
    for (const bool themed : {false, true}) {
        // The application gives its pages the dark theme; the page alone has none around it.
        QWidget host;
        if (themed) {
            CorvaneTheme::apply(&host, CorvaneTheme::dark());
        }
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* login = new LoginPage(m_container, navigate(), std::nullopt, false, &host);
        layout->addWidget(login);
        host.show();
        for (const Case& c : cases) {
            host.resize(c.size);
            QApplication::processEvents();
            const std::string name = QStringLiteral("%1 in a %2x%3 window, %4")
                                         .arg(QLatin1String(c.inside))
                                         .arg(c.size.width())
                                         .arg(c.size.height())
                                         .arg(themed ? QStringLiteral("themed") : QStringLiteral("no theme"))
                                         .toStdString();
            QScrollArea* area = nullptr;
            // Climbs from the named widget through its parents to the nearest scroll area, so the
            // test need not know how many widgets lie between. Without one the loop ends at the
            // top with null.
            for (QWidget* up = find(login, c.inside); up && !area; up = up->parentWidget()) {
                area = qobject_cast<QScrollArea*>(up);
            }
            ASSERT_NE(area, nullptr) << name;
            QScrollBar* bar = area->verticalScrollBar();
            // A hidden bar would make the pixels below meaningless, so the case stops here if the
            // content fits.
            ASSERT_TRUE(bar->isVisible()) << name << ": the content is higher than the window";
            // At value 0 the handle lies at the top: a pixel 12 down the middle falls on it, and
            // one 3 from the bottom falls on the track.
            bar->setValue(0);
            const QImage picture = bar->grab().toImage();
            const QColor track = picture.pixelColor(picture.width() / 2, picture.height() - 3);
            const QColor handle = picture.pixelColor(picture.width() / 2, 12);
            // A contrast ratio of 1 means equal colours. The track must stay below 1.5 to blend
            // into the navy, while the handle needs at least 3 against the track to be seen.
            EXPECT_LT(corvane::testing::contrastRatio(track, navy), 1.5) << name << ": a light track " << track.name().toStdString();
            EXPECT_GE(corvane::testing::contrastRatio(handle, track), 3.0) << name << ": the handle " << handle.name().toStdString();
        }
        // The last case left the host at 960x640, the size the picture's name gives.
        corvane::testing::saveScreenshot(&host, themed ? QStringLiteral("login_page_themed_960x640") : QStringLiteral("login_page_bare_960x640"));
    }
}

// A machine without a keyring: the session lives in memory only, and the sign-in page says so
// (before, only the log did, and the next start showed sign-in with no word why).
TEST_F(LoginPageTest, withoutAKeyringThePageSaysTheSignInIsNotKept) {
    const auto kept = page();
    EXPECT_EQ(kept->findChild<QLabel*>(QStringLiteral("loginKeyringNotice")), nullptr) << "a working store says nothing";

    const auto& environment = BackendEnvironment::get();
    backend::SupabaseClientOptions options;
    options.url = QUrl(environment.url);
    options.anonKey = QString::fromLatin1(environment.anonKey);
    auto failing = std::make_shared<MemorySecureStorage>();
    // Set before the client is initialised, so the client meets a failing store from the start.
    failing->setFailing(true);
    options.sessionStorage = failing;
    auto client = std::make_unique<backend::SupabaseClient>(options);
    run(client->initialize());
    // The notice depends on this state, so the test stops if the client believes it can keep the
    // session.
    ASSERT_FALSE(client->auth().persistsSession());
    // A container of its own leads the page to this client instead of the fixture's. The client is
    // declared first and so outlives both container and page.
    ProviderContainer container;
    container.overrideWithValue(supabaseProvider, client.get());

    LoginPage unkept(container, navigate(), std::nullopt, false);
    unkept.resize(1280, 900);
    unkept.show();
    auto* notice = unkept.findChild<QLabel*>(QStringLiteral("loginKeyringNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("This computer has no keyring: you will be asked to sign in each time Corvane starts."));
    EXPECT_TRUE(notice->isVisible());
}

// An account whose address a company invited hears of it when signing in; joining stays with the
// mailed link. An account nobody invited hears nothing.
TEST_F(LoginPageTest, aSignInTellsOfAnInvitationWaitingForTheAddress) {
    BackendFixture fixture;
    const corvane::testing::TestUser inviter = fixture.createUser(QStringLiteral("login-inviter"));
    const QString workspace = fixture.createWorkspace(inviter, QStringLiteral("Fenwick Lane Builders Ltd"));
    // Put in small letters once, so the invitation row, the typed address and the comparison in
    // the loop share one spelling.
    const QString invited = existingAccount(QStringLiteral("login-invited")).toLower();
    fixture.insert(QStringLiteral("workspace_invitations"),
                   Json{{"workspace_id", workspace.toStdString()}, {"invited_email", invited.toStdString()}, {"company_role", "user"}});
    const QString uninvited = existingAccount(QStringLiteral("login-uninvited"));
    for (const QString& email : {invited, uninvited}) {
        // The new page keeps the first round's snack bar from being found in the second, where
        // none is expected.
        auto login = page();
        signIn(login.get(), email, kPassword);
        ASSERT_TRUE(waitFor([&] { return !m_locations.isEmpty(); })) << email.toStdString();
        // One invitation was inserted, hence the count of 1; the uninvited account expects no
        // text.
        const QString expected = email == invited ? LoginPage::pendingInvitationText(1) : QString();
        // With nothing expected the condition never holds, so the full 3 seconds pass and a wrong
        // message has time to appear. The result is left unused because the next line judges the
        // text.
        waitFor([&] { return corvane::testing::snackBarText(login.get()) == expected && !expected.isEmpty(); }, 3000);
        EXPECT_EQ(corvane::testing::snackBarText(login.get()), expected) << email.toStdString();
        run(m_client->auth().signOut());
        m_locations.clear();
    }
    // The loop compares the page with this same function, so the wording itself is checked here.
    EXPECT_EQ(LoginPage::pendingInvitationText(1),
              QStringLiteral("You have a pending invitation to join a company on Corvane. Open the link in the invitation email to accept it."));
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::auth::testing
