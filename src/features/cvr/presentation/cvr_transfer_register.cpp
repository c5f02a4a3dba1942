/*
 * Shows the posted transfers and contra-charges of a record as rows with amend and delete buttons,
 * and reports each click to a coroutine. showRecord rebuilds the rows and may be called again
 * after a change, while nextChoice is awaited once for each choice. A click settles the current
 * Completion without closing the dialog, so the caller can act on it, refresh the rows and wait
 * again. Closing or destroying the dialog settles it with none and sets a shared flag, which ends
 * that loop.
 */
#include "features/cvr/presentation/cvr_transfer_register.h"

#include "core/text/uk_format.h"
#include "features/cvr/presentation/cvr_dialog_frame.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

// Green stands for both client-value transfers and agreed contra-charges; the glyph and the title
// tell those apart.
const QColor kRegisterGreen(0x10, 0xB9, 0x81);
const QColor kRegisterBlue(0x3B, 0x82, 0xF6);
const QColor kRegisterAmber(0xF5, 0x9E, 0x0B);

struct RegisterRowLook {
    QString glyph;
    QColor colour;
    QString title;
    QString subtitle;
    CvrMoney amount;
};

// Joins the optional leading text, the date and the note, leaving out the last separator when the
// note is empty. The time is converted to local first, so an entry made near midnight shows the
// user's own calendar day.
QString registerSubtitle(QString leading, const DateTime& createdAt, const QString& note) {
    QString subtitle =
        std::move(leading) + text::formatDate(createdAt.toLocal().date(), QStringLiteral("dd MMM yyyy"));
    if (!note.isEmpty()) {
        subtitle += QStringLiteral(" \u00b7 ") + note;
    }
    return subtitle;
}

// Line names are looked up each time the rows are built, so a renamed line shows its present
// description and a deleted one reads "Removed row". The arrow runs from the line that gives to
// the line that receives.
RegisterRowLook registerTransferLook(const CvrRecord& record, const CvrTransfer& transfer, bool income) {
    return {income ? QStringLiteral("\u21c4") : QStringLiteral("\u21c6"),
            income ? kRegisterGreen : kRegisterBlue,
            (income ? QStringLiteral("Client value \u00b7 ") : QStringLiteral("Cost budget \u00b7 ")) +
                cvrTransferLineName(record, transfer.fromLineId) + QStringLiteral(" \u2192 ") +
                cvrTransferLineName(record, transfer.toLineId),
            registerSubtitle(QString(), transfer.createdAt, transfer.note), transfer.amount};
}

// The status opens the subtitle in lower case and also picks the colour: green once agreed, amber
// otherwise. The arrow runs from the responsible line to the affected one.
RegisterRowLook registerContraLook(const CvrRecord& record, const CvrContraCharge& charge) {
    return {QStringLiteral("\u25a4"), charge.isAgreed() ? kRegisterGreen : kRegisterAmber,
            QStringLiteral("Contra-charge \u00b7 ") + cvrTransferLineName(record, charge.responsibleLineId) +
                QStringLiteral(" \u2192 ") + cvrTransferLineName(record, charge.affectedLineId),
            registerSubtitle(cvrContraChargeStatusName(charge.status).toLower() + QStringLiteral(" \u00b7 "),
                             charge.createdAt, charge.note),
            charge.amount};
}

