/*
 * Shows and edits the history behind one CVR cost line in a modal dialog: its costs, its budget
 * adjustments or its client variations. One dialog class serves the three kinds, building its
 * fixed widgets once and redrawing the list from the line after entries are added or deleted. It
 * holds no pointer to the line: code that edits asks the page for it again and does nothing when
 * there is none. Edits go straight onto that line and are announced through the page's changed
 * callback, so Done only closes the dialog and nothing is left to submit or undo.
 */
#include "features/cvr/presentation/cvr_history_dialogs.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_variation_suggestions.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/cvr_dialog_frame.h"
#include "features/cvr/presentation/table/cvr_cell_rules.h"
#include "features/cvr/presentation/table/cvr_history_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::cvr {

namespace {

// The wording that differs by kind. historyTexts fills it by position and each field is a QString,
// so a changed order here must be repeated there: a swap would still compile.
struct HistoryTexts {
    QString titleSuffix;
    QString panel;
    QString helpText;
    QString descriptionLabel;
    QString referenceLabel;
    QString amountLabel;
    QString addLabel;
    QString invalid;
};

HistoryTexts historyTexts(CvrHistoryKind kind) {
    switch (kind) {
    case CvrHistoryKind::cost:
        return {
            QStringLiteral(" \u00b7 cost history"),
            QStringLiteral("Add each invoice, payment or cost adjustment when it is recorded. Every entry is "
                           "retained below and the Costs to date total updates automatically."),
            QStringLiteral("COST ENTRY DATE"),
            QStringLiteral("Supplier / payee"),
            QStringLiteral("Invoice / reference"),
            QStringLiteral("Amount"),
            QStringLiteral("Add cost"),
            QStringLiteral("Enter an amount above or below zero.")};
    case CvrHistoryKind::approvedChange:
        return {QStringLiteral(" \u00b7 budget adjustments"),
                QStringLiteral(
                    "Enter only the increase or reduction to the baseline budget, not the full revised "
                    "budget. Use a positive adjustment for extra allowance and a negative adjustment for a "
                    "reduction. Approved client-variation allocations are suggested here and may be placed "
                    "on another row when commercially appropriate."),
                QStringLiteral("BUDGET ADJUSTMENT DATE"),
                QStringLiteral("Budget adjustment"),
                QStringLiteral("Instruction / reference"),
                QStringLiteral("Adjustment amount (+/\u2212)"),
                QStringLiteral("Add budget adjustment"),
                QStringLiteral("Enter a description and a positive or negative budget adjustment.")};
    case CvrHistoryKind::clientVariation:
        // Leaves the switch for the return below, which also gives every path through the function
        // a value.
        break;
    }
    return {QStringLiteral(" \u00b7 client variations"),
            QStringLiteral(
                "Approved Financial Statement allocations linked to this CVR row appear automatically. "
                "Separate manual client-income variations can also be recorded below."),
            QStringLiteral("CLIENT VARIATION DATE"),
            QStringLiteral("Approved client variation"),
            QStringLiteral("Reference"),
            QStringLiteral("Client value"),
            QStringLiteral("Add client variation"),
            QStringLiteral("Enter a description and a client value above or below zero.")};
}

// Plain text for an editable field: two decimals, no currency sign and no thousands separator, so
// 1234.5 pounds gives "1234.50".
QString historyAmountText(CvrMoney amount) {
    return QString::number(amount.pounds(), 'f', 2);
}

// A "£ " field for a signed amount. Nothing typed is dropped key by key: "12k" stays as typed
// to be refused, never taken as 12.
QLineEdit* newHistoryPoundsField(QWidget* parent, const QString& name, QWidget*& row) {
    // The caller gets two widgets: the field to read from as the return value, and through `row`
    // the wrapper to place in a layout. Placing the field alone would pull it away from its pound
    // sign.
    row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("\u00a3 "), row));
    auto* field = new QLineEdit(row);
    field->setObjectName(name);
    layout->addWidget(field, 1);
    return field;
}

