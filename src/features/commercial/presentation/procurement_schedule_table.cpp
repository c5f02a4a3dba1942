/*
 * Draws the procurement rows as a grid with a trade column that stays put beside a horizontally
 * scrolled area of editable cells. refresh() compares a key of the rows' structure with the one
 * last drawn: a new key rebuilds the widgets, an equal one only brings the line edits' text up to
 * date. User input goes the other way, from a cell's signal through edit(), which finds the row by
 * id in the controller, changes it and calls changed(). Status changes, added suppliers and
 * deletions skip edit() and go to the controller or out as a signal. Cells are found again by
 * object names of the form "field:rowId", so those names must match between the code that builds
 * cells and the code that refreshes them.
 */
#include "features/commercial/presentation/procurement_schedule_table.h"

#include "core/async/tasks.h"
#include "core/theme/readable_ink.h"
#include "core/time/clock.h"
#include "features/commercial/presentation/procurement_cell_rules.h"
#include "features/commercial/presentation/procurement_schedule_controller.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace corvane::commercial {

namespace {

// One scrolled column. The weight is a layout stretch used for both the heading and the cells
// beneath it, and the cell function builds a new widget for the row it is given. Values of this
// type live only as long as one rebuild, while the signal handlers inside the cells live on, so
// those capture ids and copies and not the row reference.
struct ProcurementColumn {
    QString heading;
    int weight;
    std::function<QWidget*(const ProcurementScheduleRow&)> cell;
};

// Set once on the table and inherited by the cells created later, so a rebuilt line edit or combo
// box needs no style of its own. Widgets whose colour depends on the row carry their own style
// sheet on top of this one.
QString procurementInputStyle() {
    return QStringLiteral("QLineEdit, QComboBox, QPushButton#dateField { background: #F8FAFC; border: 1px solid "
                          "#CBD5E1; border-radius: 6px; padding: 4px 6px; }"
                          " QLineEdit:focus, QComboBox:focus { border: 1px solid #0F766E; }");
}

QIcon statusDot(ProcurementQuoteStatus status) {
    QPixmap pixmap(10, 10);
    // A new pixmap holds undefined pixels, so it is cleared first; otherwise the corners around
    // the dot could show noise.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(procurementStatusColour(status));
    painter.drawEllipse(0, 0, 10, 10);
    return QIcon(pixmap);
}

// The header row's band, behind the frozen heading and the scrolled headings alike.
const QString kHeaderBand = QStringLiteral("#F1F5F9");

QString colourWithAlpha(QColor colour, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

} // namespace

// Sets up the two halves that live as long as the table, the frozen column and the scroll area;
// rebuild() later replaces only what is inside them. Both are aligned to the top, so that their
// rows start at the same height even though the scroll area is taller by its scroll bar.
ProcurementScheduleTable::ProcurementScheduleTable(ProcurementScheduleController* controller, DatePicker pickDate,
                                                   QWidget* parent)
    : QWidget(parent), m_controller(controller), m_pickDate(std::move(pickDate)) {
    setObjectName(QStringLiteral("procurementScheduleTable"));
    setStyleSheet(procurementInputStyle());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_frozen = new QWidget(this);
    m_frozen->setObjectName(QStringLiteral("procurementFrozenColumn"));
    m_frozen->setFixedWidth(kFrozenWidth);
    m_frozenLayout = new QVBoxLayout(m_frozen);
    m_frozenLayout->setContentsMargins(0, 0, 0, 0);
    m_frozenLayout->setSpacing(0);
    layout->addWidget(m_frozen, 0, Qt::AlignTop);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("procurementScrollArea"));
    m_scroll->setWidgetResizable(true);
    // The bar is permanently on because rebuild() adds its height to the scroll area's fixed
    // height. The vertical bar can be off because that same height is computed to fit the header
    // and the rows, leaving vertical scrolling to whatever holds the table.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_scroll, 1, Qt::AlignTop);
    // Has to come last: the first fill writes into the frozen layout and the scroll area created
    // above.
    refresh();
}