QToolButton* registerRowButton(QWidget* row, const QString& name, const QString& glyph, const QColor& colour,
                               const QString& hover) {
    auto* button = new QToolButton(row);
    button->setObjectName(name);
    button->setIcon(glyphIcon(glyph, colour));
    button->setToolTip(hover);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QString cvrTransferLineName(const CvrRecord& record, const QString& lineId) {
    for (const CvrCostLine& line : record.lines) {
        if (line.id == lineId) {
            return line.description;
        }
    }
    return QStringLiteral("Removed row");
}

CvrTransferRegister::CvrTransferRegister(QWidget* parent)
    : QDialog(parent)
    , m_next(std::make_shared<Completion<std::optional<CvrRegisterChoice>>>())
    , m_closed(std::make_shared<bool>(false)) {
    QVBoxLayout* layout = frameCvrDialog(this, QStringLiteral("cvrRegister"),
                                         QStringLiteral("Review transfers and contra-charges"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumSize(640, 320);
    m_content = new QWidget(scroll);
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_content);
    layout->addWidget(scroll, 1);
    QPushButton* close = newCvrDialogButton(this, QStringLiteral("cvrRegisterClose"), QStringLiteral("Close"),
                                            QStringLiteral("filled"));
    addCvrButtonRow(layout)->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Captures the two shared pointers and not `this`, because destroyed is emitted from the
    // QObject destructor, when this class's members are already gone. The flag is set before the
    // value, so a waiter that resumes at once and calls nextChoice again already finds the
    // register closed.
    const auto settleClosed = [next = m_next, closed = m_closed] {
        *closed = true;
        next->setValue(std::nullopt);
    };
    connect(this, &QDialog::finished, this, settleClosed);
    // Covers a register deleted without being closed, for example along with its parent; otherwise
    // a waiting coroutine would never resume. After a normal close the handler simply runs a
    // second time.
    connect(this, &QObject::destroyed, settleClosed);
}

void CvrTransferRegister::showRecord(const CvrRecord& record) {
    // takeAt hands over the layout item but not its widget, so both need deleting. Widgets go
    // through deleteLater because a refresh may run inside the click of a button in one of these
    // rows. Until the event loop deletes them, old rows still exist under the same object names as
    // the new ones.
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    if (record.transfers.isEmpty() && record.incomeTransfers.isEmpty() && record.contraCharges.isEmpty()) {
        auto* empty =
            new QLabel(QStringLiteral("No transfers or contra-charges have been posted yet."), m_content);
        empty->setObjectName(QStringLiteral("cvrRegisterEmpty"));
        m_body->addWidget(empty);
        m_body->addStretch();
        return;
    }
    const auto addRow = [&](const RegisterRowLook& look, CvrTransferKind kind, const QString& entryId) {
        auto* row = new QWidget(m_content);
        row->setObjectName(QStringLiteral("cvrRegisterRow"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(4, 6, 4, 6);
        auto* icon = new QLabel(row);
        icon->setObjectName(QStringLiteral("cvrRegisterRowIcon"));
        icon->setPixmap(glyphPixmap(look.glyph, look.colour, 22));
        // Keeps the colour readable as text, which the pixmap does not offer: kRegisterGreen
        // becomes "#10B981".
        icon->setProperty("kindColour", look.colour.name(QColor::HexRgb).toUpper());
        rowLayout->addWidget(icon);
        auto* texts = new QVBoxLayout();
        auto* title = new QLabel(look.title, row);
        title->setObjectName(QStringLiteral("cvrRegisterRowTitle"));
        auto* subtitle = new QLabel(look.subtitle, row);
        subtitle->setObjectName(QStringLiteral("cvrRegisterRowSubtitle"));
        subtitle->setStyleSheet(QStringLiteral("color: #475569;"));
        texts->addWidget(title);
        texts->addWidget(subtitle);
        rowLayout->addLayout(texts, 1);
        auto* amount = new QLabel(cvrMoneyText(look.amount), row);
        amount->setObjectName(QStringLiteral("cvrRegisterRowAmount"));
        rowLayout->addWidget(amount);
        QToolButton* amend =
            registerRowButton(row, QStringLiteral("cvrRegisterAmend"), QStringLiteral("\u270e"),
                              QColor(0x47, 0x55, 0x69), QStringLiteral("Amend transfer"));
        QToolButton* remove =
            registerRowButton(row, QStringLiteral("cvrRegisterDelete"), QStringLiteral("\u2715"),
                              QColor(0xC6, 0x28, 0x28), QStringLiteral("Delete transfer"));
        rowLayout->addWidget(amend);
        rowLayout->addWidget(remove);
        // The kind and the entry id are captured by value, so the buttons keep working after the
        // record passed to showRecord is gone. Both are needed, since the kind tells which of the
        // three lists the id belongs to.
        connect(amend, &QToolButton::clicked, this, [this, kind, entryId] {
            choose({CvrRegisterChoice::Action::amend, kind, entryId});
        });
        connect(remove, &QToolButton::clicked, this, [this, kind, entryId] {
            choose({CvrRegisterChoice::Action::remove, kind, entryId});
        });
        m_body->addWidget(row);
    };
    // Newest first. Reverse iterators rather than a reversed view: clang 14 cannot build
    // libstdc++'s ranges.
    for (auto transfer = record.incomeTransfers.crbegin(); transfer != record.incomeTransfers.crend(); ++transfer) {
        addRow(registerTransferLook(record, *transfer, true), CvrTransferKind::income, transfer->id);
    }
    for (auto transfer = record.transfers.crbegin(); transfer != record.transfers.crend(); ++transfer) {
        addRow(registerTransferLook(record, *transfer, false), CvrTransferKind::budget, transfer->id);
    }
    for (auto charge = record.contraCharges.crbegin(); charge != record.contraCharges.crend(); ++charge) {
        addRow(registerContraLook(record, *charge), CvrTransferKind::contra, charge->id);
    }
    // The content is stretched to fill the scroll area, so this spacer takes up the spare height
    // and keeps a few rows together at the top.
    m_body->addStretch();
}

void CvrTransferRegister::choose(CvrRegisterChoice choice) {
    m_next->setValue(std::move(choice));
}

QCoro::Task<std::optional<CvrRegisterChoice>> CvrTransferRegister::nextChoice() {
    // A close that happened between two calls has already settled m_next, and the step below would
    // replace that with a fresh Completion nobody would settle. Testing the flag first returns
    // none instead of waiting forever.
    if (*m_closed) {
        co_return std::nullopt;
    }
    // A settled Completion holds an answer from before this call, so it is discarded and a click
    // made between calls does not count. The new one is assigned through the pointer, not by
    // replacing the pointer, so the closing handler, which holds the same pointer, settles the
    // current one.
    if (m_next->isSettled()) {
        *m_next = Completion<std::optional<CvrRegisterChoice>>();
    }
    // The local copy lives in the coroutine frame, so the wait can end properly even if the
    // register is destroyed meanwhile; no member is touched after resuming.
    const Completion<std::optional<CvrRegisterChoice>> next = *m_next;
    co_return co_await next;
}

} // namespace corvane::cvr
