// The section panels on a stand-in CVR page, used as a user would: typing into cells, adding and
// removing lines while a field has focus, reading what the panels show, turning the wheel.
#include "core/theme/text_scale.h"
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/presentation/table/cvr_section_panel.h"
#include "features/cvr/presentation/table/cvr_table_cells.h"
#include "features/cvr/presentation/table/cvr_table_header.h"

#include "cvr_table_fixture.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::cvr;
using namespace corvane::cvr::testing;

namespace {
namespace CORVANE_UNIT_ID {

// What the CVR page does for the panels, with the calls of the later dialogs recorded.
class TablePage {
public:
    // Builds the page in the order the panels need: the scroll area and its body first, then the
    // progress, then the panels. Showing the window and handling the pending events gives the
    // widgets real sizes and lets fields take focus before a test touches them.
    explicit TablePage(CvrRecord record, double textScale = 1)
        : m_record(std::move(record))
        , m_textScale(textScale) {
        m_scroll.setObjectName(QStringLiteral("pageScroll"));
        // The body follows the width of the viewport, so resizing the scroll area also resizes the
        // panels.
        m_scroll.setWidgetResizable(true);
        m_scroll.resize(1400, 900);
        auto* body = new QWidget;
        m_layout = new QVBoxLayout(body);
        m_layout->setSpacing(12);
        // The scroll area takes ownership of the body, and with it of the panels created as the
        // body's children.
        m_scroll.setWidget(body);
        // The progress has to be there before the first redraw, since the panels get it with their
        // inputs.
        m_progress.append(QStringLiteral("brickwork"), 40);
        redraw();
        // Added after the panels, so the spare height collects below them and does not pull them
        // apart.
        m_layout->addStretch();
        m_scroll.show();
        QApplication::processEvents();
    }

    // Gives the record itself for changing. The panels show a change made this way only after
    // redraw().
    CvrRecord& record() { return m_record; }
    QScrollArea& scroll() { return m_scroll; }
    // Replaces the sources of one line and does not redraw, so the caller has to do that.
    void setSources(const QString& lineId, QList<CvrApprovedVariationSource> sources) {
        m_sources[lineId] = std::move(sources);
    }
    // One text for each handler call in the order of the calls, so a test can check what was
    // pressed, for which line, and that nothing else was called.
    QStringList calls;
    int changes = 0;

    // Does what the page does after a change: gathers fresh inputs for each section and hands them
    // to the panel at the same index. An existing panel is redrawn in place, which lets fields
    // keep their focus and text, and a new one is made only for an index that has none. Panels are
    // not taken away, so the number of sections must not shrink during a test.
    void redraw() {
        for (int index = 0; index < m_record.sections.size(); ++index) {
            CvrSectionPanelInputs inputs;
            // The panels get a pointer and not a copy, so edits in a cell land in the record that
            // the tests read.
            inputs.record = &m_record;
            inputs.section = m_record.sections[index];
            inputs.tradeProgress = m_progress;
            inputs.sourcesByLine = m_sources;
            // Worked out again on each redraw, because a new cost entry in the record can settle a
            // variation.
            inputs.costedSourceKeys = cvrCostedVariationSourceKeys(m_record);
            inputs.textScale = m_textScale;
            inputs.pageScrollBar = m_scroll.verticalScrollBar();
            if (index < m_panels.size()) {
                m_panels[index]->redraw(inputs, handlers(index));
            } else {
                m_panels << new CvrSectionPanel(inputs, handlers(index), m_scroll.widget());
                // Inserting at the index keeps the panels in section order and above the stretch.
                m_layout->insertWidget(index, m_panels.last());
            }
        }
    }

    // Finds the panel by its object name, which holds the section id. The result is null for an id
    // without a panel.
    CvrSectionPanel* panel(const QString& sectionId) const {
        return m_scroll.widget()->findChild<CvrSectionPanel*>(QStringLiteral("cvr-section-") + sectionId);
    }

    // Searches the whole tree below the body, so the name must be unique on the page. It gives
    // null if no child has both the name and the type, which some tests use to show that a cell
    // has no field.
    template <typename W>
    W* find(const QString& name) const {
        return m_scroll.widget()->findChild<W*>(name);
    }

