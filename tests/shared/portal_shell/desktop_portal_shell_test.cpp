// The desktop portal shell driven as a user would: back, sidebar, refresh, the actions' placement.
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/portal_shell_rules.h"

#include "app_shell/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/theme/corvane_theme.h"
#include "features/permissions/data/permissions_providers.h"
#include "shared/training_help/training_video_help.h"
#include "shared/widgets/clamped_label.h"
#include "shared/widgets/corvane_logo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::shownText;
using corvane::testing::waitFor;
using Options = DesktopPortalShell::Options;

namespace {
namespace CORVANE_UNIT_ID {

// Each route shows a plain label with its location, enough for the router to have somewhere to go.
// The currentRoute given to a shell need not be in this table: "/team-sheet" is used below without
// an entry.
std::vector<Route> routes() {
    std::vector<Route> table;
    for (const char* pattern : {"/start", "/dashboard", "/projects", "/projects/:id",
                                "/projects/:id/commercial", "/projects/:id/actions", "/projects/:id/reports",
                                "/projects/:id/snag-list", "/settings", "/reports", "/project-action-log"}) {
        table.push_back(Route{QString::fromLatin1(pattern),
                              [](const RouteState& state, AppRouter&, QWidget* parent) -> QWidget* {
                                  return new QLabel(state.location(), parent);
                              },
                              {}});
    }
    return table;
}

QPushButton* actionButton(const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text));
    // The object name repeats the text, so tests can compare the order of actions as a list of
    // names.
    button->setObjectName(QString::fromLatin1(text));
    return button;
}

QWidget* samplePanels() {
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setSpacing(18);
    for (const char* heading : {"Live projects", "Programme health", "Commercial position"}) {
        auto* content = new QWidget();
        auto* inner = new QVBoxLayout(content);
        auto* title = new QLabel(QString::fromLatin1(heading));
        title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 18px; font-weight: 900;"));
        inner->addWidget(title);
        auto* detail = new QLabel(QStringLiteral("Figures refresh with every background sync."));
        detail->setStyleSheet(QStringLiteral("color: #C3CADC;"));
        inner->addWidget(detail);
        content->setMinimumHeight(150);
        column->addWidget(new PortalPanel(content, QMargins(22, 20, 22, 20)));
    }
    // The stretch takes the spare height, so the panels stay together at the top of a tall window.
    column->addStretch(1);
    return body;
}

// Only the role and status vary between tests. The status is passed as raw text, so a test can try
// odd spellings such as " Active ".
permissions::WorkspaceMember member(permissions::CompanyRole role, const char* status = "active") {
    permissions::WorkspaceMember row;
    row.id = QStringLiteral("m1");
    row.workspaceId = QStringLiteral("w1");
    row.userId = QStringLiteral("u1");
    row.companyRole = role;
    row.status = QString::fromLatin1(status);
    return row;
}

// Holds one window, container and router per test, and at most one shell made by show(). Tests
// describe a page through Options, click in the shell and read where the router went.
class PortalShellTest : public ::testing::Test {
protected:
    // The router's redirect callback answers nullopt for every location, so it never sends a test
    // elsewhere, and it starts at "/start".
    PortalShellTest()
        : m_router(
              routes(), [](const RouteState&) { return std::optional<QString>(); },
              QStringLiteral("/start")) {
        m_router.setContainer(&m_container);
        // As the application binds it at start-up.
        bindPortfolioReviewAccess(permissions::projectActionLogAccessProvider);
        // A test begins without a workspace member, so entries that depend on a role stay off
        // until it sets one.
        setMember(std::nullopt);
        CorvaneTheme::apply(&m_window, CorvaneTheme::dark());
        m_layout = new QVBoxLayout(&m_window);
        m_layout->setContentsMargins(0, 0, 0, 0);
    }

    // The binding is not part of the fixture and would outlive it, so it is cleared to keep one
    // test's access out of the next.
    ~PortalShellTest() override { bindPortfolioReviewAccess(std::nullopt); }

