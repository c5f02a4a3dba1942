// The programme's dialogs read on their own panels whichever theme the page opening them
// carries, as in the application where the window holds the dark or light theme.
#include "master_programme_table_fixtures.h"

#include "core/theme/corvane_theme.h"
#include "features/master_programme/presentation/add_resource_column_dialog.h"
#include "features/master_programme/presentation/site_resources_dialog.h"
#include "features/programme/presentation/planner_chart/searchable_trade_picker_dialog.h"
#include "support/contrast.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using namespace corvane::master_programme::table_testing;

namespace {
namespace CORVANE_UNIT_ID {

// A name for failure messages and a function that builds the dialog as a child of the given page.
// The dialog comes back as a raw pointer, and the caller takes it over.
struct DialogCase {
    const char* name;
    std::function<QDialog*(QWidget* page)> open;
};

// The list is built once and holds functions, not widgets: a fresh dialog is made at each call,
// under the page and theme of that round.
const QList<DialogCase>& dialogCases() {
    static const QList<DialogCase> cases{
        {"add-resource-column", [](QWidget* page) -> QDialog* { return new corvane::master_programme::AddResourceColumnDialog(page); }},
        {"site-resources",
         [](QWidget* page) -> QDialog* {
             // Crane has a value for p-mill and Welfare has none, so the dialog gets a filled and
             // an unfilled column. The row below must carry the same id, p-mill, for the value to
             // belong to it.
             const auto resources = resourcesOf({{QStringLiteral("c1"), QStringLiteral("Crane")}, {QStringLiteral("c2"), QStringLiteral("Welfare")}},
                                                {{QStringLiteral("p-mill"), {{QStringLiteral("c1"), QStringLiteral("Tower crane")}}}});
             const corvane::master_programme::MasterProgrammeProjectRow row = rowOf({.id = QStringLiteral("p-mill"), .name = QStringLiteral("Mill Lane")});
             return new corvane::master_programme::SiteResourcesDialog(row, resources, true, {}, page);
         }},
        {"choose-trade",
         [](QWidget* page) -> QDialog* {
             QList<TradeStyle> trades;
             trades.append(TradeStyle{.name = QStringLiteral("Groundworks")});
             trades.append(TradeStyle{.name = QStringLiteral("Roofing")});
             return new SearchableTradePickerDialog(trades, QStringLiteral("Roofing"), page);
         }},
    };
    return cases;
}

TEST(ProgrammeDialogContrast, everyTextReadsOnItsPanelInTheThemeOfThePageThatOpensIt) {
    // Three dialogs, two themes and three sizes make 18 rounds, each with its own window. The
    // widths differ, so the width alone tells the sizes apart in messages.
    for (const DialogCase& dialogCase : dialogCases()) {
        for (const bool dark : {true, false}) {
            for (const QSize size : {QSize(1440, 900), QSize(1280, 720), QSize(960, 640)}) {
                SCOPED_TRACE(std::string(dialogCase.name) + (dark ? " dark " : " light ") + std::to_string(size.width()));
                QWidget window;
                auto* page = new QWidget(&window);
                (new QVBoxLayout(&window))->addWidget(page);
                // The application's window is dark; a page in the light theme carries its own.
                CorvaneTheme::apply(&window, CorvaneTheme::dark());
                CorvaneTheme::apply(page, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
                window.resize(size);
                window.show();
                // Declared after window, the dialog is destroyed first and leaves its parent's
                // child list. The other way round, the window would delete it as a descendant and
                // the unique_ptr would delete it again.
                std::unique_ptr<QDialog> dialog(dialogCase.open(page));
                dialog->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
                // Gives names such as choose-trade-dark-1440, so a failure points to one round.
                const QString name = QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(dialogCase.name), dark ? u"dark" : u"light").arg(size.width());
                EXPECT_EQ(corvane::testing::unreadableTexts(dialog.get(), name), "");
            }
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
