// The operator console as the operator sees it, from summaries given directly: the gate's
// screens, the figures and their colours, the layout breakpoints, the trend chart and the lists.
#include "features/admin/presentation/admin_console_controller.h"
#include "features/admin/presentation/admin_console_widgets.h"
#include "features/admin/presentation/admin_dashboard_page.h"
#include "features/admin/presentation/website_activity_panel.h"

#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/state/provider_container.h"
#include "core/theme/portal_theme.h"
#include "core/theme/corvane_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/qstring_printer.h"

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::waitFor;

// Builds console screens from hand-made summaries and provider overrides, so figures, wording,
// colours and layout can be checked without a backend. The helpers first turn small JSON rows into
// a summary through the same builder the tests exercise; the fixture then places that summary and
// an access answer in a provider container and opens the page on it. Overrides go in before the
// page opens, and most checks poll, because screens, layout and bar animation settle through the
// event loop. Further tests call the refresh controller, the layout arithmetic, the chart
// functions and the analytics panel directly, without the page.
QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(const_cast<QWidget*>(root))) {
            texts.append(testing::shownText(label));
        }
    }
    return texts;
}

// An empty list gives an empty object, which lets a test tell a field that is absent from one that
// is present but null.
Json row(std::initializer_list<std::pair<const char*, Json>> fields) {
    Json value = Json::object();
    for (const auto& [key, field] : fields) {
        value[key] = field;
    }
    return value;
}

// The year is fixed and the time is in the machine's local zone, so an expected text such as "05
// Mar 14:07" does not depend on where the tests run.
DateTime localAt(int month, int day, int hour, int minute) {
    return DateTime::fromQDateTime(QDateTime(QDate(2026, month, day), QTime(hour, minute)));
}

// 120 members (115 "active", 2 without a status, 3 "suspended"), loaded on 5 March at 14:07; the
// active ones are 100 people, the first 15 also in a second of 40 companies.
AdminDashboardSummary mixedMembersSummary() {
    AdminDashboardRows rows;
    for (int index = 0; index < 115; ++index) {
        // Taking index modulo 100 makes indexes 100 to 114 repeat user-0 to user-14. Their
        // companies differ from the first time round: index 0 gives company-0, while index 100
        // gives company-20, so these are second memberships and not duplicate rows.
        const std::string person = "user-" + std::to_string(index % 100);
        const std::string company = "company-" + std::to_string(index % 40);
        rows.members.append(row({{"status", "active"}, {"user_id", person}, {"workspace_id", company}}));
    }
    // One row has a null status and the next has no status field. Both count as active, which is
    // how 115 becomes the 117 in the card's caption. Neither carries a user or workspace id, so
    // the counts of people and companies stay at 100 and 40.
    rows.members.append(row({{"status", Json()}}));
    rows.members.append(row({}));
    for (int index = 0; index < 3; ++index) {
        rows.members.append(row({{"status", "suspended"}}));
    }
    rows.projects.append(row({{"id", "p1"}}));
    // Half past eleven at night in UTC is already 5 March in zones further east, so the expected
    // "04 Mar" shows that the day is taken from the stored UTC time.
    rows.usageEvents.append(row({{"event_type", "project_opened"}, {"created_at", "2026-03-04T23:30:00Z"}}));
    // This event has no time and does have an entity type, the reverse of the one before, so the
    // two rows cover both fallbacks: "-" for the time and "Platform event" for the subtitle.
    rows.usageEvents.append(row({{"event_type", "report_exported"}, {"entity_type", "project"}}));
    rows.platformAdmins.append(row({{"user_id", "u1"}}));
    return buildAdminDashboardSummary(rows, emptyWebsiteAnalytics(), localAt(3, 5, 14, 7));
}

