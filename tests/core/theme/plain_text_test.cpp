// Text from users and from the backend is data: labels, snack bars and tooltips show it as it is
// written, even when it looks like markup.
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"

#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::shownText;
using testing::snackBarText;
using testing::waitFor;

const char* const kMarkup[] = {
    "<b>x</b>",
    "<img src=\"file:///etc/hostname\">",
    "<a href=\"https://example.com\">Open</a> the <i>report</i>",
    "<table><tr><td>Row</td></tr></table>",
};

QLabel* shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return qobject_cast<QLabel*>(widget);
        }
    }
    return nullptr;
}

TEST(PlainText, labelsSnackBarsAndTooltipsShowTextThatLooksLikeMarkupAsWritten) {
    for (const char* markup : kMarkup) {
        const QString text = QString::fromUtf8(markup);
        QWidget page;
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        auto* column = new QVBoxLayout(&page);
        auto* before = new QLabel(text);
        column->addWidget(before);
        auto* after = new QLabel();
        column->addWidget(after);
        page.resize(480, 320);
        page.show();
        // Given before the label is shown, and to a label on screen.
        after->setText(text);
        EXPECT_EQ(shownText(before), text);
        EXPECT_EQ(shownText(after), text);
        auto* later = new QLabel(text, &page);
        later->show();
        EXPECT_EQ(shownText(later), text) << "a label added to a shown page";

        showCorvaneSnackBar(&page, text);
        EXPECT_TRUE(waitFor([&] { return !snackBarText(&page).isEmpty(); }));
        EXPECT_EQ(snackBarText(&page), text);

        QToolTip::showText(page.mapToGlobal(QPoint(10, 10)), text, &page);
        QLabel* tip = nullptr;
        EXPECT_TRUE(waitFor([&] { return (tip = shownToolTip()) != nullptr; }));
        if (tip) {
            EXPECT_EQ(shownText(tip), text);
        }
        QToolTip::hideText();
    }
}

TEST(PlainText, aLabelSetToRichTextShowsTheMarkupTheApplicationComposed) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::light());
    auto* column = new QVBoxLayout(&page);
    auto* composed = new QLabel();
    composed->setTextFormat(Qt::RichText);
    composed->setText(QStringLiteral("<b>%1</b> joined").arg(QStringLiteral("<i>Sam</i>").toHtmlEscaped()));
    column->addWidget(composed);
    page.show();
    EXPECT_EQ(shownText(composed), QStringLiteral("<i>Sam</i> joined"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
