/*
 * Lets the user split a variation's approved client value across CVR rows and returns the split
 * once it passes the check on saving. The dialog works on m_allocations, a copy, and each row's
 * handlers find their entry there by index. Adding or removing an entry therefore needs
 * rebuildRows, while editing one needs only refresh, which updates the totals and the error text.
 * save either shows the problem and stays open or accepts. showCvrAllocationDialog waits for that
 * answer and copes with the dialog being destroyed first.
 */
#include "features/commercial/presentation/cvr_allocation/cvr_allocation_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/domain/statement_money.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

constexpr int kAllocationDialogWidth = 820;
// Beyond this height the list scrolls instead of making the dialog taller.
constexpr int kAllocationListMaxHeight = 340;
constexpr int kAllocationRowGap = 10;
constexpr int kClientValueWidth = 145;
constexpr int kValueOnlyWidth = 125;

QString destinationEntry(const CvrAllocationDestination& destination) {
    return destination.sectionLabel + QStringLiteral(" \u00B7 ") + destination.description;
}

} // namespace

// m_approved has to be initialised before m_errorText, which is worked out from it. The
// allocations are copied, so cancelling leaves the line's own unchanged.
CvrAllocationDialog::CvrAllocationDialog(const CommercialLine& line, std::vector<CvrAllocationDestination> destinations,
                                         QWidget* parent)
    : QDialog(parent)
    , m_approved(approvedClientValue(line))
    , m_destinations(std::move(destinations))
    , m_allocations(line.cvrAllocations)
    , m_errorText(cvrAllocationStartingError(m_approved)) {
    setObjectName(QStringLiteral("cvrAllocationDialog"));
    setWindowTitle(QStringLiteral("Allocate variation value to the CVR"));
    setModal(true);
    setFixedWidth(kAllocationDialogWidth);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Allocate variation value to the CVR"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    layout->addWidget(title);
    const QString item = line.item.isEmpty() ? QStringLiteral("Variation") : line.item;
    auto* heading = new QLabel(item + QStringLiteral(" \u00B7 ") + line.description + QStringLiteral("\n") +
                               QStringLiteral("Approved client value: ") + moneyText(m_approved));
    heading->setObjectName(QStringLiteral("cvrAllocationHeading"));
    // The heading contains text from the line. As plain text, any markup in it is shown literally
    // and the line break before the approved value is kept.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(heading);
    auto* intro = new QLabel(QStringLiteral("Split the client value across any CVR rows. Each allocation will request its own "
                                            "forecast cost unless it is marked value only."));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_empty = new QLabel(QStringLiteral("No CVR allocations added yet."));
    m_empty->setObjectName(QStringLiteral("cvrAllocationNone"));
    m_empty->setStyleSheet(QStringLiteral("color: #475569;"));
    layout->addWidget(m_empty);
    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 8, 0);
    m_rows->setSpacing(kAllocationRowGap);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("cvrAllocationList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(list);
    // The rows sit on the dialog's own white, not the scroll area's panel colour.
    m_scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    list->setObjectName(QStringLiteral("cvrAllocationRows"));
    list->setStyleSheet(QStringLiteral("#cvrAllocationRows { background: transparent; }"));
    layout->addWidget(m_scroll);

    auto* totals = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Add allocation"));
    m_add->setObjectName(QStringLiteral("cvrAllocationAdd"));
    totals->addWidget(m_add);
    totals->addStretch(1);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("cvrAllocationSummary"));
    totals->addWidget(m_summary);
    layout->addLayout(totals);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("cvrAllocationError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #DC2626;"));
    layout->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("cvrAllocationCancel"));
    m_save = new QPushButton(QStringLiteral("Save allocations"));
    m_save->setObjectName(QStringLiteral("cvrAllocationSave"));
    // Enter in an amount field therefore tries to save.
    m_save->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] {
        // The new entry is offered what is still unallocated: with 1,000 approved and 600
        // allocated, 400 is passed on. The remainder is worked out before the entry joins the
        // list.
        m_allocations.push_back(newCvrAllocation(m_approved, m_approved - allocatedTotal(m_allocations)));
        rebuildRows();
        refresh();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &CvrAllocationDialog::save);
    rebuildRows();
    refresh();
}

