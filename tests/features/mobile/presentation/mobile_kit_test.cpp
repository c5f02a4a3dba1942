// The site app's building blocks used as a person would: the two-pane layout at its edges, sheets,
// the date select, the retained records view, the top bar and the image preview, with screenshots
// of the component gallery in the three window sizes.
#include "mobile_gallery.h"

#include "core/async/run_to_completion.h"
#include "core/backend/client_core.h"
#include "core/backend/offline_state.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/theme/readable_ink.h"
#include "features/actions/presentation/zoomable_image_view.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_image_preview.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_retained_records.h"
#include "support/contrast.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;

// Returns a label without a parent, for the caller to put in a layout or pane that then owns it.
// The text is white because the test windows are dark.
QWidget* label(const QString& text) {
    auto* shown = new QLabel(text);
    shown->setStyleSheet(QStringLiteral("color: white;"));
    return shown;
}

// A top-level window of the given size, in the site app's page colour.
std::unique_ptr<QWidget> window(int width, int height) {
    // The caller owns the window, and widgets added to its layout become its children, so they are
    // destroyed with it at the end of the test.
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("host"));
    // Selecting by object name keeps the background from cascading to the widgets under test.
    host->setStyleSheet(QStringLiteral("QWidget#host { background: #0B1228; }"));
    auto* layout = new QVBoxLayout(host.get());
    // Without margins a child gets the window's full width, which the exact widths expected in the
    // tests rely on.
    layout->setContentsMargins(0, 0, 0, 0);
    host->resize(width, height);
    return host;
}

// Waits until the window is on screen, then runs the pending events so that layouts and resizes
// have taken effect before anything is measured. A failed ASSERT leaves only this helper: the
// failure is recorded, but the calling test goes on.
void showAndSettle(QWidget* widget) {
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QApplication::processEvents();
}

// The base class is written with a leading `::` because a plain `testing` inside this namespace
// finds `corvane::mobile::testing`, where the gallery lives. Windows are locals of the test
// bodies, so they are gone before the container they may refer to is destroyed.
class MobileKitTest : public ::testing::Test {
protected:
    // Holds today at 3 April 2025, the day the date picker test expects to find selected.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2025-04-03T10:00:00")).value()};
    ProviderContainer m_container;
};

// Steps over the pane's threshold by one pixel, from 719 to 720. The same nested widget is asked
// before and after, so the answers have to change with the live layout and not just at
// construction.
TEST_F(MobileKitTest, theNavigationPaneShowsFrom720AndTheContentAnswersWithItsOwnSize) {
    auto host = window(719, 844);
    auto* navigation = label(QStringLiteral("Projects"));
    auto* probe = new QWidget;
    // The probe sits one level inside the content, so the size questions have to find their way up
    // from a descendant, as they would from a real page's widgets.
    auto* content = new QWidget;
    (new QVBoxLayout(content))->addWidget(probe);
    auto* panes = new MobileTwoPaneLayout(300, navigation, content);
    host->layout()->addWidget(panes);
    showAndSettle(host.get());

    EXPECT_FALSE(panes->isPaneShown());
    EXPECT_FALSE(navigation->isVisible()) << "a hidden pane takes no input";
    // With the pane hidden the content has the whole window, so the two widths agree.
    EXPECT_EQ(mobileWindowSize(probe).width(), 719);
    EXPECT_FALSE(MobileTwoPaneLayout::isWideOf(probe));

    host->resize(720, 844);
    QApplication::processEvents();
    EXPECT_TRUE(panes->isPaneShown());
    EXPECT_TRUE(navigation->isVisible());
    EXPECT_EQ(navigation->width(), 300);
    // The pane takes 300 and one more pixel goes between it and the content, which leaves 419.
    EXPECT_EQ(mobileWindowSize(probe).width(), 720 - 300 - 1);
    EXPECT_TRUE(MobileTwoPaneLayout::isWideOf(probe));
    // The content's padding is the wide workspace's, not that of its own narrow width.
    EXPECT_EQ(mobilePagePadding(probe), QMargins(24, 20, 24, 32));
    // Every size question inside the content is answered with the content's 419.
    EXPECT_TRUE(isCompactPhone(probe));
    saveScreenshot(host.get(), QStringLiteral("mobile-two-pane-720"));
}