    // Passing nullopt stands for a user with no membership.
    void setMember(std::optional<permissions::WorkspaceMember> row) {
        m_container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::move(row));
    }

    DesktopPortalShell* show(Options options, QSize size = QSize(1280, 720),
                             ProviderContainer* container = nullptr) {
        // The old shell goes first, so lookups find widgets of the new one only. Widget pointers
        // from before a show() must not be used after it. On the first call the pointer is null
        // and delete does nothing.
        delete m_shell;
        // A test may pass its own container; that container must then outlive the shell, which is
        // why such a test deletes the shell itself.
        m_shell = new DesktopPortalShell(container ? *container : m_container, &m_router, std::move(options),
                                         &m_window);
        m_layout->addWidget(m_shell);
        m_window.resize(size);
        m_window.show();
        // Lets the pending show and layout events run, so that sizes and positions read by the
        // tests are final.
        QCoreApplication::processEvents();
        return m_shell;
    }

    template <typename T = QWidget> T* find(const char* name) const {
        // Gives nullptr when there is no such widget, which the tests also use to check that
        // something was not built at all.
        return m_shell->findChild<T*>(QString::fromLatin1(name));
    }

    QRect inShell(const QWidget* widget) const {
        // Puts widgets with different parents into the shell's coordinates, so their rectangles
        // can be compared.
        return QRect(widget->mapTo(m_shell, QPoint(0, 0)), widget->size());
    }

    QList<QWidget*> trailingInOrder() const {
        QList<QWidget*> shown;
        // Only direct children count, so the inner parts of a button are not listed as actions.
        for (QWidget* child : find("portalTrailing")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                shown << child;
            }
        }
        // Sorted by x, because child order is creation order and need not match the order on
        // screen.
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        return shown;
    }

    QWidget m_window;
    QVBoxLayout* m_layout = nullptr;
    ProviderContainer m_container;
    AppRouter m_router;
    // Guarded, because the window owns the shell and a test may delete it early; the pointer then
    // turns null and the next show() can delete it again without harm.
    QPointer<DesktopPortalShell> m_shell;
};