// Holds one entry more than the panel shows in two places: seven pages where six are listed and
// nine visits where eight are tiled. The count for today is large enough to need a thousands
// separator.
WebsiteAnalyticsSummary busyAnalytics() {
    WebsiteAnalyticsSummary analytics;
    analytics.viewsToday = 12345;
    analytics.views7d = 40;
    analytics.views30d = 120;
    analytics.uniqueVisitors30d = 30;
    analytics.sessions30d = 45;
    for (int index = 0; index < 7; ++index) {
        analytics.topPages.append({QStringLiteral("/page-%1").arg(index), 10 - index});
    }
    analytics.topSources.append({QStringLiteral("Direct"), 9});
    // The values 0, 5 and 10 land on the lowest, middle and highest bar height. The last day has
    // no date, so the bar with the greatest height also covers the missing-date wording.
    analytics.dailyViews = {{DateTime::parse(QStringLiteral("2026-03-01")), 0},
                            {DateTime::parse(QStringLiteral("2026-03-02")), 5},
                            {std::nullopt, 10}};
    for (int index = 0; index < 9; ++index) {
        analytics.recentViews.append(
            {QStringLiteral("Visit %1").arg(index), QStringLiteral("search.example"),
             QStringLiteral("desktop"),
             index == 0 ? std::nullopt : DateTime::parse(QStringLiteral("2026-03-05T10:00:00Z"))});
    }
    return analytics;
}

// Shared set-up for the page tests. The members are public because the gate test's case functions
// reach them through an AdminConsoleTest reference, and C++ does not let a derived test class use
// protected members through a reference to its base.
class AdminConsoleTest : public ::testing::Test {
public:
    void SetUp() override {
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        new QVBoxLayout(&m_window);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(1280, 900);
        m_window.show();
    }
    void TearDown() override {
        // The page refers to the container, so it is deleted before the container is reset.
        delete m_page.data();
        m_container.reset();
    }

