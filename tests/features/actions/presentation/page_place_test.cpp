#include "project_actions_page_fixture.h"

#include "core/sync/sync_pulses.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/action_status_select_field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// The register scrolled down with one day open, as a user reading down a long list leaves it.
class PagePlaceTest : public ProjectActionsPageTest {
protected:
    void SetUp() override {
        ProjectActionsPageTest::SetUp();
        m_host.resize(1280, 720);
        for (int number = 10; number < 24; ++number) {
            insertRecord(QStringLiteral("Record %1").arg(number), QStringLiteral("Action"),
                         Json{{"reference", QStringLiteral("ACT-0%1").arg(number).toStdString()}, {"raised_at", "2026-02-01"}});
        }
        open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
        ASSERT_TRUE(waitFor([&] { return loaded() && !m_page->findChildren<RecordDateHeader*>().isEmpty(); }));
        RecordDateHeader* header = m_page->findChild<RecordDateHeader*>();
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(12, header->height() / 2));
        ASSERT_TRUE(waitFor([&] { return cards().size() == 14; }));
        ASSERT_TRUE(waitFor([&] { return scroll()->verticalScrollBar()->maximum() > 600; }));
        // Held there once the page has settled.
        ASSERT_TRUE(waitFor([&] {
            scroll()->verticalScrollBar()->setValue(600);
            return scroll()->verticalScrollBar()->value() == 600 && cardInView();
        }));
    }

    QScrollArea* scroll() const { return shell()->scrollArea(); }
    QList<ActionRowCard*> cards() const { return m_page->findChildren<ActionRowCard*>(); }
    // The record card drawn at `point` of the viewport, as a click there would reach it.
    ActionRowCard* cardAt(const QPoint& point) const {
        for (QWidget* at = scroll()->viewport()->childAt(point); at; at = at->parentWidget()) {
            if (auto* card = qobject_cast<ActionRowCard*>(at)) {
                return card;
            }
        }
        return nullptr;
    }
    // The card whose top stands lowest in the upper half of the viewport.
    ActionRowCard* cardInView() const {
        for (ActionRowCard* card : cards()) {
            const int top = card->mapTo(scroll()->viewport(), QPoint(0, 0)).y();
            if (top >= 0 && top < scroll()->viewport()->height() / 2) {
                return card;
            }
        }
        return nullptr;
    }
    // No rebuilt body is still having its place put back.
    bool placeSettled() const {
        return !scroll()->findChild<QObject*>(QStringLiteral("scrollPlaceHolder"), Qt::FindDirectChildrenOnly);
    }
    void pulse() { m_container.update(backgroundSyncPulseProvider, [](int value) { return value + 1; }); }
};

TEST_F(PagePlaceTest, aSyncKeepsTheOffsetAndTheRecordUnderThePointer) {
    QPointer<ActionRowCard> aimed = cardInView();
    ASSERT_TRUE(aimed);
    const QString aimedId = aimed->item().id;
    const QPoint pointer = aimed->mapTo(scroll()->viewport(), QPoint(aimed->width() / 2, 20));
    // From a point beside it first: a pointer already standing at `pointer` (an earlier test
    // of this process left it there) makes no move, and the card never learns it is under it.
    QTest::mouseMove(scroll()->viewport(), pointer + QPoint(0, 1));
    QTest::mouseMove(scroll()->viewport(), pointer);
    ASSERT_TRUE(waitFor([&] { return aimed->underMouse(); }));

    // Nothing changed: the list comes back as it was, where it was.
    pulse();
    ASSERT_TRUE(waitFor([&] { return !m_container.read(projectActionItemsProvider(m_projectId)).isBusy() && !aimed; }));
    // The place is put back over the turns the new body takes to lay itself out (more of them on
    // a busy machine); what counts is where it stands once that has settled.
    ASSERT_TRUE(waitFor([&] { return placeSettled(); }));
    EXPECT_EQ(scroll()->verticalScrollBar()->value(), 600);
    ASSERT_TRUE(cardAt(pointer));
    EXPECT_EQ(cardAt(pointer)->item().id, aimedId);

    // A record that sorts first arrives: the rows move down, the page moves with them.
    insertRecord(QStringLiteral("Record 00"), QStringLiteral("Action"), Json{{"reference", "ACT-000"}, {"raised_at", "2026-02-01"}});
    pulse();
    ASSERT_TRUE(waitFor([&] { return cards().size() == 15; }));
    ASSERT_TRUE(waitFor([&] { return cardAt(pointer) && cardAt(pointer)->item().id == aimedId; }))
        << "offset " << scroll()->verticalScrollBar()->value();
    EXPECT_GT(scroll()->verticalScrollBar()->value(), 600);
}