TEST_F(PortalShellTest, theBackButtonLeadsWhereThePageBelongsAndSaysWhere) {
    const struct {
        const char* route;
        const char* projectId;
        const char* tooltip;
        const char* lands;
    } cases[] = {
        {"/projects/p1", "p1", "Back to project register", "/projects"},
        {"/projects/p1/commercial", "p1", "Back to project overview", "/projects/p1"},
        {"/projects", nullptr, "Back to dashboard", "/dashboard"},
        {"/settings", nullptr, "Back", "/dashboard"},
        {"/project-action-log", "p1", "Back", "/dashboard"},
    };
    // The last case has a project but a route outside "/projects/p1", so Back leads to the
    // dashboard and not to the project. A null projectId leaves the option unset.
    for (const auto& entry : cases) {
        // Starting from "/start", which no case lands on, proves that it was the click that moved
        // the router.
        m_router.go(QStringLiteral("/start"));
        Options options{.title = QStringLiteral("Page"), .currentRoute = QString::fromLatin1(entry.route)};
        if (entry.projectId) {
            options.projectId = QString::fromLatin1(entry.projectId);
        }
        show(options);
        auto* back = find<QAbstractButton>("portalBackButton");
        ASSERT_NE(back, nullptr) << entry.route;
        EXPECT_EQ(back->toolTip(), QString::fromLatin1(entry.tooltip)) << entry.route;
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(m_router.location(), QString::fromLatin1(entry.lands)) << entry.route;
    }

    // An explicit backRoute and backTooltip win over the derived ones, which for "/settings" were
    // "/dashboard" and "Back".
    show({.title = QStringLiteral("Page"),
          .currentRoute = QStringLiteral("/settings"),
          .backRoute = QStringLiteral("/reports"),
          .backTooltip = QStringLiteral("Back to reports")});
    EXPECT_EQ(find<QAbstractButton>("portalBackButton")->toolTip(), QStringLiteral("Back to reports"));
    QTest::mouseClick(find<QAbstractButton>("portalBackButton"), Qt::LeftButton);
    EXPECT_EQ(m_router.location(), QStringLiteral("/reports"));

    int closed = 0;
    m_router.go(QStringLiteral("/start"));
    show({.title = QStringLiteral("Page"), .currentRoute = QStringLiteral("/settings"), .onBack = [&closed] {
              ++closed;
          }});
    // With onBack set the callback takes the place of navigation: it runs once and the router
    // stays at "/start".
    QTest::mouseClick(find<QAbstractButton>("portalBackButton"), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(m_router.location(), QStringLiteral("/start"));

    show({.title = QStringLiteral("Dashboard"), .currentRoute = QStringLiteral("/dashboard")});
    EXPECT_EQ(find("portalBackButton"), nullptr);
    // The same route had a back button above, so it is the option that removes it here.
    show({.title = QStringLiteral("Admin"),
          .currentRoute = QStringLiteral("/settings"),
          .showBackButton = false});
    EXPECT_EQ(find("portalBackButton"), nullptr);
}

// Unsaved changes hold the user on the page by every way out of the shell, as they do by the
// menu's Back, and say so.
TEST_F(PortalShellTest, unsavedChangesHoldTheBackArrowTheLogosAndTheSidebar) {
    bool unsaved = true;
    // The address of the flag serves as the key for the guard, and the callback reads the flag by
    // reference. Both need the entry removed before the flag goes out of scope.
    BackgroundSync::protect(&unsaved, [&unsaved] { return unsaved; });
    // Shows a fresh shell, gathers the ways out that it offers and expects each click to be
    // refused. The widgets are looked up after show(), since that call deletes the previous shell.
    const auto refusedBy = [&](const QStringList& names, bool sidebar) {
        m_router.go(QStringLiteral("/start"));
        show({.title = QStringLiteral("Site Notes"),
              .currentRoute = QStringLiteral("/projects/p1/actions"),
              .projectId = QStringLiteral("p1"),
              .showProjectSidebar = sidebar,
              .homeRoute = QStringLiteral("/dashboard")});
        QList<QWidget*> exits;
        for (const QString& name : names) {
            exits << m_window.findChild<QWidget*>(name);
        }
        if (sidebar) {
            for (auto* tile : m_window.findChildren<QWidget*>(QStringLiteral("portalNavTile"))) {
                // The first tile that is not selected is enough, and it leads to a different page
                // than the one shown.
                if (!tile->property("selected").toBool()) {
                    exits << tile;
                    break;
                }
            }
        }
        for (QWidget* exit : exits) {
            ASSERT_NE(exit, nullptr);
            // Each refusal shows its own bar.
            qDeleteAll(m_window.findChildren<QWidget*>(QStringLiteral("snackBar")));
            QTest::mouseClick(exit, Qt::LeftButton);
            // Every exit is tried from the same "/start", so a single one that navigates is caught
            // and named.
            EXPECT_EQ(m_router.location(), QStringLiteral("/start")) << exit->objectName().toStdString();
            auto* refusal = m_window.findChild<QLabel*>(QStringLiteral("snackBarText"));
            ASSERT_NE(refusal, nullptr) << exit->objectName().toStdString();
            EXPECT_EQ(refusal->text(), QStringLiteral("Save or cancel your changes before leaving this screen."));
        }
    };
    // The logo sits in the top bar without the sidebar and in the sidebar with it, under different
    // object names, so both layouts are tried.
    refusedBy({QStringLiteral("portalBackButton"), QStringLiteral("portalLogo")}, false);
    refusedBy({QStringLiteral("portalBackButton"), QStringLiteral("sidebarLogo")}, true);
    // Nothing is registered anew: the guard reads the flag on each attempt, so clearing it lets
    // the same button through to the project overview.
    unsaved = false;
    QTest::mouseClick(find("portalBackButton"), Qt::LeftButton);
    EXPECT_EQ(m_router.location(), QStringLiteral("/projects/p1"));
    BackgroundSync::remove(&unsaved);
}

TEST_F(PortalShellTest, aPageOpenedFromNotificationsGoesBackToTheInbox) {
    m_router.go(QStringLiteral("/dashboard"));
    // Pushed on top of the dashboard, so the stack holds two entries and Back has one to pop.
    m_router.push(QStringLiteral("/projects/p1/actions?from=notifications"));
    // The options carry no query; the notifications origin is known only from the router's
    // location.
    show({.title = QStringLiteral("Site Notes"),
          .currentRoute = QStringLiteral("/projects/p1/actions"),
          .projectId = QStringLiteral("p1")});
    auto* back = find<QAbstractButton>("portalBackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Back to Notifications"));
    QTest::mouseClick(back, Qt::LeftButton);
    // Back popped the page, leaving one entry. Going to the project overview, as Back does without
    // this origin, would have landed on "/projects/p1".
    EXPECT_EQ(m_router.stackSize(), 1);
    EXPECT_EQ(m_router.location(), QStringLiteral("/dashboard"));

    // On the dashboard the button is there only for the origin; with nothing to pop it does nothing.
    m_router.go(QStringLiteral("/dashboard?from=notifications"));
    show({.title = QStringLiteral("Dashboard"), .currentRoute = QStringLiteral("/dashboard")});
    back = find<QAbstractButton>("portalBackButton");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(m_router.location(), QStringLiteral("/dashboard?from=notifications"));
}