// Joins everything that decides which widgets exist or what the non-text ones show: row order,
// trade, status, dates, lead time unit and critical order date. Names, notes, amounts and the lead
// time number are left out, so typing them does not in itself force a rebuild; a lead time edit
// does so when it moves the critical order date. A cell that refreshEditors() does not update
// needs its value in here, or it would go on showing the old one.
QString ProcurementScheduleTable::shapeKey() const {
    if (!m_controller) {
        return {};
    }
    QStringList parts;
    const auto date = [](const std::optional<DateTime>& value) { return value ? value->toIsoString() : QString(); };
    for (const ProcurementScheduleRow& row : m_controller->visibleRows()) {
        parts << row.id << row.trade << procurementQuoteStatusName(row.status) << row.cvrLineId.value_or(QString())
              << date(row.quoteRequestedDate) << date(row.quoteRequiredBy) << date(row.quoteReceivedDate)
              << date(row.programmeStartDate) << procurementLeadTimeUnitName(row.leadTimeUnit)
              << (row.criticalOrderDate() ? row.criticalOrderDate()->toString(Qt::ISODate) : QString());
    }
    // Whether a row is the only one of its package (its delete hides the package) counts too.
    parts << QString::number(m_controller->rows().size());
    // The separator keeps neighbouring values apart: without it "ab" followed by "c" would give
    // the same key as "a" followed by "bc". Unset dates still add an empty part, so a date moving
    // from one field to another changes the key.
    return parts.join(u'\x1f');
}

// Cheap to call after any change, since an unchanged key keeps the widgets, and with them the
// focus, the selection and any open list.
void ProcurementScheduleTable::refresh() {
    const QString shape = shapeKey();
    if (m_shownShape == shape) {
        refreshEditors();
        return;
    }
    m_shownShape = shape;
    rebuild();
}

// Brings the line edits in step with the rows without replacing them. It relies on the shape being
// unchanged, so that the visible rows are the ones the fields were built for; a field that is not
// found is skipped.
void ProcurementScheduleTable::refreshEditors() {
    if (!m_controller) {
        return;
    }
    // Leaves a box alone when its text already equals the wanted text or already reads as the held
    // value, because setText() moves the caret to the end and clears the selection. It does not
    // emit textEdited, so a refresh is not written back to the row as if the user had typed it.
    const auto bring = [this](const QString& name, const QString& wanted, bool readsAlready) {
        auto* box = findChild<QLineEdit*>(name);
        if (!box || readsAlready || box->text() == wanted) {
            return;
        }
        const int caret = box->cursorPosition();
        box->setText(wanted);
        if (box->hasFocus()) {
            // The new text may be shorter than the old: a caret at 8 in a text that is now 5
            // characters long goes to 5.
            box->setCursorPosition(std::min(caret, int(wanted.size())));
        }
    };
    using TextField = QString ProcurementScheduleRow::*;
    // These names must equal the ones rebuild() gives its text columns. Columns that the current
    // mode does not show, such as orderNumber for a tender, are not found and drop out in the
    // lambda above.
    static const std::pair<const char*, TextField> texts[] = {
        {"companyName", &ProcurementScheduleRow::companyName}, {"contactName", &ProcurementScheduleRow::contactName},
        {"contactNumber", &ProcurementScheduleRow::contactNumber}, {"contactEmail", &ProcurementScheduleRow::contactEmail},
        {"orderNumber", &ProcurementScheduleRow::orderNumber},   {"notes", &ProcurementScheduleRow::notes},
    };
    using MoneyField = std::optional<double> ProcurementScheduleRow::*;
    static const std::pair<const char*, MoneyField> amounts[] = {
        {"quotedValue", &ProcurementScheduleRow::quotedValue},
        {"orderValue", &ProcurementScheduleRow::orderValue},
    };
    for (const ProcurementScheduleRow& row : m_controller->visibleRows()) {
        const QString suffix = u':' + row.id;
        for (const auto& [name, field] : texts) {
            bring(QLatin1String(name) + suffix, row.*field, false);
        }
        for (const auto& [name, field] : amounts) {
            const std::optional<double> value = row.*field;
            const auto* box = findChild<QLineEdit*>(QLatin1String(name) + suffix);
            // "1250.5" typed reads as the 1,250.50 held: left as typed.
            const bool reads = box && parseProcurementMoney(box->text()) == value;
            bring(QLatin1String(name) + suffix, procurementMoneyFieldText(value), reads);
        }
        const auto* lead = findChild<QLineEdit*>(QStringLiteral("leadTime") + suffix);
        // Compares numbers and not text: "007" reads as the 7 held and stays as typed, and an
        // empty box reads as 0. Only a real difference replaces the text, with 0 written as an
        // empty box.
        const bool leadReads = lead && (lead->text().isEmpty() ? 0 : lead->text().toInt()) == row.leadTime;
        bring(QStringLiteral("leadTime") + suffix, row.leadTime == 0 ? QString() : QString::number(row.leadTime), leadReads);
    }
}

