/*
 * Opens the site records page by its address and checks what it shows, where it leads, what it
 * stores and how it is painted. A page test stores the rows it needs, opens an address and waits
 * for the load before it reads or clicks, because the data arrives through the event loop.
 * Changing the section rebuilds the tabs, so they are looked up again after each click. The last
 * tests build the tabs, filter chips and empty states directly from the section lists, without a
 * project or a page.
 */
#include "project_actions_page_fixture.h"

#include "features/actions/presentation/record_glyphs.h"

#include <QVariantAnimation>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::FaultProxy;
using corvane::async::runToCompletion;

TEST_F(ProjectActionsPageTest, theAddressChoosesTheSectionTheFrameAndTheQuickAddType) {
    // Each row gives the query and then the section, frame title, selected tab and quick-add type
    // it must lead to. In the first row `type` wins over `section`: snags with RFIs opens the Snag
    // List. An unknown section falls back to All, and a section without its own tab selects none.
    const struct Case {
        QString query;
        QString section;
        QString title;
        QString tab;
        QString quickCategory;
    } cases[] = {
        {QStringLiteral("?type=snags&section=RFIs"), QStringLiteral("Snag List"), QStringLiteral("Snag List"), QStringLiteral("(none)"),
         QStringLiteral("Snag")},
        {QStringLiteral("?section=Variations"), QStringLiteral("Variations"), QStringLiteral("Site Notes"), QStringLiteral("(none)"),
         QStringLiteral("Variation")},
        {QStringLiteral("?section=Nonsense"), QStringLiteral("All"), QStringLiteral("Site Notes"), QStringLiteral("All"),
         QStringLiteral("Action")},
        {QStringLiteral("?section=RFIs"), QStringLiteral("RFIs"), QStringLiteral("Site Notes"), QStringLiteral("RFIs"), QStringLiteral("RFI")},
        {QString(), QStringLiteral("All"), QStringLiteral("Site Notes"), QStringLiteral("All"), QStringLiteral("Action")},
    };
    // Every round opens a new page in place of the last one, so no choice carries over from one
    // address to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        ASSERT_TRUE(open(QStringLiteral("/projects/%1/actions%2").arg(m_projectId, c.query)));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
        EXPECT_EQ(m_page->section().label, c.section);
        EXPECT_EQ(shell()->options().title, c.title);
        EXPECT_EQ(shell()->options().subtitle.startsWith(QStringLiteral("Riverside Depot / ")), true);
        EXPECT_EQ(selectedTab(), c.tab);
        EXPECT_EQ(m_page->quickCategory(), c.quickCategory);
    }
    // The register keeps the RFI quick-add type, since it holds five categories.
    open(QStringLiteral("/projects/%1/actions?section=RFIs").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // This page was opened at RFIs and only then moved to All. Opening All directly gives
    // "Action", as the last row above shows, so the quick-add type depends on the way taken.
    QTest::mouseClick(tab(QStringLiteral("All")), Qt::LeftButton);
    EXPECT_EQ(m_page->section().label, QStringLiteral("All"));
    EXPECT_EQ(m_page->quickCategory(), QStringLiteral("RFI"));

    // The photo log is the same page class under another address: it has its own title and route,
    // a date range button in place of the usual PDF text, and no RFI link.
    ASSERT_TRUE(open(QStringLiteral("/projects/%1/photo-log").arg(m_projectId)));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(shell()->options().title, QStringLiteral("Photo Log"));
    EXPECT_EQ(shell()->options().currentRoute, QStringLiteral("/projects/%1/photo-log").arg(m_projectId));
    EXPECT_EQ(button("projectActionsPdf")->text(), QStringLiteral("Date range PDF"));
    EXPECT_FALSE(button("projectActionsRfiLink"));
}