TEST_F(PortalShellTest, theDashboardPutsRefreshAndHelpAfterItsFirstAction) {
    show({.title = QStringLiteral("Dashboard"),
          .currentRoute = QStringLiteral("/dashboard"),
          .actions = {actionButton("New project"), actionButton("Export")},
          .actionsWidthFactor = 0.72,
          .actionsBreakpoint = 1400},
         QSize(1920, 1080));
    // The order is read from positions on screen. At 1920 pixels the bar is well above the 1400
    // breakpoint, so the actions stand in one row.
    QStringList order;
    for (QWidget* widget : trailingInOrder()) {
        order << widget->objectName();
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("New project"), QStringLiteral("portalRefreshButton"),
                                  QStringLiteral("trainingVideoHelpButton"), QStringLiteral("Export")}));
    EXPECT_EQ(find<TrainingVideoHelpButton>("trainingVideoHelpButton")->size(), QSize(40, 40));
    corvane::testing::saveScreenshot(&m_window, QStringLiteral("portal-shell-dashboard-1920x1080"));

    // Same route and actions but another title: that is no longer the dashboard look, so refresh
    // and help come before the page's own actions.
    show({.title = QStringLiteral("Portfolio"),
          .currentRoute = QStringLiteral("/dashboard"),
          .actions = {actionButton("New project"), actionButton("Export")}});
    order.clear();
    for (QWidget* widget : trailingInOrder()) {
        order << widget->objectName();
    }
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("portalRefreshButton"), QStringLiteral("trainingVideoHelpButton"),
                           QStringLiteral("New project"), QStringLiteral("Export")}));

    // A dashboard without actions gets no refresh or help either, and the empty area is hidden.
    show({.title = QStringLiteral("Dashboard"), .currentRoute = QStringLiteral("/dashboard")});
    EXPECT_TRUE(trailingInOrder().isEmpty());
    EXPECT_FALSE(find("portalTrailing")->isVisible());
}

// Each breakpoint is tried one pixel below and exactly on it. The breakpoint itself counts as
// wide: 979 wraps and 980 does not.
TEST_F(PortalShellTest, theActionsMoveUnderTheTitleBelowTheBreakpoint) {
    const struct {
        const char* route;
        const char* title;
        int breakpoint;
        double factor;
        int innerWidth;
        bool wrapped;
    } cases[] = {
        {"/settings", "Company settings", 980, 0.48, 979, true},
        {"/settings", "Company settings", 980, 0.48, 980, false},
        {"/dashboard", "Dashboard", 1400, 0.72, 1399, true},
        {"/dashboard", "Dashboard", 1400, 0.72, 1400, false},
    };
    for (const auto& entry : cases) {
        // The bar's inner width is the window's less its 24 px side padding.
        show({.title = QString::fromLatin1(entry.title),
              .currentRoute = QString::fromLatin1(entry.route),
              .actions = {actionButton("Invite"), actionButton("Save")},
              .actionsWidthFactor = entry.factor,
              .actionsBreakpoint = entry.breakpoint},
             QSize(entry.innerWidth + 48, 720));
        const QRect bar = inShell(find("portalTopBar"));
        const QRect title = inShell(find("portalTitle"));
        const QRect trailing = inShell(find("portalTrailing"));
        // Confirms that the window really took the requested size, for example 979 + 48 = 1027;
        // otherwise the case would test a different width.
        ASSERT_EQ(bar.width(), entry.innerWidth + 48);
        if (entry.wrapped) {
            EXPECT_GT(trailing.top(), title.bottom()) << entry.innerWidth;
            EXPECT_EQ(trailing.left(), 24) << entry.innerWidth;
            EXPECT_EQ(trailingInOrder().first()->x(), 0) << "aligned left";
        } else {
            // Tops and bottoms are compared rather than equal positions, as title and actions
            // differ in height but must share the row.
            EXPECT_LT(trailing.top(), title.bottom()) << entry.innerWidth;
            // right() is the last pixel inside a rectangle, and it is used on both sides, so the
            // difference is exactly the 24 px padding.
            EXPECT_EQ(trailing.right(), bar.right() - 24) << entry.innerWidth;
            // The actions may take only their share of the inner width: 0.48 of 980 is 470.4, cut
            // to 470 pixels.
            EXPECT_LE(trailing.width(), int(entry.factor * entry.innerWidth));
            EXPECT_GT(trailing.left(), title.left());
        }
        // The minimum height holds in both layouts; a wrapped bar may grow beyond it.
        EXPECT_GE(bar.height(), 84);
    }
}