// The pane depends on the width, while the wide flag also needs height. At 1000 wide the pane
// stays throughout, but the flag holds at 700 and 760 high and drops at 500, and widgets in the
// content have to follow it.
TEST_F(MobileKitTest, aShortWideWindowShowsThePaneButKeepsTheContentNarrow) {
    auto host = window(1000, 700);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* empty = new MobileEmpty(QStringLiteral("Choose a project"), QStringLiteral("Select a project on the left."));
    column->addWidget(empty);
    auto* panes = new MobileTwoPaneLayout(300, label(QStringLiteral("Projects")), content);
    host->layout()->addWidget(panes);
    showAndSettle(host.get());
    // The spy is attached after the window has settled, so signals from the first layout are not
    // counted.
    QSignalSpy flagChanges(panes->workspace(), &MobileWorkspaceSize::wideChanged);
    EXPECT_TRUE(empty->isWideForm());

    host->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(flagChanges.count(), 0) << "a resize that keeps the flag sends nothing";

    host->resize(1000, 500);
    QApplication::processEvents();
    // One crossing of the limit gives one signal. The count includes the earlier resize to 760,
    // which added nothing.
    EXPECT_EQ(flagChanges.count(), 1);
    EXPECT_TRUE(panes->isPaneShown());
    EXPECT_FALSE(MobileTwoPaneLayout::isWideOf(empty));
    EXPECT_FALSE(empty->isWideForm()) << "the narrow panel form";
    // 1000 less the pane's 300 and the 1 between leaves 699, the last width of the middle padding
    // band, hence the 20, 18, 20, 34 below.
    EXPECT_EQ(mobileWindowSize(empty).width(), 699);
    EXPECT_EQ(mobilePagePadding(empty), QMargins(20, 18, 20, 34)) << "padding of the content's width";
    saveScreenshot(host.get(), QStringLiteral("mobile-two-pane-1000x500"));

    // Outside the two panes, as in a sheet over the page, the window answers.
    QWidget loose;
    // This widget is never shown. `resize` on a top-level widget sets its size at once, which is
    // all the question needs. The two heights bracket the limit without pinning the exact value.
    loose.resize(1000, 500);
    EXPECT_FALSE(MobileTwoPaneLayout::isWideOf(&loose));
    loose.resize(1000, 600);
    EXPECT_TRUE(MobileTwoPaneLayout::isWideOf(&loose));
}

// Checks the padding bands and the photo grid at the widths where they change, so a limit moved by
// a single pixel fails.
TEST_F(MobileKitTest, pagePaddingAndPhotoColumnsFollowTheWidth) {
    struct Case {
        int width;
        QMargins padding;
        bool compact;
    };
    // 430 and 431 lie on either side of the compact limit, 699 and 700 on either side of the next
    // band. Margins are given as left, top, right, bottom.
    for (const Case& c : {Case{430, {12, 10, 12, 22}, true}, Case{431, {20, 18, 20, 34}, false},
                          Case{699, {20, 18, 20, 34}, false}, Case{700, {28, 26, 28, 42}, false}}) {
        QWidget phone;
        phone.resize(c.width, 500);
        EXPECT_EQ(mobilePagePadding(&phone), c.padding) << c.width;
        EXPECT_EQ(isCompactPhone(&phone), c.compact) << c.width;
    }
    // The expected counts fit one column for each full 160 of width, held between 1 and 4: 480 /
    // 160 gives 3, 319.9 falls just short of 2, and 2000 would give 12 but stops at 4.
    EXPECT_EQ(mobilePhotoColumns(319.9), 1);
    EXPECT_EQ(mobilePhotoColumns(320), 2);
    EXPECT_EQ(mobilePhotoColumns(480), 3);
    EXPECT_EQ(mobilePhotoColumns(640), 4);
    EXPECT_EQ(mobilePhotoColumns(2000), 4);
}

