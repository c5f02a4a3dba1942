/*
 * Shows a modal-style list of trades that narrows as the user types, and records what was chosen.
 * The constructor builds the widgets and calls showMatches, which runs again on each edit and
 * rebuilds the list from m_trades. Every list item carries the trade name and a flag for the
 * current trade in its data roles, and the click handler, listedNames and markedName read those
 * roles rather than the entry widgets. The click handlers store m_answer before closing the
 * dialog, so it is ready when the dialog finishes.
 */
#include "features/programme/presentation/planner_chart/searchable_trade_picker_dialog.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

constexpr quint32 kMarkedFill = 0xFFEDE9FE;

// A dot of the trade's colour.
QLabel* tradeDot(const QColor& colour, int side, QWidget* parent) {
    // Drawn at twice the side with a pixel ratio of 2: a 16 px dot has 32 × 32 device pixels and
    // stays sharp on dense screens.
    QPixmap pixmap(QSize(side, side) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, side, side));
    // Painting is ended before the label receives the pixmap, so it gets a finished picture that
    // no painter still holds.
    painter.end();
    auto* dot = new QLabel(parent);
    dot->setPixmap(pixmap);
    dot->setFixedSize(side, side);
    return dot;
}

// Created without a parent; setItemWidget in showMatches hands it over to the list, which then
// owns it.
QWidget* tradeEntry(const TradeStyle& trade, bool marked) {
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("trade-picker-entry"));
    // Lets clicks pass through the entry to the list beneath, where they arrive as itemClicked.
    entry->setAttribute(Qt::WA_TransparentForMouseEvents);
    // An unmarked entry paints no background, so the white of the list shows through.
    entry->setAutoFillBackground(marked);
    if (marked) {
        QPalette palette = entry->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kMarkedFill));
        entry->setPalette(palette);
    }
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(tradeDot(QColor::fromRgba(trade.color), 16, entry));
    auto* name = new QLabel(trade.name, entry);
    name->setStyleSheet(QStringLiteral("color: #111827;"));
    // The stretch makes the name take the spare width, which pushes the tick to the right edge.
    row->addWidget(name, 1);
    if (marked) {
        auto* check = new QLabel(entry);
        check->setObjectName(QStringLiteral("trade-picker-check"));
        check->setPixmap(rowToolPixmap(RowToolIcon::check, QColor::fromRgba(0xFF6C63FF), 18));
        row->addWidget(check);
    }
    return entry;
}

} // namespace

