/*
 * Builds the header, data and totals rows of the statement grid and works out the pixel widths
 * that keep their columns in line. A data row sends each edit as a small function on the line,
 * tagged with its section and line id, through the updateLine operation. Values return through
 * setLine(), which refreshes the cells, buttons and badges from the line it is given. Cells must
 * enter a row's layout in column order, because setStatementCellWidths() matches widths to layout
 * positions. statementColumnWidths() supplies those widths, and the totals row covers several
 * columns with one cell by way of its spans.
 */
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"

#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/commercial_comments_cell.h"
#include "features/commercial/presentation/statement_view/description_request_cell.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

const QColor kAmberAction(0xF59E0B);
const QColor kVioletAction(0x7C3AED);
const QColor kTealAction(0x0D9488);
const QColor kSkyAction(0x0EA5E9);
const QColor kGreyAction(0x64748B);
// Short enough for the grid's narrow columns.
const QString kStatementMoneyRefusal = QStringLiteral("Enter pounds, for example 1,250.50 or 12 x 450");
const QString kStatementNumberRefusal = QStringLiteral("Enter a number, for example 12 or 2 x 6");

// Column widths follow the shares alone, never what a cell would like to be.
void placeCell(QBoxLayout* row, QWidget* cell, int column) {
    // Here `column` only picks the stretch share. The position on screen comes from the order of
    // the calls, so callers must go from column 0 upwards.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(cell, kStatementColumnFlex[size_t(column)]);
}

QLabel* gridStaticCell(const QString& text, bool bold, const QString& objectName = {}) {
    auto* cell = new QLabel(text);
    cell->setObjectName(objectName);
    cell->setContentsMargins(10, 0, 10, 0);
    cell->setStyleSheet(QStringLiteral("QLabel { color: #111827; font-size: 12px; font-weight: %1;"
                                       " border-right: 1px solid #E5E7EB; }")
                            .arg(bold ? 800 : 600));
    return cell;
}

// A totals cell whose money steps its type down to fit the column before it is ever cut.
FittedGridLabel* gridFittedCell(bool bold, const QString& objectName) {
    // The weight is joined on by hand because "%1" must survive until fit() fills in the pixel
    // size. An arg() call here would use up that marker.
    auto* cell = new FittedGridLabel(QStringLiteral("QLabel { color: #111827; font-size: %1px; font-weight: ") +
                                         QString::number(bold ? 800 : 600) + QStringLiteral("; border-right: 1px solid #E5E7EB; }"),
                                     12, 9);
    cell->setObjectName(objectName);
    cell->setContentsMargins(10, 0, 10, 0);
    return cell;
}

QToolButton* actionButton(const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFixedSize(28, 24);
    return button;
}

void setActionLook(QToolButton* button, const QString& iconName, const QString& glyph, const QColor& colour,
                   const QString& tooltip) {
    // The icon is drawn again only when its name or colour changes. The name is just a key kept on
    // the button: a different glyph under the same name and colour would not appear, so each name
    // must stay with one glyph.
    if (button->property("iconName").toString() != iconName || button->property("iconColour").value<QColor>() != colour) {
        button->setIcon(glyphIcon(glyph, colour));
        button->setProperty("iconName", iconName);
        button->setProperty("iconColour", colour);
    }
    if (button->toolTip() != tooltip) {
        button->setToolTip(tooltip);
    }
}

QLabel* badgeOn(QToolButton* button) {
    auto* badge = new QLabel(button);
    // Takes the button's object name, which must therefore be set first; actionButton() does so.
    badge->setObjectName(button->objectName() + QStringLiteral("Badge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: #111827; color: white; border-radius: 6px; font-size: 9px;"
                                        " font-weight: 800; padding: 0 3px;"));
    badge->setFixedHeight(12);
    // The button is 28 wide, so the badge starts in its upper right with 12 pixels to the edge. It
    // grows to the right, and what passes the edge is clipped.
    badge->move(16, 0);
    return badge;
}

