// The dashboard's shared panel pieces, shown offscreen and read as a user reads them.
#include "features/dashboard/presentation/panels/dashboard_empty_state.h"
#include "features/dashboard/presentation/panels/dashboard_error.h"
#include "features/dashboard/presentation/panels/dashboard_loading_state.h"
#include "features/dashboard/presentation/panels/dashboard_skeleton_panel.h"
#include "features/dashboard/presentation/panels/dashboard_supplementary_data_banner.h"
#include "features/dashboard/presentation/panels/panel_header.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Shows `widget` at `width` in the dark application theme, laid out.
void showPanelAt(QWidget* widget, int width) {
    // The theme is applied before the first sizeHint, so its fonts and style sheets already count
    // in the height that is asked for.
    CorvaneTheme::apply(widget, CorvaneTheme::dark());
    widget->resize(width, widget->sizeHint().height());
    widget->show();
    QApplication::processEvents();
    // The height is measured a second time because wrapped text can need another height once the
    // layout has had its width. Taking the larger of the two hints keeps the content from being
    // squeezed.
    widget->resize(width, std::max(widget->sizeHint().height(), widget->minimumSizeHint().height()));
    QApplication::processEvents();
}

// A missing label gives an empty string, so a wrong object name shows up as a text mismatch in the
// test and not as a null dereference.
QString panelLabelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