TEST_F(ProjectActionsPageTest, theReturnButtonLeadsBackTheWayThePageWasOpened) {
    const QString base = QStringLiteral("/projects/") + m_projectId;
    // Opened above the dashboard, so the button can pop: the stack goes from 2 to 1 and the page
    // below is shown again.
    open(base + QStringLiteral("/actions?from=notifications"), QStringLiteral("/dashboard"));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(button("projectActionsReturn")->text(), QStringLiteral("Notifications"));
    EXPECT_EQ(shell()->options().backTooltip, std::optional<QString>(QStringLiteral("Back to Notifications")));
    ASSERT_EQ(m_router->stackSize(), 2);
    QTest::mouseClick(button("projectActionsReturn"), Qt::LeftButton);
    EXPECT_EQ(m_router->stackSize(), 1);
    EXPECT_EQ(m_router->location(), QStringLiteral("/dashboard"));

    // Nothing was pushed here, so the button has to name its own target. The label reads
    // "Overview" while the tooltip and the address both lead to the actions breakdown.
    open(base + QStringLiteral("/actions?from=dashboard-breakdown&type=actions"));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(button("projectActionsReturn")->text(), QStringLiteral("Overview"));
    EXPECT_EQ(shell()->options().backTooltip, std::optional<QString>(QStringLiteral("Back to actions breakdown")));
    QTest::mouseClick(button("projectActionsReturn"), Qt::LeftButton);
    EXPECT_EQ(m_router->location(), QStringLiteral("/dashboard?breakdown=actions"));

    // Without `from` there is no tooltip, and the button leads to the project's own address.
    open(base + QStringLiteral("/actions"));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(button("projectActionsReturn")->text(), QStringLiteral("Overview"));
    EXPECT_EQ(shell()->options().backTooltip, std::nullopt);
    QTest::mouseClick(button("projectActionsReturn"), Qt::LeftButton);
    EXPECT_EQ(m_router->location(), base);
}