    // Replaces the access check with an answer that is already settled, so the page passes the
    // gate without a backend. Use it before open.
    void grant(bool access) {
        m_container->overrideWith(platformAdminAccessProvider, AsyncProvider<bool>::fromValue(access));
    }
    // Supplies a finished summary. It is seen only once access is granted, so tests pair it with
    // grant(true).
    void giveSummary(AdminDashboardSummary summary) {
        m_container->overrideWith(adminDashboardSummaryProvider,
                                  AsyncProvider<AdminDashboardSummary>::fromValue(std::move(summary)));
    }
    // Passes no navigator, so tests using this page check what it shows and not where it leads.
    // The window owns the page through Qt's parent link, and m_page becomes null if the page is
    // destroyed.
    AdminDashboardPage* open() {
        m_page = new AdminDashboardPage(*m_container, nullptr, {}, &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
        return m_page;
    }
    // Fails the test on a timeout but still returns the last lookup, which may be null, so callers
    // assert the pointer before using it.
    QWidget* waitForContent() {
        QWidget* content = nullptr;
        EXPECT_TRUE(waitFor([&] {
            content = m_page->findChild<QWidget*>(QStringLiteral("adminDashboardContent"));
            return content && content->isVisible();
        }));
        return content;
    }

    QWidget m_window;
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
    QPointer<AdminDashboardPage> m_page;
};

TEST_F(AdminConsoleTest, theOperatorSeesTheHeadlineFiguresUsageAndAccess) {
    grant(true);
    AdminDashboardSummary summary = mixedMembersSummary();
    giveSummary(summary);
    open();
    QWidget* content = waitForContent();
    ASSERT_TRUE(content);
    ASSERT_TRUE(m_page->shell());
    EXPECT_EQ(m_page->shell()->options().title, QStringLiteral("Corvane Admin"));
    EXPECT_TRUE(m_page->shell()->options().forceDark);
    EXPECT_FALSE(m_page->shell()->options().showBackButton);

    auto* chip = content->findChild<QLabel*>(QStringLiteral("adminUpdatedChip"));
    ASSERT_TRUE(chip);
    // Only the ending is compared, which leaves room for whatever the chip draws before the words.
    EXPECT_TRUE(chip->text().endsWith(QStringLiteral("Updated 05 Mar 14:07 \u00B7 Owner access")))
        << chip->text().toStdString();

    auto* users = content->findChild<MetricCard*>(QStringLiteral("usersCard"));
    ASSERT_TRUE(users);
    EXPECT_EQ(users->valueLabel()->text(), QStringLiteral("120"));
    // The card counts membership rows and says what they are: distinct people and companies.
    EXPECT_EQ(users->captionLabel()->property("fullText").toString(),
              QStringLiteral("117 active \u00B7 100 people \u00B7 40 companies"));

    // Indexed by label so that the checks do not depend on the order in which the tiles are laid
    // out.
    QMap<QString, SplitStat*> stats;
    for (SplitStat* stat : content->findChildren<SplitStat*>()) {
        stats.insert(stat->label(), stat);
    }
    // Asserted first because operator[] on a QMap inserts a null pointer for a missing key, and
    // the next line dereferences the result.
    ASSERT_TRUE(stats.contains(QStringLiteral("Suspended users")));
    EXPECT_EQ(stats[QStringLiteral("Suspended users")]->valueLabel()->text(), QStringLiteral("3"));
    // Three suspended members turn the figure red; the empty-summary test covers the green shown
    // for zero.
    EXPECT_EQ(stats[QStringLiteral("Suspended users")]->valueColour(), kAdminRed);
    EXPECT_EQ(stats[QStringLiteral("Platform admins")]->valueLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(stats[QStringLiteral("Usage events")]->valueLabel()->text(), QStringLiteral("2"));
    // A plain count carries no warning, so it takes the theme's ordinary title colour.
    EXPECT_EQ(stats[QStringLiteral("Usage events")]->valueColour(),
              PortalTheme::titleText(stats[QStringLiteral("Usage events")]));

    // Newest first: the one without a time, then the one stored late on 4 March UTC.
    const QList<ListLine*> lines =
        content->findChild<QWidget*>(QStringLiteral("usagePanel"))->findChildren<ListLine*>();
    ASSERT_EQ(lines.size(), 2);
    // Times and subtitles are paired with their event by title, so these checks hold in whatever
    // order the lines are found.
    QMap<QString, QString> timeOf;
    QMap<QString, QString> subtitleOf;
    for (ListLine* line : lines) {
        timeOf.insert(line->title(), line->findChild<QLabel*>(QStringLiteral("usageTime"))->text());
        subtitleOf.insert(line->title(), line->subtitle());
    }
    EXPECT_EQ(timeOf[QStringLiteral("project_opened")], QStringLiteral("04 Mar"));
    EXPECT_EQ(subtitleOf[QStringLiteral("project_opened")], QStringLiteral("Platform event"));
    EXPECT_EQ(timeOf[QStringLiteral("report_exported")], QStringLiteral("-"));
    EXPECT_EQ(subtitleOf[QStringLiteral("report_exported")], QStringLiteral("project"));
    const QStringList texts = shownTexts(content);
    EXPECT_TRUE(texts.contains(QStringLiteral("Contractor User")) ||
                texts.join(' ').contains(QStringLiteral("Contractor User")));
    auto* panel = content->findChild<WebsiteAnalyticsPanel*>();
    ASSERT_TRUE(panel);
    // The fifth tile sharing the first tile's vertical position means that all five fit in one
    // row. It is polled because the layout may still be settling.
    EXPECT_TRUE(waitFor([&] { return panel->metricTiles()[4]->y() == panel->metricTiles()[0]->y(); }));
    testing::saveScreenshot(&m_window, QStringLiteral("admin_console_1280x900"));
    testing::saveScreenshot(content, QStringLiteral("admin_console_content"));
}

TEST_F(AdminConsoleTest, anEmptySummaryShowsZerosTheGreenSuspendedCountAndEveryEmptyMessage) {
    grant(true);
    // Building from no rows is different from emptyAdminDashboardSummary: this summary still opens
    // the console and shows zeros, while that one brings up the lock panel in the gate test.
    AdminDashboardSummary summary =
        buildAdminDashboardSummary({}, emptyWebsiteAnalytics(), localAt(3, 5, 9, 0));
    giveSummary(summary);
    open();
    QWidget* content = waitForContent();
    ASSERT_TRUE(content);
    for (SplitStat* stat : content->findChildren<SplitStat*>()) {
        EXPECT_EQ(stat->valueLabel()->text(), QStringLiteral("0")) << stat->label().toStdString();
        if (stat->label() == QStringLiteral("Suspended users")) {
            EXPECT_EQ(stat->valueColour(), kAdminGreen);
        }
    }
    // Collects the texts of the notice boxes first, so each message is checked on its own and a
    // failure names the one that is missing.
    QStringList empties;
    for (NoticeBox* box : content->findChildren<NoticeBox*>()) {
        empties.append(box->text());
    }
    EXPECT_TRUE(empties.contains(QStringLiteral("Usage logging is ready. No events logged yet.")));
    EXPECT_TRUE(empties.contains(QStringLiteral("No website activity recorded.")));
    EXPECT_TRUE(empties.contains(QStringLiteral("Website page activity will appear here.")));
    EXPECT_TRUE(empties.contains(QStringLiteral("Traffic sources will appear here.")));
    EXPECT_TRUE(empties.contains(QStringLiteral("New website visits will appear here.")));
    auto* panel = content->findChild<WebsiteAnalyticsPanel*>();
    ASSERT_TRUE(panel);
    for (QWidget* tile : panel->metricTiles()) {
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("websiteMetricValue"))->text(),
                  QStringLiteral("0"));
    }
    testing::saveScreenshot(&m_window, QStringLiteral("admin_console_empty_analytics"));
}