QWidget* captionedHistoryField(QWidget* parent, const QString& caption, QWidget* field) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(caption, box));
    // The box takes the field over whatever parent it had, or none, so caption and field are shown
    // and deleted together.
    field->setParent(box);
    layout->addWidget(field);
    return box;
}

// By date, newest first; of one day the one added last comes first.
template <typename Entry> QList<Entry> newestHistoryEntriesFirst(QList<Entry> entries) {
    // Reversing puts the later addition in front, and the stable sort keeps that order among equal
    // dates. Entries A (day 3), B (day 5) and C (day 3) reverse to C, B, A and sort to B, C, A.
    // The list is a copy, so the line keeps its own order.
    std::reverse(entries.begin(), entries.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.date > b.date; });
    return entries;
}

// Widgets added to a shown dialog appear only on the next event loop pass otherwise.
void showAddedHistoryWidgets(QLayout* layout) {
    for (int index = 0; index < layout->count(); ++index) {
        // A stretch is a layout item without a widget, so it is passed over.
        if (QWidget* widget = layout->itemAt(index)->widget()) {
            widget->show();
        }
    }
}

// Widgets are hidden at once but deleted later, because a row's own delete signal can be what led
// here: deleting the row directly would destroy the sender while its signal is still running.
void clearHistoryLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete the widget it
        // held.
        delete item;
    }
}

// The dialog for one line and one kind. Some widget members stay null for the other kinds:
// m_accrual, m_forecast and m_footerValue exist only for costs, the suggestion members only for
// approved changes. Code that uses them has to stay on those paths.
class CvrLineHistoryDialog : public QDialog {
public:
    CvrLineHistoryDialog(QWidget* parent, CvrHistoryKind kind, CvrHistoryPage page, const CvrCostLine& line);

    void setDate(const QDate& date);

private:
    void build(const CvrCostLine& line);
    void buildLineFields(const CvrCostLine& line);
    void pickDate();
    void add();
    void redraw();
    void drawSuggestions(const CvrCostLine& line);
    // The three list drawers append to m_list and count on redraw having emptied it;
    // drawSuggestions empties its own strip.
    void drawCostList(const CvrCostLine& line);
    void drawApprovedChangeList(const CvrCostLine& line);
    void drawClientVariationList(const CvrCostLine& line);
    void addRow(QWidget* row, const char* fixedKind = nullptr);
    void afterChange(CvrCostLine& line, bool totalsMoved);
    void setError(const QString& text);
    // Whether a typed accrual or forecast reads; says why not where it was typed.
    bool takesHistoryAmount(const QString& text);

    CvrHistoryKind m_kind;
    // The page's callbacks. The pointer line() returns is used within one call and not stored,
    // since the page may hold another line, or none, by the next event.
    CvrHistoryPage m_page;
    HistoryTexts m_texts;
    // The date for the next entry. It survives an add, so several invoices of one day can be
    // entered in a row.
    QDate m_date;
    // Both are set by clicking a suggestion, replaced by clicking another, and handed to the next
    // approved change that is added.
    std::optional<QString> m_pendingSourceKey;
    std::optional<CvrMoney> m_pendingClientValue;

    QVBoxLayout* m_layout = nullptr;
    QLineEdit* m_accrual = nullptr;
    QLineEdit* m_forecast = nullptr;
    QLabel* m_suggestionsHeading = nullptr;
    QWidget* m_suggestionStrip = nullptr;
    QHBoxLayout* m_suggestions = nullptr;
    QPushButton* m_dateButton = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_reference = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_notes = nullptr;
    QLabel* m_error = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_footer = nullptr;
    QLabel* m_footerValue = nullptr;
};

