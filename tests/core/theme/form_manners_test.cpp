// What every form of the application does with the wheel, the keyboard and focus, whatever page
// it is on: the theme's style gives it once.
#include "core/theme/corvane_theme.h"
#include "core/theme/focus_ring.h"

#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// One notch of the wheel turned towards the user over `widget`, as the window system delivers it:
// a spontaneous event goes on to the parents when the widget leaves it.
void turnWheel(QWidget* widget) {
    // The position is in the widget's own coordinates, and its global twin must name the same spot
    // on screen. A delta of -120 is one notch towards the user; the empty pixel delta leaves the
    // angle as the only measure of the turn.
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // The event goes through notify() directly because sendEvent() would clear the spontaneous
    // mark just set, and the turn would then stop at the widget instead of reaching the scroll
    // area.
    qApp->notify(widget, &event);
    QCoreApplication::processEvents();
}

// A long dark page in a scroll area, with one control of each kind that a wheel turn would change.
struct ScrolledForm {
    // The area owns the content and so each control below; the pointers hold only as long as the
    // form does.
    QScrollArea area;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
    QSlider* slider = nullptr;
    QLineEdit* note = nullptr;

    ScrolledForm() {
        // Only the area is given the theme, before the content exists, so the controls must come
        // by it as descendants.
        CorvaneTheme::apply(&area, CorvaneTheme::dark());
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        note = new QLineEdit(content);
        column->addWidget(note);
        combo = new QComboBox(content);
        combo->addItems({QStringLiteral("Both"), QStringLiteral("Traditional only"), QStringLiteral("Design & Build only")});
        spin = new QSpinBox(content);
        spin->setRange(0, 10);
        spin->setValue(5);
        slider = new QSlider(Qt::Horizontal, content);
        slider->setRange(0, 10);
        // 5 out of 0 to 10 leaves room both ways, so a value that does not move was not merely
        // stopped at the end of its range. The drop-down starts at index 0, and a turn towards the
        // user leads to 1.
        slider->setValue(5);
        for (QWidget* control : std::initializer_list<QWidget*>{combo, spin, slider}) {
            column->addWidget(control);
        }
        // The spacing makes the content's minimum height far greater than the 300 px area, so
        // there is always something to scroll, even though a resizable widget is fitted to the
        // viewport where it can be.
        column->addSpacing(2000);
        area.setWidgetResizable(true);
        area.setWidget(content);
        area.resize(400, 300);
        area.show();
        area.activateWindow();
        // EXPECT rather than ASSERT: a failed ASSERT returns from the function, in a way a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
        area.verticalScrollBar()->setValue(0);
        // Focus is parked in the line edit, so none of the three controls holds it when the first
        // wheel turn comes.
        note->setFocus(Qt::MouseFocusReason);
    }
};

TEST(FormManners, aWheelOverAnUnfocusedControlScrollsThePageAndOnlyAFocusedControlTakesIt) {
    struct Case {
        const char* name;
        std::function<QWidget*(ScrolledForm&)> control;
        std::function<int(ScrolledForm&)> value;
    };
    const Case cases[] = {
        {"drop-down", [](ScrolledForm& form) { return form.combo; }, [](ScrolledForm& form) { return form.combo->currentIndex(); }},
        {"spin box", [](ScrolledForm& form) { return form.spin; }, [](ScrolledForm& form) { return form.spin->value(); }},
        {"slider", [](ScrolledForm& form) { return form.slider; }, [](ScrolledForm& form) { return form.slider->value(); }},
    };
    for (const Case& c : cases) {
        // A fresh form for each case: focus, values and scroll position of one control do not
        // carry over to the next.
        ScrolledForm form;
        QWidget* control = c.control(form);
        const int before = c.value(form);
        turnWheel(control);
        EXPECT_EQ(c.value(form), before) << c.name << ": the value stays";
        EXPECT_FALSE(control->hasFocus()) << c.name << ": the wheel gives no focus";
        EXPECT_GT(form.area.verticalScrollBar()->value(), 0) << c.name << ": the page scrolls instead";

        // The first turn moved the page; the second has to start from the same place.
        form.area.verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        control->setFocus(Qt::TabFocusReason);
        turnWheel(control);
        // Only a change is asked for, as the size of the step is the control's own: the spin box
        // goes from 5 to 4, while a slider may drop by several steps for one notch.
        EXPECT_NE(c.value(form), before) << c.name << ": focused, it takes the wheel";
    }
}

TEST(FormManners, aFocusedButtonAnswersEnterAndReturnAsItAnswersSpace) {
    // A plain widget, not a dialog: push buttons in a QDialog are auto-default and answer Enter
    // through that, which would hide whether the theme does it.
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    auto* column = new QVBoxLayout(&page);
    auto* save = new QPushButton(QStringLiteral("Save settings"), &page);
    auto* tool = new QToolButton(&page);
    tool->setText(QStringLiteral("Refresh"));
    tool->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(save);
    column->addWidget(tool);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    int saves = 0;
    int refreshes = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++refreshes; });

    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Return);
    // Return and the keypad's Enter are different key codes, so each is pressed once. With Space
    // that makes the 3 clicks expected below.
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_EQ(saves, 3);
    tool->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(refreshes, 1);

    save->setEnabled(false);
    // The key is sent to the button itself, so its having lost focus is not what keeps the count
    // at 3.
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(saves, 3) << "a disabled button stays silent";
}

