/*
 * Builds the schedule from ordinary widgets inside a scroll area: a header bar, then a row for
 * each labour type, with the same fixed column widths throughout so that they line up. The
 * constructor reads everything it needs from the table model and fixes its own size from the
 * result; it does not listen to the model, so a changed schedule needs a new table. Clicks leave
 * as signals carrying the role id and, for a cell, its week, and the table itself edits nothing.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_table.h"

#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"
#include "features/labour/presentation/operational_labour_schedule/operational_week_cell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::labour {

namespace {

const QColor kScheduleHeaderFill(0x14, 0x17, 0x2B);
const QColor kScheduleHeaderYear(0xA3, 0xA9, 0xBA);
const QColor kScheduleDivider(0xE2, 0xE5, 0xEB);
const QColor kScheduleMuted(0x64, 0x6B, 0x7A);
// The rows are light in either theme, so the names keep a dark ink of their own.
const QColor kScheduleRoleName(0x0F, 0x17, 0x2A);
const QColor kScheduleEditColour(0x6C, 0x63, 0xFF);
const QColor kScheduleDeleteColour(0xDC, 0x26, 0x26);

QLabel* scheduleHeaderText(const QString& text, const QColor& colour, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(bold);
    // Bold text is set slightly larger than plain: from a 10 pt font the week reads at 9 pt and
    // its year at 8 pt.
    font.setPointSizeF(font.pointSizeF() * (bold ? 0.9 : 0.8));
    label->setFont(font);
    // The transparent background lets the bar's dark fill show behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QToolButton* scheduleRoleAction(const char* objectName, const QString& glyph, const QColor& colour,
                                const QString& tip, const QString& roleId, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(glyphIcon(glyph, colour));
    button->setToolTip(tip);
    // The button shows only a glyph, so the tip also serves as the name that screen readers
    // announce.
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    // Only marks which role the button belongs to; the click handlers in roleRow carry the id
    // themselves.
    button->setProperty("roleId", roleId);
    return button;
}

} // namespace

OperationalScheduleTable::OperationalScheduleTable(const OperationalScheduleTableModel& model,
                                                   QWidget* parent)
    : QScrollArea(parent)
    , m_weekCount(int(model.weeks().size())) {
    setObjectName(QStringLiteral("labourScheduleTable"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid keeps its full width instead of being fitted to the visible area, which is what
    // makes sideways scrolling possible.
    setWidgetResizable(false);

    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("labourScheduleGrid"));
    auto* layout = new QVBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headerRow(model));
    for (int row = 0; row < model.rowCount(); ++row) {
        layout->addWidget(roleRow(model, row));
    }
    // The scroll area will not size the grid, so both dimensions are fixed here, once all rows are
    // in and the size hint covers them.
    grid->setFixedWidth(tableWidth());
    grid->setFixedHeight(grid->sizeHint().height());
    // The grid was created without a parent; the scroll area takes ownership of it here.
    setWidget(grid);
    // The page scrolls up and down; this frame only sideways, so it is as tall as the grid and a bar.
    setFixedHeight(grid->height() + horizontalScrollBar()->sizeHint().height());
}

// Has to agree with the fixed widths given to the cells in headerRow and roleRow, or the last
// weeks would be cut off or followed by a gap. Without weeks it is the type column alone.
int OperationalScheduleTable::tableWidth() const {
    return kTypeColumnWidth + OperationalWeekCell::kWidth * m_weekCount;
}

QWidget* OperationalScheduleTable::headerRow(const OperationalScheduleTableModel& model) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("labourScheduleHeader"));
    // The selector names this one frame, so the fill and rounded corners do not spread to the
    // widgets inside it.
    bar->setStyleSheet(QStringLiteral("QFrame#labourScheduleHeader { background: %1; border-radius: 8px; }")
                           .arg(kScheduleHeaderFill.name()));
    bar->setFixedHeight(50);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* type = scheduleHeaderText(model.headerData(0, Qt::Horizontal).toString(), Qt::white, true, bar);
    // Replaces the centring from scheduleHeaderText, and the margin of 14 matches the one in
    // roleRow, so the heading starts in line with the names beneath it.
    type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    type->setContentsMargins(14, 0, 0, 0);
    type->setFixedWidth(kTypeColumnWidth);
    layout->addWidget(type);
    // Starts at 1 because column 0 is the labour type, added above.
    for (int column = 1; column < model.columnCount(); ++column) {
        auto* cell = new QWidget(bar);
        cell->setObjectName(QStringLiteral("labourScheduleWeekHeading"));
        cell->setFixedWidth(OperationalWeekCell::kWidth);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 4, 0, 4);
        stack->setSpacing(0);
        // Capitals are applied only here: the model's "W/C 4 Mar" is shown as "W/C 4 MAR".
        const QString week = model.headerData(column, Qt::Horizontal).toString().toUpper();
        stack->addWidget(scheduleHeaderText(week, Qt::white, true, cell));
        stack->addWidget(scheduleHeaderText(
            model.headerData(column, Qt::Horizontal, OperationalScheduleTableModel::YearRole).toString(),
            kScheduleHeaderYear, false, cell));
        layout->addWidget(cell);
    }
    // Takes any width left over, so the columns stay packed to the left as they do in the rows.
    layout->addStretch(1);
    return bar;
}

QWidget* OperationalScheduleTable::roleRow(const OperationalScheduleTableModel& model, int row) {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("labourScheduleRow"));
    line->setStyleSheet(QStringLiteral("QFrame#labourScheduleRow { border-top: 1px solid %1; }")
                            .arg(kScheduleDivider.name()));
    auto* layout = new QHBoxLayout(line);
    // The top margin of 1 leaves room for the one-pixel divider, which the cells would otherwise
    // cover.
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(0);

    const QModelIndex typeIndex = model.index(row, 0);
    // Read once as a string and copied into each handler below, so clicks need neither the model
    // nor an index that a reset would invalidate.
    const QString roleId = model.data(typeIndex, OperationalScheduleTableModel::RoleIdRole).toString();
    auto* type = new QWidget(line);
    type->setFixedWidth(kTypeColumnWidth);
    auto* typeLayout = new QHBoxLayout(type);
    typeLayout->setContentsMargins(14, 6, 6, 6);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* name = new QLabel(model.data(typeIndex).toString(), type);
    name->setObjectName(QStringLiteral("labourRoleName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // The column width is fixed, so a long name wraps and makes its row taller instead of pushing
    // the weeks out of line.
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(kScheduleRoleName.name()));
    auto* days = new QLabel(
        model.data(typeIndex, OperationalScheduleTableModel::OperativeDaysTextRole).toString(), type);
    days->setObjectName(QStringLiteral("labourRoleOperativeDays"));
    days->setStyleSheet(QStringLiteral("color: %1;").arg(kScheduleMuted.name()));
    texts->addWidget(name);
    texts->addWidget(days);
    // The stretch gives the texts all the spare width and keeps the two buttons at the column's
    // right edge.
    typeLayout->addLayout(texts, 1);
    QToolButton* edit = scheduleRoleAction("labourEditRole", QStringLiteral("\u270E"), kScheduleEditColour,
                                           QStringLiteral("Edit labour type"), roleId, type);
    QToolButton* remove =
        scheduleRoleAction("labourDeleteRole", QStringLiteral("\u2715"), kScheduleDeleteColour,
                           QStringLiteral("Delete labour type"), roleId, type);
    connect(edit, &QToolButton::clicked, this, [this, roleId] { emit editRequested(roleId); });
    connect(remove, &QToolButton::clicked, this, [this, roleId] { emit deleteRequested(roleId); });
    typeLayout->addWidget(edit);
    typeLayout->addWidget(remove);
    layout->addWidget(type);

    for (int column = 1; column < model.columnCount(); ++column) {
        const QModelIndex index = model.index(row, column);
        // The cell gets the number itself and not the display text, which is blank for zero.
        auto* cell = new OperationalWeekCell(
            model.data(index, OperationalScheduleTableModel::QuantityRole).toInt(),
            model.data(index, OperationalScheduleTableModel::DaysTextRole).toString(), line);
        // Taken from the model instead of being worked out from the column, so the week sent on a
        // click is the one the cell was filled from.
        const QDate week = model.data(index, OperationalScheduleTableModel::WeekStartRole).toDate();
        cell->setObjectName(QStringLiteral("labourWeekCell"));
        // These properties tell apart cells that share one object name; the signal below uses its
        // own captured copies.
        cell->setProperty("roleId", roleId);
        cell->setProperty("weekStart", week);
        connect(cell, &OperationalWeekCell::clicked, this,
                [this, roleId, week] { emit weekRequested(roleId, week); });
        layout->addWidget(cell);
    }
    // Matches the stretch at the end of the header, so both share any spare width in the same way.
    layout->addStretch(1);
    return line;
}

} // namespace corvane::labour