// A free function taking its arguments by value, so the picker callback and its options live in
// the coroutine's own frame for the whole wait. The dialog is held by a guard because it may be
// closed and deleted while the picker is open.
QCoro::Task<void>
pickHistoryDate(QPointer<CvrLineHistoryDialog> dialog,
                std::function<QCoro::Task<std::optional<QDate>>(CorvaneDatePickerOptions)> pick,
                CorvaneDatePickerOptions options) {
    const std::optional<QDate> picked = co_await pick(options);
    // A picker closed without a choice leaves the date as it was.
    if (dialog && picked) {
        dialog->setDate(*picked);
    }
}

// `line` only fills the fixed widgets during construction; redraw fetches the line from the page
// itself. build has to come first, as redraw writes into the layouts and labels it creates.
CvrLineHistoryDialog::CvrLineHistoryDialog(QWidget* parent, CvrHistoryKind kind, CvrHistoryPage page,
                                           const CvrCostLine& line)
    : QDialog(parent)
    , m_kind(kind)
    , m_page(std::move(page))
    , m_texts(historyTexts(kind))
    , m_date(Clock::instance().today()) {
    build(line);
    redraw();
}

void CvrLineHistoryDialog::build(const CvrCostLine& line) {
    const QString name = QStringLiteral("cvrHistory");
    m_layout = frameCvrDialog(this, name, line.description + m_texts.titleSuffix);
    setMinimumWidth(760);

    auto* panel = new QLabel(m_texts.panel, this);
    panel->setObjectName(name + QStringLiteral("Panel"));
    panel->setWordWrap(true);
    panel->setStyleSheet(
        QStringLiteral("background: #F1F5F9; color: #334155; border-radius: 8px; padding: 10px;"));
    m_layout->addWidget(panel);
    if (m_kind == CvrHistoryKind::cost) {
        buildLineFields(line);
    }
    // The suggestions sit in one strip of fixed height that scrolls sideways, so a long list of
    // them cannot push the entry fields down. drawSuggestions hides the strip and its heading when
    // there is nothing to offer.
    if (m_kind == CvrHistoryKind::approvedChange) {
        m_suggestionsHeading = new QLabel(QStringLiteral("Approved client variations available"), this);
        m_suggestionsHeading->setObjectName(name + QStringLiteral("SuggestionsHeading"));
        auto* strip = new QScrollArea(this);
        strip->setWidgetResizable(true);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setFixedHeight(72);
        auto* content = new QWidget(strip);
        m_suggestions = new QHBoxLayout(content);
        m_suggestions->setContentsMargins(0, 0, 0, 0);
        strip->setWidget(content);
        m_suggestionStrip = strip;
        m_layout->addWidget(m_suggestionsHeading);
        m_layout->addWidget(strip);
    }

    auto* entry = new QGridLayout();
    entry->setHorizontalSpacing(10);
    m_dateButton =
        newCvrDialogButton(this, name + QStringLiteral("Date"), QString(), QStringLiteral("outlined"));
    connect(m_dateButton, &QPushButton::clicked, this, [this] { pickDate(); });
    // Made without a parent: captionedHistoryField gives each of these a box to belong to.
    m_description = new QLineEdit();
    m_description->setObjectName(name + QStringLiteral("Description"));
    m_reference = new QLineEdit();
    m_reference->setObjectName(name + QStringLiteral("Reference"));
    QWidget* amountRow = nullptr;
    m_amount = newHistoryPoundsField(this, name + QStringLiteral("Amount"), amountRow);
    m_notes = new QLineEdit();
    m_notes->setObjectName(name + QStringLiteral("Notes"));
    entry->addWidget(captionedHistoryField(this, QStringLiteral("Date"), m_dateButton), 0, 0);
    entry->addWidget(captionedHistoryField(this, m_texts.descriptionLabel, m_description), 0, 1);
    entry->addWidget(captionedHistoryField(this, m_texts.referenceLabel, m_reference), 0, 2);
    entry->addWidget(captionedHistoryField(this, m_texts.amountLabel, amountRow), 1, 0);
    entry->addWidget(captionedHistoryField(this, QStringLiteral("Notes (optional)"), m_notes), 1, 1);
    QPushButton* addButton =
        newCvrDialogButton(this, name + QStringLiteral("Add"), m_texts.addLabel, QStringLiteral("filled"));
    connect(addButton, &QPushButton::clicked, this, [this] { add(); });
    // Bottom alignment sets the button level with the input fields of its row and not with their
    // captions.
    entry->addWidget(addButton, 1, 2, Qt::AlignBottom);
    m_layout->addLayout(entry);
    m_error = new QLabel(this);
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_error->hide();
    m_layout->addWidget(m_error);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(220);
    auto* listContent = new QWidget(scroll);
    m_list = new QVBoxLayout(listContent);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    scroll->setWidget(listContent);
    // The stretch of 1 gives the list the spare height when the dialog is made taller.
    m_layout->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout();
    m_footer = new QLabel(this);
    m_footer->setObjectName(name + QStringLiteral("Footer"));
    QFont bold = m_footer->font();
    bold.setWeight(QFont::Bold);
    m_footer->setFont(bold);
    footer->addWidget(m_footer);
    footer->addStretch();
    // Costs show their total in a label of its own at the right; the other kinds write theirs into
    // the footer text.
    if (m_kind == CvrHistoryKind::cost) {
        m_footerValue = new QLabel(this);
        m_footerValue->setObjectName(name + QStringLiteral("FooterValue"));
        m_footerValue->setFont(bold);
        footer->addWidget(m_footerValue);
    }
    m_layout->addLayout(footer);
    QPushButton* done = newCvrDialogButton(this, name + QStringLiteral("Done"), QStringLiteral("Done"),
                                           QStringLiteral("filled"));
    addCvrButtonRow(m_layout)->addWidget(done);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // Gives the date button its text, as it was created with none. It must run after the button
    // exists.
    setDate(m_date);
}

