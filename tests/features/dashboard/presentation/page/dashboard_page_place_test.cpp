// The dashboard keeps the user's place through a background fetch, and a keyboard user reaches
// its chips, group headers and project rows with Tab and opens them with Enter.
#include "dashboard_page_fixture.h"

#include "core/sync/sync_pulses.h"
#include "features/dashboard/presentation/rows/dashboard_project_row.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

class DashboardPlaceTest : public DashboardPageTest {
protected:
    void openWithProjects(int count) {
        for (int number = 0; number < count; ++number) {
            m_fixture.createProject(m_workspaceId, QStringLiteral("Project %1").arg(number + 10));
        }
        openAs(m_owner);
        m_window->resize(1280, 720);
        ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
        ASSERT_TRUE(waitFor([&] { return !m_page->findChildren<QWidget*>(QStringLiteral("portfolioGroupHeader")).isEmpty(); }));
    }
    QList<DashboardProjectRow*> rows() const {
        QList<DashboardProjectRow*> shown;
        for (DashboardProjectRow* row : m_page->findChildren<DashboardProjectRow*>()) {
            if (row->isVisibleTo(m_page)) {
                shown << row;
            }
        }
        return shown;
    }
    QScrollArea* scroll() const { return m_page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll")); }
    DashboardProjectRow* rowAt(const QPoint& point) const {
        for (QWidget* at = scroll()->viewport()->childAt(point); at; at = at->parentWidget()) {
            if (auto* row = qobject_cast<DashboardProjectRow*>(at)) {
                return row;
            }
        }
        return nullptr;
    }
    void openFirstGroup() {
        QWidget* header = m_page->findChildren<QWidget*>(QStringLiteral("portfolioGroupHeader")).first();
        QTest::mouseClick(header, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !rows().isEmpty(); }));
    }
};

TEST_F(DashboardPlaceTest, aSyncKeepsTheOpenGroupTheOffsetAndTheProjectUnderThePointer) {
    openWithProjects(12);
    openFirstGroup();
    QScrollBar* bar = scroll()->verticalScrollBar();
    QPointer<DashboardProjectRow> aimed = rows().value(6);
    ASSERT_TRUE(aimed);
    // Scrolled so the row stands 60 px down the view, held there once the panels have settled.
    ASSERT_TRUE(waitFor([&] {
        if (aimed->mapTo(scroll()->viewport(), QPoint(0, 0)).y() == 60) {
            QTest::qWait(100);
            return aimed->mapTo(scroll()->viewport(), QPoint(0, 0)).y() == 60;
        }
        bar->setValue(aimed->mapTo(scroll()->widget(), QPoint(0, 0)).y() - 60);
        return false;
    }));
    const int offset = bar->value();
    ASSERT_GT(offset, 0);
    const QPoint pointer = aimed->mapTo(scroll()->viewport(), QPoint(aimed->width() / 3, aimed->height() / 2));
    const QString aimedId = aimed->project().id;
    QTest::mouseMove(scroll()->viewport(), pointer);
    ASSERT_TRUE(waitFor([&] { return aimed && aimed->underMouse(); }))
        << "offset " << bar->value() << " row " << (aimed ? aimed->mapTo(scroll()->viewport(), QPoint(0, 0)).y() : -1) << " at "
        << (rowAt(pointer) ? rowAt(pointer)->project().projectName.toStdString() : std::string("none")) << " global "
        << scroll()->viewport()->mapToGlobal(pointer).y();

    // A project that sorts first arrives with the next sync.
    m_fixture.createProject(m_workspaceId, QStringLiteral("Project 00"));
    const int before = int(rows().size());
    m_container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; });
    ASSERT_TRUE(waitFor([&] { return int(rows().size()) == before + 1; }, 20000)) << "the group stays open";
    ASSERT_TRUE(waitFor([&] { return rowAt(pointer) && rowAt(pointer)->project().id == aimedId; }))
        << "offset " << bar->value() << " was " << offset;
    EXPECT_GT(bar->value(), offset);
}

TEST_F(DashboardPlaceTest, tabReachesTheChipsGroupHeadersAndRowsAndEnterOpensARow) {
    openWithProjects(2);
    openFirstGroup();
    auto* search = m_page->findChild<QWidget*>(QStringLiteral("projectPortfolioSearch"));
    ASSERT_TRUE(search);
    m_window->activateWindow();
    search->setFocus(Qt::TabFocusReason);
    QStringList reached;
    DashboardProjectRow* row = nullptr;
    for (int step = 0; step < 60 && !row; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        reached << focused->objectName();
        row = qobject_cast<DashboardProjectRow*>(focused);
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("dashboardStatusChip"))) << reached.join(u' ').toStdString();
    EXPECT_TRUE(reached.contains(QStringLiteral("portfolioGroupHeader"))) << reached.join(u' ').toStdString();
    ASSERT_TRUE(row) << reached.join(u' ').toStdString();
    m_navigator.gone.clear();
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(m_navigator.gone, QStringList{QStringLiteral("/projects/") + row->project().id});
}

// The header's controls take Tab in the order they stand on the screen, the notifications first.
TEST_F(DashboardPlaceTest, tabCrossesTheHeaderInItsOrderOnTheScreen) {
    openWithProjects(1);
    auto* bar = m_page->findChild<QWidget*>(QStringLiteral("dashboardNavigationBar"));
    ASSERT_TRUE(bar);
    const auto takesTab = [bar](QWidget* widget) {
        return widget->isVisibleTo(bar) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
    };
    QList<QWidget*> onScreen;
    for (QWidget* widget : bar->findChildren<QWidget*>()) {
        if (takesTab(widget)) {
            onScreen << widget;
        }
    }
    ASSERT_GE(onScreen.size(), 4);
    std::sort(onScreen.begin(), onScreen.end(), [bar](QWidget* a, QWidget* b) {
        const QPoint at = a->mapTo(bar, QPoint(0, 0));
        const QPoint bt = b->mapTo(bar, QPoint(0, 0));
        return at.y() / 20 != bt.y() / 20 ? at.y() < bt.y() : at.x() < bt.x();
    });
    QList<QWidget*> byTab;
    for (QWidget* next = onScreen.first(); byTab.size() < onScreen.size(); next = next->nextInFocusChain()) {
        if (bar->isAncestorOf(next) && takesTab(next) && !byTab.contains(next)) {
            byTab << next;
        }
        if (next->nextInFocusChain() == onScreen.first()) {
            break;
        }
    }
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList named;
        for (QWidget* widget : widgets) {
            named << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName());
        }
        return named.join(u' ').toStdString();
    };
    EXPECT_EQ(names(byTab), names(onScreen));
}

} // namespace CORVANE_UNIT_ID
} // namespace