    // Adds a line as the page would, at the end or before the given index, then redraws and lets
    // the layout settle. The description is the generated "New … item" text, which the panel shows
    // as a placeholder and not as typed text.
    void addLine(const QString& sectionId, CvrSection base, const QString& id, int at = -1) {
        CvrCostLine line = costLine(id, base, QStringLiteral("New ") + cvrSectionLabel(base).toLower() + QStringLiteral(" item"));
        // A section whose id is not the name of its base section is a custom one, and the line
        // must name it to appear there and not in the base section.
        if (sectionId != cvrSectionName(base)) {
            line.customSectionId = sectionId;
        }
        if (at < 0) {
            m_record.lines << line;
        } else {
            m_record.lines.insert(at, line);
        }
        redraw();
        QApplication::processEvents();
    }

private:
    // Builds the callbacks for one section. Those that edit the record take effect and redraw,
    // while the rest only note their call, so a press on delete leaves the line in place. A
    // callback left empty means that the section does not offer that action.
    CvrSectionPanelHandlers handlers(int index) {
        // Copied, and captured by value below, because the callbacks run long after this function
        // has returned.
        const QString id = m_record.sections[index].id;
        CvrSectionPanelHandlers handlers;
        // The cell has already written its value into the record, so only the redraw is left to
        // do.
        handlers.changed = [this] {
            ++changes;
            redraw();
        };
        // The panel passes the new name and leaves the renaming to the page, unlike the edits
        // reported through "changed".
        handlers.descriptionChanged = [this](const QString& lineId, const QString& text) {
            renameCvrLine(m_record, lineId, text);
            redraw();
            ++changes;
        };
        handlers.removeLine = [this](const QString& lineId) { calls << QStringLiteral("remove line ") + lineId; };
        handlers.openCostHistory = [this](const QString& lineId) { calls << QStringLiteral("cost history ") + lineId; };
        handlers.openApprovedChanges = [this](const QString& lineId) {
            calls << QStringLiteral("approved changes ") + lineId;
        };
        handlers.openClientVariations = [this](const QString& lineId) {
            calls << QStringLiteral("client variations ") + lineId;
        };
        // The first section has nowhere to go up and the last nowhere to go down. The options menu
        // shows the missing callback as a disabled entry.
        if (index > 0) {
            handlers.moveUp = [this, id] { calls << QStringLiteral("up ") + id; };
        }
        if (index + 1 < m_record.sections.size()) {
            handlers.moveDown = [this, id] { calls << QStringLiteral("down ") + id; };
        }
        handlers.rename = [this, id] { calls << QStringLiteral("rename ") + id; };
        handlers.remove = [this, id] { calls << QStringLiteral("remove ") + id; };
        handlers.transfers = [this, id] { calls << QStringLiteral("transfers ") + id; };
        // Compares the id and not the base section, so a custom section based on provisional sums
        // can still add lines.
        if (id != u"provisionalSums") {
            handlers.addLine = [this, id] { calls << QStringLiteral("add line ") + id; };
        }
        if (id == u"subcontractors") {
            handlers.checkProgrammeTrades = [this] { calls << QStringLiteral("check trades"); };
        }
        if (id == u"preliminaries") {
            handlers.copyPreviousPrelims = [this] { calls << QStringLiteral("copy prelims"); };
        }
        return handlers;
    }