// Makes one row widget for each allocation, in order, and fits the list and the dialog to them.
// The totals are left alone, so callers follow with refresh.
void CvrAllocationDialog::rebuildRows() {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // The row may be the one whose remove button is still being pressed: it goes later.
        if (QWidget* row = item->widget()) {
            row->hide();
            // Taken out of the list at once, so until it is deleted the old row is neither drawn
            // nor found among the dialog's children.
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    for (size_t index = 0; index < m_allocations.size(); ++index) {
        QWidget* row = allocationRow(index);
        m_rows->addWidget(row);
        // Shown now, so the list's height below counts it.
        row->show();
    }
    m_empty->setVisible(m_allocations.empty());
    m_scroll->setVisible(!m_allocations.empty());
    QWidget* list = m_scroll->widget();
    list->adjustSize();
    const int listHeight = list->sizeHint().height();
    // Only a list taller than its cap scrolls; a stale bar would otherwise linger after a change.
    m_scroll->setVerticalScrollBarPolicy(listHeight > kAllocationListMaxHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At 36 pixels a row with gaps of 10, three rows need 128 and the list is exactly that high.
    // Eight rows need 358, so the list stays at 340 and scrolls.
    m_scroll->setFixedHeight(std::min(kAllocationListMaxHeight, listHeight));
    // The dialog's width is fixed, so this changes only its height, which also shrinks again when
    // rows are removed.
    adjustSize();
}

// The handlers keep the index and look the entry up each time, because adding an entry may move
// the others in memory. An index holds good only until the list next changes length. The reference
// below serves only while the row is being built.
QWidget* CvrAllocationDialog::allocationRow(size_t index) {
    const CommercialCvrAllocation& allocation = m_allocations[index];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("cvrAllocationRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* destination = new QComboBox;
    destination->setObjectName(QStringLiteral("cvrAllocationDestination"));
    destination->setPlaceholderText(QStringLiteral("CVR destination"));
    destination->setToolTip(QStringLiteral("CVR destination"));
    destination->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    destination->setMinimumContentsLength(12);
    destination->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    destination->view()->setTextElideMode(Qt::ElideRight);
    int shown = -1;
    for (size_t choice = 0; choice < m_destinations.size(); ++choice) {
        destination->addItem(destinationEntry(m_destinations[choice]));
        // The first match wins if several destinations carry the same line id; with no match,
        // shown stays -1.
        if (shown < 0 && m_destinations[choice].lineId == allocation.cvrLineId) {
            shown = int(choice);
        }
    }
    // A CVR line that no longer exists shows no destination; its stored fields stay until another is chosen.
    destination->setCurrentIndex(shown);
    // Sent only for the user's choice, so setting the current index above does not overwrite the
    // stored allocation.
    connect(destination, &QComboBox::activated, this, [this, index](int choice) {
        if (choice < 0 || size_t(choice) >= m_destinations.size()) {
            return;
        }
        allocateTo(m_allocations[index], m_destinations[size_t(choice)]);
        // The change may have cured the problem that the last save reported, so its message is
        // dropped. The allocations are not checked again until the next save.
        resetError();
        refresh();
    });
    layout->addWidget(destination, 1);

    auto* value = new QWidget;
    value->setFixedWidth(kClientValueWidth);
    auto* valueLayout = new QHBoxLayout(value);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(2);
    valueLayout->addWidget(new QLabel(QStringLiteral("\u00A3 ")));
    auto* amount = new QLineEdit(allocation.amount);
    amount->setObjectName(QStringLiteral("cvrAllocationAmount"));
    amount->setPlaceholderText(QStringLiteral("Client value"));
    amount->setToolTip(QStringLiteral("Client value"));
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(amount, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        // The text is kept just as typed, even when it is not yet a complete number.
        m_allocations[index].amount = text;
        resetError();
        refresh();
    });
    valueLayout->addWidget(amount, 1);
    layout->addWidget(value);

    auto* valueOnly = new QCheckBox(QStringLiteral("Value only"));
    valueOnly->setObjectName(QStringLiteral("cvrAllocationValueOnly"));
    valueOnly->setFixedWidth(kValueOnlyWidth);
    // Set before connecting, because toggled also fires when code changes the box.
    valueOnly->setChecked(allocation.valueOnly);
    connect(valueOnly, &QCheckBox::toggled, this, [this, index](bool checked) {
        m_allocations[index].valueOnly = checked;
        refresh();
    });
    layout->addWidget(valueOnly);

    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("cvrAllocationRemove"));
    remove->setText(QStringLiteral("\u2715"));
    remove->setToolTip(QStringLiteral("Remove allocation"));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, index] {
        // Later entries move down by one: removing index 1 of four turns 2 and 3 into 1 and 2. The
        // rebuild gives each row a handler with its new index.
        m_allocations.erase(m_allocations.begin() + qsizetype(index));
        rebuildRows();
        refresh();
    });
    layout->addWidget(remove);
    return row;
}

