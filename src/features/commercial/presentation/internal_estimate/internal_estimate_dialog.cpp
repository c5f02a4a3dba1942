/*
 * Shows a site estimate read-only and resolves to whether the user asked to copy it. It copies
 * nothing itself: true tells the caller to do so. The whole dialog is built and connected first,
 * then opened, and the coroutine waits until it finishes or is destroyed; every ending other than
 * the copy button gives false.
 */
#include "features/commercial/presentation/internal_estimate/internal_estimate_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// Shared by the notice, the list and the notes, so that their edges line up.
constexpr int kEstimateWidth = 680;
// An upper limit, not a fixed height: shorter lists shrink to fit.
constexpr int kEstimateListHeight = 360;

// Labour spells out its sum, with the total taken from the item itself. Other items show quantity
// and unit, so 12 with a blank unit reads "12 units".
QString estimateItemLine(const variations::VariationResourceItem& item) {
    if (item.type == variations::VariationResourceType::labour) {
        return resourceNumber(item.quantity) + QString::fromUtf8(" people \u00D7 ") + resourceNumber(item.hoursPerPerson) +
               QStringLiteral(" hrs = ") + resourceNumber(item.totalLabourHours()) + QStringLiteral(" hrs");
    }
    const QString unit = item.unit.trimmed().isEmpty() ? QStringLiteral("units") : item.unit;
    return resourceNumber(item.quantity) + QStringLiteral(" ") + unit;
}

// Widgets are made here without a parent; the layouts hand the labels to the row, and the row is
// owned by the list once it is added there.
QWidget* estimateItemRow(const variations::VariationResourceItem& item) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("internalEstimateItem"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    // The symbol sets labour apart from the rest; materials and plant share one.
    auto* icon = new QLabel(item.type == variations::VariationResourceType::labour ? QString::fromUtf8("\u263A")
                                                                                    : QString::fromUtf8("\u25A3"));
    icon->setStyleSheet(QStringLiteral("color: #0F766E; font-size: 18px;"));
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* description = new QLabel(item.description);
    description->setStyleSheet(QStringLiteral("font-weight: 700;"));
    description->setWordWrap(true);
    texts->addWidget(description);
    auto* amounts = new QLabel(estimateItemLine(item));
    amounts->setObjectName(QStringLiteral("internalEstimateAmounts"));
    texts->addWidget(amounts);
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

QCoro::Task<bool> reviewInternalEstimateDialog(QWidget* context, variations::VariationResourceEstimate estimate) {
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("internalEstimateDialog"));
    dialog->setWindowTitle(QStringLiteral("Internal site resource estimate"));
    dialog->setModal(true);
    // The light theme is applied whatever the application uses, which the fixed light colours
    // below depend on.
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Internal site resource estimate"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    layout->addWidget(title);
    auto* notice = new QLabel(QStringLiteral("Internal information from the Site Manager / Project Manager. It is provided to "
                                             "help the QS price the variation and is never included on a client link or report."));
    notice->setObjectName(QStringLiteral("internalEstimateNotice"));
    notice->setWordWrap(true);
    notice->setFixedWidth(kEstimateWidth);
    notice->setStyleSheet(QStringLiteral("color: #115E59; background: #CCFBF1; border: 1px solid #5EEAD4;"
                                         " border-radius: 8px; padding: 10px;"));
    layout->addWidget(notice);

    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 8, 0);
    listLayout->setSpacing(0);
    for (qsizetype index = 0; index < estimate.items.size(); ++index) {
        // Dividers go between items only: three items get two, and a single item none.
        if (index > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
            listLayout->addWidget(divider);
        }
        listLayout->addWidget(estimateItemRow(estimate.items.at(index)));
    }
    // Takes up spare height, so the rows stay together at the top.
    listLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("internalEstimateList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    scroll->setFixedWidth(kEstimateWidth);
    list->adjustSize();
    // Measured after the rows are in, as the hint depends on them. A list 150 high gets a 150 high
    // area; one of 900 is held at 360 and scrolls.
    scroll->setFixedHeight(std::min(kEstimateListHeight, list->sizeHint().height()));
    layout->addWidget(scroll);
    const QString notes = estimate.notes.trimmed();
    // Blank notes add no label, so no empty gap appears above the buttons.
    if (!notes.isEmpty()) {
        auto* shown = new QLabel(notes);
        shown->setObjectName(QStringLiteral("internalEstimateNotes"));
        shown->setWordWrap(true);
        shown->setFixedWidth(kEstimateWidth);
        shown->setStyleSheet(QStringLiteral("font-weight: 700;"));
        layout->addWidget(shown);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("internalEstimateClose"));
    auto* copy = new QPushButton(QStringLiteral("Copy into QS draft breakdown"));
    copy->setObjectName(QStringLiteral("internalEstimateCopy"));
    buttons->addWidget(close);
    buttons->addWidget(copy);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(copy, &QPushButton::clicked, dialog, &QDialog::accept);

    Completion<bool> answered;
    // Covers both buttons as well as Escape and the window's close button, which reject the dialog
    // and so give false.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // The context owns the dialog and may take it down unanswered; without this the coroutine
    // would wait for good. The flag is shared by value because this also runs after the coroutine
    // has ended, when the deletion below takes effect.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(false);
    });
    // Does not block: the answer arrives through the connections made above.
    dialog->open();
    const bool copyAsked = co_await answered;
    if (!*gone && dialog) {
        // Deferred, since the coroutine may have been resumed from within the dialog's finished
        // signal. When the dialog is already being destroyed, nothing is left to delete.
        dialog->deleteLater();
    }
    co_return copyAsked;
}

} // namespace corvane::commercial