// The accrual and forecast remaining, filled once: adding costs later does not rewrite them.
void CvrLineHistoryDialog::buildLineFields(const CvrCostLine& line) {
    auto* fields = new QHBoxLayout();
    QWidget* accrualRow = nullptr;
    QWidget* forecastRow = nullptr;
    m_accrual = newHistoryPoundsField(this, QStringLiteral("cvrHistoryAccrual"), accrualRow);
    m_forecast = newHistoryPoundsField(this, QStringLiteral("cvrHistoryForecast"), forecastRow);
    m_accrual->setText(historyAmountText(line.accruedCost));
    m_forecast->setText(historyAmountText(line.forecastToComplete));
    fields->addWidget(captionedHistoryField(this, QStringLiteral("Accrual (optional)"), accrualRow));
    fields->addWidget(captionedHistoryField(this, QStringLiteral("Forecast remaining"), forecastRow));
    m_layout->addLayout(fields);
    // textEdited fires for typing only. With textChanged, the setText on the forecast below would
    // run the forecast handler and mark a suggested figure as typed by hand.
    connect(m_accrual, &QLineEdit::textEdited, this, [this](const QString& text) {
        CvrCostLine* current = m_page.line();
        // While the text does not read, the line keeps the last amount that did.
        if (!current || !takesHistoryAmount(text)) {
            return;
        }
        current->accruedCost = cvrTypedAmount(text);
        current->accrualManualOverride = true;
        // The forecast follows the accrual until someone types a forecast. The suggestion is
        // worked out from the whole line, so the new accrual has to be stored before this.
        if (!current->forecastManualOverride) {
            current->forecastToComplete = suggestedCvrForecastToComplete(*current);
            m_forecast->setText(historyAmountText(current->forecastToComplete));
        }
        // No redraw is needed: the list and footer show neither the accrual nor the forecast.
        m_page.changed();
    });
    connect(m_forecast, &QLineEdit::textEdited, this, [this](const QString& text) {
        CvrCostLine* current = m_page.line();
        if (!current || !takesHistoryAmount(text)) {
            return;
        }
        current->forecastToComplete = cvrTypedAmount(text);
        // From here on the accrual handler leaves the forecast alone.
        current->forecastManualOverride = true;
        m_page.changed();
    });
}