    // Declared before the scroll area and so destroyed after it, which keeps the record alive for
    // as long as the panels that point to it.
    CvrRecord m_record;
    double m_textScale;
    CvrTradeProgress m_progress;
    // Approved variations by line id. A line without an entry has none.
    QMap<QString, QList<CvrApprovedVariationSource>> m_sources;
    QScrollArea m_scroll;
    QVBoxLayout* m_layout = nullptr;
    // In the order of the sections. The pointers do not own the panels, which belong to the body
    // of the scroll area.
    QList<CvrSectionPanel*> m_panels;
};

// Clicks into the field's end and types.
void typeInto(QLineEdit* field, const QString& text) {
    // A failed ASSERT leaves only this helper, so the test that called it goes on.
    ASSERT_NE(field, nullptr);
    // Focus gained by mouse leaves the text unselected, while focus by Tab would select it and the
    // typing would replace it.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, text);
}

// Selects everything in the field and types over it.
void typeOver(QLineEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    // With everything selected the first key replaces the old text, so no separate clearing step
    // reaches the handlers.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A widget given to deleteLater() goes only when its DeferredDelete event is delivered, which
// processEvents() does not do here because no event loop is running. Until then a removed row
// could still be found by name.
void deleteRemovedRows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Reads what a cell shows, from its amount label or, for text columns such as work completed, from
// its text label. A missing row, cell or label gives a marker text, so the comparison fails with a
// readable message and no null pointer is used.
QString cellAmount(TablePage& page, const QString& lineId, int column) {
    auto* row = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-") + lineId);
    if (!row || !row->cell(column)) {
        return QStringLiteral("<none>");
    }
    auto* label = row->cell(column)->findChild<QLabel*>(QStringLiteral("amount"));
    if (!label) {
        label = row->cell(column)->findChild<QLabel*>(QStringLiteral("text"));
    }
    return label ? label->text() : QStringLiteral("<no label>");
}

// Gives null for a line whose baseline is read-only, such as the labour line.
QLineEdit* baselineField(TablePage& page, const QString& lineId) {
    return page.find<QLineEdit>(QStringLiteral("baseline-") + lineId);
}

TEST(CvrSectionPanelUse, typingIntoCellsOfTwoSectionsEditsTheLinesAndRedrawsTheFigures) {
    TablePage page(tableFixtureRecord());
    // Column 2 is the current client value, which is calculated from the income, so the typed
    // amount must pass through the record and a redraw to get there.
    typeOver(page.find<QLineEdit>(QStringLiteral("client-income-prelim-1")), QStringLiteral("15000"));
    EXPECT_EQ(page.record().lines[0].clientValue, pounds(15000));
    EXPECT_EQ(cellAmount(page, QStringLiteral("prelim-1"), 2), QStringLiteral("£15,000.00"));

    typeOver(baselineField(page, QStringLiteral("brick")), QStringLiteral("60000"));
    const CvrCostLine& brick = page.record().lines[2];
    EXPECT_EQ(brick.originalBudget, pounds(60000));
    // 40 % of £60,000 less £10,000 paid, then what is left of the budget.
    EXPECT_EQ(brick.accruedCost, pounds(14000));
    // £60,000 less £10,000 paid and £14,000 accrued.
    EXPECT_EQ(brick.forecastToComplete, pounds(36000));
    // The field in use keeps the text as typed, while the accrual field, which the user did not
    // touch, shows its new amount with pence.
    EXPECT_EQ(baselineField(page, QStringLiteral("brick"))->text(), QStringLiteral("60000"));
    EXPECT_EQ(page.find<QLineEdit>(QStringLiteral("accrual-brick"))->text(), QStringLiteral("14000.00"));
    EXPECT_EQ(cellAmount(page, QStringLiteral("brick"), 7), QStringLiteral("40.0%"));
    EXPECT_EQ(page.panel(QStringLiteral("subcontractors"))->findChild<QLabel*>(QStringLiteral("positionBudget"))->text(),
              QStringLiteral("£60,000.00"));

    typeInto(page.find<QLineEdit>(QStringLiteral("notes-prelim-2")), QStringLiteral("Cabins"));
    EXPECT_EQ(page.record().lines[1].notes, QStringLiteral("Cabins"));

    // The accrual typed by hand, then restored.
    QLineEdit* accrual = page.find<QLineEdit>(QStringLiteral("accrual-brick"));
    typeOver(accrual, QStringLiteral("500"));
    EXPECT_TRUE(page.record().lines[2].accrualManualOverride);
    EXPECT_EQ(accrual->text(), QStringLiteral("500"));
    // The field sits two levels below its cell. If that nesting changes, the cast gives null and
    // the next check stops the test.
    auto* cell = qobject_cast<AutomatedAccrualCell*>(accrual->parentWidget()->parentWidget());
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->restoreControl(), nullptr);
    // The text offers the suggestion for the current baseline, £14,000, and not the accrual that
    // was there before typing.
    EXPECT_TRUE(cell->restoreControl()->toolTip().startsWith(
        QStringLiteral("Manual override. Select to restore the automatic accrual of £14,000.00.")));
    QTest::mouseClick(cell->restoreControl(), Qt::LeftButton);
    EXPECT_FALSE(page.record().lines[2].accrualManualOverride);
    // The same field is still in place after the redraw and takes the restored amount in its usual
    // format.
    EXPECT_EQ(accrual->text(), QStringLiteral("14000.00"));
    // Five edits were made: income, baseline, notes, accrual and restore. The limit is a lower one
    // because typing several characters may report more than one change.
    EXPECT_GE(page.changes, 5);
}

TEST(CvrSectionPanelUse, aFieldKeepsItsTextAndFocusWhileLinesAreAddedRemovedAndMoved) {
    TablePage page(tableFixtureRecord());
    // These pointers are compared again after each change. Finding the same object shows that the
    // row was kept and not rebuilt with equal contents.
    QLineEdit* description = page.find<QLineEdit>(QStringLiteral("description-prelim-2"));
    QLineEdit* baseline = baselineField(page, QStringLiteral("prelim-2"));
    ASSERT_NE(description, nullptr);
    // Typed without the second decimal on purpose: if a later redraw rewrote the field, the text
    // would no longer be "12.5".
    typeOver(baseline, QStringLiteral("12.5"));
    typeInto(description, QStringLiteral(" block"));
    EXPECT_EQ(page.record().lines[1].description, QStringLiteral("Welfare block"));

    // Inserting at the front moves each existing line by one index, so rows matched by position
    // instead of by line id would swap their contents here.
    page.addLine(QStringLiteral("preliminaries"), CvrSection::preliminaries, QStringLiteral("new-1"), 0);
    EXPECT_EQ(page.find<QLineEdit>(QStringLiteral("description-prelim-2")), description);
    EXPECT_TRUE(description->hasFocus());
    // A new line's name shows as its placeholder.
    QLineEdit* added = page.find<QLineEdit>(QStringLiteral("description-new-1"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), QString());
    EXPECT_EQ(added->placeholderText(), QStringLiteral("New preliminaries item"));

    // What is left at the front is the new line and then prelim-2, and the swap below turns these
    // two round.
    removeCvrLine(page.record(), QStringLiteral("prelim-1"));
    page.redraw();
    // Needed before the lookup that follows, which must not find the row that was just removed.
    deleteRemovedRows();
    EXPECT_EQ(page.find<QLineEdit>(QStringLiteral("description-prelim-1")), nullptr);
    std::swap(page.record().lines[0], page.record().lines[1]);
    page.redraw();
    // The new order reaches the widget positions only when the layout has run, and the checks
    // below compare those positions.
    QApplication::processEvents();
    EXPECT_EQ(page.find<QLineEdit>(QStringLiteral("description-prelim-2")), description);
    EXPECT_EQ(baselineField(page, QStringLiteral("prelim-2")), baseline);
    EXPECT_TRUE(description->hasFocus());
    EXPECT_EQ(description->text(), QStringLiteral("Welfare block"));
    EXPECT_EQ(baseline->text(), QStringLiteral("12.5"));
    // The moved line is now above the new one in both halves of the table.
    auto* frozen = page.find<QWidget>(QStringLiteral("cvr-frozen-line-prelim-2"));
    auto* frozenNew = page.find<QWidget>(QStringLiteral("cvr-frozen-line-new-1"));
    auto* figures = page.find<QWidget>(QStringLiteral("cvr-figures-line-prelim-2"));
    auto* figuresNew = page.find<QWidget>(QStringLiteral("cvr-figures-line-new-1"));
    // The descriptions and the figures are separate columns of widgets, so each has to be
    // reordered and each is checked.
    EXPECT_LT(frozen->y(), frozenNew->y());
    EXPECT_LT(figures->y(), figuresNew->y());
    // Typing once more shows that the kept field still edits its own line, which is now at index
    // 0.
    typeInto(description, QStringLiteral("s"));
    EXPECT_EQ(page.record().lines[0].description, QStringLiteral("Welfare blocks"));
}

TEST(CvrSectionPanelUse, frozenDescriptionsAndFigureRowsLineUpAtEachTextScale) {
    const struct {
        double scale;
        // The heights are those of the layout rule, including the limit of 160 at a scale of 3.0.
        int rowHeight;
    } cases[] = {{1.0, 80}, {1.5, 120}, {3.0, 160}};
    for (const auto& entry : cases) {
        TablePage page(tableFixtureRecord(), entry.scale);
        for (const char* lineId : {"prelim-1", "prelim-2"}) {
            auto* frozen = page.find<QWidget>(QStringLiteral("cvr-frozen-line-") + QString::fromLatin1(lineId));
            auto* figures = page.find<QWidget>(QStringLiteral("cvr-figures-line-") + QString::fromLatin1(lineId));
            ASSERT_TRUE(frozen && figures) << lineId;
            EXPECT_EQ(frozen->height(), entry.rowHeight) << entry.scale;
            EXPECT_EQ(figures->height(), entry.rowHeight) << entry.scale;
            // The two halves have different parents, so their own y values cannot be compared.
            // Both are mapped to the body of the page first.
            const QPoint frozenTop = frozen->mapTo(page.scroll().widget(), QPoint(0, 0));
            const QPoint figuresTop = figures->mapTo(page.scroll().widget(), QPoint(0, 0));
            EXPECT_EQ(frozenTop.y(), figuresTop.y()) << entry.scale << " " << lineId;
        }
        if (entry.scale == 1.5) {
            corvane::testing::saveScreenshot(&page.scroll(), QStringLiteral("cvr_table_scale_1_5"));
        }
    }
}

TEST(CvrSectionPanelUse, everySectionSharesTheColumnWidthOfTheWidestAmountAndAWidePanelStretchesIt) {
    CvrRecord record = tableFixtureRecord();
    TablePage small(record);
    // At the normal page width the columns do not fit at more than their minimum, so 180 shows
    // that nothing was stretched.
    EXPECT_EQ(small.panel(QStringLiteral("preliminaries"))->columnWidth(), 180);
    // 3,700 is well above the 2,872 that the table needs at minimum widths, so there is room to
    // share out.
    small.scroll().resize(3700, 900);
    QApplication::processEvents();
    const int stretched = small.panel(QStringLiteral("preliminaries"))->columnWidth();
    EXPECT_GT(stretched, 180);
    // The last column keeps its width of 200 while its neighbour grows.
    EXPECT_EQ(small.find<CvrLineRow>(QStringLiteral("cvr-figures-line-prelim-1"))->cell(13)->width(), 200);
    EXPECT_EQ(small.find<CvrLineRow>(QStringLiteral("cvr-figures-line-prelim-1"))->cell(12)->width(), stretched);
    // The first page holds its own copy of the record, so this affects only the page made next.
    record.lines[4].actualCost = CvrMoney::fromPence(-98765432109876);
    TablePage wide(record);
    // At 800 there is no spare width, so a column above 180 can come only from the long amount.
    wide.scroll().resize(800, 900);
    QApplication::processEvents();
    const int width = wide.panel(QStringLiteral("preliminaries"))->columnWidth();
    EXPECT_GT(width, 180);
    // The long amount is on a single line, yet the panels must agree on one width or their columns
    // would not line up down the page.
    for (const char* section : {"subcontractors", "labour", "provisionalSums"}) {
        EXPECT_EQ(wide.panel(QString::fromLatin1(section))->columnWidth(), width) << section;
    }
    auto* row = wide.find<CvrLineRow>(QStringLiteral("cvr-figures-line-prelim-1"));
    EXPECT_EQ(row->cell(0)->width(), width);
    EXPECT_EQ(row->cell(13)->width(), 200);
}

TEST(CvrSectionPanelUse, wheelOverTheFiguresScrollsThePage) {
    TablePage page(tableFixtureRecord());
    // A low window makes the page longer than its viewport, so there is something to scroll. The
    // check on the maximum makes sure the later values are not cut off at the lower end.
    page.scroll().resize(1400, 400);
    QApplication::processEvents();
    QScrollBar* pageBar = page.scroll().verticalScrollBar();
    ASSERT_GT(pageBar->maximum(), 200);
    auto* area = page.find<QScrollArea>(QStringLiteral("cvr-scrollable-figures-preliminaries"));
    ASSERT_NE(area, nullptr);
    const int sideways = area->horizontalScrollBar()->value();
    QWidget* target = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-prelim-1"))->cell(2);
    const QPointF at(10, 10);
    // A turn of −120 is one step towards the user. It is sent straight to a cell inside the
    // sideways scroll area, which could otherwise take it for itself.
    QWheelEvent down(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &down);
    // One step moves the page by 120 pixels, and the sideways position stays as it was.
    EXPECT_EQ(pageBar->value(), 120);
    EXPECT_EQ(area->horizontalScrollBar()->value(), sideways);
    // Four steps up from 120 would end at −360, so the bar stops at 0.
    QWheelEvent up(at, target->mapToGlobal(at), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &up);
    EXPECT_EQ(pageBar->value(), 0);
}

TEST(CvrSectionPanelUse, readOnlyCellsByKindAndTapsReachTheHandlers) {
    TablePage page(tableFixtureRecord());
    EXPECT_TRUE(page.find<QLineEdit>(QStringLiteral("description-prov-1"))->isReadOnly());
    // The cell is read-only for a provisional sum, so it holds no line edit at all, whereas the
    // description keeps one that refuses typing.
    EXPECT_EQ(page.find<QLineEdit>(QStringLiteral("client-income-prov-1")), nullptr);
    EXPECT_NE(baselineField(page, QStringLiteral("prov-1")), nullptr);
    EXPECT_EQ(baselineField(page, QStringLiteral("team")), nullptr);
    EXPECT_EQ(page.find<QLineEdit>(QStringLiteral("accrual-team")), nullptr);

    auto* row = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-prelim-1"));
    // These four columns of an ordinary line react to a tap. The last two both lead to the cost
    // history, which explains the repeated text in the calls below.
    for (const int column : {1, 4, 6, 9}) {
        auto* box = row->cell(column)->findChild<CvrCellBox*>(QStringLiteral("cellBox"));
        ASSERT_NE(box, nullptr) << column;
        QTest::mouseClick(box, Qt::LeftButton);
    }
    auto* teamRow = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-team"));
    // The same column on the labour line has no tap, so this click must not add a fifth call.
    QTest::mouseClick(teamRow->cell(9)->findChild<CvrCellBox*>(QStringLiteral("cellBox")), Qt::LeftButton);
    EXPECT_EQ(teamRow->cell(9)->findChild<QLabel*>(QStringLiteral("detail"))->accessibleName(),
              QStringLiteral("From Labour Model"));
    EXPECT_EQ(page.calls, (QStringList{"client variations prelim-1", "approved changes prelim-1", "cost history prelim-1",
                                       "cost history prelim-1"}));
    auto* costs = row->cell(6)->findChild<QLabel*>(QStringLiteral("caption"));
    EXPECT_EQ(costs->text(), QStringLiteral("Add costs"));

    // The delete buttons' hover texts and presses.
    auto* linked = page.find<QWidget>(QStringLiteral("cvr-frozen-line-brick"))->findChild<QToolButton*>(QStringLiteral("deleteLine"));
    auto* own = page.find<QWidget>(QStringLiteral("cvr-frozen-line-prelim-1"))->findChild<QToolButton*>(QStringLiteral("deleteLine"));
    // The text depends on where the line comes from: brickwork is linked, while site management
    // was entered in this table.
    EXPECT_EQ(linked->toolTip(), QStringLiteral("Remove this linked line from this CVR"));
    EXPECT_EQ(own->toolTip(), QStringLiteral("Delete this cost line"));
    page.calls.clear();
    // The page only notes the request, so the row and its button still exist after the click.
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(page.calls, QStringList{QStringLiteral("remove line prelim-1")});
}

TEST(CvrSectionPanelUse, sectionHeadersOfferOnlyTheGivenActionsAndSayWhatTheSectionHolds) {
    CvrRecord record = tableFixtureRecord();
    // A custom section based on provisional sums shows which behaviour follows the section's own
    // id and which follows its base.
    record.sections << CvrSectionDefinition{QStringLiteral("custom-1"), QStringLiteral("Groundworks extras"),
                                            CvrSection::provisionalSums};
    TablePage page(record);
    const auto visible = [&](const char* section, const char* button) {
        auto* widget = page.panel(QString::fromLatin1(section))->findChild<QPushButton*>(QString::fromLatin1(button));
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on its parents. A button that was never made counts as not offered.
        return widget && !widget->isHidden();
    };
    EXPECT_TRUE(visible("preliminaries", "copyPreviousPrelims"));
    EXPECT_FALSE(visible("preliminaries", "checkProgrammeTrades"));
    EXPECT_TRUE(visible("subcontractors", "checkProgrammeTrades"));
    EXPECT_FALSE(visible("provisionalSums", "addLine"));
    // The base section does not allow adding lines, but this one does, since the action depends on
    // the callback that was given.
    EXPECT_TRUE(visible("custom-1", "addLine"));
    EXPECT_FALSE(visible("custom-1", "checkProgrammeTrades"));
    EXPECT_FALSE(visible("custom-1", "copyPreviousPrelims"));

    const auto shown = [&](const char* section, const char* label) {
        return page.panel(QString::fromLatin1(section))->findChild<QLabel*>(QString::fromLatin1(label))->text();
    };
    EXPECT_EQ(shown("custom-1", "sectionDetail"), QStringLiteral("Custom cost summary for this CVR."));
    // The text for an empty section comes from the base section, while the detail line above it is
    // the one for custom sections.
    EXPECT_EQ(shown("custom-1", "sectionEmpty"),
              QStringLiteral("No provisional sums are included in this Financial Statement."));
    EXPECT_EQ(shown("materials", "sectionEmpty"), QStringLiteral("No materials costs have been added."));
    EXPECT_EQ(shown("subcontractors", "sectionDetail"),
              QStringLiteral("Programme trades, kept locally editable for this CVR."));
    // An empty section hides its table and shows the message in its place.
    EXPECT_TRUE(page.panel(QStringLiteral("materials"))->findChild<QWidget*>(QStringLiteral("sectionTable"))->isHidden());
    EXPECT_FALSE(page.panel(QStringLiteral("materials"))->findChild<QLabel*>(QStringLiteral("sectionEmpty"))->isHidden());
    // Every automatic forecast to complete takes up what is left of its budget.
    EXPECT_EQ(shown("preliminaries", "positionVariance"), QStringLiteral("£0.00"));
    // £10,000 of site management and £3,000 of welfare.
    EXPECT_EQ(shown("preliminaries", "positionBudget"), QStringLiteral("£13,000.00"));
    // Brickwork's accrual and forecast follow its 40 % progress before the position is summed.
    EXPECT_EQ(shown("subcontractors", "positionForecast"), QStringLiteral("£50,000.00"));

    // The options menu: the first section cannot move up; choosing an entry calls its handler.
    QMenu* first = page.panel(QStringLiteral("provisionalSums"))->optionsMenu();
    QStringList entries;
    for (QAction* action : first->actions()) {
        if (!action->isSeparator()) {
            // Entries are compared by the data of their action and not by the label, and a
            // disabled entry is marked so that its state is part of the comparison.
            entries << action->data().toString() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
    }
    EXPECT_EQ(entries, (QStringList{"up (off)", "down", "transfer", "rename", "remove"}));
    // Labour has sections before and after it, so both moves are enabled. Triggering a disabled
    // action would do nothing and leave a gap in the calls.
    for (QAction* action : page.panel(QStringLiteral("labour"))->optionsMenu()->actions()) {
        if (!action->isSeparator()) {
            action->trigger();
        }
    }
    EXPECT_EQ(page.calls, (QStringList{"up labour", "down labour", "transfers labour", "rename labour", "remove labour"}));

    for (const char* section : {"provisionalSums", "preliminaries", "subcontractors", "materials", "plant", "labour",
                                "contingency", "custom-1"}) {
        corvane::testing::saveScreenshot(page.panel(QString::fromLatin1(section)),
                                         QStringLiteral("cvr_section_") + QString::fromLatin1(section));
    }
}

TEST(CvrSectionPanelUse, budgetAdjustmentAsksForAForecastCostOfUncostedApprovedVariations) {
    CvrRecord record = tableFixtureRecord();
    CvrApprovedChangeEntry costed;
    costed.amount = pounds(400);
    // The entry carries the key of the variation that it pays for, and this key is what marks that
    // variation as costed.
    costed.sourceKey = QStringLiteral("variation:fs-1:v1");
    record.lines[2].approvedChangeEntries << costed;
    record.lines[2].approvedChanges = pounds(400);
    TablePage page(record);
    CvrApprovedVariationSource open;
    open.sourceKey = QStringLiteral("variation:fs-1:v2");
    open.value = 1500;
    // Copied from the open one, so both are worth £1,500 and only the key tells them apart.
    CvrApprovedVariationSource done = open;
    done.sourceKey = QStringLiteral("variation:fs-1:v1");
    page.setSources(QStringLiteral("brick"), {done, open});
    // The cells are looked up after this redraw, since the sources were not known to the panels
    // when they were first made.
    page.redraw();
    QWidget* uncosted = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-brick"))->cell(4);
    QWidget* settled = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-prelim-1"))->cell(4);
    const auto caption = [](QWidget* cell) { return cell->findChild<QLabel*>(QStringLiteral("caption"))->text(); };
    EXPECT_EQ(caption(uncosted), QStringLiteral("VO COST REQUIRED"));
    // Only the second variation is counted, as the first has its cost entry.
    EXPECT_EQ(uncosted->findChild<CvrCellBox*>()->toolTip(),
              QStringLiteral("1 approved client variation allocation (£1,500.00) need a forecast cost."));
    EXPECT_EQ(caption(settled), QStringLiteral("Add adjustment"));
    EXPECT_EQ(settled->findChild<CvrCellBox*>()->toolTip(), QStringLiteral("Add or view budget adjustments"));
    // Both sources count in the line's client variations.
    QWidget* variations = page.find<CvrLineRow>(QStringLiteral("cvr-figures-line-brick"))->cell(1);
    EXPECT_EQ(caption(variations), QStringLiteral("2 variations"));
    // Costed or not, both variations were approved for the client, so their two amounts of £1,500
    // add up here.
    EXPECT_EQ(variations->findChild<QLabel*>(QStringLiteral("amount"))->text(), QStringLiteral("£3,000.00"));
    corvane::testing::saveScreenshot(uncosted, QStringLiteral("cvr_change_history_uncosted"));
    corvane::testing::saveScreenshot(settled, QStringLiteral("cvr_change_history_settled"));
}

TEST(CvrSectionPanelUse, headerLabelsCarryTheColumnGuideExplanations) {
    TablePage page(tableFixtureRecord());
    auto* header = page.panel(QStringLiteral("preliminaries"))->findChild<CvrTableHeader*>();
    ASSERT_NE(header, nullptr);
    // Finds a header cell by the label it shows, and gives null if no column has that label.
    const auto cell = [&](const char* label) {
        return header->findChild<HeaderCell*>(QStringLiteral("columnHeader-") + QString::fromLatin1(label));
    };
    EXPECT_TRUE(cell("Accrual")->hasInfoIcon());
    // The tooltip starts with the label of the column and not with the title of the guide entry,
    // which is "Accruals".
    EXPECT_TRUE(cell("Accrual")->toolTip().startsWith(QStringLiteral("Accrual\nSuggested automatically")));
    EXPECT_TRUE(cell("Client variations")->toolTip().startsWith(QStringLiteral("Client variations\nApproved Financial")));
    // These are the three labels for which the guide has no explanation, so they get neither an
    // icon nor an empty tooltip box.
    for (const char* none : {"Cost to date", "Margin", "Notes"}) {
        EXPECT_FALSE(cell(none)->hasInfoIcon()) << none;
        EXPECT_TRUE(cell(none)->toolTip().isEmpty()) << none;
    }
    EXPECT_EQ(header->height(), 104);
}

} // namespace CORVANE_UNIT_ID
} // namespace