TEST_F(PortalShellTest, theBodyPaddingFollowsTheBodyWidth) {
    const struct {
        int width;
        int side;
    } cases[] = {{899, 18}, {900, 24}, {1399, 24}, {1400, 30}};
    // Shown once and then only resized, so the padding has to follow a live change of width and
    // not just the first layout.
    show({.title = QStringLiteral("Settings"),
          .currentRoute = QStringLiteral("/settings"),
          .child = new QLabel(QStringLiteral("Body"))});
    for (const auto& entry : cases) {
        m_window.resize(entry.width, 720);
        QCoreApplication::processEvents();
        EXPECT_EQ(find("portalBodyArea")->width(), entry.width);
        // QMargins takes left, top, right, bottom, so only the sides change with the width while
        // 24 above and 32 below stay.
        EXPECT_EQ(m_shell->bodyPadding(), QMargins(entry.side, 24, entry.side, 32)) << entry.width;
    }
    ASSERT_NE(m_shell->scrollArea(), nullptr);
    EXPECT_EQ(m_shell->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Without scrolling there is no scroll area at all, and a given contentPadding replaces the
    // computed one whatever the width.
    show({.title = QStringLiteral("Team Plan"),
          .currentRoute = QStringLiteral("/team-sheet"),
          .child = new QLabel(QStringLiteral("Body")),
          .scrollable = false,
          .contentPadding = QMargins(4, 5, 6, 7)});
    EXPECT_EQ(m_shell->scrollArea(), nullptr);
    EXPECT_EQ(m_shell->bodyPadding(), QMargins(4, 5, 6, 7));
}

TEST_F(PortalShellTest, theProjectSidebarNavigatesAndMarksTheEntriesOfThePageShown) {
    show({.title = QStringLiteral("Reports & Evidence"),
          .currentRoute = QStringLiteral("/projects/p1/reports?section=commercial"),
          .child = samplePanels(),
          .projectId = QStringLiteral("p1"),
          .projectName = QStringLiteral("  Riverside Medical Centre  "),
          .showProjectSidebar = true});
    // Both showProjectSidebar and a projectId are needed for this; the case without an id further
    // down gets no sidebar.
    ASSERT_NE(m_shell->sidebar(), nullptr);
    EXPECT_EQ(m_shell->sidebar()->width(), 276);
    EXPECT_EQ(find("portalLogo"), nullptr) << "the sidebar carries the logo";
    // The spaces around the project name are trimmed before it is shown.
    EXPECT_EQ(find<QLabel>("sidebarProjectName")->text(), QStringLiteral("Riverside Medical Centre"));

    QStringList selected;
    QWidget* snagList = nullptr;
    for (QWidget* tile : m_shell->sidebar()->findChildren<QWidget*>(QStringLiteral("portalNavTile"))) {
        if (tile->property("selected").toBool()) {
            selected << tile->accessibleName();
        }
        if (tile->accessibleName() == QStringLiteral("Snag List")) {
            snagList = tile;
        }
    }
    // Two entries are marked, because selection compares paths without their query and both belong
    // to the reports page.
    EXPECT_EQ(selected,
              (QStringList{QStringLiteral("Progress Report"), QStringLiteral("Reports & Evidence")}));
    corvane::testing::saveScreenshot(&m_window, QStringLiteral("portal-shell-project-sidebar-1280x720"));
    ASSERT_NE(snagList, nullptr);
    // The tile found in the loop belongs to the current shell, so it has to be clicked before the
    // next show().
    QTest::mouseClick(snagList, Qt::LeftButton);
    EXPECT_EQ(m_router.location(), QStringLiteral("/projects/p1/snag-list"));

    show({.title = QStringLiteral("Overview"),
          .currentRoute = QStringLiteral("/projects/p1"),
          .projectId = QStringLiteral("p1"),
          .projectName = QStringLiteral("   "),
          .showProjectSidebar = true});
    // A name of nothing but spaces counts as missing and gets the fallback text.
    EXPECT_EQ(find<QLabel>("sidebarProjectName")->text(), QStringLiteral("Selected project"));

    show({.title = QStringLiteral("Projects"),
          .currentRoute = QStringLiteral("/projects"),
          .showProjectSidebar = true,
          .homeRoute = QStringLiteral("/dashboard")});
    // The sidebar was asked for but no project was given, so it is left out and the logo returns
    // to the top bar.
    EXPECT_EQ(m_shell->sidebar(), nullptr);
    auto* logo = find("portalLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->toolTip(), QStringLiteral("Dashboard"));
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_EQ(m_router.location(), QStringLiteral("/dashboard"));
    show({.title = QStringLiteral("Projects"), .currentRoute = QStringLiteral("/projects")});
    // Without a homeRoute the logo's tooltip is the product name instead of the place it leads to.
    EXPECT_EQ(find("portalLogo")->toolTip(), QStringLiteral("Corvane"));
}

TEST_F(PortalShellTest, aProjectNameLongerThanTwoLinesShowsItsFirstLinesUnderTheCaptionCutWithAnEllipsis) {
    const QString name = QStringLiteral(
        "Riverside Community Learning Campus Extension and Refurbishment of the Victorian School Hall");
    show({.title = QStringLiteral("Project Events"),
          .currentRoute = QStringLiteral("/projects/p1/delay-log"),
          .projectId = QStringLiteral("p1"),
          .projectName = name,
          .showProjectSidebar = true});
    // The name is looked up as a ClampedLabel, so a plain label under the same object name gives
    // nullptr here.
    auto* shown = find<ClampedLabel>("sidebarProjectName");
    ASSERT_NE(shown, nullptr) << "the name is held to its lines";
    // text() keeps the whole name; only the lines that are drawn are cut.
    EXPECT_EQ(shown->text(), name);
    const QStringList lines = shown->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(name.startsWith(lines[0])) << lines[0].toStdString();
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    const QWidget* caption = find("sidebarProjectCaption");
    const QWidget* card = find("sidebarProjectCard");
    EXPECT_GE(inShell(shown).top(), inShell(caption).bottom()) << "under the caption, not over it";
    EXPECT_TRUE(inShell(card).contains(inShell(shown))) << "inside its card";
    // The label needs room for two full line spacings, or the second line would be there but
    // cropped.
    EXPECT_GE(shown->contentsRect().height(), 2 * shown->fontMetrics().lineSpacing()) << "both lines whole";
    corvane::testing::saveScreenshot(&m_window, QStringLiteral("portal-shell-long-project-name-1280x720"));
}

TEST_F(PortalShellTest, aTitleOrProjectNameThatLooksLikeMarkupIsShownAsWritten) {
    // A QLabel guesses the format of its text by default, so these strings would turn into bold
    // text and an image tag pointing at a local file unless the shell prevents it.
    show({.title = QStringLiteral("<b>x</b>"),
          .subtitle = QStringLiteral("<img src=\"file:///etc/hostname\"> Client"),
          .currentRoute = QStringLiteral("/projects/p1"),
          .projectId = QStringLiteral("p1"),
          .projectName = QStringLiteral("<b>x</b>"),
          .showProjectSidebar = true});
    // Compares what is displayed, as text() returns the string that was set even when the label
    // renders it as rich text.
    EXPECT_EQ(shownText(find<QLabel>("portalTitle")), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(shownText(find<QLabel>("portalSubtitle")), QStringLiteral("<img src=\"file:///etc/hostname\"> Client"));
    EXPECT_EQ(shownText(find<QLabel>("sidebarProjectName")), QStringLiteral("<b>x</b>"));
}

TEST_F(PortalShellTest, portfolioReviewIsListedOnlyForActiveManagersAndAdministrators) {
    using permissions::CompanyRole;
    // Role and status must both fit. " Active " is accepted, so case and surrounding spaces do not
    // matter, while "removed" and "invited" rule out even a manager or an administrator.
    const struct {
        std::optional<permissions::WorkspaceMember> member;
        bool listed;
    } cases[] = {
        {member(CompanyRole::Manager), true},
        {member(CompanyRole::CompanyAdmin), true},
        {member(CompanyRole::Manager, " Active "), true},
        {member(CompanyRole::User), false},
        {member(CompanyRole::Manager, "removed"), false},
        {member(CompanyRole::CompanyAdmin, "invited"), false},
        {std::nullopt, false},
    };
    for (const auto& entry : cases) {
        // A new container for each case, so no membership is carried over from the one before.
        ProviderContainer container;
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, entry.member);
        show({.title = QStringLiteral("Overview"),
              .currentRoute = QStringLiteral("/projects/p1"),
              .projectId = QStringLiteral("p1"),
              .showProjectSidebar = true},
             QSize(1280, 720), &container);
        QWidget* review = nullptr;
        for (QWidget* tile : m_shell->sidebar()->findChildren<QWidget*>(QStringLiteral("portalNavTile"))) {
            if (tile->accessibleName() == QStringLiteral("Portfolio Review & Actions")) {
                review = tile;
            }
        }
        // The tile is built in every case and only its visibility differs, so a missing tile is an
        // error even where the entry is not listed.
        ASSERT_NE(review, nullptr);
        // Visibility is waited for, since the access answer may reach the shell after it is first
        // shown.
        EXPECT_TRUE(waitFor([&] { return review->isVisible() == entry.listed; }, 2000))
            << (entry.member ? entry.member->status.toStdString() : "no member");
        // The shell must go before the container declared in this loop body, which is destroyed at
        // the end of the pass.
        delete m_shell;
    }

    // The shell knows no roles: with no access bound it lists the entry for nobody.
    bindPortfolioReviewAccess(std::nullopt);
    // An administrator would see the entry if access were bound, so its absence comes from the
    // missing binding alone.
    setMember(member(CompanyRole::CompanyAdmin));
    show({.title = QStringLiteral("Overview"),
          .currentRoute = QStringLiteral("/projects/p1"),
          .projectId = QStringLiteral("p1"),
          .showProjectSidebar = true});
    QCoreApplication::processEvents();
    for (QWidget* tile : m_shell->sidebar()->findChildren<QWidget*>(QStringLiteral("portalNavTile"))) {
        EXPECT_FALSE(tile->accessibleName() == QStringLiteral("Portfolio Review & Actions") && tile->isVisible());
    }
}

// Counts how often background sync calls it. It registers under its own address and the callback
// captures this, so the destructor has to take the entry out again.
class CountingRefresher {
public:
    CountingRefresher() {
        BackgroundSync::registerRefresher(this, [this]() -> QCoro::Task<void> {
            ++runs;
            co_return;
        });
    }
    ~CountingRefresher() { BackgroundSync::remove(this); }
    int runs = 0;
};

TEST_F(PortalShellTest, theRefreshButtonRunsTheManualRefreshUnlessADraftHoldsIt) {
    int manualPulses = 0;
    int backgroundPulses = 0;
    QStringList messages;
    BackgroundSyncScope::Hooks hooks;
    // The hooks only record, so the test can tell a refresh that ran from one that was refused
    // with a message.
    hooks.raiseManualPulse = [&] {
        ++manualPulses;
    };
    hooks.raiseBackgroundPulse = [&] {
        ++backgroundPulses;
    };
    hooks.showMessage = [&](const QString& text, std::chrono::milliseconds) {
        messages << text;
    };
    auto* frame = new QWidget();
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* scope = new BackgroundSyncScope(frame, hooks, &m_window);
    m_layout->addWidget(scope);
    // Built by hand instead of through show(), because the shell has to sit in the frame that the
    // sync scope wraps; show() puts it straight into the window.
    auto* shell = new DesktopPortalShell(
        m_container, &m_router,
        {.title = QStringLiteral("Projects"), .currentRoute = QStringLiteral("/projects")}, frame);
    frameLayout->addWidget(shell);
    m_window.resize(1280, 720);
    m_window.show();

    CountingRefresher refresher;
    auto* refresh = shell->findChild<QAbstractButton*>(QStringLiteral("portalRefreshButton"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Refresh data"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Waits for the scope to finish as well as for the refresher to run, so the second click below
    // cannot be turned away merely because a run is still going.
    ASSERT_TRUE(waitFor([&] { return refresher.runs == 1 && !scope->isRunning(); }));
    EXPECT_EQ(manualPulses, 1);
    // One manual refresh raises both kinds of pulse, once each.
    EXPECT_EQ(backgroundPulses, 1);

    bool unsaved = true;
    BackgroundSync::protect(&unsaved, [&unsaved] { return unsaved; });
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCoreApplication::processEvents();
    // With a draft held the click has to change neither the run count nor the pulses; only the
    // message is added.
    EXPECT_EQ(refresher.runs, 1);
    EXPECT_EQ(manualPulses, 1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Save or cancel your changes before refreshing.")));
    // The guard refers to a local variable, so it is removed before the test returns.
    BackgroundSync::remove(&unsaved);
}

TEST_F(PortalShellTest, theShellAt1280And1920InTheDarkPortalPalette) {
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        show({.title = QStringLiteral("Company settings"),
              .subtitle = QStringLiteral("Branding, report defaults and the company's project workflow."),
              .currentRoute = QStringLiteral("/settings"),
              .child = samplePanels(),
              .actions = {actionButton("Save changes")},
              .homeRoute = QStringLiteral("/dashboard")},
             size);
        // The page background and the panels' fill are the portal palette's dark values.
        const QImage image = m_window.grab().toImage();
        // This point is 5 pixels in from the left and near the bottom edge, inside the body's
        // padding (24 or 30 at the side, 32 below), so no panel covers it and the bare background
        // shows.
        EXPECT_EQ(image.pixelColor(5, size.height() - 4), QColor(0x07, 0x0B, 0x1F)) << size.width();
        auto* panel = find<PortalPanel>("portalPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->fillColour(), QColor(0x11, 0x18, 0x32));
        EXPECT_EQ(panel->borderColour(), QColor(0x28, 0x32, 0x51));
        corvane::testing::saveScreenshot(
            &m_window, QStringLiteral("portal-shell-%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(PortalShellTest, aLightSurroundingDrawsTheLightPaletteUnlessTheShellIsForcedDark) {
    QWidget light;
    // Uses a light window of its own, as the fixture's window carries the dark theme. It is never
    // shown: the colours are read from the widgets, not from pixels.
    CorvaneTheme::apply(&light, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(&light);
    auto* panel = new PortalPanel(new QLabel(QStringLiteral("Figures")), QMargins(16, 16, 16, 16));
    auto* shell = new DesktopPortalShell(
        m_container, &m_router,
        {.title = QStringLiteral("Projects"), .currentRoute = QStringLiteral("/projects"), .child = panel},
        &light);
    layout->addWidget(shell);
    // The panel was made without a parent, so it must pick up the light palette once the shell has
    // placed it under the light window.
    EXPECT_EQ(panel->fillColour(), QColor(Qt::white));
    EXPECT_EQ(panel->borderColour(), QColor(0xE1, 0xE5, 0xEE));
    EXPECT_TRUE(shell->findChild<CorvaneLogo*>(QStringLiteral("portalLogo"))->onLight());

    auto* darkPanel = new PortalPanel(new QLabel(QStringLiteral("Figures")), QMargins(16, 16, 16, 16));
    // The surrounding window is the same light one, so only forceDark accounts for the dark
    // colours of the panel and the logo.
    auto* forced = new DesktopPortalShell(m_container, &m_router,
                                          {.title = QStringLiteral("Projects"),
                                           .currentRoute = QStringLiteral("/projects"),
                                           .child = darkPanel,
                                           .forceDark = true},
                                          &light);
    layout->addWidget(forced);
    EXPECT_EQ(darkPanel->fillColour(), QColor(0x11, 0x18, 0x32));
    EXPECT_FALSE(forced->findChild<CorvaneLogo*>(QStringLiteral("portalLogo"))->onLight());

    auto* lightPanel =
        new PortalPanel(new QLabel(QStringLiteral("Figures")), QMargins(16, 16, 16, 16), true, forced);
    EXPECT_EQ(lightPanel->fillColour(), QColor(Qt::white));
}

TEST(PortalShellRules, routesPathsAndPaddingFollowTheirRules) {
    EXPECT_EQ(portalRoutePath(QStringLiteral("/projects/p1/reports?section=x")),
              QStringLiteral("/projects/p1/reports"));
    // The sections differ but the path is the same, and the query plays no part in selection.
    EXPECT_TRUE(isPortalNavEntrySelected(QStringLiteral("/projects/p1/reports?section=operations"),
                                         QStringLiteral("/projects/p1/reports?section=commercial")));
    // The path has to match as a whole. If a leading part were enough, the project overview would
    // be marked on every page of the project.
    EXPECT_FALSE(
        isPortalNavEntrySelected(QStringLiteral("/projects/p1"), QStringLiteral("/projects/p1/reports")));
    // The dashboard is the top, so there is no route to go back to.
    EXPECT_EQ(portalBackRoute(QStringLiteral("/dashboard"), std::nullopt, std::nullopt), std::nullopt);
    // "/projects/p10" begins with the text "/projects/p1" but is another project. Ids are compared
    // as whole segments, so the route does not belong to p1 and leads to the dashboard.
    EXPECT_EQ(portalBackRoute(QStringLiteral("/projects/p10"), QStringLiteral("p1"), std::nullopt),
              QStringLiteral("/dashboard"));
    EXPECT_TRUE(isPortalDashboardLook(QStringLiteral("/dashboard"), QStringLiteral("Dashboard")));
    // The route alone is not enough; the title has to be "Dashboard" as well, which is what
    // changed the order of the actions above.
    EXPECT_FALSE(isPortalDashboardLook(QStringLiteral("/dashboard"), QStringLiteral("Portfolio")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