void CvrLineHistoryDialog::setDate(const QDate& date) {
    m_date = date;
    m_dateButton->setText(text::formatDate(date, QStringLiteral("dd/MM/yyyy")));
}

void CvrLineHistoryDialog::pickDate() {
    // Without a picker from the page, clicking the date button does nothing and entries keep the
    // current date.
    if (!m_page.pickDate) {
        return;
    }
    CorvaneDatePickerOptions options;
    options.initialDate = m_date;
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    options.helpText = m_texts.helpText;
    // A click handler cannot wait, so the picker runs on its own and its answer comes back through
    // setDate.
    fireAndForget(pickHistoryDate(QPointer<CvrLineHistoryDialog>(this), m_page.pickDate, options));
}

// Empty text clears and hides the label, so callers use the same call for a refusal and for its
// end.
void CvrLineHistoryDialog::setError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

bool CvrLineHistoryDialog::takesHistoryAmount(const QString& text) {
    const bool reads = cvrTypedAmountReads(text);
    // An amount that reads also clears an earlier message, including one left by add, since both
    // use the same label.
    setError(reads ? QString() : QString::fromUtf16(kCvrAmountRefusal));
    return reads;
}

// The order matters: the suggested accrual is refreshed first, so that changed() finds the line
// settled. `line` is not touched after that call; redraw asks the page for it again.
void CvrLineHistoryDialog::afterChange(CvrCostLine& line, bool totalsMoved) {
    if (totalsMoved) {
        m_page.refreshSuggestedAccrual(line);
    }
    m_page.changed();
    redraw();
}

// Every check comes before the first write, so a refused entry leaves the line unchanged and the
// typed text in place to correct.
void CvrLineHistoryDialog::add() {
    CvrCostLine* line = m_page.line();
    if (!line) {
        return;
    }
    // "12k" would read as 12: an amount that does not read is refused, not cut down.
    if (!cvrTypedAmountReads(m_amount->text())) {
        setError(QString::fromUtf16(kCvrAmountRefusal));
        return;
    }
    const CvrMoney amount = cvrTypedAmount(m_amount->text());
    const QString description = m_description->text().trimmed();
    const bool needsDescription = m_kind != CvrHistoryKind::cost;
    // Zero is refused for each kind, and only a cost may go without a description: -250.00 with no
    // supplier is accepted as a cost but refused as a budget adjustment.
    if (amount.pence() == 0 || (needsDescription && description.isEmpty())) {
        setError(m_texts.invalid);
        return;
    }
    const QString reference = m_reference->text().trimmed();
    const QString notes = m_notes->text().trimmed();
    switch (m_kind) {
    case CvrHistoryKind::cost:
        // For costs the description field holds the supplier, and the amount comes before it; the
        // two other entry types take the description first.
        line->addCostEntry(CvrCostEntry{newCvrId(), m_date, amount, description, reference, notes});
        break;
    case CvrHistoryKind::approvedChange:
        // The key and client value tie the adjustment to the suggestion that was clicked. The
        // amount is the one typed, which may differ from the client value.
        line->addApprovedChangeEntry(CvrApprovedChangeEntry{newCvrId(), m_date, description, amount,
                                                            reference, notes, m_pendingSourceKey,
                                                            m_pendingClientValue});
        // Cleared so that the next adjustment, if typed by hand, does not carry this one's source.
        m_pendingSourceKey.reset();
        m_pendingClientValue.reset();
        break;
    case CvrHistoryKind::clientVariation:
        line->clientVariationEntries.append(
            CvrClientVariationEntry{newCvrId(), m_date, description, amount, reference, notes});
        break;
    }
    // A cost's supplier stays for the next invoice; everything else starts again.
    if (m_kind != CvrHistoryKind::cost) {
        m_description->clear();
    }
    m_reference->clear();
    m_amount->clear();
    m_notes->clear();
    setError(QString());
    // Only costs and budget adjustments ask for the accrual to be refreshed; a client variation
    // just notifies the page and redraws.
    afterChange(*line, m_kind != CvrHistoryKind::clientVariation);
}