// Covers both halves of the button's colouring: the pure functions that derive fill and label from
// a colour, then real buttons in a window. A solid fill takes the dark ink or white, whichever the
// table expects, while a tinted button uses its own colour for the label.
TEST_F(MobileKitTest, primaryButtonLabelsReadOnTheirFillsInTheirOwnColourFamily) {
    struct Case {
        const char* colour;
        bool tinted;
        QColor expected;
    };
    const QColor dark(0x07, 0x11, 0x26);
    // The fills the site app's buttons take: the screens' own colours and the reds.
    for (const Case& c : {Case{"#5EEAD4", false, dark}, Case{"#FBBF24", false, dark}, Case{"#2DD4BF", false, dark},
                          Case{"#14B8A6", false, dark}, Case{"#4ADE80", false, dark}, Case{"#F472B6", false, dark}, Case{"#5B7CFA", false, dark}, Case{"#20C7F4", false, dark},
                          Case{"#66AFC4", false, dark}, Case{"#FF4D4F", false, dark}, Case{"#DC2626", false, Qt::white},
                          Case{"#FBBF24", true, QColor(0xFB, 0xBF, 0x24)}, Case{"#5EEAD4", true, QColor(0x5E, 0xEA, 0xD4)},
                          Case{"#14B8A6", true, QColor(0x14, 0xB8, 0xA6)}, Case{"#F472B6", true, QColor(0xF4, 0x72, 0xB6)}}) {
        SCOPED_TRACE(std::string(c.colour) + (c.tinted ? " tinted" : ""));
        const QColor colour(QString::fromLatin1(c.colour));
        const QColor fill = mobilePrimaryButtonBackground(colour, c.tinted);
        const QColor label = mobilePrimaryButtonForeground(colour, c.tinted);
        // Comparing names compares the plain #rrggbb values and prints readable colours when a
        // case fails.
        EXPECT_EQ(label.name().toStdString(), c.expected.name().toStdString());
        EXPECT_GE(inkContrast(label, fill), 4.5) << "label " << label.name().toStdString() << " on " << fill.name().toStdString();
        // Only solid fills are compared with the given colour, since a tinted button's fill is not
        // that colour itself.
        if (!c.tinted) {
            EXPECT_EQ(fill.name().toStdString(), colour.name().toStdString()) << "a fill on which one of the inks reads keeps its colour";
        }
    }
    // The accent: neither ink reads at 4.5 on it, so its fill is a shade deeper, still the accent's hue.
    const QColor accent = mobilePrimaryButtonBackground(site_app_palette::accent(), false);
    EXPECT_EQ(mobilePrimaryButtonForeground(site_app_palette::accent(), false), QColor(Qt::white));
    EXPECT_GE(inkContrast(Qt::white, accent), 4.5) << accent.name().toStdString();
    // Hue runs from 0 to 1 here, so 0.02 allows a drift of about 7 degrees on the colour wheel.
    EXPECT_NEAR(accent.hsvHueF(), site_app_palette::accent().hsvHueF(), 0.02);
    // These two pin the luminance figures that contrast rests on. By the usual formula, white on a
    // fill of 0.66 gives (1 + 0.05) / (0.66 + 0.05), about 1.5 and far below 4.5, which is why
    // such light fills need the dark ink.
    EXPECT_NEAR(relativeLuminance(QColor(0x5E, 0xEA, 0xD4)), 0.66, 0.01);
    EXPECT_NEAR(relativeLuminance(QColor(0xFB, 0xBF, 0x24)), 0.579, 0.002);

    auto host = window(390, 300);
    int presses = 0;
    auto* live = new MobilePrimaryButton(QStringLiteral("Save"), QStringLiteral("+"), [&] { ++presses; }, {});
    // Passing no callback is what disables a button; there is no separate flag. The click on it
    // further down must therefore leave `presses` at 1.
    auto* disabled = new MobilePrimaryButton(QStringLiteral("Save"), QStringLiteral("+"), {}, {});
    MobilePrimaryButton::Options amber;
    amber.colour = QColor(0xFB, 0xBF, 0x24);
    auto* snag = new MobilePrimaryButton(QStringLiteral("Add first snag"), QStringLiteral("+"), [] {}, amber);
    host->layout()->addWidget(live);
    host->layout()->addWidget(disabled);
    host->layout()->addWidget(snag);
    showAndSettle(host.get());
    // Read on the button as drawn, clear of its rounded corners.
    const QImage drawn = snag->grab().toImage();
    EXPECT_GE(corvane::testing::shownContrast(drawn, drawn.rect().adjusted(16, 4, -16, -4)), 4.5);
    QTest::mouseClick(live, Qt::LeftButton);
    QTest::mouseClick(disabled, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(disabled->isEnabled());
    // The disabled look ignores the button's own colour: white at 5.5 per cent for the fill and at
    // 38 per cent for the label.
    EXPECT_EQ(disabled->backgroundColour(), site_app_palette::withAlpha(Qt::white, 0.055));
    EXPECT_EQ(disabled->foregroundColour(), site_app_palette::withAlpha(Qt::white, 0.38));
    // The window is 390 wide, within the 430 limit, so the compact height and label size apply
    // although the options did not ask for them.
    EXPECT_EQ(live->height(), 52) << "a compact phone";
    EXPECT_EQ(live->labelPointSize(), 18);
}

// The summary lists what is present in a fixed order, photos, evidence, impact, joined by " / ",
// and says "photo" for exactly one. With nothing added it becomes a prompt instead of an empty
// "Added".
TEST_F(MobileKitTest, optionalDetailsSummaries) {
    struct Case {
        int photos;
        bool evidence;
        bool impact;
        const char* expected;
    };
    for (const Case& c : {Case{0, false, false, "Add evidence, impact or photos"}, Case{1, false, true, "Added 1 photo / impact"},
                          Case{2, true, false, "Added 2 photos / evidence"}, Case{3, true, true, "Added 3 photos / evidence / impact"},
                          Case{0, true, false, "Added evidence"}}) {
        EXPECT_EQ(optionalDetailsSummary(c.photos, c.evidence, c.impact), QString::fromLatin1(c.expected));
    }
}

// Checks two defaults that depend on other settings: a field's keyboard follows from its line
// counts unless one is given, and a page frame's maximum width depends on the workspace around it.
TEST_F(MobileKitTest, textFieldKeyboardsAndPageFrameWidths) {
    MobileTextField single(QStringLiteral("Title"), {});
    MobileTextField multi(QStringLiteral("Detail"), {.minLines = 3, .maxLines = 6});
    MobileTextField email(QStringLiteral("E-mail"), {.keyboard = MobileTextField::Keyboard::Email});
    EXPECT_EQ(single.keyboard(), MobileTextField::Keyboard::Text);
    EXPECT_NE(single.lineEdit(), nullptr);
    // No keyboard was requested. Asking for 3 to 6 lines is enough to get the multi-line one,
    // together with a text edit in place of the line edit.
    EXPECT_EQ(multi.keyboard(), MobileTextField::Keyboard::Multiline);
    EXPECT_NE(multi.textEdit(), nullptr);
    EXPECT_EQ(email.keyboard(), MobileTextField::Keyboard::Email);

    auto phone = window(390, 844);
    auto* framed = new MobilePageFrame(label(QStringLiteral("Body")), 820);
    phone->layout()->addWidget(framed);
    showAndSettle(phone.get());
    // No two-pane layout surrounds this frame and the window is narrow, so the requested 820
    // stands.
    EXPECT_EQ(framed->effectiveMaximumWidth(), 820);

    auto wide = window(1280, 800);
    auto* content = new QWidget;
    auto* frame = new MobilePageFrame(label(QStringLiteral("Body")), 820);
    auto* unbounded = new MobilePageFrame(label(QStringLiteral("Body")), std::nullopt);
    auto* column = new QVBoxLayout(content);
    column->addWidget(frame);
    column->addWidget(unbounded);
    wide->layout()->addWidget(new MobileTwoPaneLayout(300, label(QStringLiteral("Nav")), content));
    showAndSettle(wide.get());
    // Inside a wide workspace the frame's limit of 820 becomes 1100. The content here is 1280 -
    // 301 = 979 wide, less than that limit, so the test asks for the limit and not for the frame's
    // width.
    EXPECT_EQ(frame->effectiveMaximumWidth(), 1100);
    // A frame without a maximum keeps none in the wide workspace too, and its child fills the full
    // width.
    EXPECT_EQ(unbounded->effectiveMaximumWidth(), std::nullopt);
    EXPECT_EQ(unbounded->child()->width(), unbounded->width());
}

// Builds a sheet with no parent yet, meant to be passed to `withOpenSheet`. The row count decides
// whether the body overflows: on an 844 high phone 20 rows scroll, while 3 leave the sheet shorter
// than the window. The footer decides what scrolls: with one, only the body moves; without one,
// the header moves along with it.
MobileBottomSheetShell* sheetWithRows(int rows, bool withFooter) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("sheetBody"));
    auto* column = new QVBoxLayout(body);
    for (int row = 0; row < rows; ++row) {
        column->addWidget(new MobileDetailBlock(QStringLiteral("Item %1").arg(row + 1), QStringLiteral("Checked on site")));
    }
    QWidget* footer = nullptr;
    if (withFooter) {
        footer = new MobilePrimaryButton(QStringLiteral("Save note"), QStringLiteral("\u2713"),
                                         [] {}, MobilePrimaryButton::Options{.compact = true});
    }
    return new MobileBottomSheetShell(QStringLiteral("\u270E"), site_app_palette::accent(), QStringLiteral("Site note"), body,
                                      footer);
}