// Replaces every heading and cell, then puts back what the user would notice losing: the
// horizontal scroll position and the caret of the line edit being typed in. The order matters:
// that state is read before the old widgets go and restored once the new ones are in place.
void ProcurementScheduleTable::rebuild() {
    QString focusedName;
    int cursor = -1;
    // The focused field is remembered by name, since the widget itself is about to be replaced.
    // The ancestor check keeps a field elsewhere in the window from being taken for one of this
    // table's.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget()); focused && isAncestorOf(focused)) {
        focusedName = focused->objectName();
        cursor = focused->cursorPosition();
    }
    // Read before the content is swapped, because the scroll area starts a new widget at the left
    // edge.
    const int scrolled = m_scroll->horizontalScrollBar()->value();

    // Items taken from a layout belong to the caller, so both the item and its widget are deleted
    // here. The stretch at the end has no widget, and deleting the null pointer it returns does
    // nothing.
    while (QLayoutItem* item = m_frozenLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The rebuild may have been set off by a signal from one of these cells, whose handler is then
    // still running, so the old content is deleted later by the event loop. Taking it out also
    // removes its parent, so searches from the table find the new fields and not old ones with the
    // same names.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->deleteLater();
    }
    m_looks.startRebuild();
    if (!m_controller) {
        return;
    }
    const bool tender = m_controller->isTender();
    const QList<ProcurementScheduleRow> visible = m_controller->visibleRows();
    const QSet<QString> programmeKeys = m_controller->programmeTradeKeys();

    auto* heading = new QLabel(QStringLiteral("TRADE / PACKAGE"));
    heading->setFixedHeight(kHeaderHeight);
    // The frozen column's part of the header band: without the band the heading stands on the page.
    heading->setStyleSheet(QStringLiteral("font-weight: 700; color: #475569; padding-left: 10px; background: %1;").arg(kHeaderBand));
    m_frozenLayout->addWidget(heading);

    std::vector<ProcurementColumn> columns;
    // Makes the cell function for a plain text column. The one member pointer serves both to read
    // the starting value and to write the edited one, so a column cannot show one field and store
    // another.
    const auto text = [this](const QString& name, const QString& hint, QString ProcurementScheduleRow::*field) {
        return [this, name, hint, field](const ProcurementScheduleRow& row) {
            return textField(row.id, name, row.*field, hint,
                             [field](ProcurementScheduleRow& edited, const QString& value) { edited.*field = value; });
        };
    };
    const auto dateOf = [](const std::optional<DateTime>& value) {
        return value ? std::optional<QDate>(value->date()) : std::nullopt;
    };
    columns.push_back({QStringLiteral("COMPANY NAME"), 13, text(QStringLiteral("companyName"), {}, &ProcurementScheduleRow::companyName)});
    columns.push_back({QStringLiteral("CONTACT NAME"), 11, text(QStringLiteral("contactName"), {}, &ProcurementScheduleRow::contactName)});
    columns.push_back({QStringLiteral("CONTACT NUMBER"), 11, text(QStringLiteral("contactNumber"), {}, &ProcurementScheduleRow::contactNumber)});
    columns.push_back({QStringLiteral("CONTACT EMAIL"), 16, text(QStringLiteral("contactEmail"), {}, &ProcurementScheduleRow::contactEmail)});
    // This column and the next stand in both the tender and the project layout, so their cell
    // functions are made once. The tender flag is captured by value because the handler runs long
    // after this method has returned.
    const auto quoteReceived = [this, dateOf, tender](const ProcurementScheduleRow& row) {
        return dateField(row.id, QStringLiteral("quoteReceived"), dateOf(row.quoteReceivedDate),
                         QStringLiteral("Select date quote was received"),
                         [tender](ProcurementScheduleRow& edited, const QDate& date) {
                             setProcurementQuoteReceived(edited, date, tender);
                         });
    };
    const auto quotedValue = [this](const ProcurementScheduleRow& row) {
        return moneyField(row.id, QStringLiteral("quotedValue"), row.quotedValue,
                          [](ProcurementScheduleRow& edited, std::optional<double> value) { edited.quotedValue = value; });
    };
    // A tender follows the quotation: requested, required by, received and valued. A project
    // leaves out the first two and adds programme start, lead time, critical order and the order's
    // value and number.
    if (tender) {
        columns.push_back({QStringLiteral("QUOTE REQUESTED"), 10, [this, dateOf](const ProcurementScheduleRow& row) {
                               return dateField(row.id, QStringLiteral("quoteRequested"), dateOf(row.quoteRequestedDate),
                                                QStringLiteral("Select date quote was requested"),
                                                [](ProcurementScheduleRow& edited, const QDate& date) {
                                                    setProcurementQuoteRequested(edited, date);
                                                });
                           }});
        columns.push_back({QStringLiteral("QUOTE REQUIRED BY"), 10, [this, dateOf](const ProcurementScheduleRow& row) {
                               return dateField(row.id, QStringLiteral("quoteRequiredBy"), dateOf(row.quoteRequiredBy),
                                                QStringLiteral("Select date quote is required"),
                                                [](ProcurementScheduleRow& edited, const QDate& date) {
                                                    edited.quoteRequiredBy = DateTime::fromDate(date);
                                                });
                           }});
        columns.push_back({QStringLiteral("QUOTE RECEIVED"), 10, quoteReceived});
        columns.push_back({QStringLiteral("QUOTED VALUE"), 11, quotedValue});
    } else {
        columns.push_back({QStringLiteral("QUOTE RECEIVED"), 10, quoteReceived});
        columns.push_back({QStringLiteral("QUOTED VALUE"), 11, quotedValue});
        columns.push_back({QStringLiteral("PROGRAMME SOS"), 10, [this, dateOf, programmeKeys](const ProcurementScheduleRow& row) -> QWidget* {
                               // A trade found among the programme's keys shows its start date as
                               // plain text and cannot be edited here; other trades get a date
                               // button. The trade is normalised first because the keys are
                               // compared in that form.
                               if (programmeKeys.contains(normaliseProcurementTrade(row.trade))) {
                                   auto* fixed = new QLabel(row.programmeStartDate ? procurementDateText(row.programmeStartDate->date())
                                                                                   : QStringLiteral("Not set"));
                                   fixed->setObjectName(QStringLiteral("programmeStart:") + row.id);
                                   // Dark on the row's light fill: the dark portal's white page text hid it.
                                   fixed->setStyleSheet(row.status == ProcurementQuoteStatus::orderPlaced
                                                            ? QStringLiteral("color: #166534;")
                                                            : QStringLiteral("color: #0F172A;"));
                                   return fixed;
                               }
                               return dateField(row.id, QStringLiteral("programmeStart"), dateOf(row.programmeStartDate),
                                                QStringLiteral("Select proposed programme start"),
                                                [](ProcurementScheduleRow& edited, const QDate& date) {
                                                    edited.programmeStartDate = DateTime::fromDate(date);
                                                });
                           }});
        columns.push_back({QStringLiteral("LEAD TIME"), 15, [this](const ProcurementScheduleRow& row) { return leadTimeCell(row); }});
        columns.push_back({QStringLiteral("CRITICAL ORDER"), 12, [this](const ProcurementScheduleRow& row) { return criticalOrderChip(row); }});
        columns.push_back({QStringLiteral("ORDER VALUE"), 11, [this](const ProcurementScheduleRow& row) {
                               return moneyField(row.id, QStringLiteral("orderValue"), row.orderValue,
                                                 [](ProcurementScheduleRow& edited, std::optional<double> value) {
                                                     edited.orderValue = value;
                                                 });
                           }});
        columns.push_back({QStringLiteral("ORDER NUMBER"), 11, text(QStringLiteral("orderNumber"), QStringLiteral("Order no."), &ProcurementScheduleRow::orderNumber)});
    }
    columns.push_back({QStringLiteral("STATUS"), 15, [this](const ProcurementScheduleRow& row) { return statusList(row); }});
    columns.push_back({QStringLiteral("NOTES"), 16, text(QStringLiteral("notes"), QStringLiteral("Add notes"), &ProcurementScheduleRow::notes)});

    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("procurementCells"));
    // The widths are for the whole table, so the frozen column's share is taken off. With the
    // actions column the weights add up to 131 for a tender and 170 for a project; a further
    // column narrows the others at minimum width unless this figure grows too.
    area->setMinimumWidth((tender ? 2220 : 2680) - kFrozenWidth);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    auto* header = new QWidget(area);
    header->setObjectName(QStringLiteral("procurementTableHeader"));
    header->setFixedHeight(kHeaderHeight);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#procurementTableHeader { background: %1; }").arg(kHeaderBand));
    auto* headerLayout = new QHBoxLayout(header);
    // The rows below use the same side margins and weights, including the 8 for actions. Changing
    // one without the other would move the headings off their columns.
    headerLayout->setContentsMargins(6, 0, 6, 0);
    for (const ProcurementColumn& column : columns) {
        auto* cell = new QLabel(column.heading, header);
        cell->setStyleSheet(QStringLiteral("font-weight: 700; color: #475569;"));
        headerLayout->addWidget(cell, column.weight);
    }
    auto* actionsHeading = new QLabel(QStringLiteral("ACTIONS"), header);
    actionsHeading->setStyleSheet(QStringLiteral("font-weight: 700; color: #475569;"));
    headerLayout->addWidget(actionsHeading, 8);
    areaLayout->addWidget(header);

    // The message takes the place of one row, and the height computed further down allows for it.
    if (visible.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("No supplier rows match this filter."), area);
        empty->setObjectName(QStringLiteral("procurementNoRows"));
        empty->setFixedHeight(kRowHeight);
        empty->setAlignment(Qt::AlignCenter);
        areaLayout->addWidget(empty);
    }
    for (const ProcurementScheduleRow& row : visible) {
        const QString key = normaliseProcurementTrade(row.trade);
        // Counts over all rows, not just the visible ones. If a filter shows one of a package's
        // two suppliers, the count is still 2 and the button is described as deleting a supplier.
        const auto sameTrade = std::count_if(m_controller->rows().cbegin(), m_controller->rows().cend(),
                                             [&](const auto& r) { return normaliseProcurementTrade(r.trade) == key; });
        // Only a package known to the programme is hidden with its last row; the single row of any
        // other package is described as a supplier row.
        const bool hidesPackage = sameTrade == 1 && programmeKeys.contains(key);
        QWidget* trade = frozenCell(row);
        m_frozenLayout->addWidget(trade);
        auto* line = new QWidget(area);
        line->setObjectName(QStringLiteral("procurementRow:") + row.id);
        line->setFixedHeight(kRowHeight);
        line->setAttribute(Qt::WA_StyledBackground);
        const bool placed = row.status == ProcurementQuoteStatus::orderPlaced;
        // The frozen cell and the scrolled line are two widgets for one row, so they are handed
        // over together under the row's id, with the same colour and fill.
        m_looks.show(row.id, line, trade, placed ? QColor(0x0F, 0x76, 0x6E) : QColor(0xCB, 0xD5, 0xE1),
                     ProcurementRowLooks::fillFor(placed));
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(6, 4, 6, 4);
        for (const ProcurementColumn& column : columns) {
            lineLayout->addWidget(column.cell(row), column.weight);
        }
        lineLayout->addWidget(actionsCell(row, hidesPackage), 8);
        areaLayout->addWidget(line);
    }
    m_frozenLayout->addStretch(1);
    // Shown now rather than on the next pass of the event loop, so a rebuilt grid never draws an
    // empty trade column.
    for (QWidget* cell : m_frozen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        cell->show();
    }
    areaLayout->addStretch(1);
    m_scroll->setWidget(area);
    // At least one line is counted, for the message shown when nothing matches. Three rows give
    // the header height plus three row heights, while none gives the header plus one.
    const int lines = std::max<int>(1, static_cast<int>(visible.size()));
    const int height = kHeaderHeight + lines * kRowHeight;
    // Only the scroll area gets the extra height for its bar; the frozen column ends level with
    // the last row.
    m_scroll->setFixedHeight(height + m_scroll->horizontalScrollBar()->sizeHint().height());
    m_frozen->setFixedHeight(height);
    m_scroll->horizontalScrollBar()->setValue(scrolled);

    // If the row has been filtered out or deleted there is no field of that name, and the focus is
    // simply not restored.
    if (!focusedName.isEmpty()) {
        if (auto* field = area->findChild<QLineEdit*>(focusedName)) {
            field->setFocus();
            field->setCursorPosition(cursor);
        }
    }
}

