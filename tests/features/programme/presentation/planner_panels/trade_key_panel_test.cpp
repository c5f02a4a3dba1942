// The trade key panel as a user meets it: the chips of a real planner State's key, the edit
// dialog's answers, the style picker and adding a trade.
#include "features/programme/presentation/planner_panels/trade_suite_panel.h"

#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_fixtures.h"
#include "features/programme/presentation/planner_panels/trade_style_names.h"
#include "features/programme/presentation/planner_panels/trade_style_preview.h"
#include "core/theme/corvane_theme.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace corvane::programme {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using testing::PlannerHarness;
using testing::taskRow;

// Used as both start and finish of the only task, which makes it a one-day row.
const QDate kTradeRowDay(2026, 3, 2);

// Finds a widget by its exact text among the visible ones, push buttons unless another type is
// named. Tests use nullptr as the sign that something is not offered, so hidden widgets must not
// count.
template <typename T = QPushButton> T* shownWithText(QWidget* within, const QString& text) {
    for (T* found : within->findChildren<T*>()) {
        if (found->isVisible() && found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

// The same search by object name. It also skips a widget that has been hidden but not yet
// destroyed.
template <typename T> T* shownNamed(QWidget* within, const QString& name) {
    for (T* found : within->findChildren<T*>(name)) {
        if (found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// Waits up to 3 seconds for a visible dialog of this name and gives nullptr if none comes. If
// several are visible the last one found wins, so a test should let the previous dialog close
// before it opens another.
template <typename T> T* openDialog(QWidget* within, const QString& name) {
    T* found = nullptr;
    waitFor(
        [&] {
            for (T* dialog : within->findChildren<T*>(name)) {
                if (dialog->isVisible()) {
                    found = dialog;
                }
            }
            return found != nullptr;
        },
        3000);
    return found;
}

// The trade key panel of a planner State, wired to its trade operations.
struct TradeKeyPanel {
    // The order of members matters: the panel is given a pointer to `newTradeName` and its
    // handlers refer to the State. Both are declared before `window`, so the window and the panel
    // in it are destroyed first.
    PlannerHarness planner;
    InlineTextController newTradeName;
    QWidget window;
    TradeSuitePanel* panel = nullptr;
    // Each edit the panel asked for, oldest first, as the trade before and the answer given. Tests
    // compare these and also use the count to see that nothing was sent.
    QList<std::pair<TradeStyle, TradeEditResult>> updates;

    // Given a `theme`, the window carries it before the panel is built in it, as the application's does.
    explicit TradeKeyPanel(QList<TradeStyle> key, const std::optional<CorvaneThemeData>& theme = std::nullopt)
        : planner({taskRow(1, QStringLiteral("Roof"), kTradeRowDay, kTradeRowDay, 0)}) {
        if (theme) {
            CorvaneTheme::apply(&window, *theme);
        }
        ProgrammePlannerPageState& state = planner.state;
        SavedProgrammeState saved;
        saved.tasks = state.tasks();
        saved.trades = key;
        // Puts the wanted key in by way of a saved programme that keeps the harness's task and
        // replaces only the trades. The panel is not connected yet, so refresh() below gives it
        // its first inputs.
        state.rebuild([&] { state.applyProgrammeState(saved); });
        auto* layout = new QVBoxLayout(&window);
        panel = new TradeSuitePanel(&newTradeName, &window);
        layout->addWidget(panel);
        QObject::connect(&newTradeName, &InlineTextController::textChanged, &state,
                         [&state](const QString& text) { state.setTradeName(text); });
        // After adding, the State's name is written back to the field, because nothing else here
        // carries it in that direction. addTradeByEnterOrButton relies on it: it types a second
        // name without clearing the first.
        QObject::connect(panel, &TradeSuitePanel::addTradeRequested, &state, [this] {
            planner.state.addTrade();
            newTradeName.setText(planner.state.tradeName());
        });
        QObject::connect(panel, &TradeSuitePanel::setNewTradeColourRequested, &state,
                         [&state](quint32 colour) { state.setNewTradeColor(colour); });
        QObject::connect(panel, &TradeSuitePanel::setNewTradePatternRequested, &state,
                         [&state](BarPattern pattern) { state.setNewTradePattern(pattern); });
        QObject::connect(panel, &TradeSuitePanel::updateTradeRequested, &state,
                         [this](const TradeStyle& before, const TradeEditResult& result) {
                             // Recorded before the State acts, so the list holds the request as
                             // sent, and the refresh that follows cannot affect it.
                             updates.append({before, result});
                             planner.state.updateTrade(before, result);
                         });
        QObject::connect(&state, &ProgrammePlannerPageState::changed, panel, [this] { refresh(); });
        refresh();
        window.resize(1280, 260);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Hands the panel the trades with the colour and pattern chosen for the next one. Runs on
    // every `changed`, so a chip pointer should not be kept across an update.
    void refresh() {
        const ProgrammePlannerPageState& state = planner.state;
        panel->setInputs({state.document().trades, state.newTradeColor(), state.newTradePattern()});
    }
    // Gives the first chip of that name, or nullptr. With two trades of one name the second cannot
    // be reached this way, which is why the deletion test walks through the chips instead.
    TradeChip* chip(const QString& name) const {
        for (TradeChip* chip : panel->chips()) {
            if (chip->trade().name == name) {
                return chip;
            }
        }
        return nullptr;
    }
    // The trade must have a chip at the time of the call, as the lookup goes straight into the
    // click. The result is nullptr if no dialog appears.
    QDialog* openEditor(const QString& trade) {
        QTest::mouseClick(chip(trade), Qt::LeftButton);
        return openDialog<QDialog>(&window, QStringLiteral("trade-edit-dialog"));
    }
};

// The two names differ, so a key holding both allows deletion, while this one alone does not.
const TradeStyle kJoinery{QStringLiteral("Joinery"), 0xFF6C63FF, BarPattern::wood};
const TradeStyle kRoofing{QStringLiteral("Roofing"), 0xFFEF4444, BarPattern::hatched};

TEST(TradeKeyPanel, everyTextReadsOnThePanelInEitherTheme) {
    for (const bool dark : {true, false}) {
        // A new panel for each theme, because the theme has to be on the window before the panel
        // is built in it.
        TradeKeyPanel key({kJoinery, kRoofing}, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        const QString name = dark ? QStringLiteral("planner-trade-key-panel-dark") : QStringLiteral("planner-trade-key-panel-light");
        EXPECT_EQ(corvane::testing::unreadableTexts(key.panel, name), "") << name.toStdString();
    }
}

// The third case separates the rule from a mere count: there are two trades, with different
// colours and patterns, yet no deletion is offered because both are called Joinery.
TEST(TradeKeyPanel, deletionIsOfferedOnlyWithATradeOfAnotherName) {
    struct Case {
        const char* what;
        QList<TradeStyle> key;
        bool offered;
    };
    const QList<Case> cases = {
        {"one trade", {kJoinery}, false},
        {"two different trades", {kJoinery, kRoofing}, true},
        {"two trades of the same name",
         {kJoinery, TradeStyle{kJoinery.name, 0xFF22C55E, BarPattern::solid}},
         false},
    };
    for (const Case& c : cases) {
        TradeKeyPanel shown(c.key);
        // Trades that share a name must still have a chip each; the loop below would otherwise
        // pass over one unnoticed.
        ASSERT_EQ(shown.panel->chips().size(), c.key.size()) << c.what;
        // The chips can be walked while dialogs open and close because every dialog is cancelled,
        // so no update reaches the State and the panel is not refreshed.
        for (TradeChip* chip : shown.panel->chips()) {
            QTest::mouseClick(chip, Qt::LeftButton);
            QDialog* editor = openDialog<QDialog>(&shown.window, QStringLiteral("trade-edit-dialog"));
            ASSERT_NE(editor, nullptr) << c.what;
            EXPECT_EQ(shownWithText(editor, QStringLiteral("Delete trade")) != nullptr, c.offered) << c.what;
            // The warning goes with the button: both are on show or neither is.
            EXPECT_EQ(
                shownWithText<QLabel>(
                    editor, QStringLiteral("Deleting this item leaves any programme rows using it "
                                           "unassigned and shows their bars in grey until another trade "
                                           "is selected.")) != nullptr,
                c.offered)
                << c.what;
            QTest::mouseClick(shownWithText(editor, QStringLiteral("Cancel")), Qt::LeftButton);
            // Lets the cancelled dialog close, or the next openDialog() could find it still
            // visible and take it for the new one.
            QTest::qWait(10);
        }
        EXPECT_TRUE(shown.updates.isEmpty()) << c.what << ": a cancel gives nothing";
    }
}

// Follows one panel through a blank name, a rename and a deletion. The updates add up, so the
// waits for 1 and then 2 also show that no step sent an extra one.
TEST(TradeKeyPanel, editDialogAnswers) {
    TradeKeyPanel shown({kJoinery, kRoofing});
    QDialog* editor = shown.openEditor(QStringLiteral("Joinery"));
    ASSERT_NE(editor, nullptr);
    auto* name = editor->findChild<QLineEdit*>(QStringLiteral("trade-name"));
    EXPECT_EQ(name->text(), "Joinery");
    EXPECT_EQ(editor->focusWidget(), name) << "the name is focused on opening";
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(&shown.window, editor,
                                                      QStringLiteral("planner-trade-edit-dialog"))
                     .isEmpty());

    // Selecting everything first makes the typed spaces replace "Joinery" instead of being added
    // to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("   "));
    QTest::mouseClick(shownWithText(editor, QStringLiteral("Save changes")), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_TRUE(editor->isVisible()) << "a blank name stays open";
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("  Carpentry  "));
    QTest::mouseClick(shownWithText(editor, QStringLiteral("Save changes")), Qt::LeftButton);
    // Still only one update after two clicks on Save: the blank name sent nothing.
    ASSERT_TRUE(waitFor([&] { return shown.updates.size() == 1; }));
    EXPECT_EQ(shown.updates.at(0).first, kJoinery);
    // The spaces around the name are gone, colour and pattern are unchanged, and the final false
    // means the trade is not to be deleted.
    EXPECT_EQ(shown.updates.at(0).second,
              (TradeEditResult{"Carpentry", kJoinery.color, kJoinery.pattern, false}));
    // Waits until the State has taken the new name and the panel shows it, so the next editor
    // opens on a settled panel.
    ASSERT_TRUE(waitFor([&] { return shown.chip(QStringLiteral("Carpentry")) != nullptr; }));

    editor = shown.openEditor(QStringLiteral("Roofing"));
    ASSERT_NE(editor, nullptr);
    // An unsaved rename just before the deletion. The answer must still say "Roofing", not the
    // text left in the field.
    editor->findChild<QLineEdit*>(QStringLiteral("trade-name"))->setText(QStringLiteral("Renamed first"));
    QTest::mouseClick(shownWithText(editor, QStringLiteral("Delete trade")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown.updates.size() == 2; }));
    EXPECT_EQ(shown.updates.at(1).second,
              (TradeEditResult{"Roofing", kRoofing.color, kRoofing.pattern, true}))
        << "a delete carries the trade as it was";
    ASSERT_TRUE(waitFor([&] { return shown.panel->chips().size() == 1; }));
}

// Opens the picker twice on a trade whose colour is not among the swatches: applied untouched the
// first time, changed and then cancelled the second.
TEST(TradeKeyPanel, stylePickerKeepsAnOffPaletteColourAndTheReselectedPattern) {
    const TradeStyle offPalette{QStringLiteral("Groundworks"), 0xFF123456, BarPattern::brick};
    // Without this the test could prove nothing: if the palette ever gained this colour, a swatch
    // would be selected and the colour kept for an ordinary reason.
    ASSERT_FALSE(tradeStylePalette().contains(offPalette.color));
    TradeKeyPanel shown({offPalette, kRoofing});
    QDialog* editor = shown.openEditor(QStringLiteral("Groundworks"));
    ASSERT_NE(editor, nullptr);
    // Refers to `editor` by reference, so after the variable is set to the second editor the same
    // helper opens that one's picker.
    const auto openPicker = [&] {
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("trade-style-button")),
                          Qt::LeftButton);
        return openDialog<TradeStylePickerDialog>(editor, QStringLiteral("trade-style-picker"));
    };
    TradeStylePickerDialog* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    const QList<ColourSwatch*> swatches = picker->findChildren<ColourSwatch*>();
    EXPECT_EQ(swatches.size(), 37);
    // No swatch may look chosen, since none has the trade's colour; marking the nearest one would
    // mislead the user.
    EXPECT_TRUE(
        std::none_of(swatches.begin(), swatches.end(), [](ColourSwatch* s) { return s->isSelected(); }));
    QStringList chipLabels;
    for (const BarPattern pattern : allBarPatterns()) {
        // Each chip is found by the pattern's stored name, while its label is the wording for the
        // user. The list below therefore checks the labels in the order of allBarPatterns().
        chipLabels.append(
            picker->findChild<QPushButton*>(QStringLiteral("trade-pattern-") + storedName(pattern))->text());
    }
    EXPECT_EQ(chipLabels, (QStringList{"Solid", "Hatch", "Cross hatch", "Dots", "Chequered", "Brick", "Wood",
                                       "Tiles", "Water", "Electric", "Ducting", "Vertical", "Horizontal"}));
    // The panel's window is only 260 px high, so it is enlarged for the picture.
    shown.window.resize(1280, 760);
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(&shown.window, picker,
                                                      QStringLiteral("planner-trade-style-picker"))
                     .isEmpty());
    // Applied without touching anything, so the colour and the brick pattern must come back as
    // they went in. The picker answers the editor, and an update is sent only when the editor is
    // saved.
    QTest::mouseClick(shownWithText(picker, QStringLiteral("Apply style")), Qt::LeftButton);
    QTest::qWait(20);
    QTest::mouseClick(shownWithText(editor, QStringLiteral("Save changes")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown.updates.size() == 1; }));
    EXPECT_EQ(shown.updates.at(0).second.color, offPalette.color);
    EXPECT_EQ(shown.updates.at(0).second.pattern, BarPattern::brick);

    editor = shown.openEditor(QStringLiteral("Groundworks"));
    ASSERT_NE(editor, nullptr);
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Looks the chip up on each call, so a chip replaced after a click is not read through an old
    // pointer.
    const auto chipOf = [&](BarPattern pattern) {
        return shownNamed<QPushButton>(picker, QStringLiteral("trade-pattern-") + storedName(pattern));
    };
    // Brick is already the trade's pattern. The chips act as a choice of one and not as switches,
    // so a second click must not clear it.
    QTest::mouseClick(chipOf(BarPattern::brick), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_TRUE(chipOf(BarPattern::brick)->property("selected").toBool()) << "reselecting keeps it selected";
    QTest::mouseClick(chipOf(BarPattern::water), Qt::LeftButton);
    QTest::qWait(10);
    // The swatch's name ends in its colour as eight hex digits: 0xFF22C55E gives
    // "trade-colour-FF22C55E".
    QTest::mouseClick(shownNamed<ColourSwatch>(picker, QStringLiteral("trade-colour-FF22C55E")),
                      Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_TRUE(shownNamed<ColourSwatch>(picker, QStringLiteral("trade-colour-FF22C55E"))->isSelected());
    EXPECT_EQ(shownNamed<QLabel>(picker, QStringLiteral("trade-style-summary-name"))->text(), "Water waves");
    // Pattern and colour were both changed in the picker, so a cancel that leaked its choice would
    // show as water in the update below.
    QTest::mouseClick(shownWithText(picker, QStringLiteral("Cancel")), Qt::LeftButton);
    QTest::qWait(20);
    QTest::mouseClick(shownWithText(editor, QStringLiteral("Save changes")), Qt::LeftButton);
    // Saving sends an update even though nothing was changed, which is what lets the test see that
    // the pattern is still brick.
    ASSERT_TRUE(waitFor([&] { return shown.updates.size() == 2; }));
    EXPECT_EQ(shown.updates.at(1).second.pattern, BarPattern::brick) << "a cancelled picker changes nothing";
}

// Adds one trade with Return and one with the button; a single spy covers both ways.
TEST(TradeKeyPanel, addTradeByEnterOrButton) {
    TradeKeyPanel shown({kJoinery});
    QSignalSpy adds(shown.panel, &TradeSuitePanel::addTradeRequested);
    auto* field = shown.panel->findChild<InlineTextField*>(QStringLiteral("new-trade-name"));
    ASSERT_NE(field, nullptr);
    field->editor()->setFocus();
    // The spaces around the name are typed on purpose: the new chip must read "Scaffolding"
    // without them.
    QTest::keyClicks(field->editor(), QStringLiteral("  Scaffolding "));
    QTest::keyClick(field->editor(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shown.panel->chips().size() == 2; }));
    // Position 1 is the second chip: a new trade goes after those already in the key.
    EXPECT_EQ(shown.panel->chips().at(1)->trade().name, "Scaffolding");

    QTest::keyClicks(field->editor(), QStringLiteral("Drylining"));
    QTest::mouseClick(shownWithText(shown.panel, QStringLiteral("Add trade")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown.panel->chips().size() == 3; }));
    // One request for each way of adding. A third would mean that Return or the button had asked
    // twice.
    EXPECT_EQ(adds.size(), 2);
    QTest::qWait(20);
    EXPECT_NE(shownNamed<QPushButton>(shown.panel, QStringLiteral("trade-style-button")), nullptr)
        << "the new trade's style stays offered after each change";
    EXPECT_FALSE(
        corvane::testing::saveScreenshot(&shown.window, QStringLiteral("planner-trade-key-panel")).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::programme