TEST_F(AdminConsoleTest, theGateShowsOneScreenForEachAnswer) {
    // One row of the gate table. The name labels failures and the screenshot file. With framed
    // set, the answer appears inside the portal shell and expected holds a title and a message
    // split by '|'; otherwise it is a single message shown without the shell.
    struct Case {
        const char* name;
        std::function<void(AdminConsoleTest&)> arrange;
        const char* expected;
        bool framed;
    };
    const Case cases[] = {
        {"access_denied", [](AdminConsoleTest& test) { test.grant(false); },
         "This private area is only available to approved Corvane platform administrators.", false},
        {"access_failed",
         [](AdminConsoleTest& test) {
             test.m_container->overrideWith(platformAdminAccessProvider, [](Ref) -> QCoro::Task<bool> {
                 // Thrown inside a coroutine, the exception is stored in the task and reaches the
                 // provider as a failed load. The unreachable co_return is what makes the lambda a
                 // coroutine; without it the throw would escape directly from the call.
                 throw std::runtime_error("Access check offline");
                 co_return false;
             });
         },
         "Access check offline", false},
        {"summary_failed",
         [](AdminConsoleTest& test) {
             test.grant(true);
             test.m_container->overrideWith(adminDashboardSummaryProvider,
                                            [](Ref) -> QCoro::Task<AdminDashboardSummary> {
                                                // Access has been granted here, so the failure
                                                // belongs to the figures and is shown inside the
                                                // shell, unlike a failed access check.
                                                throw std::runtime_error("Summary offline");
                                                co_return emptyAdminDashboardSummary();
                                            });
         },
         "Admin dashboard could not load|Summary offline", true},
        {"lock_panel",
         [](AdminConsoleTest& test) {
             // The gate has two stages: access can be granted while the summary itself does not
             // mark the user as a platform admin, and then the lock panel is shown instead of
             // zeros.
             test.grant(true);
             test.giveSummary(emptyAdminDashboardSummary());
         },
         "Platform admin access required|This area is reserved for the Corvane business owner and platform "
         "administrators.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh container so that no override leaks in from the previous
        // one. The old page is deleted before the container it refers to is replaced.
        delete m_page.data();
        m_container = std::make_unique<ProviderContainer>();
        c.arrange(*this);
        open();
        const QStringList expected = QString::fromUtf8(c.expected).split(QLatin1Char('|'));
        if (c.framed) {
            AdminStatePanel* state = nullptr;
            ASSERT_TRUE(waitFor([&] {
                state = m_page->findChild<AdminStatePanel*>();
                return state && state->isVisible();
            }));
            EXPECT_EQ(state->title(), expected[0]);
            EXPECT_EQ(state->message(), expected[1]);
            EXPECT_TRUE(m_page->shell() && m_page->shell()->isVisible());
        } else {
            PlatformAccessDenied* denied = nullptr;
            ASSERT_TRUE(waitFor([&] {
                denied = m_page->findChild<PlatformAccessDenied*>();
                return denied && denied->isVisible();
            }));
            EXPECT_EQ(denied->message(), expected[0]);
            EXPECT_FALSE(m_page->findChild<DesktopPortalShell*>());
            // A refused user gets no Refresh button either, since it belongs to the console's own
            // bar.
            EXPECT_FALSE(m_page->findChild<QPushButton*>(QStringLiteral("adminRefresh")));
        }
        testing::saveScreenshot(&m_window,
                                QStringLiteral("admin_console_%1").arg(QString::fromLatin1(c.name)));
    }
}

TEST_F(AdminConsoleTest, theDarkLoadingScreenStandsUntilAccessAnswers) {
    // Shared between the test and the provider function, so the access check stays pending until
    // the test decides its answer.
    auto release = std::make_shared<Completion<bool>>();
    m_container->overrideWith(platformAdminAccessProvider, [release](Ref) -> QCoro::Task<bool> {
        const bool answer = co_await *release;
        co_return answer;
    });
    open();
    QWidget* loading = nullptr;
    ASSERT_TRUE(waitFor([&] {
        loading = m_page->findChild<QWidget*>(QStringLiteral("adminLoadingScreen"));
        return loading && loading->isVisible();
    }));
    EXPECT_FALSE(m_page->findChild<DesktopPortalShell*>());
    // The sample point lies near the corner, away from anything drawn in the middle, so it shows
    // the bare background.
    EXPECT_EQ(loading->grab().toImage().pixelColor(4, 4), kAdminDarkBackground);
    testing::saveScreenshot(&m_window, QStringLiteral("admin_console_loading"));
    // Answering with a refusal needs no summary override, and it shows that the loading screen
    // gives way once the check ends.
    release->setValue(false);
    EXPECT_TRUE(waitFor([&] {
        auto* denied = m_page->findChild<PlatformAccessDenied*>();
        return denied && denied->isVisible();
    }));
}

TEST_F(AdminConsoleTest, refreshSaysHowTheNewSummaryLoaded) {
    // The counter and the switch are held by shared pointers because the provider keeps a copy of
    // the function, and test and function must see the same values.
    auto loads = std::make_shared<int>(0);
    auto failNext = std::make_shared<bool>(false);
    grant(true);
    m_container->overrideWith(
        adminDashboardSummaryProvider, [loads, failNext](Ref) -> QCoro::Task<AdminDashboardSummary> {
            ++*loads;
            if (*failNext) {
                throw std::runtime_error("Summary offline");
            }
            AdminDashboardSummary summary =
                buildAdminDashboardSummary({}, emptyWebsiteAnalytics(), localAt(3, 5, 9, *loads));
            co_return summary;
        });
    QStringList messages;
    bool shown = true;
    int notificationDrops = 0;
    // The hooks capture local variables by reference, so those variables are declared before the
    // controller and outlive it.
    AdminConsoleController::Hooks hooks;
    hooks.dropNotifications = [&](ProviderContainer&) {
        ++notificationDrops;
    };
    hooks.isShown = [&] {
        return shown;
    };
    hooks.showMessage = [&](const QString& text) {
        messages.append(text);
    };
    AdminConsoleController controller(*m_container, hooks);
    const Subscription watching = m_container->listen(
        adminDashboardSummaryProvider, [](const auto&) {}, true);
    // The first load has to finish before refresh is called; otherwise the count of 2 below could
    // not be credited to the refresh.
    ASSERT_TRUE(
        waitFor([&] { return *loads == 1 && m_container->read(adminDashboardSummaryProvider).hasData(); }));

    async::runToCompletion(controller.refresh());
    EXPECT_EQ(*loads, 2);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Corvane Admin refreshed.")});
    EXPECT_EQ(notificationDrops, 1);
    // The 09:02 stamp shows that refresh finished only after the new summary was in place, not
    // while the old one was still being served.
    EXPECT_EQ(m_container->read(adminDashboardSummaryProvider).value().loadedAt, localAt(3, 5, 9, 2));

    *failNext = true;
    async::runToCompletion(controller.refresh());
    // A failed reload reports the error's own text in place of the success message.
    EXPECT_EQ(messages.last(), QStringLiteral("Summary offline"));

    shown = false;
    *failNext = false;
    async::runToCompletion(controller.refresh());
    // With the page no longer shown, a successful refresh stays silent: the list keeps its two
    // earlier messages, one success and one failure.
    EXPECT_EQ(messages.size(), 2);
}

// Checks each breakpoint on both sides, one pixel below and exactly at the limit, so a change from
// "at least" to "more than" is caught.
TEST(AdminConsoleLayout, breakpoints) {
    EXPECT_FALSE(adminMetricCardsInRow(999));
    EXPECT_TRUE(adminMetricCardsInRow(1000));
    const struct {
        int width;
        int perRow;
        qreal tile;
    } tiles[] = {{679, 1, 679},
                 {680, 3, (680 - 20) / 3.0},
                 {1119, 3, (1119 - 20) / 3.0},
                 {1120, 5, (1120 - 40) / 5.0}};
    for (const auto& c : tiles) {
        EXPECT_EQ(websiteTilesPerRow(c.width), c.perRow) << c.width;
        EXPECT_DOUBLE_EQ(websiteTileWidth(c.width), c.tile) << c.width;
    }
    EXPECT_FALSE(websiteChartRowSideBySide(979));
    EXPECT_TRUE(websiteChartRowSideBySide(980));
    EXPECT_EQ(websiteCount(12345), QStringLiteral("12,345"));
    const struct {
        int width;
        int perRow;
    } recent[] = {{430, 2}, {650, 3}, {700, 3}, {1370, 5}};
    for (const auto& c : recent) {
        EXPECT_EQ(websiteRecentTilesPerRow(c.width), c.perRow) << c.width;
        // Whatever the number per row, a tile stays between 210 and 310 pixels wide.
        const qreal tile = websiteRecentTileWidth(c.width);
        EXPECT_GE(tile, 210) << c.width;
        EXPECT_LE(tile, 310) << c.width;
    }
}

TEST(AdminConsoleChart, barsTooltipsAndDays) {
    const QList<WebsiteDailyViews> days = {{DateTime::parse(QStringLiteral("2026-03-01")), 0},
                                           {DateTime::parse(QStringLiteral("2026-03-02")), 5},
                                           {DateTime::parse(QStringLiteral("2026-03-03")), 10}};
    const qint64 max = websiteTrendMax(days);
    // Heights run from 18 to 104 in proportion to the busiest day. With a maximum of 10, a count
    // of 5 gives 18 + 86 * 5 / 10 = 61, and a day without views keeps the 18 so its bar is still
    // visible.
    EXPECT_DOUBLE_EQ(websiteBarHeight(0, max), 18);
    EXPECT_DOUBLE_EQ(websiteBarHeight(5, max), 61);
    EXPECT_DOUBLE_EQ(websiteBarHeight(10, max), 104);
    const QList<WebsiteDailyViews> quiet = {{DateTime::parse(QStringLiteral("2026-03-01")), 0},
                                            {std::nullopt, 0}};
    // The maximum never falls below 1 here even though both days are zero, which keeps the height
    // calculation from dividing by zero.
    EXPECT_EQ(websiteTrendMax(quiet), 1);
    EXPECT_DOUBLE_EQ(websiteBarHeight(0, websiteTrendMax(quiet)), 18);
    EXPECT_EQ(websiteBarTooltip({DateTime::parse(QStringLiteral("2026-03-01")), 1}),
              QStringLiteral("01 Mar \u00B7 1 view"));
    EXPECT_EQ(websiteBarTooltip({DateTime::parse(QStringLiteral("2026-03-01")), 2}),
              QStringLiteral("01 Mar \u00B7 2 views"));
    // Without a date the tooltip says "Day", while the label under the bar stays empty. Zero takes
    // the plural, as 2 does.
    EXPECT_EQ(websiteBarTooltip({std::nullopt, 0}), QStringLiteral("Day \u00B7 0 views"));
    EXPECT_EQ(websiteBarDayLabel({DateTime::parse(QStringLiteral("2026-03-07")), 0}), QStringLiteral("07"));
    EXPECT_EQ(websiteBarDayLabel({std::nullopt, 0}), QString());
    // The line reads device, source, then time; the page title is not part of it, and a visit
    // without a time is described as "Just now".
    EXPECT_EQ(websiteRecentViewLine({QStringLiteral("Home"), QStringLiteral("Direct"),
                                     QStringLiteral("Unknown"), std::nullopt}),
              QStringLiteral("Unknown \u00B7 Direct \u00B7 Just now"));
}

TEST_F(AdminConsoleTest, thePanelShowsSixPagesEightVisitsAndAnimatedBars) {
    // The panel is built on its own here, without page or container, so the dark theme that the
    // console's shell would force has to be applied by hand.
    WebsiteAnalyticsPanel panel(busyAnalytics());
    CorvaneTheme::apply(&panel, CorvaneTheme::dark());
    panel.resize(1200, 900);
    panel.show();
    // Waits for a real body width, because the arrangement of the tiles depends on it.
    ASSERT_TRUE(waitFor([&] { return panel.body()->width() > 0; }));
    EXPECT_EQ(panel.pagesList()->findChildren<QWidget*>(QStringLiteral("rankedLine")).size(), 6);
    EXPECT_EQ(panel.recentTiles().size(), 8);
    EXPECT_EQ(panel.metricTiles()[0]->findChild<QLabel*>(QStringLiteral("websiteMetricValue"))->text(),
              QStringLiteral("12,345"));
    const QList<WebsiteTrendBar*> bars = panel.trendChart()->bars();
    ASSERT_EQ(bars.size(), 3);
    // The bars grow by animation, so the final height is awaited instead of read once. This bar
    // holds the largest count, 10, and therefore ends at the full 104.
    EXPECT_TRUE(waitFor([&] { return qFuzzyCompare(bars[2]->shownHeight(), 104.0); }));
    EXPECT_EQ(bars[2]->toolTip(), QStringLiteral("Day \u00B7 10 views"));
    EXPECT_EQ(bars[1]->dayLabel(), QStringLiteral("02"));
    testing::saveScreenshot(&panel, QStringLiteral("admin_website_activity"));
}

TEST_F(AdminConsoleTest, theConsoleFitsCommonWindowSizes) {
    grant(true);
    AdminDashboardSummary summary = mixedMembersSummary();
    // The member summary comes with empty analytics; replacing them gives the panel enough content
    // for both the tile row and the chart.
    summary.websiteAnalytics = busyAnalytics();
    giveSummary(summary);
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        // Only the page is rebuilt for each size. The container and its overrides stay, and the
        // window is resized before the page opens so that it is laid out at the new size from the
        // start.
        delete m_page.data();
        m_window.resize(size);
        open();
        QWidget* content = waitForContent();
        ASSERT_TRUE(content);
        auto* panel = content->findChild<WebsiteAnalyticsPanel*>();
        ASSERT_TRUE(panel);
        // Both sizes give the analytics body room for five tiles a row and the chart beside the lists.
        EXPECT_TRUE(waitFor([&] {
            // Fetched again on each poll, so the check does not hold on to tiles from an earlier
            // layout pass. The bar height is part of the condition so that the screenshot is taken
            // after the animation has ended.
            const QList<QWidget*> tiles = panel->metricTiles();
            return tiles[4]->y() == tiles[0]->y() &&
                   panel->pagesList()->y() == panel->trendChart()->parentWidget()->y() &&
                   qFuzzyCompare(panel->trendChart()->bars()[2]->shownHeight(), 104.0);
        })) << panel->body()->width();
        testing::saveScreenshot(&m_window,
                                QStringLiteral("admin_console_%1x%2").arg(size.width()).arg(size.height()));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
