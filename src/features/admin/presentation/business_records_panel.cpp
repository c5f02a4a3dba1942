/*
 * Shows expenses and reserve pots as two collapsible sections, each a column of record lines fed
 * by its own watched provider. A new provider value reaches showExpenses or showPots, which
 * empties the column, fills it from the value and shows the new lines in one go. An add button or
 * a line's pencil goes to edit, which waits for the dialog and then invalidates both providers, so
 * changed rows come back through the watches and not from the dialog. Pots are first merged with a
 * fixed table, so the standard ones appear before anything is stored. The accessors at the end
 * read the state back from the widgets themselves.
 */
#include "features/admin/presentation/admin_business_records_panel.h"

#include "core/async/resume_guard.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "features/admin/data/platform_accounting_providers.h"
#include "features/admin/domain/admin_accounting_report.h"
#include "features/admin/presentation/admin_console_widgets.h"

#include <QColor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::admin {
namespace {

// The text of one built-in pot. potRows copies the fields into a JSON row under the names stored
// pots use: key becomes "pot_key", owner becomes "scope" and note becomes "basis_note".
struct StandardPot {
    const char* key;
    const char* label;
    const char* owner;
    const char* note;
};

// The order here is the order shown. The key ties an entry to its stored row: if a key changes, a
// row stored under the old one no longer replaces its entry and is listed as an extra pot after
// these. Targets and balances are left out on purpose of display: such a pot reads "Not
// configured" and "Not recorded", not £0.
constexpr StandardPot kStandardPots[] = {
    {"vat", "VAT", "company",
     "Confirm registration, accounting scheme and input VAT with your accountant. Do not reserve VAT on "
     "sales that did not "
     "include VAT."},
    {"corporation_tax", "Corporation tax", "company",
     "Accountant estimate based on taxable profit and the accounting period, rather than a percentage of "
     "turnover."},
    {"payroll", "PAYE & National Insurance", "company", "Use the payroll calculation if you pay salaries."},
    {"operating", "Operating bills", "company", "Planned business costs and a working cash buffer."},
    {"renewals", "Annual renewals", "company", "Software, insurance and other annual commitments."},
    {"refunds", "Refunds & contingencies", "company",
     "A buffer for customer refunds and unexpected business costs."},
    {"dividend_tax", "Personal dividend tax", "personal",
     "Personal reserve after dividends are paid. Confirm with your accountant using your other income. This "
     "is not a company "
     "expense."},
};

// Name of the dynamic property in which line() keeps a record's full title and subtitle. linesOf
// reads it, since the frame has no text of its own and its one-line labels may be elided.
const QString kLineTextRole = QStringLiteral("recordLineText");

// Styled by the panel's one style sheet through its object name: a sheet per line costs more
// than the line when the list holds 200.
// Typed text (a supplier, a basis note) must never widen the console past its window: one-line
// labels elide, wrapped ones may break inside a long word.
QLabel* recordsLabel(const QString& text, const char* role, QWidget* parent, bool wrap = true) {
    QLabel* label = nullptr;
    if (wrap) {
        label = new QLabel(breakableAnywhere(text), parent);
        // Plain text keeps typed characters such as "<b>" visible as they are; QLabel would
        // otherwise guess the format and could render them as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    } else {
        label = new ElidedLine(text, parent);
    }
    // The role must be one of the names used as a selector in kRecordsStyle. Another name raises
    // no error, the label just goes unstyled.
    label->setObjectName(QString::fromLatin1(role));
    return label;
}

// Selectors match the object names given in recordsLabel, recordsButton, sectionToggle and line(),
// so a name has to change in both places. The sheet is set on the panel and reaches the lines
// because they are its descendants.
const QString kRecordsStyle =
    QStringLiteral("QLabel#recordTitle { color: white; font-size: 10pt; font-weight: 700; }"
                   "QLabel#recordSubtitle, QLabel#recordNote { color: #AEB4D6; font-size: 9pt; }"
                   "QLabel#recordFailure { color: #FFA6AF; font-size: 9pt; }"
                   "QFrame#recordLine { background: #161C3A; border-radius: 10px; }"
                   "QPushButton#recordEdit { background: transparent; border: none; }"
                   "QPushButton#recordsAdd { color: white; background: #1E2547; border: 1px solid #3A4166; "
                   "border-radius: 10px;"
                   " padding: 6px 12px; }"
                   "QPushButton#recordsSection { color: white; background: #161C3A; border: 1px solid "
                   "#2A3160; border-radius: 12px;"
                   " padding: 8px 14px; text-align: left; font-weight: 700; }");

// Drawn once, on the first call, and shared by every line after that. The first call must come
// after the GUI application exists, as a QPixmap needs it.
QIcon pencilIcon() {
    static const QIcon icon = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // With the origin at the centre and the axes turned, the pencil can be drawn as if lying
        // flat along x, from its tip at -15 to its end at 11. The turn of -45 degrees puts the tip
        // at the lower left, near (5, 27).
        painter.translate(16, 16);
        painter.rotate(-45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xC9, 0xCD, 0xE4));
        painter.drawRect(QRectF(-9, -3, 15, 6));
        painter.drawPolygon(QPolygonF({QPointF(-10, -3), QPointF(-15, 0), QPointF(-10, 3)}));
        painter.setBrush(QColor(0x62, 0x55, 0xFF));
        painter.drawRect(QRectF(7, -3, 4, 6));
        return QIcon(pixmap);
    }();
    return icon;
}