// Builds the left-hand part of a row, with the package name above its status. The height is the
// same fixed one the scrolled line uses, which is what keeps the two halves level.
QWidget* ProcurementScheduleTable::frozenCell(const ProcurementScheduleRow& row) {
    const bool placed = row.status == ProcurementQuoteStatus::orderPlaced;
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("procurementTrade"));
    cell->setAttribute(Qt::WA_StyledBackground);
    cell->setFixedHeight(kRowHeight);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(10, 6, 6, 6);
    auto* trade = new QLabel(row.trade, cell);
    trade->setObjectName(QStringLiteral("procurementTradeName"));
    trade->setTextFormat(Qt::PlainText); // a package is named by users: "<i>Roof</i>" is its name, not markup
    trade->setWordWrap(true);
    // Allows two lines of text and two pixels to spare; the rest of a longer name is cut off,
    // because the row cannot grow.
    trade->setMaximumHeight(trade->fontMetrics().lineSpacing() * 2 + 2);
    // Dark on the row's light fill: in the dark portal the page's white text left the package unnamed.
    trade->setStyleSheet(QStringLiteral("font-weight: 700; color: #0F172A;"));
    auto* status = new QLabel(procurementQuoteStatusLabel(row.status), cell);
    status->setObjectName(QStringLiteral("procurementTradeStatus"));
    status->setStyleSheet(placed ? QStringLiteral("color: #0F766E;") : QStringLiteral("color: #475569;"));
    layout->addWidget(trade);
    layout->addWidget(status);
    return cell;
}