void setBadge(QLabel* badge, qsizetype count, bool hiddenAtZero) {
    badge->setText(QString::number(count));
    // The height is fixed, so this only fits the width to the digits.
    badge->adjustSize();
    badge->setVisible(!(hiddenAtZero && count == 0));
}

} // namespace

// Shares `width` among the columns by their flex without letting one fall under its least. Cut
// down to three columns with shares 1, 1, 2, leasts 30, 10, 10 and width 100: the first pass gives
// 25, 25, 50, so column one is held at 30. The next shares 70 as 23 and 46, and the spare pixel
// makes the last 47. If the leasts add up to more than `width`, they are returned as they are and
// the row is wider than asked.
StatementColumnWidths statementColumnWidths(int width, const StatementColumnWidths& least) {
    StatementColumnWidths widths = least;
    std::array<bool, 12> atLeast{};
    // Columns whose share falls under their least take the least; the rest share what is left,
    // until every share holds.
    for (bool settled = false; !settled;) {
        // Each pass that does not settle holds at least one more column at its least, so the loop
        // must end.
        settled = true;
        int room = width;
        int flex = 0;
        for (size_t column = 0; column < widths.size(); ++column) {
            if (atLeast[column]) {
                room -= least[column];
            } else {
                flex += kStatementColumnFlex[column];
            }
        }
        // All columns are at their least and nothing is left to share. This also guards the
        // divisions below against zero.
        if (flex == 0) {
            return least;
        }
        for (size_t column = 0; column < widths.size(); ++column) {
            // room and flex stay as they were at the start of the pass, so columns are judged
            // alike whatever their order. The rounding is the same as in the final division, so no
            // accepted share can end up under its least.
            if (!atLeast[column] && room * kStatementColumnFlex[column] / flex < least[column]) {
                atLeast[column] = true;
                settled = false;
            }
        }
        if (settled) {
            // Whole pixels: the ones rounding leaves over go to the last shared columns.
            int given = 0;
            size_t last = 0;
            for (size_t column = 0; column < widths.size(); ++column) {
                if (!atLeast[column]) {
                    // Held columns need no write, since `widths` began as a copy of `least`.
                    widths[column] = room * kStatementColumnFlex[column] / flex;
                    given += widths[column];
                    last = column;
                }
            }
            // Rounding down can only leave pixels over, never overspend, and adding them here
            // makes the widths sum to exactly `width`.
            widths[last] += room - given;
        }
    }
    return widths;
}

// Fixes the width of each layout item to the sum of the columns it spans. With spans 4, 3, 1, 1, 3
// the first cell gets columns 0 to 3 and the third gets column 7 alone. The row must already have
// a layout.
void setStatementCellWidths(QWidget* row, const StatementColumnWidths& widths, const std::vector<int>& spans) {
    QLayout* layout = row->layout();
    size_t column = 0;
    for (int index = 0; index < layout->count() && index < int(spans.size()); ++index) {
        int width = 0;
        for (int spanned = 0; spanned < spans[size_t(index)] && column < widths.size(); ++spanned, ++column) {
            width += widths[column];
        }
        // An item that is not a widget still uses up its columns, so the cells after it stay in
        // line.
        QWidget* cell = layout->itemAt(index)->widget();
        // Both limits are compared first, so a cell that already has its width does not cause
        // another layout pass.
        if (cell && (cell->minimumWidth() != width || cell->maximumWidth() != width)) {
            cell->setFixedWidth(width);
        }
    }
}

const std::vector<int>& statementTotalsSpans() {
    // One entry for each cell of StatementTotalsRow, in order, adding up to the twelve columns.
    // The third and fourth cells fall on columns 7 and 8, under Omit and Add. Change the cells and
    // the spans together.
    static const std::vector<int> spans{4, 3, 1, 1, 3};
    return spans;
}