// Opens a sheet over `host`, waits until it shows and runs `check` on its shell, then closes it
// with Escape; the answer the wait gave.
std::optional<QVariant> withOpenSheet(QWidget* host, MobileBottomSheetShell* shell,
                                      const std::function<void(MobileBottomSheetShell*, QDialog*)>& check,
                                      MobileBottomSheetOptions options = {}) {
    // A separate flag is needed because an empty `answer` is also the result of a dismissal and
    // could not tell a closed sheet from one still open.
    bool finished = false;
    std::optional<QVariant> answer;
    // The coroutine reads its captures through this lambda object after it resumes, so the lambda
    // is kept in a named local. A temporary one would be gone by then.
    auto run = [&]() -> QCoro::Task<void> {
        answer = co_await showMobileBottomSheet(host, [shell] { return shell; }, options);
        finished = true;
    };
    // Calling the coroutine runs it up to its first suspension, with the sheet on its way up. The
    // task is held while the rest of the function drives the dialog through the event loop.
    auto task = run();
    QDialog* sheet = corvane::testing::waitForDialog(host, "mobileBottomSheet");
    // ASSERT cannot be used in a function that returns a value, so the check is an EXPECT followed
    // by a plain null test.
    EXPECT_NE(sheet, nullptr);
    if (sheet) {
        QApplication::processEvents();
        check(shell, sheet);
        // A check may close the sheet itself, by a result, the close button or a press outside,
        // and then no Escape is sent. `finished` is tested first so that the dialog is not touched
        // once its answer has arrived.
        if (!finished && sheet->isVisible()) {
            QTest::keyClick(sheet, Qt::Key_Escape);
        }
    }
    waitFor([&] { return finished; });
    return answer;
}