QPixmap fundingDot(const QColor& colour) {
    QPixmap pixmap(10, 10);
    // A new pixmap's contents are undefined, so the corners outside the circle must be cleared
    // before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, 10, 10));
    return pixmap;
}

QPushButton* recordsButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("recordsAdd"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Gives no value when the field is not a JSON number, so a caller can tell "not entered" from an
// amount of 0. fillExpenses turns the gap into 0, while potFigures keeps it.
std::optional<qint64> pence(const Json& row, std::string_view key) {
    const Json& value = json::member(row, key);
    return value.is_number() ? std::optional<qint64>(accountingPence(value)) : std::nullopt;
}

// Tests whether an amount is present, not whether it is non-zero: a recorded 0 is shown as money
// and only a missing one gives the other text.
QString moneyOr(const std::optional<qint64>& amount, const QString& otherwise) {
    return amount ? accountingMoney(*amount) : otherwise;
}

// The comparison is exact and case-sensitive. Any status other than "Red" or "Green", an empty one
// included, gets the amber colour.
QColor fundingColour(const QString& status) {
    if (status == QLatin1String("Red")) {
        return QColor(0xEF, 0x44, 0x44);
    }
    if (status == QLatin1String("Green")) {
        return QColor(0x22, 0xC5, 0x5E);
    }
    return QColor(0xF5, 0x9E, 0x0B);
}

// Removes every line of a list.
void clearList(QVBoxLayout* list) {
    // takeAt hands over the layout item but does not delete its widget, so both are disposed of
    // here. deleteLater lets a line finish handling its own click if the rebuild began there.
    // Until that deletion happens the widget is still a child of the section body, and without
    // hide() it would be painted along with the new lines.
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Widgets added to a shown layout appear only once the event loop gets round to them; shown now,
// the list is never drawn empty between its old lines and the new.
void showAtOnce(QVBoxLayout* list) {
    // In a closed section show() only clears the line's own hidden flag; the line comes into view
    // when the body opens. linesOf and lineAt depend on that flag.
    for (int i = 0; i < list->count(); ++i) {
        if (QWidget* widget = list->itemAt(i)->widget()) {
            widget->show();
        }
    }
}

// A section: a header that opens and closes the body below it.
QPushButton* sectionToggle(const QString& shownTitle, const QString& subtitle, QWidget* body,
                           QWidget* parent) {
    // "&" in a button's text marks a shortcut; the title shows it as it is.
    const QString title = QString(shownTitle).replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* toggle =
        new QPushButton(QStringLiteral("\u25B8  ") + title + QStringLiteral("\n     ") + subtitle, parent);
    toggle->setObjectName(QStringLiteral("recordsSection"));
    toggle->setCheckable(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setMinimumHeight(56);
    // The body starts hidden to agree with the unchecked button and its closed arrow. Were it
    // visible, the first click would check the button and change nothing below it.
    body->setVisible(false);
    // The body is the connection's context, so the handler goes when the body does. The button is
    // the sender and therefore exists whenever this runs. The captured title already has its "&"
    // doubled and must not be escaped again.
    QObject::connect(toggle, &QPushButton::toggled, body, [toggle, body, title, subtitle](bool open) {
        body->setVisible(open);
        toggle->setText((open ? QStringLiteral("\u25BE  ") : QStringLiteral("\u25B8  ")) + title +
                        QStringLiteral("\n     ") + subtitle);
    });
    return toggle;
}

} // namespace

// Both sections are built before the watches are set up, because the watch callbacks write into
// m_expenseList and m_potList and would meet null layouts otherwise.
AdminBusinessRecordsPanel::AdminBusinessRecordsPanel(ProviderContainer& container,
                                                     std::function<void()> changed, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_changed(std::move(changed)) {
    setObjectName(QStringLiteral("adminBusinessRecordsPanel"));
    setStyleSheet(kRecordsStyle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_expensesBody = new QWidget(this);
    auto* expenses = new QVBoxLayout(m_expensesBody);
    expenses->setContentsMargins(8, 4, 8, 4);
    m_addExpense = recordsButton(QStringLiteral("+  Add expense or supplier credit"), m_expensesBody);
    expenses->addWidget(m_addExpense, 0, Qt::AlignLeft);
    // The lines get a layout of their own so that clearList can empty it without taking the add
    // button, which sits beside it in the outer layout.
    m_expenseList = new QVBoxLayout();
    m_expenseList->setSpacing(6);
    expenses->addLayout(m_expenseList);
    m_expensesToggle =
        sectionToggle(QStringLiteral("Expenses & outgoings"),
                      QStringLiteral("Supplier costs, credits and private receipts"), m_expensesBody, this);
    layout->addWidget(m_expensesToggle);
    layout->addWidget(m_expensesBody);

    m_potsBody = new QWidget(this);
    auto* pots = new QVBoxLayout(m_potsBody);
    pots->setContentsMargins(8, 4, 8, 4);
    pots->addWidget(recordsLabel(
        QStringLiteral("These are planning records, not a bank connection. Pot transfers do not count as "
                       "expenses. Blank figures mean not configured; a £0 target must be entered explicitly. "
                       "Tax targets need accountant review."),
        "recordNote", m_potsBody));
    m_potList = new QVBoxLayout();
    m_potList->setSpacing(6);
    pots->addLayout(m_potList);
    m_addPot = recordsButton(QStringLiteral("+  Add another pot"), m_potsBody);
    pots->addWidget(m_addPot, 0, Qt::AlignLeft);
    m_potsToggle = sectionToggle(
        QStringLiteral("Reserve pots"),
        QStringLiteral("Manual targets and recorded balances \u2014 company and personal kept separate"),
        m_potsBody, this);
    layout->addWidget(m_potsToggle);
    layout->addWidget(m_potsBody);

    // Passing no row asks for a new record; the first argument chooses between expense and pot.
    // The task returned by edit is dropped here, and the coroutine carries on without it.
    connect(m_addExpense, &QPushButton::clicked, this, [this] { edit(false, std::nullopt); });
    connect(m_addPot, &QPushButton::clicked, this, [this] { edit(true, std::nullopt); });
    m_expenseWatch = watchWith(this, m_container, platformExpensesProvider,
                               [this](const AsyncValue<QList<Json>>& rows) { showExpenses(rows); });
    m_potWatch = watchWith(this, m_container, platformReservePotsProvider,
                           [this](const AsyncValue<QList<Json>>& rows) { showPots(rows); });
}

// Builds one record line for either list. The dot decides more than the mark: a line with one also
// gets a wrapping subtitle, which pots need for their figures, line break and basis note. Expenses
// pass no dot and stay on one line each.
QWidget* AdminBusinessRecordsPanel::line(const QString& title, const QString& subtitle,
                                         const QString& tooltip, std::optional<QColor> dot,
                                         std::function<void()> onEdit, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("recordLine"));
    frame->setProperty(kLineTextRole.toUtf8().constData(), title + QLatin1Char('\n') + subtitle);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 8, 8, 8);
    if (dot) {
        auto* mark = new QLabel(frame);
        mark->setObjectName(QStringLiteral("fundingDot"));
        mark->setPixmap(fundingDot(*dot));
        // The label is 14 high and QLabel centres its pixmap vertically, so the 10-pixel dot sits
        // 2 pixels below the top, closer to the middle of the title's text.
        mark->setFixedSize(10, 14);
        row->addWidget(mark, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // Expense lines are one line each: a wrapping label costs a text layout per pass, too much
    // for 200 of them.
    texts->addWidget(recordsLabel(title, "recordTitle", frame, false));
    texts->addWidget(recordsLabel(subtitle, "recordSubtitle", frame, dot.has_value()));
    row->addLayout(texts, 1);
    auto* pencil = new QPushButton(frame);
    pencil->setObjectName(QStringLiteral("recordEdit"));
    pencil->setIcon(pencilIcon());
    pencil->setIconSize(QSize(18, 18));
    pencil->setToolTip(tooltip);
    pencil->setFixedSize(32, 32);
    pencil->setCursor(Qt::PointingHandCursor);
    // With the frame as context, the handler and whatever it captured are released when the line
    // is deleted.
    connect(pencil, &QPushButton::clicked, frame, std::move(onEdit));
    row->addWidget(pencil, 0, Qt::AlignTop);
    return frame;
}

// Emptying, filling and showing happen in one call, with no return to the event loop between them.
// The count in the check below covers any widget, so a loading bar, a failure text or the "No
// expenses recorded" note also stays in place while the provider is busy.
void AdminBusinessRecordsPanel::showExpenses(const AsyncValue<QList<Json>>& expenses) {
    // Lines already shown stay while the list reloads: a reload brings back the rows they show.
    if (expenses.isBusy() && m_expenseList->count() > 0) {
        return;
    }
    clearList(m_expenseList);
    fillExpenses(expenses);
    showAtOnce(m_expenseList);
}

// Adds to the list without clearing it, so showExpenses has to empty it first. Loading and error
// are handled before value() is read, and each of them leaves a single widget in the list.
void AdminBusinessRecordsPanel::fillExpenses(const AsyncValue<QList<Json>>& expenses) {
    if (expenses.isLoading()) {
        auto* bar = new QProgressBar(m_expensesBody);
        // Equal minimum and maximum of 0 put the bar in its busy state, as no progress figure is
        // known.
        bar->setRange(0, 0);
        bar->setObjectName(QStringLiteral("expensesLoading"));
        m_expenseList->addWidget(bar);
        return;
    }
    if (expenses.hasError()) {
        m_expenseList->addWidget(
            recordsLabel(QStringLiteral("Expenses could not be loaded. ") + expenses.errorMessage(),
                         "recordFailure", m_expensesBody));
        return;
    }
    const QList<Json>& rows = expenses.value();
    if (rows.isEmpty()) {
        m_expenseList->addWidget(
            recordsLabel(QStringLiteral("No expenses recorded"), "recordNote", m_expensesBody));
        return;
    }
    for (const Json& row : rows) {
        // Only the exact text "supplier_credit" marks a credit; any other kind, or none, is shown
        // as an ordinary expense.
        const bool credit = json::member(row, "entry_kind") == Json("supplier_credit");
        const QString title = json::textOr(json::member(row, "supplier")) + QStringLiteral(" · ") +
                              accountingMoney(pence(row, "gross_pence").value_or(0)) +
                              (credit ? QStringLiteral(" credit") : QString());
        // Payment counts only when the field is the JSON value true. A missing field, null, 1 or
        // the text "true" all read as unpaid.
        QString subtitle =
            json::textOr(json::member(row, "invoice_date")) + QStringLiteral(" · ") +
            json::textOr(json::member(row, "category")) + QStringLiteral(" · ") +
            (json::member(row, "is_paid") == Json(true) ? QStringLiteral("Paid / settled")
                                                        : QStringLiteral("Unpaid / unsettled"));
        if (json::member(row, "is_qa") == Json(true)) {
            subtitle += QStringLiteral(" · QA ONLY \u2014 excluded from accounts");
        }
        // The click handler holds a guarded pointer and its own copy of the row. A click after the
        // panel has gone does nothing, and the dialog gets the row as it was when this line was
        // drawn.
        const QPointer<AdminBusinessRecordsPanel> self(this);
        m_expenseList->addWidget(line(
            title, subtitle, QStringLiteral("Edit expense"), std::nullopt,
            [self, row] {
                if (self) {
                    self->edit(false, row);
                }
            },
            m_expensesBody));
    }
    // A list exactly as long as the limit is taken as a sign that older entries may exist. The 200
    // in the text is written out by hand, so it has to be changed together with kExpenseRows.
    if (rows.size() == PlatformAccountingRepository::kExpenseRows) {
        m_expenseList->addWidget(recordsLabel(
            QStringLiteral(
                "Showing the latest 200 entries. Accounting exports include all matching entries."),
            "recordNote", m_expensesBody));
    }
}

// Follows the same steps as showExpenses: while the provider is busy, pots already listed stay
// until a settled value or an error replaces them.
void AdminBusinessRecordsPanel::showPots(const AsyncValue<QList<Json>>& pots) {
    if (pots.isBusy() && m_potList->count() > 0) {
        return;
    }
    clearList(m_potList);
    fillPots(pots);
    showAtOnce(m_potList);
}

void AdminBusinessRecordsPanel::fillPots(const AsyncValue<QList<Json>>& pots) {
    if (pots.isLoading()) {
        auto* bar = new QProgressBar(m_potsBody);
        bar->setRange(0, 0);
        bar->setObjectName(QStringLiteral("potsLoading"));
        m_potList->addWidget(bar);
        return;
    }
    if (pots.hasError()) {
        m_potList->addWidget(
            recordsLabel(QStringLiteral("Reserve pots could not be loaded. ") + pots.errorMessage(),
                         "recordFailure", m_potsBody));
        return;
    }
    // There is no text for an empty list because potRows returns the standard pots even when
    // nothing is stored.
    for (const Json& pot : potRows(pots.value())) {
        QString title = json::textOr(json::member(pot, "label")) + QStringLiteral(" · ") +
                        json::textOr(json::member(pot, "scope"));
        if (json::member(pot, "is_qa") == Json(true)) {
            title += QStringLiteral(" · QA ONLY");
        }
        const QString status = reserveFundingStatus(pot);
        const QString subtitle =
            potFigures(pot) + QLatin1Char('\n') + json::textOr(json::member(pot, "basis_note"));
        const QPointer<AdminBusinessRecordsPanel> self(this);
        QWidget* shown = line(
            title, subtitle, QStringLiteral("Set pot target and balance"), fundingColour(status),
            [self, pot] {
                if (self) {
                    self->edit(true, pot);
                }
            },
            m_potsBody);
        // The status is kept on the line as text so that potStatus can return it without working
        // back from the dot's colour.
        shown->setProperty("fundingStatus", status);
        m_potList->addWidget(shown);
    }
}

// Lays stored pots over the standard ones. rows and keys grow together, so an index found in keys
// is valid in rows. With "vat" and "van" stored, "vat" replaces entry 0 and "van" is appended at
// index 7, after the seven standard pots. A repeated key replaces the earlier row, so the last one
// wins.
QList<Json> AdminBusinessRecordsPanel::potRows(const QList<Json>& stored) {
    QList<Json> rows;
    QStringList keys;
    for (const StandardPot& standard : kStandardPots) {
        rows.append(Json{{"pot_key", standard.key},
                         {"label", standard.label},
                         {"scope", standard.owner},
                         {"basis_note", standard.note}});
        keys.append(QString::fromLatin1(standard.key));
    }
    for (const Json& pot : stored) {
        const QString key = json::textOr(json::member(pot, "pot_key"));
        const qsizetype at = keys.indexOf(key);
        if (at >= 0) {
            // The whole row is replaced, not merged field by field: label, scope and note then
            // come from the stored pot, and the built-in texts no longer apply.
            rows[at] = pot;
        } else {
            keys.append(key);
            rows.append(pot);
        }
    }
    return rows;
}

QString AdminBusinessRecordsPanel::potFigures(const Json& pot) {
    const std::optional<qint64> target = pence(pot, "target_pence");
    const std::optional<qint64> balance = pence(pot, "recorded_balance_pence");
    std::optional<qint64> shortfall;
    if (target && balance) {
        // The shortfall stays between 0 and the target. For a target of 50000, a balance of 20000
        // gives 30000, one of 60000 gives 0 and one of -5000 gives 50000, not 55000. The inner max
        // covers a negative target: std::clamp requires the upper bound not to be below the lower
        // one.
        shortfall = std::clamp(*target - *balance, qint64(0), std::max(*target, qint64(0)));
    }
    return QStringLiteral("Target: ") + moneyOr(target, QStringLiteral("Not configured")) +
           QStringLiteral(" · Recorded balance: ") + moneyOr(balance, QStringLiteral("Not recorded")) +
           QStringLiteral(" · Shortfall: ") + moneyOr(shortfall, QStringLiteral("Unknown"));
}

// The row is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle once it suspends.
QCoro::Task<void> AdminBusinessRecordsPanel::edit(bool pot, std::optional<Json> row) {
    // The panel can be destroyed while the dialog is open. Members are therefore read before the
    // wait, and afterwards the panel is reached only through this guard.
    const ResumeGuard<AdminBusinessRecordsPanel> self(this);
    ProviderContainer& container = m_container;
    co_await showBusinessRecordDialog(this, container, pot, std::move(row));
    // Refreshing does not depend on how the dialog ended; it gives back no result here, so a
    // cancelled edit reloads the lists too.
    if (self) {
        self->refresh();
    }
}

// Invalidates both lists whichever kind was edited. The owner's callback runs last, once both are
// marked stale, and is checked first because calling an empty std::function throws.
void AdminBusinessRecordsPanel::refresh() {
    m_container.invalidate(platformExpensesProvider);
    m_container.invalidate(platformReservePotsProvider);
    if (m_changed) {
        m_changed();
    }
}

namespace {

// Describes each widget by the first thing that fits: the stored record text, then a label's own
// text, then the object name in brackets, such as "[expensesLoading]" for the bar. The record text
// has to be tried first, or a record would come out as "[recordLine]".
QStringList linesOf(const QVBoxLayout* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* widget = list->itemAt(i)->widget();
        // isHidden looks at the widget's own flag, unlike isVisible, so the lines of a closed
        // section are still reported.
        if (!widget || widget->isHidden()) {
            continue;
        }
        const QVariant text = widget->property(kLineTextRole.toUtf8().constData());
        if (text.isValid()) {
            lines.append(text.toString());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            lines.append(label->text());
        } else if (!widget->objectName().isEmpty()) {
            lines.append(QLatin1Char('[') + widget->objectName() + QLatin1Char(']'));
        }
    }
    return lines;
}

QWidget* lineAt(const QVBoxLayout* list, int line) {
    int seen = 0;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* widget = list->itemAt(i)->widget();
        if (widget && !widget->isHidden() && widget->objectName() == QLatin1String("recordLine")) {
            if (seen++ == line) {
                return widget;
            }
        }
    }
    return nullptr;
}

} // namespace

// Notes are included, so the count can differ from the number of records: with no expenses this
// returns one entry while expenseEditButton(0) is null.
QStringList AdminBusinessRecordsPanel::expenseLines() const {
    return linesOf(m_expenseList);
}

QStringList AdminBusinessRecordsPanel::potLines() const {
    return linesOf(m_potList);
}

// Looks the button up by the object name line() gave it. The pointer is good only until the list
// is next rebuilt, which deletes the line and its button.
QPushButton* AdminBusinessRecordsPanel::expenseEditButton(int line) const {
    QWidget* found = lineAt(m_expenseList, line);
    return found ? found->findChild<QPushButton*>(QStringLiteral("recordEdit")) : nullptr;
}

QPushButton* AdminBusinessRecordsPanel::potEditButton(int line) const {
    QWidget* found = lineAt(m_potList, line);
    return found ? found->findChild<QPushButton*>(QStringLiteral("recordEdit")) : nullptr;
}

// Returns the text fillPots stored on the line, or an empty string when there is no such line.
QString AdminBusinessRecordsPanel::potStatus(int line) const {
    QWidget* found = lineAt(m_potList, line);
    return found ? found->property("fundingStatus").toString() : QString();
}

} // namespace corvane::admin