TEST(DashboardPanels, thePanelHeaderShowsItsTitleOverItsSubtitle) {
    PanelHeader header(QStringLiteral("Projects"), QStringLiteral("Follow projects from leads and tendering."));
    showPanelAt(&header, 600);
    auto* title = header.findChild<QLabel*>(QStringLiteral("panelHeaderTitle"));
    auto* subtitle = header.findChild<QLabel*>(QStringLiteral("panelHeaderSubtitle"));
    ASSERT_TRUE(title && subtitle);
    EXPECT_EQ(title->text(), QStringLiteral("Projects"));
    EXPECT_EQ(subtitle->text(), QStringLiteral("Follow projects from leads and tendering."));
    EXPECT_TRUE(subtitle->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so a strict less-than means the two
    // labels share no pixel row.
    EXPECT_LT(title->geometry().bottom(), subtitle->geometry().top());
}

// Both panels have no parent while they are constructed and get the dark page as parent from
// addWidget. Colours chosen in the constructor alone would be those used without a page, so the
// labels' style sheets have to follow the placement.
TEST(DashboardPanels, aPanelBuiltBeforeItIsPlacedTakesTheColoursOfWhereItIsPlaced) {
    QWidget darkPage;
    CorvaneTheme::apply(&darkPage, CorvaneTheme::dark());
    auto* layout = new QVBoxLayout(&darkPage);
    auto* header = new PanelHeader(QStringLiteral("Projects"), QStringLiteral("Subtitle"));
    auto* error = new DashboardError([] {});
    layout->addWidget(header);
    layout->addWidget(error);
    darkPage.resize(800, 400);
    darkPage.show();
    QApplication::processEvents();
    const QString dark = PortalTheme::titleText(&darkPage).name();
    // If both lookups gave the same colour, the two checks below would pass even for panels that
    // never took up the page's theme.
    ASSERT_NE(dark, PortalTheme::titleText(nullptr).name()) << "the two themes differ";
    EXPECT_TRUE(header->findChild<QLabel*>(QStringLiteral("panelHeaderTitle"))->styleSheet().contains(dark));
    EXPECT_TRUE(error->findChild<QLabel*>(QStringLiteral("dashboardErrorTitle"))->styleSheet().contains(dark));
}

TEST(DashboardPanels, theLoadingStatePutsItsLastTwoPanelsSideBySideFrom760) {
    // The widths 760 and 759 stand on either side of the break. The last two panels are 210 high
    // when side by side and 180 when stacked.
    const struct {
        int width;
        bool sideBySide;
        int pairHeight;
    } cases[] = {{1200, true, 210}, {760, true, 210}, {759, false, 180}, {700, false, 180}};
    for (const auto& c : cases) {
        DashboardLoadingState loading;
        showPanelAt(&loading, c.width);
        EXPECT_EQ(loading.accessibleName(), QStringLiteral("Loading dashboard"));
        EXPECT_EQ(loading.isSideBySide(), c.sideBySide) << c.width;
        const QList<DashboardSkeletonPanel*> panels = loading.findChildren<DashboardSkeletonPanel*>();
        ASSERT_EQ(panels.size(), 4);
        QList<int> heights;
        for (DashboardSkeletonPanel* panel : panels) {
            heights << panel->height();
        }
        // The heights are listed in the order findChildren returns the panels, so this also fixes
        // that order: 84, 260, then the pair. The indexes 2 and 3 below rely on it.
        EXPECT_EQ(heights, (QList<int>{84, 260, c.pairHeight, c.pairHeight})) << c.width;
        const QRect third = panels[2]->geometry();
        const QRect fourth = panels[3]->geometry();
        if (c.sideBySide) {
            EXPECT_EQ(third.top(), fourth.top()) << c.width;
            // One pixel of difference is allowed because an odd width cannot be split into two
            // equal halves.
            EXPECT_NEAR(third.width(), fourth.width(), 1) << c.width;
        } else {
            EXPECT_LT(third.bottom(), fourth.top()) << c.width;
        }
        // One picture for each arrangement is enough; the widths at the break would look nearly
        // the same.
        if (c.width == 1200 || c.width == 700) {
            saveScreenshot(&loading, QStringLiteral("dashboard_loading_%1").arg(c.width));
        }
    }
    // Of the four heights the loading state uses, 84 alone is not above 100, so it is the one
    // without a block.
    for (int height : {84, 180, 210, 260}) {
        EXPECT_EQ(DashboardSkeletonPanel(height).hasBlock(), height > 100) << height;
    }
}

TEST(DashboardPanels, theErrorPanelSaysNothingChangedAndTryAgainRetries) {
    // The counter is declared before the panel whose callback refers to it, so it is still there
    // when the panel is destroyed.
    int retries = 0;
    DashboardError error([&] { ++retries; });
    showPanelAt(&error, 900);
    EXPECT_EQ(panelLabelText(&error, "dashboardErrorTitle"), QStringLiteral("The dashboard could not be loaded"));
    EXPECT_EQ(panelLabelText(&error, "dashboardErrorMessage"),
              QStringLiteral("Check the connection and try again. No project information has been changed."));
    auto* retry = error.findChild<QPushButton*>(QStringLiteral("dashboardErrorRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Try again"));
    saveScreenshot(&error, QStringLiteral("dashboard_error_panel"));
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(retries, 1);
}

TEST(DashboardPanels, theBannerNamesWhatFailedAndPutsRetryBelowTheMessageWhenNarrow) {
    // The expected message is put together from a fixed start, the parts that failed and this
    // tail. With both flags set the parts are joined by "and".
    const QString tail = QStringLiteral(" could not be refreshed. Values marked as unavailable should not be treated as current.");
    const struct {
        bool commercial;
        bool controls;
        const char* parts;
    } cases[] = {
        {true, false, "commercial totals"},
        {false, true, "project-control totals"},
        {true, true, "commercial totals and project-control totals"},
    };
    for (const auto& c : cases) {
        // Each row has its own counter and banner, so a count of 1 means one call for one click on
        // that banner.
        int retries = 0;
        DashboardSupplementaryDataBanner banner(c.commercial, c.controls, [&] { ++retries; });
        showPanelAt(&banner, 900);
        EXPECT_EQ(panelLabelText(&banner, "supplementaryDataMessage"),
                  QStringLiteral("Projects are available, but ") + QString::fromLatin1(c.parts) + tail);
        auto* retry = banner.findChild<QPushButton*>(QStringLiteral("supplementaryDataRetry"));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), QStringLiteral("Retry data"));
        QTest::mouseClick(retry, Qt::LeftButton);
        EXPECT_EQ(retries, 1) << c.parts;
        if (c.commercial && c.controls) {
            saveScreenshot(&banner, QStringLiteral("dashboard_supplementary_banner"));
        }
    }

    // At 620 pixels, the narrowest width with the button beside the text, positions are mapped to
    // the banner because geometry() is relative to each widget's own parent.
    DashboardSupplementaryDataBanner wide(true, false, [] {});
    showPanelAt(&wide, 620);
    auto* wideRetry = wide.findChild<QPushButton*>(QStringLiteral("supplementaryDataRetry"));
    auto* wideText = wide.findChild<QLabel*>(QStringLiteral("supplementaryDataMessage"));
    EXPECT_TRUE(wide.isButtonBeside());
    EXPECT_GT(wideRetry->mapTo(&wide, QPoint(0, 0)).x(), wideText->mapTo(&wide, QPoint(0, 0)).x());

    DashboardSupplementaryDataBanner narrow(true, false, [] {});
    // One pixel less moves the button under the message, so the comparison changes from x to y.
    showPanelAt(&narrow, 619);
    auto* narrowRetry = narrow.findChild<QPushButton*>(QStringLiteral("supplementaryDataRetry"));
    auto* narrowText = narrow.findChild<QLabel*>(QStringLiteral("supplementaryDataMessage"));
    EXPECT_FALSE(narrow.isButtonBeside());
    EXPECT_GT(narrowRetry->mapTo(&narrow, QPoint(0, 0)).y(), narrowText->mapTo(&narrow, QPoint(0, 0)).y());
    // More than 500 of the 619 pixels shows that the button is stretched and not left at the width
    // of its text.
    EXPECT_GT(narrowRetry->width(), 500) << "below the message the button spans the banner";
    saveScreenshot(&narrow, QStringLiteral("dashboard_supplementary_banner_narrow"));
}

