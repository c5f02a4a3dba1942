// The whole dashboard in the portal shell, dark and light, at the window sizes people use: every
// panel reads whole (nothing squashed, clipped or elided) and the Project Controls cards show
// their headline text in a colour that stands out from the card.
#include "dashboard_page_fixture.h"

#include "features/dashboard/presentation/rows/row_text.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"

#include "core/theme/portal_theme.h"
#include "support/contrast.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// What keeps a card's headline from being read: not shown, cut short, outside its card, or drawn
// in a colour lost on the card.
QStringList unreadableCardHeadlines(QWidget* page) {
    QStringList faults;
    const QList<QWidget*> cards = page->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^featureSummaryCard-")));
    if (cards.size() != 6) {
        faults << QStringLiteral("%1 Project Controls cards shown, 6 wanted").arg(cards.size());
    }
    for (QWidget* card : cards) {
        const QString name = card->objectName();
        auto* headline = card->findChild<RowText*>(QStringLiteral("featureSummaryCardTitle"));
        if (!headline || !headline->isVisibleTo(page) || headline->shownLines().isEmpty()) {
            faults << name + QStringLiteral(": no headline shown");
            continue;
        }
        const QRect box(headline->mapTo(card, QPoint(0, 0)), headline->size());
        if (headline->height() < headline->heightForWidth(headline->width()) || !card->rect().contains(box)) {
            faults << name + QStringLiteral(": headline cut (%1 x %2 at %3,%4 in a %5 x %6 card)")
                                 .arg(box.width())
                                 .arg(box.height())
                                 .arg(box.x())
                                 .arg(box.y())
                                 .arg(card->width())
                                 .arg(card->height());
        }
        const QColor fill = PortalTheme::isDark(card) ? QColor(0x11, 0x18, 0x32) : QColor(Qt::white);
        if (const double ratio = contrastRatio(headline->colour(), fill); ratio < kBodyTextContrast) {
            faults << name + QStringLiteral(": headline contrast %1 on its card").arg(ratio, 0, 'f', 2);
        }
    }
    return faults;
}

TEST_F(DashboardPageTest, theWholePageReadsWholeInTheDarkAndLightPortalAtTheCommonWindowSizes) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    for (const bool light : {false, true}) {
        m_lightWindow = light;
        ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
        ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
        // As it first shows, before any resize: the panels built while loading must fit already.
        const QString opened = QStringLiteral("dashboard_page_%1_opened").arg(light ? QStringLiteral("light") : QStringLiteral("dark"));
        QTest::qWait(100);
        saveScreenshot(m_window.get(), opened);
        const QStringList openedFaults = layoutFaults(m_page, opened);
        EXPECT_TRUE(openedFaults.isEmpty()) << openedFaults.join(QLatin1Char('\n')).toStdString();
        // The header's inbox button writes its label in a colour that reads on the header's fill.
        preconstruction::BidApprovalNotificationButton* inbox = m_page->inboxButton();
        ASSERT_TRUE(inbox);
        inbox->button()->ensurePolished();
        const double inboxContrast = contrastRatio(inbox->button()->palette().color(QPalette::ButtonText),
                                                   PortalTheme::panelBackground(m_page->navigationBar()));
        EXPECT_GE(inboxContrast, kBodyTextContrast) << opened.toStdString();
        // The cards' headlines come with reads of their own, after the page's: on a loaded machine
        // a card can still be loading here.
        waitFor([&] { return unreadableCardHeadlines(m_page).isEmpty(); }, 30000);
        const QStringList openedHeadlines = unreadableCardHeadlines(m_page);
        EXPECT_TRUE(openedHeadlines.isEmpty()) << opened.toStdString() << "\n" << openedHeadlines.join(QLatin1Char('\n')).toStdString();
        for (const QSize size : {QSize(1280, 800), QSize(1500, 1000), QSize(1920, 1080)}) {
            const QString name = QStringLiteral("dashboard_page_%1_%2x%3")
                                     .arg(light ? QStringLiteral("light") : QStringLiteral("dark"))
                                     .arg(size.width())
                                     .arg(size.height());
            m_window->resize(size);
            QTest::qWait(300); // lets the panels take their width and the cards their rows
            // A busy machine can take longer over the relayout; a fault that stays still fails.
            QStringList faults;
            corvane::testing::waitFor([&] {
                faults = layoutFaults(m_page, name);
                return faults.isEmpty();
            }, 5000);
            saveScreenshot(m_window.get(), name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            const QStringList headlines = unreadableCardHeadlines(m_page);
            EXPECT_TRUE(headlines.isEmpty()) << name.toStdString() << "\n" << headlines.join(QLatin1Char('\n')).toStdString();
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
