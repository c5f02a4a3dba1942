/*
 * Shows one valuation entry as an editable row and reports changes to its owner as small functions
 * to apply to the entry, sent with the entry id. The owner's answer comes back through setEntry(),
 * which refreshes the fields. The value field carries the state: m_lastValue is what the entry is
 * taken to hold, m_valueBeforeEdit is what a refused text falls back to, and the refusal label's
 * visibility records whether the typed text is refused. The date goes through a coroutine that
 * waits for the picker.
 */
#include "features/commercial/presentation/statement_view/current_valuation_entry_row.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

CurrentValuationEntryRow::CurrentValuationEntryRow(qint64 entryId, Operations operations, QWidget* parent)
    : QWidget(parent)
    , m_entryId(entryId)
    , m_operations(std::move(operations))
    , m_description(new QLineEdit(this))
    , m_date(new QPushButton(this))
    , m_value(new QLineEdit(this))
    , m_valueRefusal(new QLabel(this))
    , m_remove(new QToolButton(this)) {
    setObjectName(QStringLiteral("valuation-row-") + QString::number(entryId));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    // An ignored width hint leaves the width to the stretch factors, so columns line up from row
    // to row whatever their text. With 1000 px to share, description, date and value get 500, 200
    // and 300.
    const auto place = [row](QWidget* cell, int flex) {
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cell, flex);
    };

    m_description->setObjectName(QStringLiteral("valuationDescription"));
    applyGridInputDecoration(m_description, QStringLiteral("Description"));
    // textEdited fires for the user's typing and not for setText(), so filling the field from code
    // reports no change.
    connect(m_description, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([text](CommercialValuationEntry& entry) { entry.description = text; });
    });
    place(m_description, 5);

    m_date->setObjectName(QStringLiteral("valuationDate"));
    m_date->setIcon(glyphIcon(QStringLiteral("\U0001F4C5"), QColor(0x475569)));
    m_date->setLayoutDirection(Qt::RightToLeft);
    m_date->setStyleSheet(QStringLiteral("QPushButton { background: #FFFFFF; color: #111827; border: 1px solid #D1D5DB;"
                                         " border-radius: 7px; padding: 8px; font-weight: 700; text-align: left; }"));
    connect(m_date, &QPushButton::clicked, this, [this] { fireAndForget(chooseDate()); });
    place(m_date, 2);

    m_value->setObjectName(QStringLiteral("valuationValue"));
    applyGridInputDecoration(m_value, QString());
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    // The pound sign is a label laid over the field and not part of its text, so the reported
    // value holds just what was typed. The text margin below keeps the typing clear of it.
    auto* prefix = new QLabel(QStringLiteral("\u00A3 "), m_value);
    prefix->setStyleSheet(QStringLiteral("color: #475569; font-weight: 700; background: transparent; border: none;"));
    prefix->move(10, 9);
    m_value->setTextMargins(18, 0, 0, 0);
    m_valueRefusal->setObjectName(QStringLiteral("valuationValueError"));
    m_valueRefusal->setText(QStringLiteral("Enter pounds, for example 1,250.50 or 12 x 450"));
    m_valueRefusal->setWordWrap(true);
    m_valueRefusal->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 11px;"));
    m_valueRefusal->hide();
    // Typing "12k" over a stored "500" reports "1", then "12", and at the "k" reports "500" again,
    // while the field keeps "12k" and the refusal shows.
    connect(m_value, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool reads = statementMoneyTextReads(text);
        m_valueRefusal->setVisible(!reads);
        // Key by key "12k" reads "12" on its way: once it stops reading, the value from before
        // the edit is put back, so nothing that was not meant is kept.
        const QString taken = reads ? text : m_valueBeforeEdit;
        // Further refused keys give the same fallback, so going on from "12k" to "12kg" reports
        // nothing more.
        if (taken == m_lastValue) {
            return;
        }
        // Set before change(): if the owner answers at once through setEntry(), the entry's value
        // must already match m_lastValue, or the half-typed number would pass for an outside
        // change and become the fallback.
        m_lastValue = taken;
        change([taken](CommercialValuationEntry& entry) { entry.value = taken; });
    });
    // Return or loss of focus ends the edit. An accepted value becomes the fallback for the next
    // edit; a refused text leaves the fallback as it was.
    connect(m_value, &QLineEdit::editingFinished, this, [this] {
        if (!m_valueRefusal->isVisibleTo(this)) {
            m_valueBeforeEdit = m_lastValue;
        }
    });
    auto* valueColumn = new QWidget(this);
    auto* valueLayout = new QVBoxLayout(valueColumn);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(2);
    m_value->setParent(valueColumn);
    m_valueRefusal->setParent(valueColumn);
    valueLayout->addWidget(m_value);
    valueLayout->addWidget(m_valueRefusal);
    // The handlers and setEntry() read this label's visibility as state, so the row has to start
    // with it hidden. They ask isVisibleTo(this), which gives the right answer even while the row
    // itself is off screen.
    m_valueRefusal->hide();
    place(valueColumn, 3);

    m_remove->setObjectName(QStringLiteral("removeValuation"));
    m_remove->setIcon(glyphIcon(QStringLiteral("\u2715"), QColor(0x64748B)));
    m_remove->setToolTip(QStringLiteral("Remove valuation / invoice"));
    m_remove->setAutoRaise(true);
    m_remove->setFixedWidth(52);
    connect(m_remove, &QToolButton::clicked, this, [this] {
        if (m_operations.remove) {
            m_operations.remove(m_entryId);
        }
    });
    row->addWidget(m_remove);
}