// The trades must arrive in alphabetical order, as the note in the dialog promises: nothing in
// this class sorts them. Both values are taken by copy and moved into the members, so the dialog
// does not depend on the caller's list.
SearchableTradePickerDialog::SearchableTradePickerDialog(QList<TradeStyle> sortedTrades, QString currentTrade,
                                                         QWidget* parent)
    : QDialog(parent), m_trades(std::move(sortedTrades)), m_current(std::move(currentTrade)) {
    setObjectName(QStringLiteral("trade-picker-dialog"));
    setWindowTitle(QStringLiteral("Choose trade"));
    // The selector names this dialog, which keeps the white background and rounded corners from
    // being applied to its children.
    setStyleSheet(QStringLiteral("QDialog#trade-picker-dialog { background: white; border-radius: 18px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    auto* title = new QLabel(QStringLiteral("Choose trade"), this);
    title->setObjectName(QStringLiteral("trade-picker-title"));
    title->setStyleSheet(QStringLiteral("color: #111827; font-size: 20px; font-weight: 800;"));
    layout->addWidget(title);

    auto* content = new QWidget(this);
    // A fixed size keeps the dialog from jumping as the number of matches changes.
    content->setFixedSize(430, 520);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("trade-picker-search"));
    m_search->setPlaceholderText(QStringLiteral("Search trades"));
    m_search->addAction(rowToolIcon(RowToolIcon::search, QColor::fromRgba(0xFF64748B), 18), QLineEdit::LeadingPosition);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: #111827; border: 1px solid #DDE3EE;"
                                           " border-radius: 8px; padding: 10px; }"
                                           "QLineEdit:focus { border: 1.5px solid #6C63FF; }"));
    column->addWidget(m_search);
    column->addSpacing(12);
    auto* note = new QLabel(QStringLiteral("Trades are listed alphabetically."), content);
    note->setObjectName(QStringLiteral("trade-picker-note"));
    note->setStyleSheet(QStringLiteral("color: #64748B;"));
    column->addWidget(note);
    column->addSpacing(8);

    // The list and the "No matching trades" label share one place, and the stack shows one of them
    // at a time.
    auto* listArea = new QWidget(content);
    auto* stack = new QStackedLayout(listArea);
    m_list = new QListWidget(listArea);
    m_list->setObjectName(QStringLiteral("trade-picker-list"));
    // Selection and hover are made transparent so that the fill of the current trade is the one
    // highlight in the list.
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; border: none; outline: none; }"
                                         "QListWidget::item { border-bottom: 1px solid #E5E7EB; }"
                                         "QListWidget::item:selected, QListWidget::item:hover { background: transparent; }"));
    m_noMatch = new QLabel(QStringLiteral("No matching trades"), listArea);
    m_noMatch->setObjectName(QStringLiteral("trade-picker-no-match"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setStyleSheet(QStringLiteral("color: #64748B;"));
    stack->addWidget(m_list);
    stack->addWidget(m_noMatch);
    column->addWidget(listArea, 1);
    layout->addWidget(content);

    auto* buttons = new QHBoxLayout;
    auto* addNew = new QPushButton(rowToolIcon(RowToolIcon::plus, QColor::fromRgba(0xFF6C63FF), 16),
                                   QStringLiteral("Add a new trade"), this);
    addNew->setObjectName(QStringLiteral("trade-picker-add-new"));
    addNew->setStyleSheet(QStringLiteral("QPushButton { color: #6C63FF; background: white; border: 1px solid #6C63FF;"
                                         " border-radius: 8px; padding: 8px 14px; font-weight: 700; }"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("trade-picker-cancel"));
    cancel->setFlat(true);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #6C63FF; background: transparent; border: none; padding: 8px 14px; "
                                         "font-weight: 700; }"));
    buttons->addWidget(addNew);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // textEdited fires when the user edits the text, not on setText, so a search text set from
    // code needs its own call to showMatches.
    connect(m_search, &QLineEdit::textEdited, this, &SearchableTradePickerDialog::showMatches);
    // The answer holds either a name or an action. Here it is the name from the item's data, and
    // it must be set before accept(), which ends the dialog.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_answer = {item->data(Qt::UserRole).toString(), std::nullopt};
        accept();
    });
    connect(addNew, &QPushButton::clicked, this, [this] {
        // No name this time: the action tells the caller that a new trade is wanted.
        m_answer = {std::nullopt, TradePickerAction::addNew};
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // An empty answer, with neither name nor action, stands for a cancelled choice.
        m_answer = {};
        reject();
    });
    // Fills the list for the first time, with the search still empty.
    showMatches();
    // The search has the focus as soon as the dialog shows.
    m_search->setFocus();
}

void SearchableTradePickerDialog::showMatches() {
    // Removes the items along with their entry widgets, so pointers to either must not be kept
    // across a search.
    m_list->clear();
    const QList<TradeStyle> matches = tradePickerMatches(m_trades, m_search->text());
    for (const TradeStyle& trade : matches) {
        // Passing the list to the constructor appends the item, so the rows keep the order of the
        // matches.
        auto* item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, trade.name);
        // Stores whether this is the current trade, for markedName to find later. The comparison
        // is exact, including upper and lower case.
        item->setData(Qt::UserRole + 1, trade.name == m_current);
        QWidget* entry = tradeEntry(trade, trade.name == m_current);
        // The item has no text of its own to take a height from, so it needs the entry's size or
        // the row would not fit it.
        item->setSizeHint(entry->sizeHint());
        m_list->setItemWidget(item, entry);
    }
    // Reaches the stack through the list's parent, which relies on the constructor having put the
    // list in a QStackedLayout. The inner cast gives both branches the common type QWidget*.
    static_cast<QStackedLayout*>(m_list->parentWidget()->layout())->setCurrentWidget(matches.isEmpty() ? static_cast<QWidget*>(m_noMatch) : m_list);
}

// The names in the order shown, or an empty list while the no-match label is up.
QList<QString> SearchableTradePickerDialog::listedNames() const {
    QList<QString> names;
    if (showsNoMatch()) {
        return names;
    }
    for (int index = 0; index < m_list->count(); ++index) {
        names.append(m_list->item(index)->data(Qt::UserRole).toString());
    }
    return names;
}

// Searches the rows now listed, so the result is empty when the search has filtered out the
// current trade or when no trade has its name.
std::optional<QString> SearchableTradePickerDialog::markedName() const {
    for (int index = 0; index < m_list->count(); ++index) {
        if (m_list->item(index)->data(Qt::UserRole + 1).toBool()) {
            return m_list->item(index)->data(Qt::UserRole).toString();
        }
    }
    return std::nullopt;
}

bool SearchableTradePickerDialog::showsNoMatch() const {
    // Asks the list rather than the label's visibility, so the answer is also right before the
    // dialog is shown.
    return m_list->count() == 0;
}

} // namespace corvane::programme