// The four rows are the full truth table of label and action. The button has to be absent when
// either is missing, since it would otherwise have no text or do nothing.
TEST(DashboardPanels, theEmptyStateOffersItsButtonOnlyWithBothALabelAndAnAction) {
    int added = 0;
    const struct {
        const char* name;
        std::optional<QString> label;
        bool withAction;
        bool button;
    } cases[] = {
        {"label and action", QStringLiteral("Add first project"), true, true},
        {"label only", QStringLiteral("Add first project"), false, false},
        {"action only", std::nullopt, true, false},
        {"neither", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        DashboardEmptyState::Fields fields;
        fields.icon = QStringLiteral("\u25A6");
        fields.title = QStringLiteral("Your portfolio is ready for its first project");
        fields.message = QStringLiteral("Add a project to start tracking programme, commercial and site information in one place.");
        fields.actionLabel = c.label;
        if (c.withAction) {
            fields.onAction = [&] { ++added; };
        }
        DashboardEmptyState empty(fields);
        showPanelAt(&empty, 900);
        EXPECT_EQ(panelLabelText(&empty, "dashboardEmptyStateTitle"), fields.title) << c.name;
        EXPECT_EQ(empty.actionButton() != nullptr, c.button) << c.name;
        if (empty.actionButton()) {
            EXPECT_EQ(empty.actionButton()->text(), QStringLiteral("Add first project"));
            // The button's parent is held to 520 pixels although the panel itself is 900 wide.
            EXPECT_LE(empty.actionButton()->parentWidget()->width(), 520);
            QTest::mouseClick(empty.actionButton(), Qt::LeftButton);
            saveScreenshot(&empty, QStringLiteral("dashboard_empty_state"));
        }
    }
    // The counter lives outside the loop: one row out of four has a button to click, so the whole
    // table adds one.
    EXPECT_EQ(added, 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