// `fixedKind` names a dynamic property set to true on rows that offer no deletion here, "opening"
// or "linked"; ordinary entries pass none. All rows share one object name, so the property is what
// tells them apart.
void CvrLineHistoryDialog::addRow(QWidget* row, const char* fixedKind) {
    row->setObjectName(QStringLiteral("cvrHistoryRow"));
    if (fixedKind) {
        row->setProperty(fixedKind, true);
    }
    m_list->addWidget(row);
}

void CvrLineHistoryDialog::redraw() {
    const CvrCostLine* line = m_page.line();
    // With no line to show, the rows already drawn stay as they are.
    if (!line) {
        return;
    }
    clearHistoryLayout(m_list);
    switch (m_kind) {
    case CvrHistoryKind::cost:
        drawCostList(*line);
        break;
    case CvrHistoryKind::approvedChange:
        drawSuggestions(*line);
        drawApprovedChangeList(*line);
        break;
    case CvrHistoryKind::clientVariation:
        drawClientVariationList(*line);
        break;
    }
    // Keeps a short list at the top of the scroll area. It is reached after a drawer's early
    // return as well, and the next redraw removes it along with the rows.
    m_list->addStretch();
    showAddedHistoryWidgets(m_list);
}

void CvrLineHistoryDialog::drawSuggestions(const CvrCostLine& line) {
    clearHistoryLayout(m_suggestions);
    const CvrRecord* record = m_page.record();
    // A missing record or sources callback counts as no suggestions, which hides the heading and
    // the strip. The list is worked out again on each redraw, because it depends on the line as it
    // stands now.
    const QList<CvrApprovedVariationSource> suggestions =
        record && m_page.sources ? cvrApprovedChangeSuggestions(m_page.sources(), *record, line)
                                 : QList<CvrApprovedVariationSource>();
    m_suggestionsHeading->setVisible(!suggestions.isEmpty());
    m_suggestionStrip->setVisible(!suggestions.isEmpty());
    for (const CvrApprovedVariationSource& source : suggestions) {
        const QString reference =
            source.bqReference.isEmpty() ? QStringLiteral("Approved variation") : source.bqReference;
        auto* button =
            newCvrDialogButton(this, QStringLiteral("cvrHistorySuggestion"),
                               reference + QStringLiteral(" \u00b7 ") + source.trade + QStringLiteral("\n") +
                                   source.description + QStringLiteral(" \u00b7 client ") +
                                   cvrMoneyText(CvrMoney::fromPounds(source.value)),
                               QStringLiteral("outlined"));
        button->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 6px 12px; min-height: 44px; }"));
        // The source is captured by value, as the list it comes from is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, source] {
            m_description->setText(source.description);
            m_reference->setText(source.bqReference);
            // A source without a date leaves the chosen date alone.
            if (const std::optional<QDate> date = cvrVariationSourceDate(source)) {
                setDate(*date);
            }
            // Clicking only prepares an entry, and nothing is stored until add runs. The amount
            // field is left untouched: what the client approved is not necessarily the change to
            // the budget, so that value travels separately.
            m_pendingSourceKey = source.sourceKey;
            m_pendingClientValue = CvrMoney::fromPounds(source.value);
        });
        m_suggestions->addWidget(button);
    }
    m_suggestions->addStretch();
    showAddedHistoryWidgets(m_suggestions);
}

