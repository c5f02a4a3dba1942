// The labour model page's frame as a user meets it, offscreen: the commercial access check, the
// actions of the top bar and the back controls of a pushed page.
#include "features/labour/presentation/project_labour_model_page.h"

#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/permissions/data/permissions_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::waitFor;

// The defaults give an active member without the commercial right, so a case passes just what
// differs from that. The three ids are fixed, which makes two rows from this helper the same
// person in the same workspace.
std::optional<permissions::WorkspaceMember> member(permissions::CompanyRole role, const char* status = "active",
                                                   bool commercialRight = false) {
    permissions::WorkspaceMember row;
    row.id = u"m"_s;
    row.workspaceId = u"w"_s;
    row.userId = u"u"_s;
    row.companyRole = role;
    row.status = QString::fromUtf8(status);
    row.canViewCommercial = commercialRight;
    return row;
}

// As in the app, the page's sources have a backend client; nothing answers at this address.
class UnreachableBackend {
public:
    // setSupabase installs the client for the whole process, not for this object. A test therefore
    // declares its UnreachableBackend before the container and the page, so that it is destroyed
    // after them and the client stays in place while they live.
    UnreachableBackend() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(u"http://127.0.0.1:9"_s);
        options.anonKey = u"anon"_s;
        backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    }
    // Clearing the client leaves the next test without one, which the built-in defaults test at
    // the end of this file requires.
    ~UnreachableBackend() { backend::setSupabase(nullptr); }
};

projects::Project riverside() {
    projects::Project project;
    project.id = u"p1"_s;
    project.projectName = u"Riverside Depot"_s;
    return project;
}

// A missing label and a label without text both give an empty string, so callers can read
// isEmpty() as "nothing is shown here".
QString shownText(const QWidget& page, const char* objectName) {
    const QLabel* label = page.findChild<QLabel*>(QString::fromUtf8(objectName));
    return label ? label->text() : QString();
}

TEST(ProjectLabourModelPage, theCommercialViewOpensOnlyForActiveMembersWithTheRight) {
    const UnreachableBackend backend;
    using permissions::CompanyRole;
    // `refused` is what the page does, and it is not the plain opposite of
    // canOpenCommercialLabour. In the operational case without a member the function says false,
    // yet the page is not refused, because that view does not ask for the right.
    const struct {
        const char* name;
        std::optional<permissions::WorkspaceMember> member;
        bool commercial;
        bool refused;
    } cases[] = {
        {"no commercial right", member(CompanyRole::User), true, true},
        {"the right, not active", member(CompanyRole::User, "removed", true), true, true},
        {"no member", std::nullopt, true, true},
        {"the right", member(CompanyRole::User, "active", true), true, false},
        {"an administrator", member(CompanyRole::CompanyAdmin), true, false},
        {"the operational view, no member", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        // For the operational case this works out as false && true, so false is expected from the
        // function for a missing member.
        EXPECT_EQ(canOpenCommercialLabour(c.member), c.commercial && !c.refused) << c.name;
        ProviderContainer container;
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, c.member);
        ProjectLabourModelPage::Fields fields;
        fields.projectId = u"p1"_s;
        fields.commercial = c.commercial;
        fields.project = riverside();
        ProjectLabourModelPage page(container, nullptr, fields);
        page.resize(1280, 800);
        page.show();
        // The result of the wait is ignored on purpose: in the cases that are not refused the
        // notice does not come and the wait runs to its limit, and the next line decides.
        waitFor([&] { return !shownText(page, "labourNoAccess").isEmpty(); }, 300);
        EXPECT_EQ(shownText(page, "labourNoAccess").isEmpty(), !c.refused) << c.name;
        if (c.refused) {
            EXPECT_EQ(shownText(page, "labourNoAccess"), u"You do not have access to commercial information."_s);
            EXPECT_FALSE(page.controller().model().has_value()) << c.name << ": nothing is loaded";
            const QPushButton* save = page.findChild<QPushButton*>(u"labourSaveAction"_s);
            ASSERT_NE(save, nullptr) << c.name;
            EXPECT_EQ(save->text(), u"Saved"_s) << c.name;
            // Of the refused cases one has no member, so a single screenshot is written and no
            // later case overwrites it.
            if (!c.member) {
                corvane::testing::saveScreenshot(&page, u"labour-page-no-access"_s);
            }
        }
        EXPECT_EQ(page.shell()->options().title,
                  c.commercial ? u"Commercial Labour Model"_s : u"Operational Labour Model"_s);
        EXPECT_EQ(page.shell()->options().subtitle,
                  c.commercial ? u"Riverside Depot · price the operational allowance"_s
                               : u"Riverside Depot · weekly internal site-team allowance"_s);
        // The PDF action belongs to the operational view. It is looked up by object name, so
        // renaming the button would make the commercial cases pass for the wrong reason.
        EXPECT_EQ(page.findChild<QPushButton*>(u"labourPdfAction"_s) != nullptr, !c.commercial) << c.name;
    }
}

TEST(ProjectLabourModelPage, aPushedPageGoesBackByClosingWithItsOwnLabel) {
    const UnreachableBackend backend;
    ProviderContainer container;
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, member(permissions::CompanyRole::CompanyAdmin));
    int closed = 0;
    ProjectLabourModelPage::Fields fields;
    fields.projectId = u"p1"_s;
    fields.project = riverside();
    fields.backLabel = u"Pre-construction tender"_s;
    fields.backRoute = u"/pre-construction?tender=t1"_s;
    // The lambda holds a reference to `closed`, which is declared before the page and so outlives
    // it.
    fields.closePushed = [&closed] { ++closed; };
    ProjectLabourModelPage page(container, nullptr, fields);
    // The tooltip puts the label inside a sentence, so its first letter becomes small:
    // "Pre-construction tender" gives "Back to pre-construction tender". The button below keeps
    // the label as it was passed.
    EXPECT_EQ(page.shell()->options().backTooltip, std::optional<QString>(u"Back to pre-construction tender"_s));
    EXPECT_EQ(page.shell()->options().backRoute, std::optional<QString>(u"/pre-construction?tender=t1"_s));
    QPushButton* back = page.findChild<QPushButton*>(u"labourBackAction"_s);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), u"Pre-construction tender"_s);
    back->click();
    EXPECT_EQ(closed, 1);
    // The shell's own back handler is the second way out and has to end in the same closePushed
    // call, which takes the count from 1 to 2. The assertion stops the test before an unset
    // handler would be called.
    ASSERT_TRUE(page.shell()->options().onBack);
    page.shell()->options().onBack();
    EXPECT_EQ(closed, 2);
}

TEST(LabourModelController, theLabourPdfDefaultsWithoutABackendClientAreTheBuiltInOnes) {
    // A client left behind by an earlier test would turn this into a network read, so its absence
    // is checked first.
    ASSERT_FALSE(backend::hasSupabase());
    EXPECT_EQ(
        async::runToCompletion(LabourModelController::loadLabourDefaults(u"w"_s), std::chrono::seconds(10)),
        programme::ProgrammeTitleDefaults());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