// Goes through the sheet's forms in turn: a phone with a footer, a phone without one, a very low
// window, and a wide workspace. Positions are mapped into the dialog, so they are measured from
// the window's top left corner.
TEST_F(MobileKitTest, sheetsScrollTheirBodyUnderAFixedHeaderOrScrollWhole) {
    auto phone = window(390, 844);
    showAndSettle(phone.get());
    withOpenSheet(phone.get(), sheetWithRows(20, true), [&](MobileBottomSheetShell* shell, QDialog* sheet) {
        EXPECT_FALSE(shell->isWideForm());
        QScrollArea* scroll = shell->scrollArea();
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the long body scrolls";
        // Being a descendant of the scroll area's widget means moving with the body, so the header
        // and footer must lie outside it here. The case without a footer expects the opposite for
        // the header.
        EXPECT_FALSE(scroll->widget()->isAncestorOf(shell->titleLabel())) << "the header stays put";
        EXPECT_FALSE(scroll->widget()->isAncestorOf(shell->footer())) << "the footer stays put";
        EXPECT_EQ(shell->mapTo(sheet, QPoint(0, 0)).y(), 12) << "12 clear at the top with a footer";
        saveScreenshotOver(phone.get(), sheet, QStringLiteral("mobile-sheet-phone-footer"));
    });

    const std::optional<QVariant> dismissed =
        withOpenSheet(phone.get(), sheetWithRows(3, false), [&](MobileBottomSheetShell* shell, QDialog* sheet) {
            EXPECT_TRUE(shell->scrollArea()->widget()->isAncestorOf(shell->titleLabel())) << "header scrolls with the body";
            // The bound is 810. Three rows need far less, so a sheet stretched to the available
            // height would fail here.
            EXPECT_LT(shell->height(), 844 - 34) << "shrinks to its content";
            EXPECT_EQ(shell->mapTo(sheet, QPoint(0, shell->height())).y(), 844) << "stands on the window's foot";
            saveScreenshotOver(phone.get(), sheet, QStringLiteral("mobile-sheet-phone-whole"));
        });
    EXPECT_EQ(dismissed, std::nullopt) << "Escape gives no result";

    // A low window: the sheet stays inside it.
    auto low = window(1280, 260);
    showAndSettle(low.get());
    withOpenSheet(low.get(), sheetWithRows(20, true), [&](MobileBottomSheetShell* shell, QDialog* sheet) {
        EXPECT_FALSE(shell->isWideForm()) << "260 high is no wide workspace";
        EXPECT_EQ(shell->mapTo(sheet, QPoint(0, 0)).y(), 12);
        auto* panel = sheet->findChild<QWidget*>(QStringLiteral("corvaneModalSheetPanel"));
        // The panel is centred and leaves 12 at the top: (1280 - 780) / 2 = 250 for its left edge
        // and 260 - 12 = 248 for its height. The 20 rows must scroll inside that and not push the
        // panel past the window's edge.
        EXPECT_EQ(panel->geometry(), QRect(250, 12, 780, 248));
        EXPECT_EQ(shell->height(), 260 - 12);
        EXPECT_LE(shell->width(), 780);
    });
    auto tablet = window(1280, 800);
    showAndSettle(tablet.get());
    withOpenSheet(tablet.get(), sheetWithRows(4, true), [&](MobileBottomSheetShell* shell, QDialog* sheet) {
        EXPECT_TRUE(shell->isWideForm());
        EXPECT_EQ(shell->width(), 780);
        saveScreenshotOver(tablet.get(), sheet, QStringLiteral("mobile-sheet-wide"));
    });
}

// Runs through the ways a sheet can end. Only an explicit finish carries a value; the close button
// and a press outside both give an empty optional, as Escape does.
TEST_F(MobileKitTest, aSheetAnswersWithItsResultAndCloseGivesNone) {
    auto phone = window(390, 844);
    showAndSettle(phone.get());
    auto* answering = sheetWithRows(1, false);
    const std::optional<QVariant> answer = withOpenSheet(
        phone.get(), answering, [](MobileBottomSheetShell* shell, QDialog*) { finishMobileBottomSheet(shell->body(), 42); });
    // This has to be an ASSERT, because the next line reads the optional. The finish was called
    // with the sheet's body, so a widget inside the sheet is enough to find the dialog to close.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toInt(), 42);

    const std::optional<QVariant> closed = withOpenSheet(phone.get(), sheetWithRows(1, false), [](MobileBottomSheetShell* shell, QDialog*) {
        auto* close = shell->findChild<QToolButton*>(QStringLiteral("mobileSheetClose"));
        // A failed ASSERT leaves only this lambda. The sheet is then still open, and
        // `withOpenSheet` closes it with Escape.
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
    });
    EXPECT_EQ(closed, std::nullopt);

    // A press on the barrier outside the panel, with the transparent barrier too.
    const std::optional<QVariant> outside = withOpenSheet(
        phone.get(), sheetWithRows(1, false),
        [](MobileBottomSheetShell*, QDialog* sheet) { QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(195, 20)); },
        {.transparentBarrier = true});
    // The press landed at (195, 20), near the top of the window. A sheet of one row stands at the
    // bottom and does not reach that high, so the point lies on the barrier.
    EXPECT_EQ(outside, std::nullopt);
}