TEST_F(ProjectActionsPageTest, anUnknownProjectShowsWhyItCannotOpen) {
    // A new random id is well formed but belongs to no project, so the lookup fails because the
    // project is absent and not because the id cannot be read.
    open(QStringLiteral("/projects/%1/actions").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QLabel* text = nullptr;
    // loaded() is no use here, as the exports never become ready. The lambda stores the label as
    // it tests it, so `text` is set once the wait succeeds.
    ASSERT_TRUE(waitFor([&] { return (text = m_page->findChild<QLabel*>(QStringLiteral("projectActionsProjectError"))) != nullptr; }));
    EXPECT_EQ(text->text(), QStringLiteral("Unable to open this project. Please go back to the dashboard and reopen it."));
    EXPECT_EQ(shell()->options().subtitle, QStringLiteral("This project could not be loaded."));
    EXPECT_TRUE(shell()->options().actions.isEmpty());
}

TEST_F(ProjectActionsPageTest, aListThatCannotLoadOffersRetryAndKeepsTheExportsDisabled) {
    insertRecord(QStringLiteral("Confirm ceiling detail"), QStringLiteral("RFI"));
    // The rule is set before the page opens so that its first load fails. It matches one table
    // only; the project itself still loads, and the page shows the list's error and not the
    // project's.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_action_items") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ActionsError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = m_page->findChild<ActionsError*>()) != nullptr; }));
    EXPECT_EQ(error->findChild<QLabel*>(QStringLiteral("actionsErrorHeading"))->text(), QStringLiteral("Site Notes could not be loaded."));
    // These buttons need the list. Leaving the page does not, so the return button checked below
    // stays enabled.
    for (const char* name : {"projectActionsPdf", "projectActionsCollatedDiary", "projectActionsRfiLink", "projectActionsActionLink",
                             "projectActionsCsv"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(button(name)->isEnabled());
    }
    EXPECT_TRUE(button("projectActionsReturn")->isEnabled());

    // The fault has to be lifted before the click, or the retry would fail in the same way.
    m_company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_FALSE(m_page->findChild<ActionsError*>());
    EXPECT_TRUE(button("projectActionsPdf")->isEnabled());
    // The row stored at the start is counted now, which shows that the retry really fetched the
    // list and did not merely hide the error panel.
    EXPECT_EQ(tabCount(QStringLiteral("RFIs")), 1);
}

TEST_F(ProjectActionsPageTest, theFailurePanelKeepsItsHeadingSentenceAndRetryTogetherAtTheTopOfThePage) {
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_action_items") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ActionsError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = m_page->findChild<ActionsError*>()) != nullptr; }));
    const QWidget* heading = error->findChild<QLabel*>(QStringLiteral("actionsErrorHeading"));
    const QWidget* sentence = error->findChild<QLabel*>(QStringLiteral("actionsErrorMessage"));
    const QWidget* retry = error->retryButton();
    ASSERT_TRUE(heading && sentence && retry);
    // The widgets may sit in different parents, so their positions are compared in page
    // coordinates. mapTo needs the page to be an ancestor of the widget.
    const auto top = [&](const QWidget* widget) { return widget->mapTo(m_page, QPoint(0, 0)).y(); };
    // A label taller than its text shows the text in its middle, far from the next one.
    const auto textHeight = [](const QWidget* label) { return label->heightForWidth(label->width()); };
    for (const QSize size : {QSize(1280, 720), QSize(960, 640)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        // The host has no layout, so resizing it alone would leave the page at its old size.
        m_host.resize(size);
        m_page->resize(size);
        // From the heading's top to Retry's top: the heading's and the sentence's text and two
        // small gaps, the group high on the page.
        const auto spread = [&] { return top(retry) - top(heading) - textHeight(heading) - textHeight(sentence); };
        // With the heading at 100, texts of 24 and 40 and Retry at 188, the spread is 188 - 100 -
        // 24 - 40 = 24, which passes. A label stretched by 50 pixels would raise it to 74. At a
        // height of 640 the heading must start above 213.
        const auto together = [&] { return m_page->size() == size && spread() <= 32 && top(heading) < size.height() / 3; };
        // Layout follows a resize through events, so the condition is polled and not read once.
        EXPECT_TRUE(waitFor(together, 2000)) << "heading at " << top(heading) << ", Retry at " << top(retry) << ": " << spread()
                                             << " px of gaps between heading, sentence and Retry";
    }
}

// Six rows are stored, and All counts four of them. The later steps narrow the register by section
// and by status, and check that the chosen status outlasts a change of tab.
TEST_F(ProjectActionsPageTest, tabsCountRealRowsAndTheStatusFilterFollowsTheWorkflowSections) {
    insertRecord(QStringLiteral("Issue drawing"), QStringLiteral("Action"));
    // Categories are matched by exact case: the Actions tab counts 1, although two rows differ
    // only in the first letter.
    insertRecord(QStringLiteral("Lower-case action"), QStringLiteral("action"));
    insertRecord(QStringLiteral("Closed RFI"), QStringLiteral("RFI"), Json{{"status", "Closed"}});
    insertRecord(QStringLiteral("Open RFI"), QStringLiteral("RFI"));
    insertRecord(QStringLiteral("Minutes"), QStringLiteral("Site note"));
    insertRecord(QStringLiteral("Level 2 plan"), QStringLiteral("Project drawing"), Json{{"tags", Json::array({"project-drawing"})}});
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    EXPECT_EQ(tabCount(QStringLiteral("All")), 4);
    EXPECT_EQ(tabCount(QStringLiteral("Actions")), 1);
    EXPECT_EQ(tabCount(QStringLiteral("RFIs")), 2);
    EXPECT_EQ(tabCount(QStringLiteral("H&S")), 0);
    // A label that is not found gives an empty string, so the comparison fails with a readable
    // message.
    auto tile = [&](const QString& label) {
        for (auto* candidate : m_page->findChildren<ActionMetricTile*>()) {
            if (candidate->label() == label) {
                return candidate->value();
            }
        }
        return QString();
    };
    // The four rows of All less the closed RFI.
    EXPECT_EQ(tile(QStringLiteral("Open")), QStringLiteral("3"));
    EXPECT_EQ(tile(QStringLiteral("RFIs")), QStringLiteral("2"));

    // The rebuilt tabs fade from the look shown before: the new tab in, the old one out.
    QTest::mouseClick(tab(QStringLiteral("RFIs")), Qt::LeftButton);
    // Read straight after the click, while the fade is still under way: RFIs has not reached 1 and
    // All has not reached 0. Actions takes no part in the change and stays at exactly 0.
    EXPECT_LT(tab(QStringLiteral("RFIs"))->selectionLook(), 1.0);
    EXPECT_GT(tab(QStringLiteral("All"))->selectionLook(), 0.0);
    EXPECT_EQ(tab(QStringLiteral("Actions"))->selectionLook(), 0.0);
    EXPECT_TRUE(waitFor([&] { return tab(QStringLiteral("RFIs"))->selectionLook() == 1.0 && tab(QStringLiteral("All"))->selectionLook() == 0.0; },
                        // Room for a busy machine: the wait ends as soon as the fade has.
        5000));
    ASSERT_TRUE(m_page->findChild<RegisterFilterBar*>());
    QPushButton* closed = nullptr;
    // The chips have no names to look up, so the right one is found by its text.
    for (QPushButton* chip : m_page->findChild<RegisterFilterBar*>()->chips()) {
        closed = chip->text() == u"Closed" ? chip : closed;
    }
    QTest::mouseClick(closed, Qt::LeftButton);
    EXPECT_EQ(m_page->statusFilter(), QStringLiteral("Closed"));
    // Of the two RFIs only one is closed.
    EXPECT_EQ(registerText(), QStringLiteral("1 total"));

    // The Closed filter survives the move to Actions. The one action there is not closed, so the
    // register shows its empty heading although the tab counts a row.
    QTest::mouseClick(tab(QStringLiteral("Actions")), Qt::LeftButton);
    EXPECT_EQ(m_page->statusFilter(), QStringLiteral("Closed"));
    EXPECT_EQ(registerText(), QStringLiteral("No actions captured yet"));

    // Meeting Notes has no filter bar, and the status still held from before does not narrow it:
    // the minutes row is not closed and is shown all the same.
    QTest::mouseClick(tab(QStringLiteral("Meeting Notes")), Qt::LeftButton);
    EXPECT_FALSE(m_page->findChild<RegisterFilterBar*>());
    EXPECT_EQ(registerText(), QStringLiteral("1 total"));
}

TEST_F(ProjectActionsPageTest, aTabsCountBadgeFadesWithItsTabThroughTheColoursBetween) {
    insertRecord(QStringLiteral("Open RFI"), QStringLiteral("RFI"));
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // The two ends of the fade: the section's colour is the selected fill, and the pale fill must
    // be read now, before the click starts to change it.
    const QColor rfiColour = QColor::fromRgba(tab(QStringLiteral("RFIs"))->section().color);
    const QColor paleFill = tab(QStringLiteral("RFIs"))->badge()->fill();
    EXPECT_EQ(tab(QStringLiteral("RFIs"))->badge()->look(), 0.0);
    EXPECT_EQ(tab(QStringLiteral("All"))->badge()->look(), 1.0);

    QTest::mouseClick(tab(QStringLiteral("RFIs")), Qt::LeftButton);
    bool seenBetween = false;
    // Held halfway: a busy machine's event loop can step over every frame of a 160 ms fade.
    auto* fade = tab(QStringLiteral("RFIs"))->findChild<QVariantAnimation*>();
    ASSERT_TRUE(fade);
    fade->pause();
    // Setting the time on a paused animation still delivers the value for that moment, here 80 of
    // 160 ms, so the look lies between 0 and 1 without any waiting.
    fade->setCurrentTime(RecordSectionButton::kSelectionAnimationMs / 2);
    {
        RecordSectionButton* rfis = tab(QStringLiteral("RFIs"));
        const double look = rfis->badge()->look();
        seenBetween = look > 0.0 && look < 1.0;
        // A fill equal to either end at the halfway point would mean the colour switches while
        // only the number moves.
        EXPECT_NE(rfis->badge()->fill(), paleFill);
        EXPECT_NE(rfis->badge()->fill(), rfiColour);
    }
    // A paused animation never ends, so without this the wait below would run into its limit.
    fade->resume();
    EXPECT_TRUE(waitFor(
        [&] {
            RecordSectionButton* rfis = tab(QStringLiteral("RFIs"));
            const double look = rfis->badge()->look();
            // Checked on every poll, so the badge may not run ahead of its tab or lag behind it at
            // any moment that is seen.
            EXPECT_DOUBLE_EQ(look, rfis->selectionLook());
            if (look > 0.0 && look < 1.0) {
                seenBetween = true;
                EXPECT_NE(rfis->badge()->fill(), paleFill);
                EXPECT_NE(rfis->badge()->fill(), rfiColour);
            }
            // Both tabs must have arrived: the new one at full look and the old one back at none.
            return look == 1.0 && tab(QStringLiteral("All"))->badge()->look() == 0.0;
        },
        // Room for a busy machine: the wait ends as soon as the fade has.
        5000));
    EXPECT_TRUE(seenBetween) << "the badge jumped instead of fading";
    // Compared as rgba values, because QColor's own equality also looks at how a colour is
    // specified and can tell apart two that paint the same.
    EXPECT_EQ(tab(QStringLiteral("RFIs"))->badge()->fill().rgba(), rfiColour.rgba());
    EXPECT_EQ(tab(QStringLiteral("RFIs"))->badge()->textColour().rgba(), QColor(Qt::white).rgba());
}

TEST_F(ProjectActionsPageTest, theBodyAndTheGapsBetweenPanelsFollowTheDarkPortal) {
    insertRecord(QStringLiteral("Issue drawing"), QStringLiteral("Action"));
    // The theme is applied before the page opens, so the page is built under the dark portal and
    // not switched to it afterwards.
    CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
    m_host.resize(1280, 900);
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    // Gives pending layout and paint events time to run before pixels are read.
    QTest::qWait(50);
    QWidget* body = m_page->findChild<QWidget*>(QStringLiteral("projectActionsBody"));
    ASSERT_TRUE(body);
    corvane::testing::saveScreenshot(&m_host, QStringLiteral("site-records-dark-gaps"));
    // Between the body's panels (its layout's spacing) the page shows the portal's dark ground.
    const QImage picture = body->grab().toImage();
    auto* column = body->layout();
    ASSERT_TRUE(column && column->count() >= 2);
    QWidget* first = column->itemAt(0)->widget();
    ASSERT_TRUE(first);
    // bottom() is the last row of the first panel. With a bottom of 99 and a spacing of 16 the gap
    // covers rows 100 to 115, and 99 + 8 + 1 = 108 falls in its middle.
    const int gapY = first->geometry().bottom() + column->spacing() / 2 + 1;
    const QColor gap = picture.pixelColor(body->width() / 2, gapY);
    // Lightness runs from 0 to 255, so the limit of 80 allows for shades of the dark ground but
    // not for a light one.
    EXPECT_LT(gap.lightness(), 80) << "a light gap " << gap.name().toStdString() << " at y " << gapY;
    // The light panels are rounded with a soft shadow: outside their corners and under them the
    // dark ground shows, not a light square behind them.
    int panels = 0;
    for (PortalPanel* panel : body->findChildren<PortalPanel*>()) {
        // Only visible panels that stay light under the dark theme are sampled, as a light square
        // could show behind those alone.
        if (!panel->isVisibleTo(body) || !panel->forceLight()) {
            continue;
        }
        ++panels;
        const QPoint origin = panel->mapTo(body, QPoint(0, 0));
        // The first two spots lie one pixel inside the upper corners, where the rounding leaves
        // the ground bare. The third is on the bottom row at mid width, where the shadow falls.
        for (const QPoint spot : {QPoint(1, 1), QPoint(panel->width() - 2, 1), QPoint(panel->width() / 2, panel->height() - 1)}) {
            const QColor shown = picture.pixelColor(origin + spot);
            EXPECT_LT(shown.lightness(), 80) << panel->parentWidget()->objectName().toStdString() << " shows "
                                             << shown.name().toStdString() << " at " << spot.x() << "," << spot.y();
        }
    }
    // Without a minimum, the loop would pass when it found no light panel at all.
    EXPECT_GE(panels, 3) << "the command bar, the tabs and the register";
    // The company-template row lies on the portal's own ground: no band of another shade ends
    // at the body's edge.
    auto* templates = body->findChild<QWidget*>(QStringLiteral("companyChecklistTemplates"));
    ASSERT_TRUE(templates && templates->isVisible());
    // The whole host is grabbed this time, because the second point lies to the right of the row
    // and may be outside the body's own picture.
    const QImage window = m_host.grab().toImage();
    const QPoint rowEnd = templates->mapTo(&m_host, QPoint(templates->width() - 1, templates->height() / 2));
    const QColor inside = window.pixelColor(rowEnd);
    const QColor outside = window.pixelColor(rowEnd + QPoint(2, 0));
    // The three channel differences are added up, so one step in each of red, green and blue, 1 +
    // 1 + 1 = 3, still counts as the same ground.
    EXPECT_LE(std::abs(inside.red() - outside.red()) + std::abs(inside.green() - outside.green()) + std::abs(inside.blue() - outside.blue()), 3)
        << "the row's ground " << inside.name().toStdString() << " beside the page's " << outside.name().toStdString();
}

// Closes one record twice on different days and then completes it, reading the stored column after
// each step and not what the page displays.
TEST_F(ProjectActionsPageTest, aStatusChangeWritesOrClearsTheClosedTime) {
    const ProjectActionItem item = ProjectActionItem::fromJson(insertRecord(QStringLiteral("Issue drawing"), QStringLiteral("Action")));
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    auto closedAt = [&] {
        return m_company.fixture.sqlValue(QStringLiteral("SELECT closed_at::text FROM project_action_items WHERE id = $1"), {item.id});
    };
    // The row is read again before each change, so the page is handed the status and closed time
    // as stored and not those from before the previous step.
    auto latest = [&] {
        return ProjectActionItem::fromJson(m_company.fixture.sql(QStringLiteral("SELECT to_jsonb(p) AS row FROM project_action_items p WHERE id = $1"),
                                                                 {item.id})[0]["row"]);
    };
    // The fake clock fixes the day that is written, which lets the test compare with exact dates.
    corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-03-02T10:00:00")).value());
    runToCompletion(m_page->changeStatus(latest(), QStringLiteral("Closed")));
    const QString first = closedAt();
    EXPECT_EQ(first, QStringLiteral("2026-03-02"));
    clock.setNow(DateTime::parse(QStringLiteral("2026-03-05T08:30:00")).value());
    // Closing a record that is already closed writes the new day, 5 March, over the old one, 2
    // March.
    runToCompletion(m_page->changeStatus(latest(), QStringLiteral("Closed")));
    const QString second = closedAt();
    EXPECT_EQ(second, QStringLiteral("2026-03-05"));
    runToCompletion(m_page->changeStatus(latest(), QStringLiteral("Complete")));
    // Moving to Complete removes the closed time, and the cleared column reads as an empty string.
    EXPECT_TRUE(closedAt().isEmpty());
    EXPECT_EQ(m_company.fixture.sqlValue(QStringLiteral("SELECT status FROM project_action_items WHERE id = $1"), {item.id}),
              QStringLiteral("Complete"));
}

TEST_F(ProjectActionsPageTest, twoHundredPhotoRecordsOfferOlderPhotosAndLoadingAsksForFourHundred) {
    // The two sides of the limit: the page first asks for 200 photo records, and only a full
    // answer of 200 suggests that older ones exist. 199 means the end has been reached.
    for (const int count : {199, 200}) {
        SCOPED_TRACE(count);
        // Both rounds share one project, so the first round's rows are removed; otherwise the
        // second would hold 399.
        m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE project_id = $1 RETURNING id"), {m_projectId});
        // The row count is put into the text through %1, while $1 stays a bound parameter for the
        // project id. A single statement creates all the rows.
        m_company.fixture.sql(QStringLiteral("INSERT INTO project_action_items (project_id, title, category, photo_urls) "
                                             "SELECT $1::uuid, 'Photo ' || n, 'Photo evidence', ARRAY['data:image/png;base64,AAAA'] "
                                             "FROM generate_series(1, %1) n RETURNING id")
                                  .arg(count),
                              {m_projectId});
        // The container lives through both rounds and keeps results by limit and project. Without
        // this the second round could go on showing the 199 rows of the first.
        m_container.invalidate(projectPhotoLogItemsProvider(std::make_tuple(200, m_projectId)));
        open(QStringLiteral("/projects/%1/photo-log").arg(m_projectId));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
        auto* gallery = m_page->findChild<PhotoEvidenceGallery*>();
        ASSERT_TRUE(gallery);
        if (count == 199) {
            EXPECT_FALSE(gallery->loadMoreButton());
        } else {
            // The list of the earlier round may show until the new one arrives.
            ASSERT_TRUE(waitFor([&] {
                gallery = m_page->findChild<PhotoEvidenceGallery*>();
                return gallery && gallery->loadMoreButton();
            }));
            QTest::mouseClick(gallery->loadMoreButton(), Qt::LeftButton);
            // The limit grows by 200. The project still has only 200 rows, fewer than the 400
            // asked for, so the button is gone after the reload.
            EXPECT_EQ(m_page->photoLimit(), 400);
            ASSERT_TRUE(waitFor([&] { return loaded(); }));
            EXPECT_FALSE(m_page->findChild<PhotoEvidenceGallery*>()->loadMoreButton());
        }
    }
}

// Two themes, two sizes and two sections give eight pictures, with names such as
// "site-records-register-1280x720-light-portal".
TEST_F(ProjectActionsPageTest, screenshotsOfTheRegisterAndTheRfiFilters) {
    insertRecord(QStringLiteral("Issue drawing"), QStringLiteral("Action"), Json{{"due_at", "2026-01-05T09:00:00Z"}});
    insertRecord(QStringLiteral("Confirm ceiling detail"), QStringLiteral("RFI"));
    insertRecord(QStringLiteral("Client walk-round minutes"), QStringLiteral("Site note"));
    for (const auto& [theme, themeName] : {std::pair{CorvaneTheme::light(), "light"}, {CorvaneTheme::dark(), "dark"}}) {
        CorvaneTheme::apply(&m_host, theme);
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
            // The size is set before open(), which copies it to the new page.
            m_host.resize(size);
            for (const char* section : {"All", "RFIs"}) {
                open(QStringLiteral("/projects/%1/actions?section=%2").arg(m_projectId, QString::fromLatin1(section)));
                ASSERT_TRUE(waitFor([&] { return loaded(); }));
                // The filter bar belongs to the RFI section, and the full register must not show
                // it.
                EXPECT_EQ(m_page->findChild<RegisterFilterBar*>() != nullptr, QByteArray(section) == "RFIs");
                QTest::qWait(50);
                const QString name = QStringLiteral("site-records-%1-%2x%3-%4-portal")
                                         .arg(QString::fromLatin1(section) == u"All" ? QStringLiteral("register") : QStringLiteral("rfis"))
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(QString::fromLatin1(themeName));
                // An empty result counts as a picture that was not saved.
                EXPECT_FALSE(corvane::testing::saveScreenshot(&m_host, name).isEmpty());
            }
        }
    }
}

// Whether `icon` draws the dot a meaning without a glyph of its own falls back to, whatever its colour.
bool drawsTheFallbackDot(const QLabel* icon) {
    // Only the alpha channel is kept, which drops the colour and leaves the shape. The dot is
    // drawn at the label's width, so the label must be as wide as its glyph for the two pictures
    // to match.
    const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_Alpha8);
    const QImage dot = recordGlyphPixmap(QStringLiteral("no-such-meaning"), Qt::black, icon->width())
                           .toImage()
                           .convertToFormat(QImage::Format_Alpha8);
    // An icon without a picture is not the dot, hence the check for null before the comparison.
    return !shown.isNull() && shown == dot;
}

// Returns the first label that holds a picture, passing over text labels, or null when there is
// none.
QLabel* iconOf(const QWidget* holder) {
    for (QLabel* label : holder->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            return label;
        }
    }
    return nullptr;
}

