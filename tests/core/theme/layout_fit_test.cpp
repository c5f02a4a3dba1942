// What the layout check finds cut off below: a control reaching below the row that holds it is
// cut there, though the row itself shows whole in the window.
#include "support/layout_fit.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::squashedOrCutOffBelow;

TEST(LayoutFit, aControlReachingBelowItsRowIsCutOffBelow) {
    const struct {
        int buttonHeight;
        std::string found;
    } cases[] = {
        {30, ""},
        {60, "QPushButton#save \"Save\" cut off by its parent QWidget#row by 20 px"},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(400, 300);
        auto* row = new QWidget(&window);
        row->setObjectName(QStringLiteral("row"));
        row->setGeometry(0, 10, 400, 40);
        auto* button = new QPushButton(QStringLiteral("Save"), row);
        button->setObjectName(QStringLiteral("save"));
        button->setGeometry(10, 0, 120, c.buttonHeight);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(squashedOrCutOffBelow(&window).join(QStringLiteral("; ")).toStdString(), c.found) << c.buttonHeight;
    }
}

// A scroll area's content runs below its viewport by design: what lies there is reached by scrolling.
TEST(LayoutFit, contentBelowAScrollAreasViewportIsNotCutOff) {
    QWidget window;
    window.resize(400, 300);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 400, 300);
    auto* content = new QWidget;
    content->setFixedSize(380, 900);
    auto* button = new QPushButton(QStringLiteral("Save"), content);
    button->setGeometry(10, 850, 120, 30);
    area->setWidget(content);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(squashedOrCutOffBelow(&window).join(QStringLiteral("; ")).toStdString(), "");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