// Recomputes the summary from m_allocations and shows m_errorText as it stands; it does no
// checking and leaves the row widgets alone, so typing keeps its focus.
void CvrAllocationDialog::refresh() {
    const Money total = allocatedTotal(m_allocations);
    // Goes negative when more than the approved value is allocated: 1,000 approved with 1,100
    // allocated leaves -100.
    const Money remaining = m_approved - total;
    m_summary->setText(QStringLiteral("Allocated ") + moneyText(total) + QStringLiteral(" \u00B7 Remaining ") +
                       moneyText(remaining));
    // Green when allocationsBalance accepts the remainder, amber when it does not.
    m_summary->setStyleSheet(QStringLiteral("font-weight: 800; color: %1;")
                                 .arg(allocationsBalance(remaining) ? QStringLiteral("#07843D") : QStringLiteral("#B45309")));
    m_error->setText(m_errorText);
    m_error->setVisible(!m_errorText.isEmpty());
}

// Goes back to the message the dialog opened with, if there was one, and not simply to none. It
// only changes the text; refresh has to follow to show it.
void CvrAllocationDialog::resetError() { m_errorText = cvrAllocationStartingError(m_approved); }

void CvrAllocationDialog::save() {
    // The only check before closing. A problem is shown in place of the present message, and the
    // entries stay as typed for correction.
    if (const std::optional<QString> problem = cvrAllocationsProblem(m_approved, m_allocations)) {
        m_errorText = *problem;
        refresh();
        return;
    }
    accept();
}

// The result has a value only when the user saved. Cancelling, closing, or losing the dialog along
// with its context gives none.
QCoro::Task<std::optional<std::vector<CommercialCvrAllocation>>>
showCvrAllocationDialog(QWidget* context, CommercialLine line, std::vector<CvrAllocationDestination> destinations) {
    QPointer<CvrAllocationDialog> dialog = new CvrAllocationDialog(line, std::move(destinations), context);
    Completion<bool> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // This also fires after an ordinary answer, when deleteLater takes effect and the coroutine
    // may already have ended. It therefore holds its own copies and touches neither the dialog nor
    // the coroutine's locals.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(false);
    });
    // Returns at once, unlike exec, so the wait below does not need a nested event loop.
    dialog->open();
    const bool saved = co_await answered;
    std::optional<std::vector<CommercialCvrAllocation>> result;
    if (!*gone && dialog) {
        if (saved) {
            // Read while the dialog still exists; it is deleted just after this.
            result = dialog->allocations();
        }
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace corvane::commercial