TEST_F(PagePlaceTest, aSyncWaitsForAnOpenStatusListAndKeepsThePlaceWithoutAPointer) {
    QPointer<ActionRowCard> card = cardInView();
    ASSERT_TRUE(card);
    ActionStatusSelectField* status = card->statusField();
    ASSERT_TRUE(status);
    status->showPopup();
    ASSERT_TRUE(waitFor([&] { return status->view()->isVisible(); }));

    insertRecord(QStringLiteral("Record 01"), QStringLiteral("Action"), Json{{"reference", "ACT-001"}, {"raised_at", "2026-02-01"}});
    pulse();
    ASSERT_TRUE(waitFor([&] { return m_container.read(projectActionItemsProvider(m_projectId)).valueOr({}).size() == 15; }));
    QCoreApplication::processEvents();
    // The list the user has open stays open on its row.
    ASSERT_TRUE(card);
    EXPECT_TRUE(status->view()->isVisible());
    EXPECT_EQ(cards().size(), 14);

    const QString shownId = card->item().id;
    const int shownTop = card->mapTo(scroll()->viewport(), QPoint(0, 0)).y();
    status->hidePopup();
    ASSERT_TRUE(waitFor([&] { return cards().size() == 15; }));
    ASSERT_TRUE(waitFor([&] {
        for (ActionRowCard* shown : cards()) {
            if (shown->item().id == shownId) {
                return shown->mapTo(scroll()->viewport(), QPoint(0, 0)).y() == shownTop;
            }
        }
        return false;
    })) << "offset " << scroll()->verticalScrollBar()->value();
}

// The header's buttons stand where they stood whichever tab is open (the PDF button's wording
// changes, its far edge stays): a click aimed at one never lands on another after a tab change.
TEST_F(ProjectActionsPageTest, theHeaderButtonsKeepTheirPlacesOnEveryRegisterTab) {
    m_host.resize(1280, 720);
    open(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded(); }));
    const auto places = [&] {
        QStringList shown;
        for (const char* name : {"projectActionsPdf", "projectActionsRfiLink", "projectActionsActionLink", "projectActionsCsv"}) {
            QPushButton* found = button(name);
            const QPoint farEdge = found ? found->mapTo(m_page, QPoint(found->width(), 0)) : QPoint();
            shown << (found ? QStringLiteral("%1 ends at %2,%3").arg(QLatin1String(name)).arg(farEdge.x()).arg(farEdge.y())
                            : QStringLiteral("%1 missing").arg(QLatin1String(name)));
        }
        return shown.join(u' ');
    };
    QCoreApplication::processEvents();
    const QString onAll = places();
    for (const RecordSection& section : siteNotesRecordSections()) {
        SCOPED_TRACE(section.label.toStdString());
        ASSERT_TRUE(tab(section.label));
        QTest::mouseClick(tab(section.label), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return loaded() && m_page->section().label == section.label; }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(waitFor([&] { return places() == onAll; }, 2000)) << places().toStdString() << "\n" << onAll.toStdString();
    }
}

// A status list opened near the window's foot opens upwards, inside the window.
TEST_F(PagePlaceTest, aStatusListNearTheFootOpensInsideTheWindow) {
    m_host.resize(780, 460);
    m_page->resize(m_host.size());
    ASSERT_TRUE(waitFor([&] { return scroll()->viewport()->height() < 460; }));
    ActionRowCard* card = cards().value(3);
    ASSERT_TRUE(card);
    ActionStatusSelectField* status = card->statusField();
    ASSERT_TRUE(status);
    QScrollBar* bar = scroll()->verticalScrollBar();
    const int fieldTop = status->mapTo(scroll()->widget(), QPoint(0, 0)).y();
    bar->setValue(fieldTop - (scroll()->viewport()->height() - status->height() - 8));
    const QRect window(m_host.mapToGlobal(QPoint(0, 0)), m_host.size());
    ASSERT_GT(status->mapToGlobal(QPoint(0, status->height())).y(), window.bottom() - 40) << "the field stands at the foot";
    status->showPopup();
    QWidget* list = status->view()->parentWidget();
    ASSERT_TRUE(waitFor([&] { return list->isVisible(); }));
    const QRect opened = list->geometry();
    EXPECT_TRUE(opened.top() >= window.top() && opened.bottom() <= window.bottom()) << opened.y() << "+" << opened.height() << " in " << window.y() << "+" << window.height();
    status->hidePopup();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