// Opens the picker twice from the same select, first to cancel and then to confirm, and records
// each date reported, so an unwanted callback on cancel would show up in `picked`.
TEST_F(MobileKitTest, theDateSelectOpensThePickerAndKeepsADismissal) {
    auto phone = window(390, 844);
    std::vector<QDate> picked;
    auto* select = new MobileDateSelect(QStringLiteral("Visit date"), std::nullopt, [&](QDate date) { picked.push_back(date); });
    phone->layout()->addWidget(select);
    showAndSettle(phone.get());
    EXPECT_EQ(select->valueText(), QStringLiteral("Select date"));

    QTest::mouseClick(select, Qt::LeftButton);
    QDialog* picker = corvane::testing::waitForDialog(phone.get(), "corvaneDatePicker");
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    // No date was set on the select, so the calendar falls back to the fixture's day, 3 April
    // 2025.
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 4, 3)) << "opens on today";
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    // Closing goes through the event loop, so the test waits for the dialog to hide and then runs
    // what is still queued. Only after that does an empty `picked` prove that nothing was
    // reported.
    waitFor([&] { return !picker->isVisible(); });
    QApplication::processEvents();
    EXPECT_TRUE(picked.empty()) << "a dismissal changes nothing";
    EXPECT_EQ(select->valueText(), QStringLiteral("Select date"));

    QTest::mouseClick(select, Qt::LeftButton);
    QDialog* second = nullptr;
    // The cancelled picker may still be a child of the window under the same name, so the search
    // accepts only a visible one. The condition also stores its find in `second` for the lines
    // below.
    ASSERT_TRUE(waitFor([&] {
        for (QDialog* dialog : phone->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (dialog->isVisible()) {
                second = dialog;
            }
        }
        return second != nullptr;
    }));
    second->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2025, 5, 1));
    QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    // The date comes back after the dialog has closed, through the event loop, so it is waited for
    // and not read straight after the click.
    ASSERT_TRUE(waitFor([&] { return !picked.empty(); }));
    EXPECT_EQ(picked.front(), QDate(2025, 5, 1));
    // The test plays the part of the value's owner here, handing the picked date back to the
    // select before reading its text.
    select->setDate(picked.front());
    EXPECT_EQ(select->valueText(), QStringLiteral("01 May 2025"));
}

using Records = MobileRetainedRecords<QString>;

// Builds a view whose three states can be told apart: a loading widget, a label reading "error
// panel", and a label with the record count. The retry callback writes through `retries`, so the
// counter has to outlive the view.
Records* retainedView(const QString& key, int* retries) {
    return new Records(key, [retries] { ++*retries; },
                       Records::Builders{
                           .loading = [] { return new MobileLoading; },
                           .error = [](std::exception_ptr) { return label(QStringLiteral("error panel")); },
                           .data =
                               [](const QList<QString>& records) {
                                   auto* list = label(records.isEmpty() ? QStringLiteral("no records")
                                                                        : QStringLiteral("%1 records").arg(records.size()));
                                   list->setObjectName(QStringLiteral("recordList"));
                                   return list;
                               },
                       });
}

// Gives the text of the label now shown. If the view shows something that is not a label, such as
// the loading widget, the cast gives null and the result is an empty string.
QString shownIn(Records* view) {
    auto* list = qobject_cast<QLabel*>(view->shown());
    return list ? list->text() : QString();
}

// This value is made from an exception alone and is given no records. Any records still on screen
// after it must have been kept by the view.
AsyncValue<QList<QString>> failed() {
    return AsyncValue<QList<QString>>::error(std::make_exception_ptr(std::runtime_error("timed out")));
}
// Makes a successful load of `count` records named r0, r1 and so on. A count of 0 is a finished
// load of an empty list, which the view must not confuse with having loaded nothing.
AsyncValue<QList<QString>> loaded(int count) {
    QList<QString> records;
    for (int n = 0; n < count; ++n) {
        records << QStringLiteral("r%1").arg(n);
    }
    return AsyncValue<QList<QString>>::data(records);
}