QWidget* statementHeaderRow() {
    // The loop below runs over kStatementColumnFlex, so this list needs an entry for each of its
    // columns. The blank last one heads the row buttons.
    static const char* const labels[] = {"Item", "Description", "B/Q Ref", "QTY",      "Unit",   "Rate",
                                         "Value", "Omit",       "Add",     "Comments", "Status", ""};
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("statementHeaderRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#statementHeaderRow { background: #111827; }"
                                      "QLabel { color: white; font-size: 12px; font-weight: 700;"
                                      " border-right: 1px solid #374151; }"));
    row->setFixedHeight(46);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int column = 0; column < int(kStatementColumnFlex.size()); ++column) {
        auto* cell = new QLabel(QString::fromLatin1(labels[column]), row);
        cell->setContentsMargins(9, 0, 9, 0);
        placeCell(layout, cell, column);
    }
    return row;
}

StatementTotalsRow::StatementTotalsRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statementTotalsRow"));
    setAttribute(Qt::WA_StyledBackground);
    // The last row of its register panel: its fill follows the panel's rounded bottom corners.
    setStyleSheet(QStringLiteral("#statementTotalsRow { background: #F8FAFC; border-bottom-left-radius: 17px;"
                                 " border-bottom-right-radius: 17px; }"));
    setFixedHeight(46);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // These cells span several columns, so they take their own stretch instead of going through
    // placeCell(). It decides their widths until setStatementCellWidths() fixes them.
    const auto add = [layout](QWidget* cell, int flex) {
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(cell, flex);
    };
    add(gridStaticCell(QStringLiteral("SUB TOTALS"), true), 40);
    add(gridStaticCell(QString(), false), 24);
    m_omit = gridFittedCell(false, QStringLiteral("sectionOmitTotal"));
    add(m_omit, 8);
    m_add = gridFittedCell(false, QStringLiteral("sectionAddTotal"));
    add(m_add, 8);
    m_net = gridFittedCell(true, QStringLiteral("sectionNetMovement"));
    add(m_net, 30);
}

void StatementTotalsRow::setTotals(const SectionTotals& totals) {
    m_omit->setFullText(moneyText(totals.omit));
    m_add->setFullText(moneyText(totals.add));
    // Net is add less omit: 500 added and 200 omitted gives 300, and the figure is negative when
    // more is omitted than added.
    m_net->setFullText(QStringLiteral("Net movement ") + moneyText(totals.add - totals.omit));
}