TEST(FormManners, theControlReachedByTabShowsAClearRingAndAClickedOneNone) {
    for (const ThemeBrightness brightness : {ThemeBrightness::Dark, ThemeBrightness::Light}) {
        const bool dark = brightness == ThemeBrightness::Dark;
        QWidget page;
        CorvaneTheme::apply(&page, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        auto* column = new QVBoxLayout(&page);
        // The margin leaves bare page round the outer controls, which the ground sample above the
        // ring relies on.
        column->setContentsMargins(24, 24, 24, 24);
        // Tight holders, as field boxes are: the ring must not be clipped by them.
        auto* holder = new QWidget(&page);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit(holder);
        holderLayout->addWidget(field);
        column->addWidget(holder);
        auto* filled = new QPushButton(QStringLiteral("Sign in"), &page);
        auto* text = new QPushButton(QStringLiteral("Forgot Password?"), &page);
        // One button carries a kind and the other none, so the ring is tried on both looks.
        text->setProperty("buttonKind", QStringLiteral("text"));
        column->addWidget(filled);
        column->addWidget(text);
        page.resize(360, 240);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // The start is a focus given by mouse, so the ring seen in the loop comes from the Tab
        // presses.
        field->setFocus(Qt::MouseFocusReason);

        // Tab follows the order of creation: from the field to the filled button, then the text
        // button, then round to the field again. The field in its tight holder is therefore
        // checked last.
        for (QWidget* stop : std::initializer_list<QWidget*>{filled, text, field}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), stop);
            ASSERT_EQ(FocusRing::target(), stop);
            auto* ring = page.findChild<QWidget*>(QStringLiteral("focusRing"));
            ASSERT_NE(ring, nullptr);
            ASSERT_TRUE(ring->isVisible());
            // The control's box is mapped to the page because the field lies inside a holder. The
            // ring's geometry is in its parent's coordinates, so the two compare directly when
            // that parent is the page. A control at x 24 and 312 px wide covers 24 to 335, and the
            // ring must then span at least 22 to 337.
            const QRect around(stop->mapTo(&page, QPoint(0, 0)), stop->size());
            EXPECT_TRUE(ring->geometry().contains(around.adjusted(-2, -2, 2, 2))) << stop->metaObject()->className();
            // The ring's line against the ground around it.
            const QImage image = page.grab().toImage();
            // Both samples are taken at the middle of the top edge, away from rounded corners: one
            // a pixel inside the ring's box, on its line, the other two pixels above it, on the
            // page.
            const QPoint line(around.center().x(), ring->geometry().top() + 1);
            const QPoint ground(around.center().x(), ring->geometry().top() - 2);
            EXPECT_GE(testing::contrastRatio(image.pixelColor(line), image.pixelColor(ground)), 3.0)
                << stop->metaObject()->className() << (dark ? " dark" : " light");
        }
        testing::saveScreenshot(&page, dark ? QStringLiteral("focus-ring-dark") : QStringLiteral("focus-ring-light"));

        // At this point the field holds the ring from the last Tab, so the click has to take the
        // ring away as well as move the focus.
        QTest::mouseClick(filled, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), filled);
        EXPECT_EQ(FocusRing::target(), nullptr) << "a click shows where the user is already";
    }
}

TEST(FormManners, aDisabledDropDownLooksDisabled) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    auto* column = new QVBoxLayout(&page);
    auto* enabled = new QComboBox(&page);
    auto* locked = new QComboBox(&page);
    for (QComboBox* combo : {enabled, locked}) {
        combo->addItem(QStringLiteral("Both \u2014 choose for each project"));
        column->addWidget(combo);
    }
    locked->setEnabled(false);
    page.resize(420, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QImage image = page.grab().toImage();
    const auto fill = [&](QWidget* combo) {
        // The 4 px inset leaves out the border. Text and arrow cover fewer pixels than the fill,
        // so the most frequent colour is the fill's.
        return testing::dominantColour(image, QRect(combo->mapTo(&page, QPoint(0, 0)), combo->size()).adjusted(4, 4, -4, -4));
    };
    EXPECT_EQ(fill(enabled), QColor(Qt::white));
    EXPECT_NE(fill(locked), QColor(Qt::white));
    // Being merely unequal to white would let a barely different shade pass, hence the contrast on
    // top.
    EXPECT_GE(testing::contrastRatio(fill(enabled), fill(locked)), 3.0) << "the locked one stands apart";
    testing::saveScreenshot(&page, QStringLiteral("drop-down-enabled-and-locked"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