// The common way for a cell to write to a row. The row is looked up at the moment of the edit, so
// a handler whose row has since gone does nothing. The change runs before this returns, which lets
// callers capture their locals by reference. The row pointer is not used after changed(), as
// listeners may alter the rows or rebuild this table.
void ProcurementScheduleTable::edit(const QString& rowId, const std::function<void(ProcurementScheduleRow&)>& change) {
    if (!m_controller) {
        return;
    }
    if (ProcurementScheduleRow* row = m_controller->row(rowId)) {
        change(*row);
        m_controller->changed();
    }
}

QWidget* ProcurementScheduleTable::textField(const QString& rowId, const QString& name, const QString& value,
                                             const QString& hint,
                                             std::function<void(ProcurementScheduleRow&, const QString&)> write) {
    auto* field = new QLineEdit(value);
    field->setObjectName(name + u':' + rowId);
    field->setPlaceholderText(hint);
    // textEdited fires for the user's input only, unlike textChanged, which would also fire when
    // refreshEditors() sets the text.
    connect(field, &QLineEdit::textEdited, this, [this, rowId, write](const QString& text) {
        edit(rowId, [&](ProcurementScheduleRow& row) { write(row, text); });
    });
    return field;
}

// Stores the parsed amount at each keystroke but does not reformat the box. refreshEditors()
// parses the same text again and finds it equal to the stored amount, so a half-typed number is
// not rewritten under the caret.
QWidget* ProcurementScheduleTable::moneyField(const QString& rowId, const QString& name,
                                              const std::optional<double>& value,
                                              std::function<void(ProcurementScheduleRow&, std::optional<double>)> write) {
    auto* field = new QLineEdit(procurementMoneyFieldText(value));
    field->setObjectName(name + u':' + rowId);
    field->setPlaceholderText(QStringLiteral("GBP 0.00"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field, &QLineEdit::textEdited, this, [this, rowId, write](const QString& text) {
        edit(rowId, [&](ProcurementScheduleRow& row) { write(row, parseProcurementMoney(text)); });
    });
    return field;
}

// Shows a date as a button that opens the picker. The handler keeps the value from when the button
// was built as the picker's starting date; this stays right because the dates are part of the
// shape key, so a new date brings a new button.
QWidget* ProcurementScheduleTable::dateField(const QString& rowId, const QString& name,
                                             const std::optional<QDate>& value, const QString& prompt,
                                             std::function<void(ProcurementScheduleRow&, const QDate&)> write) {
    auto* button = new QPushButton(value ? procurementDateText(*value) : QStringLiteral("Select date"));
    button->setObjectName(name + u':' + rowId);
    button->setIcon(button->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setStyleSheet(QStringLiteral("QPushButton { background: #F8FAFC; border: 1px solid #CBD5E1; border-radius: 6px;"
                                         " padding: 4px 6px; text-align: left; color: %1; }")
                              .arg(value ? QStringLiteral("#0F172A") : QStringLiteral("#94A3B8")));
    connect(button, &QPushButton::clicked, this, [this, rowId, prompt, value, write] {
        fireAndForget(pickDate(rowId, prompt, value, write));
    });
    return button;
}

// The arguments are taken by value because the coroutine outlives the click that started it:
// references to the button's captures would dangle if a rebuild removed the button while the
// picker was open.
QCoro::Task<void> ProcurementScheduleTable::pickDate(QString rowId, QString prompt, std::optional<QDate> current,
                                                     std::function<void(ProcurementScheduleRow&, const QDate&)> write) {
    const QDate today = Clock::instance().today();
    CorvaneDatePickerOptions options;
    options.initialDate = current.value_or(today);
    // In 2030 the picker would offer 1 January 2020 to 1 January 2050.
    options.firstDate = QDate(today.year() - 10, 1, 1);
    options.lastDate = QDate(today.year() + 20, 1, 1);
    options.helpText = prompt;
    QPointer<ProcurementScheduleTable> alive(this);
    const std::optional<QDate> picked = co_await m_pickDate(options);
    // The table may have been destroyed while the picker was open, so this is checked before any
    // member is used. A cancelled picker returns no date and leaves the row as it was; a row
    // deleted in the meantime is caught by the lookup in edit().
    if (!alive || !picked) {
        co_return;
    }
    edit(rowId, [&](ProcurementScheduleRow& row) { write(row, *picked); });
}

QWidget* ProcurementScheduleTable::leadTimeCell(const ProcurementScheduleRow& row) {
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* number = new QLineEdit(row.leadTime == 0 ? QString() : QString::number(row.leadTime), cell);
    number->setObjectName(QStringLiteral("leadTime:") + row.id);
    number->setPlaceholderText(QStringLiteral("0"));
    // At most six digits, so the largest value is 999999 and toInt() cannot overflow. The empty
    // text is allowed and is stored as 0. The validator belongs to the field and is deleted with
    // it.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), number));
    const QString rowId = row.id;
    connect(number, &QLineEdit::textEdited, this, [this, rowId](const QString& text) {
        edit(rowId, [&](ProcurementScheduleRow& edited) { edited.leadTime = text.isEmpty() ? 0 : text.toInt(); });
    });
    auto* unit = new QComboBox(cell);
    unit->setObjectName(QStringLiteral("leadTimeUnit:") + row.id);
    unit->addItem(procurementLeadTimeUnitLabel(ProcurementLeadTimeUnit::days), static_cast<int>(ProcurementLeadTimeUnit::days));
    unit->addItem(procurementLeadTimeUnitLabel(ProcurementLeadTimeUnit::weeks), static_cast<int>(ProcurementLeadTimeUnit::weeks));
    // The index follows the order in which the two items were added, days first; the handler below
    // reads the item's data instead and does not depend on that order.
    unit->setCurrentIndex(row.leadTimeUnit == ProcurementLeadTimeUnit::weeks ? 1 : 0);
    connect(unit, &QComboBox::activated, this, [this, rowId, unit](int index) {
        const auto chosen = static_cast<ProcurementLeadTimeUnit>(unit->itemData(index).toInt());
        edit(rowId, [&](ProcurementScheduleRow& edited) { edited.leadTimeUnit = chosen; });
    });
    layout->addWidget(number, 2);
    layout->addWidget(unit, 3);
    return cell;
}

// A read-only label whose colour depends on the date, on whether the order is placed and on
// today's date, all as they stand when the table is built. It has no refresh of its own, so the
// critical order date and the status are in the shape key.
QWidget* ProcurementScheduleTable::criticalOrderChip(const ProcurementScheduleRow& row) {
    const std::optional<QDate> date = row.criticalOrderDate();
    const QColor colour =
        procurementCriticalOrderColour(date, row.status == ProcurementQuoteStatus::orderPlaced, Clock::instance().today());
    auto* chip = new QLabel(QStringLiteral("● ") + (date ? procurementDateText(*date) : QStringLiteral("Not set")));
    chip->setObjectName(QStringLiteral("criticalOrder:") + row.id);
    chip->setProperty("chipColour", colour.name());
    chip->setAlignment(Qt::AlignCenter);
    // The date in the chip's colour, deepened just enough to read on the chip's faint tint of it.
    const QColor ink = readableInk(colour, tintOver(colour, 0.12));
    chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 12px;"
                                       " padding: 4px 8px; font-weight: 600; }")
                            .arg(ink.name(), colourWithAlpha(colour, 0.12), colourWithAlpha(colour, 0.42)));
    return chip;
}