TEST(RegisterChrome, everySectionTabAndEmptySectionDrawsItsOwnIconNotTheFallbackDot) {
    QWidget host;
    auto* tabs = new RecordSectionTabs(siteNotesRecordSections(), siteNotesRegister(), {}, {}, &host);
    host.show();
    // The loop below visits only the tabs that exist, so a missing one has to be caught here.
    ASSERT_EQ(tabs->buttons().size(), siteNotesRecordSections().size());
    for (const RecordSectionButton* button : tabs->buttons()) {
        const QLabel* icon = iconOf(button);
        ASSERT_NE(icon, nullptr) << button->section().label.toStdString();
        EXPECT_FALSE(drawsTheFallbackDot(icon)) << "tab " << button->section().label.toStdString();
    }
    for (const RecordSection& section : siteNotesRecordSections()) {
        // Each empty state is destroyed at the end of its round, before the host that is its
        // parent.
        EmptyActions empty(section, &host);
        const QLabel* icon = iconOf(&empty);
        ASSERT_NE(icon, nullptr) << section.label.toStdString();
        EXPECT_FALSE(drawsTheFallbackDot(icon)) << "empty " << section.label.toStdString();
    }
    // The measure itself: the dot in another colour is still the dot.
    QLabel dot;
    // The fixed size matters: a label that was never laid out has a default width, and the dot
    // would be drawn at that width instead of 18.
    dot.setFixedSize(18, 18);
    dot.setPixmap(recordGlyphPixmap(QStringLiteral("no-such-meaning"), QColor(0xE1, 0x1D, 0x48), 18));
    EXPECT_TRUE(drawsTheFallbackDot(&dot));
}