void CvrLineHistoryDialog::drawCostList(const CvrCostLine& line) {
    // The opening figure is whatever part of the line's cost no entry explains. A total of
    // 5,000.00 with entries of 1,200.00 and -200.00 leaves 500000 - 100000 = 400000 pence, an
    // opening of 4,000.00. Counting in whole pence keeps rounding from leaving a false remainder.
    qint64 entered = 0;
    for (const CvrCostEntry& entry : line.costEntries) {
        entered += entry.amount.pence();
    }
    const CvrMoney opening = CvrMoney::fromPence(line.actualCostPence() - entered);
    m_footer->setText(QStringLiteral("Costs to date"));
    m_footerValue->setText(cvrMoneyText(line.actualCost));
    // Entries that cancel out to zero are still listed; only a line with neither entries nor an
    // opening figure counts as empty.
    if (line.costEntries.isEmpty() && opening.pence() == 0) {
        auto* empty = new QLabel(QStringLiteral("No costs have been entered for this line."));
        empty->setObjectName(QStringLiteral("cvrHistoryEmpty"));
        m_list->addWidget(empty);
        return;
    }
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("cvrHistoryHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 4);
    // A stretch of 0 marks a fixed width, 95 pixels for the date and 147 for the amount. The other
    // three share what is left in the ratio 2:1:2.
    const std::pair<const char*, int> columns[] = {
        {"Date", 0}, {"Supplier / payee", 2}, {"Reference", 1}, {"Notes", 2}, {"Amount", 0}};
    for (const auto& [caption, stretch] : columns) {
        auto* label = new QLabel(QString::fromUtf8(caption), header);
        label->setStyleSheet(QStringLiteral("color: #475569; font-weight: 700;"));
        if (stretch == 0) {
            label->setFixedWidth(QString::fromUtf8(caption) == QStringLiteral("Date") ? 95 : 147);
        }
        headerLayout->addWidget(label, stretch);
    }
    m_list->addWidget(header);
    // There is no entry behind this row, so it has no date and no delete handler is connected.
    if (opening.pence() != 0) {
        addRow(new CostHistoryRow(std::nullopt, QStringLiteral("Opening / brought-forward cost"),
                                  QStringLiteral("Existing CVR value"), QString(), opening, false),
               "opening");
    }
    for (const CvrCostEntry& entry : newestHistoryEntriesFirst(line.costEntries)) {
        auto* row =
            new CostHistoryRow(entry.date, entry.supplier, entry.reference, entry.notes, entry.amount, true);
        // Only the id is kept for the click. The entry belongs to a temporary sorted copy, and its
        // position in the line may have changed by then.
        const QString id = entry.id;
        connect(row, &CostHistoryRow::deleteRequested, this, [this, id] {
            if (CvrCostLine* current = m_page.line()) {
                current->removeCostEntry(id);
                afterChange(*current, true);
            }
        });
        addRow(row);
    }
}

void CvrLineHistoryDialog::drawApprovedChangeList(const CvrCostLine& line) {
    // The same remainder as for costs, and it may be negative: a total of -500.00 with one entry
    // of 300.00 leaves an opening of -800.00, which is shown because the test below is for
    // non-zero, not for positive.
    qint64 entered = 0;
    for (const CvrApprovedChangeEntry& entry : line.approvedChangeEntries) {
        entered += entry.amount.pence();
    }
    const CvrMoney opening = CvrMoney::fromPence(line.approvedChangesPence() - entered);
    // The line's full total, with any opening part included, not just the sum of the rows that can
    // be deleted.
    m_footer->setText(QStringLiteral("Budget adjustments ") + cvrMoneyText(line.approvedChanges));
    if (line.approvedChangeEntries.isEmpty() && opening.pence() == 0) {
        auto* empty = new QLabel(QStringLiteral("No budget adjustments have been entered."));
        empty->setObjectName(QStringLiteral("cvrHistoryEmpty"));
        m_list->addWidget(empty);
        return;
    }
    if (opening.pence() != 0) {
        addRow(new ApprovedChangeHistoryRow(
                   std::nullopt, QStringLiteral("Opening / brought-forward adjustment"),
                   QStringLiteral("Existing CVR value"), QString(), opening, std::nullopt, false),
               "opening");
    }
    for (const CvrApprovedChangeEntry& entry : newestHistoryEntriesFirst(line.approvedChangeEntries)) {
        // The client value accompanies an adjustment made from a suggestion; one typed by hand
        // here has none.
        auto* row = new ApprovedChangeHistoryRow(entry.date, entry.description, entry.reference, entry.notes,
                                                 entry.amount, entry.clientApprovedValue, true);
        const QString id = entry.id;
        connect(row, &ApprovedChangeHistoryRow::deleteRequested, this, [this, id] {
            if (CvrCostLine* current = m_page.line()) {
                current->removeApprovedChangeEntry(id);
                afterChange(*current, true);
            }
        });
        addRow(row);
    }
}

void CvrLineHistoryDialog::drawClientVariationList(const CvrCostLine& line) {
    // Without a sources callback nothing is linked, and the manual entries are still shown.
    const QList<CvrApprovedVariationSource> linked =
        m_page.sources ? cvrLinkedClientVariationSources(m_page.sources(), line)
                       : QList<CvrApprovedVariationSource>();
    // Two separate sums are shown side by side: linked 1,000.00 and manual -250.00 give a total of
    // 750.00. There is no opening row for this kind.
    const CvrMoney linkedTotal = CvrMoney::fromPence(cvrClientVariationTotalPence(linked));
    const CvrMoney manual = CvrMoney::fromPence(line.manualClientVariationsPence());
    m_footer->setText(QStringLiteral("Linked ") + cvrMoneyText(linkedTotal) +
                      QStringLiteral(" \u00b7 Manual ") + cvrMoneyText(manual) +
                      QStringLiteral(" \u00b7 Total ") + cvrMoneyText(linkedTotal + manual));
    if (linked.isEmpty() && line.clientVariationEntries.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("No client variations have been added."));
        empty->setObjectName(QStringLiteral("cvrHistoryEmpty"));
        m_list->addWidget(empty);
        return;
    }
    // Linked rows come first, in the order the sources arrive. They are read from the statement
    // and not stored as entries of this line, so no delete handler is connected.
    for (const CvrApprovedVariationSource& source : linked) {
        addRow(new ApprovedChangeHistoryRow(cvrVariationSourceDate(source), source.description,
                                            source.bqReference,
                                            QStringLiteral("Financial Statement \u00b7 linked"),
                                            CvrMoney::fromPounds(source.value), std::nullopt, false),
               "linked");
    }
    for (const CvrClientVariationEntry& entry : newestHistoryEntriesFirst(line.clientVariationEntries)) {
        auto* row = new ApprovedChangeHistoryRow(entry.date, entry.description, entry.reference, entry.notes,
                                                 entry.amount, std::nullopt, true);
        const QString id = entry.id;
        connect(row, &ApprovedChangeHistoryRow::deleteRequested, this, [this, id] {
            if (CvrCostLine* current = m_page.line()) {
                current->removeClientVariationEntry(id);
                // False skips the accrual refresh, just as adding a client variation does.
                afterChange(*current, false);
            }
        });
        addRow(row);
    }
}

} // namespace

QCoro::Task<void> showCvrLineHistory(QWidget* parent, CvrHistoryKind kind, CvrHistoryPage page) {
    // The dialog calls its line callback without testing that one was given, so this check is what
    // it relies on. The line is also fetched before `page` is moved from below.
    const CvrCostLine* line = page.line ? page.line() : nullptr;
    if (!line) {
        co_return;
    }
    QPointer<QDialog> dialog = new CvrLineHistoryDialog(parent, kind, std::move(page), *line);
    Completion<std::optional<bool>> closed;
    // Connected before awaitCvrDialog adds its own finished handler, and slots run in the order
    // they were connected, so true is the answer that settles first. If the dialog goes with its
    // parent, the wait ends with nothing instead. The answer is not used; it only marks the end.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(true); });
    // Returns once the dialog has ended, so a caller that waits on this task resumes after the
    // last edit.
    co_await awaitCvrDialog(dialog, closed);
}

} // namespace corvane::cvr