// Offers the statuses in a fixed order, with the status itself as each item's data. Because an
// entry can be left out, positions are not to be taken for enum values.
QWidget* ProcurementScheduleTable::statusList(const ProcurementScheduleRow& row) {
    auto* list = new QComboBox;
    list->setObjectName(QStringLiteral("status:") + row.id);
    const bool tender = m_controller && m_controller->isTender();
    for (const ProcurementQuoteStatus status :
         {ProcurementQuoteStatus::outstanding, ProcurementQuoteStatus::contacted, ProcurementQuoteStatus::awaitingQuote,
          ProcurementQuoteStatus::quoteReceived, ProcurementQuoteStatus::orderPlaced}) {
        // A tender only collects quotations: a placed order is kept, never made here.
        if (tender && status == ProcurementQuoteStatus::orderPlaced && row.status != status) {
            continue;
        }
        list->addItem(statusDot(status), procurementQuoteStatusLabel(status), static_cast<int>(status));
        if (status == row.status) {
            // The matching item has just been appended, so it is the last one, whatever was
            // skipped before it.
            list->setCurrentIndex(list->count() - 1);
        }
    }
    const QString rowId = row.id;
    const ProcurementQuoteStatus current = row.status;
    connect(list, &QComboBox::activated, this, [this, rowId, list, current](int index) {
        const auto chosen = static_cast<ProcurementQuoteStatus>(list->itemData(index).toInt());
        // Picking the status already shown also emits activated, and is ignored here. The captured
        // status stays current because a status change alters the shape key and so leads to a new
        // list.
        if (m_controller && chosen != current) {
            fireAndForget(changeStatusFromList(rowId, chosen, list));
        }
    });
    return list;
}

