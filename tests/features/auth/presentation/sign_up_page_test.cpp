/*
 * Fills in and submits a SignUpPage over a running backend, then checks the message shown, the
 * navigation asked for and the account that results. An Entry holds one set of form values, fill()
 * puts it into the page, and the tests click the create button and read the outcome. The page
 * shares its session with m_client, so a successful sign-up shows there as the current user, and a
 * refused one must leave both it and m_locations empty. The last two tests look at the layout at
 * several window sizes.
 */
#include "auth_page_fixture.h"

#include "core/backend/backend_error.h"
#include "features/auth/presentation/sign_up_page.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QTest>

namespace corvane::auth::testing {
namespace {
namespace CORVANE_UNIT_ID {

class SignUpPageTest : public AuthPageTest {
protected:
    std::unique_ptr<SignUpPage> page() {
        auto result = std::make_unique<SignUpPage>(m_container, navigate());
        result->resize(1280, 1000);
        result->show();
        return result;
    }
    // The tests fill this by position, so the order of the members matters. Consent is last and
    // defaults to true: six values mean a ticked box, and a seventh value of false leaves it
    // clear.
    struct Entry {
        QString fullName;
        QString companyName;
        QString email;
        QString contactNumber;
        QString password;
        QString confirmation;
        bool consent = true;
    };
    void fill(QWidget* page, const Entry& entry) {
        type(page, "signUpFullName", entry.fullName);
        type(page, "signUpCompanyName", entry.companyName);
        type(page, "signUpEmail", entry.email);
        type(page, "signUpContactNumber", entry.contactNumber);
        type(page, "signUpPassword", entry.password);
        type(page, "signUpConfirmPassword", entry.confirmation);
        // Sets the state outright, where a click would toggle whatever state the box had before.
        find<QCheckBox>(page, "signUpConsent")->setChecked(entry.consent);
    }
};

TEST_F(SignUpPageTest, aNewAccountIsCreatedWithItsSignUpRecordAndOpensTheCompanySettings) {
    // The address must be unknown to the backend for the first sign-up to succeed; the second half
    // of the test then uses it again.
    const QString email = uniqueEmail(QStringLiteral("signup-new"));
    auto signUp = page();
    // The outer blanks must be gone from the stored record, while the blank inside the number
    // stays: " 01234 567890 " is kept as "01234 567890".
    fill(signUp.get(), {QStringLiteral(" Ada Builder "), QStringLiteral(" Acme Build Ltd "), QStringLiteral(" ") + email,
                        QStringLiteral(" 01234 567890 "), kPassword, kPassword});
    click(signUp.get(), "signUpCreate");
    ASSERT_TRUE(waitFor([this] { return !m_locations.isEmpty(); })) << shownMessage(signUp.get()).toStdString();
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/settings")});

    const auto user = m_client->auth().currentUser();
    // Creating the account also signs it in, so no separate sign-in comes before this. The
    // assertion stops the test before the empty value would be read.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, email);
    const Json& record = user->userMetadata;
    // An absent key reads as an empty string here and fails the comparison instead of throwing.
    EXPECT_EQ(record.value("full_name", ""), "Ada Builder");
    EXPECT_EQ(record.value("business_name", ""), "Acme Build Ltd");
    EXPECT_EQ(record.value("phone_number", ""), "01234 567890");
    // The record names the accepted terms by address, version and digest, which ties the consent
    // to one exact text.
    EXPECT_EQ(record.value("terms_url", ""), "https://app.corvane.example/legal/terms");
    EXPECT_EQ(record.value("terms_version", ""), "2026-08-17");
    EXPECT_EQ(record.value("terms_document_sha256", ""), std::string(64, 'c'));
    EXPECT_EQ(record.value("privacy_url", ""), "https://app.corvane.example/legal/privacy");
    EXPECT_EQ(record.value("privacy_version", ""), "2026-08-17");
    // The time differs from run to run, so its presence is all that is checked.
    EXPECT_TRUE(record.contains("legal_acceptance_client_recorded_at"));

    // The same address again is refused in the page's words.
    run(m_client->auth().signOut());
    // Forgets the first navigation, so that the empty list expected at the end speaks for the
    // second attempt alone.
    m_locations.clear();
    auto again = page();
    // Both names are left empty, and the refusal is still about the address: empty names do not
    // stop the form from being sent.
    fill(again.get(), {{}, {}, email, QStringLiteral("01234"), kPassword, kPassword});
    click(again.get(), "signUpCreate");
    EXPECT_EQ(shownMessage(again.get()), QStringLiteral("That email is already registered. Please log in instead."));
    // After a refusal the form must be usable again with another address.
    EXPECT_TRUE(find<QPushButton>(again.get(), "signUpCreate")->isEnabled());
    EXPECT_TRUE(m_locations.isEmpty());
}

TEST_F(SignUpPageTest, eachFailedCheckShowsItsMessageKeepsTheFieldsAndSendsNothing) {
    const QString email = uniqueEmail(QStringLiteral("signup-checks"));
    struct Case {
        Entry entry;
        QString message;
    };
    // The first entry differs from its confirmation by one trailing blank, so passwords are
    // compared untrimmed. In the second both are empty and therefore match, which leads on to the
    // message for missing values. An address or number of blanks counts as missing. The last entry
    // is complete apart from the consent.
    const Case cases[] = {
        {{{}, {}, email, QStringLiteral("0123"), kPassword, kPassword + QStringLiteral(" ")}, QStringLiteral("Passwords do not match.")},
        {{{}, {}, email, QStringLiteral("0123"), {}, {}}, QStringLiteral("Enter an email address and password.")},
        {{{}, {}, QStringLiteral("   "), QStringLiteral("0123"), kPassword, kPassword}, QStringLiteral("Enter an email address and password.")},
        {{{}, {}, email, QStringLiteral("   "), kPassword, kPassword}, QStringLiteral("Enter a contact phone number.")},
        {{QStringLiteral("Ada"), QStringLiteral("Acme"), email, QStringLiteral("0123"), kPassword, kPassword, false},
         QStringLiteral("Tick the box to accept the Corvane Terms and Conditions and the Privacy Notice before creating your account.")},
    };
    for (const Case& c : cases) {
        // A new page for each case keeps the message of the case before from being taken for this
        // one's.
        auto signUp = page();
        fill(signUp.get(), c.entry);
        click(signUp.get(), "signUpCreate");
        EXPECT_EQ(shownMessage(signUp.get()), c.message);
        // Compared with the entry as it was given: the address of three blanks must still be three
        // blanks, so trimming for the check may not rewrite the field.
        EXPECT_EQ(find<QLineEdit>(signUp.get(), "signUpEmail")->text(), c.entry.email);
    }
    EXPECT_TRUE(m_locations.isEmpty());
    EXPECT_FALSE(m_client->auth().currentUser());
    // No account was made for the address.
    try {
        // Three of the cases pair this address with kPassword, so an account created by one of
        // them would let this sign-in through.
        run(m_client->auth().signInWithPassword(email, kPassword));
        FAIL() << "an account exists";
    } catch (const backend::AuthError& error) {
        // The wording is checked because another kind of AuthError would not prove that the
        // account is absent.
        EXPECT_TRUE(error.text().contains(QStringLiteral("Invalid login credentials"))) << error.what();
    }
}

// The backend's refusal of a short password reads as its sentence, without the codes in brackets.
TEST_F(SignUpPageTest, aWeakPasswordIsRefusedInASentence) {
    auto signUp = page();
    // "abc" is given twice, so the passwords match and the form goes on to the backend. The limit
    // of 6 is the backend's, not the 8 that the reset page asks for.
    fill(signUp.get(), {QStringLiteral("Ada"), QStringLiteral("Acme"), uniqueEmail(QStringLiteral("signup-weak")), QStringLiteral("0123"),
                        QStringLiteral("abc"), QStringLiteral("abc")});
    click(signUp.get(), "signUpCreate");
    ASSERT_TRUE(waitFor([&] { return signUp->findChild<AuthInlineMessage*>() != nullptr; }));
    EXPECT_EQ(shownMessage(signUp.get()), QStringLiteral("Password should be at least 6 characters."));
    EXPECT_TRUE(m_locations.isEmpty());
}

// At 1280 x 720 the consent refusal is shown whole, nothing of the form cut by it.
TEST_F(SignUpPageTest, theConsentRefusalReadsWholeAt1280x720) {
    auto signUp = page();
    // Replaces the height of 1000 that page() gives, so the form has less room than in the other
    // tests.
    signUp->resize(1280, 720);
    QApplication::processEvents();
    fill(signUp.get(), {QStringLiteral("Ada"), QStringLiteral("Acme"), uniqueEmail(QStringLiteral("signup-consent")), QStringLiteral("0123"),
                        kPassword, kPassword, false});
    click(signUp.get(), "signUpCreate");
    // Asserted, since the measurements below mean nothing without this message on the page.
    ASSERT_EQ(shownMessage(signUp.get()),
              QStringLiteral("Tick the box to accept the Corvane Terms and Conditions and the Privacy Notice before creating your account."));
    // Gives the layout and the scrolling time to settle before positions are measured.
    QTest::qWait(100);
    corvane::testing::saveScreenshot(signUp.get(), QStringLiteral("sign_up_page_consent_1280x720"));
    const QStringList faults = corvane::testing::layoutFaults(signUp.get(), QStringLiteral("sign-up 1280x720"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The card scrolls to the refusal: the user sees it whole without looking for it.
    auto* message = signUp->findChild<AuthInlineMessage*>();
    ASSERT_NE(message, nullptr);
    QWidget* viewport = nullptr;
    // Climbs from the message to the nearest enclosing scroll area and stops there. The content of
    // a scroll area is a descendant of its viewport, which is what mapTo below needs: it accepts
    // an ancestor only.
    for (QWidget* ancestor = message->parentWidget(); ancestor && !viewport; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            viewport = area->viewport();
        }
    }
    ASSERT_NE(viewport, nullptr);
    // The position is relative to the visible part, so scrolling changes it. In a viewport 500
    // high, a message 40 high at 480 would end at 519 and fail, and one scrolled off the top would
    // have a negative top.
    const QRect inView(message->mapTo(viewport, QPoint(0, 0)), message->size());
    EXPECT_TRUE(viewport->rect().contains(inView)) << "message at " << inView.top() << ".." << inView.bottom() << " in a viewport of "
                                                   << viewport->height();
}

TEST_F(SignUpPageTest, theFooterLeadsToSignInAndThePageShowsAtBothWidths) {
    auto signUp = page();
    click(signUp.get(), "signUpLogin");
    // Read without a wait: the footer has to ask for the sign-in page by the time the click
    // returns.
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/login")});
    signUp->resize(1440, 1000);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(signUp.get(), QStringLiteral("sign_up_page_wide"));
    signUp->resize(420, 1100);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(signUp.get(), QStringLiteral("sign_up_page_narrow"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::auth::testing