void CurrentValuationEntryRow::setEntry(const CommercialValuationEntry& entry) {
    takeValue(m_description, entry.description);
    // A refused text waits for its fix unless the entry's value changed meanwhile.
    if (!m_valueRefusal->isVisibleTo(this) || entry.value != m_lastValue) {
        // A value that differs from the last one reported came from outside this row, so it also
        // becomes the fallback. The row's own edits compare equal when they come back, which keeps
        // "500" as the fallback while "1" and "12" pass through.
        if (entry.value != m_lastValue) {
            m_valueBeforeEdit = entry.value;
        }
        m_valueRefusal->hide();
        takeValue(m_value, entry.value);
        m_lastValue = m_value->text();
    }
    // The raw date is kept for the picker to parse, because the button shows the text made by
    // valuationDateText().
    m_storedDate = entry.date;
    const QString dateText = valuationDateText(entry.date);
    if (m_date->text() != dateText) {
        m_date->setText(dateText);
    }
}

// The edit travels as a function that sets one field, so the entry's other fields stay as the
// owner has them. The callers' lambdas hold their text by value and can run after the signal
// handler has returned. With no update callback the edit is dropped.
void CurrentValuationEntryRow::change(std::function<void(CommercialValuationEntry&)> apply) {
    if (m_operations.update) {
        m_operations.update(m_entryId, std::move(apply));
    }
}

QCoro::Task<void> CurrentValuationEntryRow::chooseDate() {
    ResumeGuard<CurrentValuationEntryRow> self(this);
    CorvaneDatePickerOptions options;
    options.initialDate = parseCommercialDate(m_storedDate).value_or(QDate::currentDate());
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(QDate::currentDate().year() + 10, 12, 31);
    options.helpText = QStringLiteral("Select valuation / invoice date");
    options.initialEntryMode = DatePickerEntryMode::Calendar;
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, std::move(options));
    // The row can be deleted while the picker is open, so the guard is tested before a member is
    // touched. A picker closed without a date changes nothing.
    if (!self || !picked) {
        co_return;
    }
    // The button is not changed here: its text follows when the entry returns through setEntry().
    const QString text = picked->toString(QStringLiteral("dd/MM/yyyy"));
    change([text](CommercialValuationEntry& entry) { entry.date = text; });
}

} // namespace corvane::commercial