// Passes the choice to the controller and then makes the list agree with the row, whatever came of
// it. After the wait it uses only its own guarded pointers and no member, so it does not depend on
// the table still being there; the list itself may have been replaced by a rebuild.
QCoro::Task<void> ProcurementScheduleTable::changeStatusFromList(QString rowId, ProcurementQuoteStatus status,
                                                                 QPointer<QComboBox> list) {
    QPointer<ProcurementScheduleController> controller = m_controller;
    co_await controller->changeStatus(rowId, status);
    // A cancelled destination leaves the row as it was: the list shows that again.
    if (!list || !controller) {
        co_return;
    }
    if (const ProcurementScheduleRow* row = controller->row(rowId)) {
        // In a project, if orderPlaced was picked but the row still stands at contacted, the list
        // goes back from index 4 to 1. A status that is not in the list gives -1 and changes
        // nothing. setCurrentIndex() does not emit activated, so this cannot start another status
        // change.
        const int shown = list->findData(static_cast<int>(row->status));
        if (shown >= 0 && shown != list->currentIndex()) {
            list->setCurrentIndex(shown);
        }
    }
}

// Builds the add and delete buttons. hidesPackage affects only the tool tip; the same signal is
// sent in either case.
QWidget* ProcurementScheduleTable::actionsCell(const ProcurementScheduleRow& row, bool hidesPackage) {
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(QStringLiteral("+"), cell);
    add->setObjectName(QStringLiteral("addSupplier:") + row.id);
    // Tool tips take anything that looks like markup as markup; the package name is shown as typed.
    add->setToolTip(Qt::convertFromPlainText(QStringLiteral("Add another ") + row.trade + QStringLiteral(" supplier")));
    auto* remove = new QPushButton(cell);
    remove->setObjectName(QStringLiteral("deleteRow:") + row.id);
    remove->setIcon(remove->style()->standardIcon(QStyle::SP_TrashIcon));
    remove->setToolTip(hidesPackage ? QStringLiteral("Remove package from procurement schedule")
                                    : QStringLiteral("Delete supplier row"));
    const QString trade = row.trade;
    const QString rowId = row.id;
    connect(add, &QPushButton::clicked, this, [this, trade] {
        if (m_controller) {
            m_controller->addSupplier(trade);
        }
    });
    // The table removes nothing itself: it announces the row's id and leaves the deletion to
    // whoever is connected.
    connect(remove, &QPushButton::clicked, this, [this, rowId] { emit deleteRequested(rowId); });
    layout->addWidget(add);
    layout->addWidget(remove);
    return cell;
}

} // namespace corvane::commercial
