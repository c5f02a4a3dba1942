/*
 * Builds the rows of the two histories from shared parts: one helper lays down the date and the
 * rule beneath, the constructor adds its own middle columns, and a second helper closes the row
 * with the amount and the delete slot. These steps must run in that order, because each appends to
 * the same horizontal layout. A row keeps no entry data after construction; it passes a click on
 * its button on as deleteRequested without arguments, so the code that creates the row has to
 * remember which entry it stands for.
 */
#include "features/cvr/presentation/table/cvr_history_rows.h"

#include "core/text/uk_format.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

// The name becomes the object name, by which a style sheet or findChild can reach the label. The
// font is copied, changed and set back because a widget hands out its font read-only.
QLabel* historyText(const QString& text, const char* name, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("\u2014") : text; }

// The frame both rows share: date, the caller's middle columns, amount, delete slot; a rule under.
QHBoxLayout* historyFrame(QWidget* row, const std::optional<QDate>& date) {
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 8, 0, 8);
    outer->addLayout(layout);
    auto* rule = new QFrame(row);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
    outer->addWidget(rule);
    QLabel* dateLabel = historyText(cvrHistoryDateText(date), "date", 800, row);
    // The fixed width keeps the columns after the date aligned from row to row, whether it reads
    // as a date or as "Opening".
    dateLabel->setFixedWidth(95);
    layout->addWidget(dateLabel);
    return layout;
}

// Returns null when the entry can't be deleted, so callers must test the result before connecting
// to it.
QToolButton* finishFrame(QHBoxLayout* layout, QWidget* row, CvrMoney amount, int amountWidth, bool deletable,
                         const QString& deleteHover) {
    QLabel* amountLabel = historyText(cvrMoneyText(amount), "amount", 900, row);
    amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amountLabel->setFixedWidth(amountWidth);
    layout->addWidget(amountLabel);
    // The slot is added even when it stays empty; without it the amounts of rows with and without
    // a button would not line up.
    auto* slot = new QWidget(row);
    slot->setFixedWidth(42);
    layout->addWidget(slot);
    if (!deletable) {
        return nullptr;
    }
    auto* button = new QToolButton(slot);
    button->setObjectName(QStringLiteral("deleteEntry"));
    button->setIcon(glyphIcon(QStringLiteral("\u2715"), QColor(0xFFC62828)));
    button->setToolTip(deleteHover);
    button->setAutoRaise(true);
    auto* slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(button);
    return button;
}

} // namespace

// A missing date and an invalid one both read "Opening"; 5 March 2024 reads 05/03/2024.
QString cvrHistoryDateText(const std::optional<QDate>& date) {
    return date && date->isValid() ? text::formatDate(*date, QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Opening");
}

// The value is tested for presence, not size, so a client value of zero is still shown. With both
// parts given they are joined by a middle dot; with one there is no separator, and with neither
// the text is empty.
QString cvrApprovedChangeNotesText(std::optional<CvrMoney> clientApprovedValue, const QString& notes) {
    QStringList parts;
    if (clientApprovedValue) {
        parts << QStringLiteral("Client value ") + cvrMoneyText(*clientApprovedValue);
    }
    if (!notes.isEmpty()) {
        parts << notes;
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

CostHistoryRow::CostHistoryRow(const std::optional<QDate>& date, const QString& supplier, const QString& reference,
                               const QString& notes, CvrMoney amount, bool deletable, QWidget* parent)
    : QWidget(parent) {
    QHBoxLayout* layout = historyFrame(this, date);
    // The stretches 2, 1 and 2 share out what the fixed date, amount and delete widths leave over:
    // of 500 spare pixels, supplier and notes aim for 200 each and the reference for 100.
    layout->addWidget(historyText(supplier.isEmpty() ? QStringLiteral("Not specified") : supplier, "supplier", 700, this),
                      2);
    layout->addWidget(historyText(orDash(reference), "reference", 400, this), 1);
    QLabel* notesLabel = historyText(orDash(notes), "notes", 400, this);
    notesLabel->setWordWrap(true);
    // Long notes wrap but are capped at two text lines, so one entry can't stretch the list.
    notesLabel->setMaximumHeight(notesLabel->fontMetrics().lineSpacing() * 2);
    layout->addWidget(notesLabel, 2);
    m_delete = finishFrame(layout, this, amount, 105, deletable, QStringLiteral("Delete cost entry"));
    if (m_delete) {
        connect(m_delete, &QToolButton::clicked, this, &CostHistoryRow::deleteRequested);
    }
}

ApprovedChangeHistoryRow::ApprovedChangeHistoryRow(const std::optional<QDate>& date, const QString& description,
                                                   const QString& reference, const QString& notes, CvrMoney amount,
                                                   std::optional<CvrMoney> clientApprovedValue, bool deletable,
                                                   QWidget* parent)
    : QWidget(parent) {
    QHBoxLayout* layout = historyFrame(this, date);
    layout->addWidget(historyText(description, "description", 700, this), 3);
    layout->addWidget(historyText(orDash(reference), "reference", 400, this), 1);
    layout->addWidget(historyText(cvrApprovedChangeNotesText(clientApprovedValue, notes), "notes", 400, this), 2);
    m_delete = finishFrame(layout, this, amount, 125, deletable, QStringLiteral("Delete approved change"));
    if (m_delete) {
        connect(m_delete, &QToolButton::clicked, this, &ApprovedChangeHistoryRow::deleteRequested);
    }
}

} // namespace corvane::cvr