// Creates the cells in column order 0 to 11 and wires each to the operations. No line values are
// shown until setLine() is called.
StatementDataRow::StatementDataRow(CommercialSectionType section, qint64 lineId, const StatementRowOperations& operations,
                                   QWidget* parent)
    : QWidget(parent), m_section(section), m_lineId(lineId), m_operations(operations) {
    const bool isVariation = section == CommercialSectionType::Variations;
    // Gives names such as "variations-12". It must come before the style sheet, whose selector
    // uses the name to keep the fill and border off the child widgets.
    setObjectName((isVariation ? QStringLiteral("variations-") : QStringLiteral("provisionalSums-")) +
                  QString::number(lineId));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border-bottom: 1px solid #E5E7EB; }")
                      .arg(objectName()));
    setMinimumHeight(96);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    addEditCell(layout, 0, QStringLiteral("item"), QStringLiteral("1"), &CommercialLine::item);

    DescriptionRequestCell::Operations describe;
    describe.descriptionChanged = [this](const QString& text) { change([text](CommercialLine& line) { line.description = text; }); };
    describe.requestedByChanged = [this](const QString& text) { change([text](CommercialLine& line) { line.requestedBy = text; }); };
    describe.requestedDatePicked = [this](const QString& text) {
        change([text](CommercialLine& line) { line.requestedDate = text; });
    };
    // Passed on only when it is set. A wrapping function would look set to the cell even with
    // nothing behind it.
    if (m_operations.openCvrAllocations) {
        describe.openCvrAllocations = [this] { m_operations.openCvrAllocations(m_lineId); };
    }
    m_description = new DescriptionRequestCell(isVariation, std::move(describe), this);
    placeCell(layout, m_description, 1);

    addEditCell(layout, 2, QStringLiteral("bqRef"), QStringLiteral("Ref"), &CommercialLine::bqRef);
    // Quantity, rate, omit and add share one reading test and differ only in the message. Item,
    // reference and unit accept any text.
    addEditCell(layout, 3, QStringLiteral("quantity"), QStringLiteral("1"), &CommercialLine::quantity)
        ->refuseUnreadable(statementMoneyTextReads, kStatementNumberRefusal);
    addEditCell(layout, 4, QStringLiteral("unit"), QStringLiteral("item"), &CommercialLine::unit);
    addEditCell(layout, 5, QStringLiteral("rate"), QStringLiteral("0.00"), &CommercialLine::rate)
        ->refuseUnreadable(statementMoneyTextReads, kStatementMoneyRefusal);

    m_value = new CalculatedValueCell(
        [this](CalculatedValueCell::Target target, const QString& text) {
            // The copied amount takes the same path as a typed edit. Only the chosen field is
            // written; the other keeps its text.
            change([target, text](CommercialLine& line) {
                (target == CalculatedValueCell::Target::Omit ? line.omit : line.add) = text;
            });
        },
        this);
    placeCell(layout, m_value, 6);

    addEditCell(layout, 7, QStringLiteral("omit"), QStringLiteral("0.00"), &CommercialLine::omit)
        ->refuseUnreadable(statementMoneyTextReads, kStatementMoneyRefusal);
    addEditCell(layout, 8, QStringLiteral("add"), QStringLiteral("0.00"), &CommercialLine::add)
        ->refuseUnreadable(statementMoneyTextReads, kStatementMoneyRefusal);

    m_comments = new CommercialCommentsCell(
        [this](const QString& text) { change([text](CommercialLine& line) { line.comments = text; }); },
        [this](const QString& text) {
            // Replies go out through their own operation, not as a change to the line.
            if (m_operations.submitContractorReply) {
                m_operations.submitContractorReply(m_section, m_lineId, text);
            }
        },
        this);
    placeCell(layout, m_comments, 9);

    m_status = new StatusCell([this](const QString& status) { change([status](CommercialLine& line) { line.status = status; }); },
                              this);
    placeCell(layout, m_status, 10);

    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("rowActions"));
    auto* stack = new QVBoxLayout(actions);
    stack->setContentsMargins(2, 6, 2, 6);
    stack->setSpacing(2);
    // Disables a button that has no operation behind it. The operation is captured by value, so
    // the connection does not depend on the reference passed in.
    const auto bind = [this](QToolButton* button, const std::function<void(CommercialSectionType, qint64)>& operation) {
        button->setEnabled(bool(operation));
        connect(button, &QToolButton::clicked, this, [this, operation] {
            if (operation) {
                operation(m_section, m_lineId);
            }
        });
    };
    // Its icon and tip depend on the line, so setLine() sets them.
    m_breakdown = actionButton(QStringLiteral("costBreakdownButton"), actions);
    bind(m_breakdown, m_operations.openCostBreakdown);
    stack->addWidget(m_breakdown);
    // The estimate and evidence buttons exist in variation rows only, so code that uses them must
    // test the pointers first, as setLine() does.
    if (isVariation) {
        m_estimate = actionButton(QStringLiteral("internalEstimateButton"), actions);
        setActionLook(m_estimate, QStringLiteral("engineer"), QStringLiteral("\u2692"), kTealAction,
                      QStringLiteral("Review the internal site resource estimate. This is never shown to the client."));
        m_estimateBadge = badgeOn(m_estimate);
        bind(m_estimate, m_operations.reviewInternalEstimate);
        // Stays hidden until setLine() is given an estimate that is not empty.
        m_estimate->hide();
        stack->addWidget(m_estimate);
        m_evidence = actionButton(QStringLiteral("evidenceButton"), actions);
        setActionLook(m_evidence, QStringLiteral("folder"), QStringLiteral("\u25A4"), kSkyAction,
                      QStringLiteral("Attach the breakdown sent by email and the client approval evidence."));
        m_evidenceBadge = badgeOn(m_evidence);
        bind(m_evidence, m_operations.openVariationEvidence);
        stack->addWidget(m_evidence);
    }
    m_delete = actionButton(QStringLiteral("deleteRowButton"), actions);
    setActionLook(m_delete, QStringLiteral("delete"), QStringLiteral("\u2715"), kGreyAction, QStringLiteral("Delete this row."));
    bind(m_delete, m_operations.deleteLine);
    stack->addWidget(m_delete);
    // Keeps the buttons together at the top when the row grows taller.
    stack->addStretch(1);
    placeCell(layout, actions, 11);
}