// Walks one view through loading, loaded, reloading, failed and loaded again, then a second view
// through failures with nothing, an empty list and another key behind them. The order matters,
// since what a failure shows depends on the values set before it.
TEST_F(MobileKitTest, retainedRecordsSurviveAFailedRefresh) {
    auto phone = window(390, 844);
    int retries = 0;
    Records* view = retainedView(QStringLiteral("user:p1"), &retries);
    phone->layout()->addWidget(view);
    showAndSettle(phone.get());
    // The pointer is kept to compare with later on. If the content were rebuilt when the banner
    // appears, state held in it, such as a scroll position, would be lost.
    const QWidget* content = view->content();
    EXPECT_EQ(content->objectName(), QStringLiteral("records-content"));

    view->setValue(AsyncValue<QList<QString>>::loading());
    EXPECT_NE(view->content()->findChild<MobileLoading*>(), nullptr);
    view->setValue(loaded(3));
    EXPECT_EQ(shownIn(view), QStringLiteral("3 records"));
    // A reload that still carries its three records must not fall back to the loading widget.
    view->setValue(loaded(3).asReloading());
    EXPECT_EQ(shownIn(view), QStringLiteral("3 records")) << "a background refresh keeps the list";
    view->setValue(failed());
    QApplication::processEvents();
    EXPECT_TRUE(view->banner()->isVisible());
    EXPECT_EQ(shownIn(view), QStringLiteral("3 records"));
    EXPECT_EQ(view->content(), content) << "the content keeps its identity under the banner";
    saveScreenshot(phone.get(), QStringLiteral("mobile-retained-records-banner"));
    QTest::mouseClick(view->banner()->findChild<QPushButton*>(QStringLiteral("mobileRetainedRetry")), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    // Pressing retry only calls the callback, which here does nothing but count. No new value has
    // been set, so the records on screen are still the old ones and the banner still applies.
    EXPECT_TRUE(view->banner()->isVisible()) << "the banner stays until a clean load";
    view->setValue(loaded(4));
    QApplication::processEvents();
    EXPECT_FALSE(view->banner()->isVisible());
    EXPECT_EQ(shownIn(view), QStringLiteral("4 records"));

    // A first load that fails: the error panel, no banner.
    Records* fresh = retainedView(QStringLiteral("user:p2"), &retries);
    phone->layout()->addWidget(fresh);
    fresh->setValue(failed());
    // The second view joined a window that is already showing, and Qt shows such a child through a
    // queued call. The events have to run before visibility means anything.
    QApplication::processEvents();
    EXPECT_FALSE(fresh->banner()->isVisible());
    EXPECT_EQ(shownIn(fresh), QStringLiteral("error panel"));

    // An empty list retained: the banner over the empty content.
    fresh->setValue(loaded(0));
    // The load of 0 records counts as a success to hold on to, so this failure brings the banner
    // and not the error panel seen a few lines earlier.
    fresh->setValue(failed());
    QApplication::processEvents();
    EXPECT_TRUE(fresh->banner()->isVisible());
    EXPECT_EQ(shownIn(fresh), QStringLiteral("no records"));

    // Another project: nothing retained from the first.
    fresh->setKey(QStringLiteral("user:p3"));
    // The same failure now gives the error panel, because the list loaded under "user:p2" does not
    // carry over to "user:p3". Otherwise one project's records could appear under another.
    fresh->setValue(failed());
    QApplication::processEvents();
    EXPECT_FALSE(fresh->banner()->isVisible());
    EXPECT_EQ(shownIn(fresh), QStringLiteral("error panel"));
}

// Held because the backend is out of reach (a request found nothing listening at its address), the
// list says the user is offline in the other pages' words, not that a refresh failed.
TEST_F(MobileKitTest, retainedRecordsHeldWhileTheBackendIsOutOfReachSayTheUserIsOffline) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    // The client is installed for the whole process, where the view can find its offline state
    // without being handed it.
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    auto request = backend::supabase().from(QStringLiteral("projects")).select().execute();
    EXPECT_ANY_THROW(async::runToCompletion(std::move(request), std::chrono::seconds(10)));
    // The offline state is reached through a real failed request and not set by hand. Without it
    // the banner text below would prove nothing, so the test stops here if it is missing.
    ASSERT_TRUE(backend::supabase().core()->offlineState()->isOffline());

    auto phone = window(390, 844);
    int retries = 0;
    Records* view = retainedView(QStringLiteral("user:p1"), &retries);
    phone->layout()->addWidget(view);
    showAndSettle(phone.get());
    view->setValue(loaded(2));
    // This is the same "timed out" error as in the test before, so the different wording has to
    // come from the client's offline state and not from the exception.
    view->setValue(failed());
    QApplication::processEvents();
    ASSERT_TRUE(view->banner()->isVisible());
    EXPECT_EQ(view->banner()->findChild<QLabel*>()->text(), QStringLiteral("You are offline. Showing saved records."));
    EXPECT_EQ(shownIn(view), QStringLiteral("2 records"));
    // Removes the process-wide client, so later tests do not run with one that is marked offline.
    backend::setSupabase(nullptr);
}

// Uses one width on each side of the 430 limit, since the back button changes size there and the
// centring has to hold for both. The bar is given no action, so its right side has nothing of its
// own to balance the back button.
TEST_F(MobileKitTest, aBareTopBarKeepsItsTitleCentred) {
    for (const QSize size : {QSize(390, 844), QSize(600, 844)}) {
        auto host = window(size.width(), size.height());
        auto* bar = new MobileItemsTopBar(m_container, {.title = QStringLiteral("Week 12 - Progress meeting - 03/04/2025"),
                                                        .onBack = [] {},
                                                        .accent = QColor(0x38, 0xBD, 0xF8)});
        host->layout()->addWidget(bar);
        // Aligned to the top, the bar keeps its own height. Otherwise the layout would give it the
        // whole 844.
        host->layout()->setAlignment(bar, Qt::AlignTop);
        showAndSettle(host.get());
        EXPECT_FALSE(bar->isWideForm());
        // The separator before the date is dropped while the earlier " - " stays, so the shown
        // title differs slightly from the one passed in.
        EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Week 12 - Progress meeting 03/04/2025"));
        auto* back = bar->findChild<MobileHeaderIconButton*>(QStringLiteral("mobileItemsBack"));
        auto* trailing = bar->findChild<QWidget*>(QStringLiteral("mobileItemsTrailing"));
        ASSERT_NE(back, nullptr);
        ASSERT_NE(trailing, nullptr);
        // The empty space on the right is as wide as the back button on the left. That is what
        // centres the title in the bar and not just in the room left over.
        EXPECT_EQ(trailing->width(), back->width()) << size.width();
        EXPECT_EQ(back->width(), size.width() <= 430 ? 44 : 54);
        const int titleCentre = bar->titleLabel()->mapTo(bar, bar->titleLabel()->rect().center()).x();
        // The two pixels of tolerance absorb integer rounding. Without the balancing space the
        // title would sit off centre by about half the back button's width, 22 or 27.
        EXPECT_NEAR(titleCentre, bar->width() / 2, 2) << size.width();
        EXPECT_EQ(bar->findChild<QWidget*>(QStringLiteral("mobileItemsAction")), nullptr);
        saveScreenshot(host.get(), QStringLiteral("mobile-top-bar-bare-%1").arg(size.width()));
    }
}