TEST(RegisterChrome, tabColumnsFollowTheWidthAndChipsFireAgain) {
    // The limits belong to the wider layout: 1480 gives eight columns and 1479.9 gives four, just
    // as 680 gives two and 679.9 gives one.
    for (const auto& [width, columns] : {std::pair{1480.0, 8}, {1479.9, 4}, {1040.0, 4}, {680.0, 2}, {679.9, 1}}) {
        EXPECT_EQ(recordSectionTabColumns(width), columns) << width;
    }
    QWidget host;
    auto* tabs = new RecordSectionTabs(siteNotesRecordSections(), recordSectionForLabel(QStringLiteral("Variations")), {}, {}, &host);
    host.show();
    // The columns follow the width inside the tabs' panel.
    tabs->resize(1000, 400);
    // activate() applies the layout at once, so widths can be read without running the event loop.
    tabs->layout()->activate();
    // The width the panel keeps for itself is measured and not assumed, so the cases below can set
    // the grid's own width exactly.
    const int panelInset = 1000 - tabs->grid()->width();
    ASSERT_GT(panelInset, 0);
    // Columns are separated by gaps of 8. At 1480 that is seven gaps, (1480 - 56) / 8 = 178 for
    // each tab; at 1040 three gaps, 254; at 680 one gap, 336. A single column takes the full 679.
    for (const auto& [width, columns, tabWidth] : {std::tuple{1480, 8, (1480 - 7 * 8) / 8}, {1040, 4, (1040 - 3 * 8) / 4},
                                                   {680, 2, (680 - 8) / 2}, {679, 1, 679}}) {
        tabs->resize(width + panelInset, tabs->heightForWidth(width + panelInset));
        tabs->layout()->activate();
        ASSERT_EQ(tabs->grid()->width(), width);
        EXPECT_EQ(tabs->columns(), columns) << width;
        EXPECT_EQ(tabs->buttons().front()->width(), tabWidth) << width;
    }
    // Variations has no tab of its own, so none is selected, and with no counts passed in every
    // badge reads 0.
    for (RecordSectionButton* button : tabs->buttons()) {
        EXPECT_FALSE(button->isSelected());
        EXPECT_EQ(button->badge()->count(), 0);
    }

    QStringList pressed;
    // The bar starts with Overdue already chosen. Tapping the chosen chip must still report it
    // each time, so two clicks give two entries.
    RegisterFilterBar bar(recordSectionForLabel(QStringLiteral("RFIs")), QStringLiteral("Overdue"),
                          [&](const QString& label) { pressed << label; });
    bar.show();
    QPushButton* overdue = bar.chips().at(1);
    QTest::mouseClick(overdue, Qt::LeftButton);
    QTest::mouseClick(overdue, Qt::LeftButton);
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("Overdue"), QStringLiteral("Overdue")}));

    // An empty argument leaves the rest of the sentence as it is, with its leading blank.
    EXPECT_EQ(ActionCommandBar::subtitleFor(QString()), QStringLiteral(" mobile-captured meeting notes, RFIs, actions and evidence."));
    EXPECT_EQ(emptyActionsText(QStringLiteral("Daily Site Diary")).message,
              QStringLiteral("Use the diary capture form above to record today\u2019s work, labour, deliveries, weather, issues and evidence."));
    // These sections share the general heading, while RFIs below has wording of its own.
    for (const char* label : {"All", "Variations", "Photo Evidence"}) {
        EXPECT_EQ(emptyActionsText(QString::fromLatin1(label)).heading, QStringLiteral("No project records captured yet")) << label;
    }
    EXPECT_EQ(emptyActionsText(QStringLiteral("RFIs")).heading, QStringLiteral("No RFIs captured yet"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