// Ties one text field of the line to a cell in both directions: edits write through the member
// pointer, and setLine() reads through the same pointer. A field added this way needs no further
// code in setLine().
GridEditCell* StatementDataRow::addEditCell(QBoxLayout* row, int column, const QString& name, const QString& hint,
                                            QString CommercialLine::*field) {
    auto* cell = new GridEditCell(name, hint, [this, field](const QString& text) {
        change([field, text](CommercialLine& line) { line.*field = text; });
    }, this);
    placeCell(row, cell, column);
    m_editCells.emplace_back(name, cell);
    m_editFields.emplace_back(cell, field);
    return cell;
}

// Finds a cell by the name given to addEditCell(), for example "quantity". Other names, including
// those of the description, comments and status cells, give nullptr, so callers must check.
GridEditCell* StatementDataRow::editCell(const QString& field) const {
    for (const auto& [name, cell] : m_editCells) {
        if (name == field) {
            return cell;
        }
    }
    return nullptr;
}

// The one way out for line edits. The row does not alter a line itself: it hands over a function
// to be applied to the line with this id. Without updateLine the edit goes no further.
void StatementDataRow::change(std::function<void(CommercialLine&)> apply) {
    if (m_operations.updateLine) {
        m_operations.updateLine(m_section, m_lineId, std::move(apply));
    }
}

// Can run after each keystroke, since cells leave text alone when it already matches. A null
// `estimate` is allowed and hides the estimate button.
void StatementDataRow::setLine(const CommercialLine& line, const variations::VariationResourceEstimate* estimate) {
    for (const auto& [cell, field] : m_editFields) {
        cell->setValue(line.*field);
    }
    m_description->setLine(line);
    // Worked out from the line, not from the fields. If quantity 5 is overtyped with "12k", the
    // line is given 5 back and the value remains 5 times the rate.
    m_value->setValue(lineValue(line.quantity, line.rate));
    m_comments->setValues(line.comments, commercialJournalSummary(line), hasClientUpdateSinceContractorResponse(line));
    m_status->setStatus(line.status);

    // An issued breakdown wins over a draft for icon and tip. The colour is chosen separately: a
    // client request for a breakdown turns the button amber even when one is already issued.
    const bool issued = hasIssuedCommercialBreakdown(line);
    const QColor breakdownColour =
        clientResponseValue(line.clientStatus) == QStringLiteral("Breakdown requested") ? kAmberAction : kVioletAction;
    const QString breakdownTip = issued                              ? QStringLiteral("Open the issued cost breakdown.")
                                 : hasCommercialBreakdownDraft(line) ? QStringLiteral("Continue the draft cost breakdown.")
                                                                     : QStringLiteral("Prepare a cost breakdown for client review.");
    setActionLook(m_breakdown, issued ? QStringLiteral("receipt") : QStringLiteral("calculator"),
                  issued ? QStringLiteral("\u2261") : QStringLiteral("\u00B1"), breakdownColour, breakdownTip);

    if (m_estimate) {
        const bool shown = estimate && !estimate->isEmpty();
        m_estimate->setVisible(shown);
        if (shown) {
            // Once the button is shown its count stays visible, even at 0.
            setBadge(m_estimateBadge, estimate->items.size(), false);
        }
    }
    if (m_evidence) {
        // Counts both kinds of attachment together, so two breakdown files and one approval show
        // 3. At 0 only the badge goes; the button stays for attaching the first file.
        setBadge(m_evidenceBadge,
                 qsizetype(line.externalBreakdownAttachments.size() + line.approvalEvidenceAttachments.size()), true);
    }
}

} // namespace corvane::commercial