// Encodes a plain one-colour picture in memory, because the preview takes encoded bytes and
// decodes them itself. The buffer writes straight into `bytes`, so nothing has to be copied out
// afterwards.
QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x14, 0xB8, 0xA6));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Drives the zoom past both ends with wheel events and then opens a preview on bytes that are no
// image. The wheel events go through `sendEvent`, which handles each one before it returns, so no
// waiting is needed between steps.
TEST_F(MobileKitTest, theImagePreviewZoomsWithinItsLimitsAndReturnsAtOnce) {
    auto host = window(390, 844);
    showAndSettle(host.get());
    MobileInlineImagePreview* preview = showMobileInlineImagePreview(
        host.get(), pngBytes(400, 300), QStringLiteral("Level 2 corridor ceiling void before the second fix inspection"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(waitFor([&] { return preview->isVisible(); }));
    // The preview leaves 16 on each side of the 390 by 844 window, which makes it 358 by 812.
    EXPECT_EQ(preview->geometry().size(), QSize(390 - 32, 844 - 32));
    actions::ZoomableImageView* view = preview->view();
    EXPECT_FALSE(view->image().isNull());
    const QPointF middle = view->rect().center();
    // An angle of 120 is one notch of an ordinary mouse wheel. Forty notches are meant to
    // overshoot, so the exact 5.0 afterwards shows a limit and not a sum of steps.
    for (int step = 0; step < 40; ++step) {
        QWheelEvent zoomIn(middle, view->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &zoomIn);
    }
    EXPECT_DOUBLE_EQ(view->zoom(), 5.0);
    // Twice as many notches are sent on the way back, because the zoom starts from the upper limit
    // and has to pass 1 before it reaches 0.75.
    for (int step = 0; step < 80; ++step) {
        QWheelEvent zoomOut(middle, view->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &zoomOut);
    }
    EXPECT_DOUBLE_EQ(view->zoom(), 0.75);
    EXPECT_TRUE(preview->titleLabel()->text().contains(u'\n')) << "two lines";
    saveScreenshotOver(host.get(), preview, QStringLiteral("mobile-image-preview"));
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("mobileImagePreviewClose")), Qt::LeftButton);

    // Bytes that cannot be decoded still open a preview, with a null image in its view, so the
    // caller gets a window to close and not a null pointer.
    MobileInlineImagePreview* broken = showMobileInlineImagePreview(host.get(), QByteArrayLiteral("not an image"), QStringLiteral("Photo"));
    ASSERT_TRUE(waitFor([&] { return broken->isVisible(); }));
    EXPECT_TRUE(broken->view()->image().isNull()) << "shows nothing but its white backing";
    broken->close();
}

// Builds the gallery afresh for a phone, an upright tablet and a wide window, saves a picture of
// each and checks that the components can be found by name. It does not judge how they look; that
// is left to the pictures.
TEST_F(MobileKitTest, theGalleryInTheThreeWindowSizes) {
    for (const QSize size : {QSize(390, 844), QSize(820, 1180), QSize(1280, 800)}) {
        auto host = window(size.width(), size.height());
        // `testing` here is `corvane::mobile::testing`, the nearest namespace of that name, and
        // neither GoogleTest's nor the support helpers'.
        host->layout()->addWidget(testing::buildMobileGallery(m_container));
        showAndSettle(host.get());
        const QString path = saveScreenshot(host.get(), QStringLiteral("mobile-gallery-%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_FALSE(path.isEmpty());
        // The search covers all descendants and needs just one match for each name. Being an
        // EXPECT with the name attached, it lists every missing component in one run.
        for (const char* name : {"mobilePrimaryButton", "mobileDateSelect", "mobileDropdown", "mobileTextField",
                                 "mobileOptionalDetailsToggle", "mobileInlineSaveMessage", "mobileIconBadge",
                                 "mobileSmallIconBadge", "mobileMiniChip", "mobileMiniCountPill", "mobileMiniMetaChip",
                                 "mobileDetailPill", "mobileDetailBlock", "mobileHeaderIconButton", "mobilePageFrame",
                                 "mobileFieldLabel", "mobileSectionLabel", "mobileItemsTopBar", "mobileLoading",
                                 "mobileEmpty", "mobileError", "tabletEmptyPanel", "mobileFeatureEmptyState"}) {
            EXPECT_NE(host->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
