/*
 * Words the questions asked before a summary or a cost line is removed, and runs the small dialogs
 * for naming a summary, confirming a removal and choosing a CVR to duplicate. The prompt functions
 * just read the record and return texts, which confirmCvrRemoval then shows. The two dialogs built
 * here work alike: a button or the Enter key sets the answer and closes the dialog, and closing it
 * in any other way answers none. Nothing here changes a record; acting on the answer is left to
 * the caller.
 */
#include "features/cvr/presentation/cvr_structure_dialogs.h"

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_source_sync.h"
#include "features/cvr/presentation/cvr_dialog_frame.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

const char* const kRemoveButtonStyle =
    "QPushButton { background: #c62828; color: white; border: none; border-radius: 8px; padding: 8px 16px; }";

QString moneyOf(qint64 pence) {
    return cvrMoneyText(CvrMoney::fromPence(pence));
}

// Zero takes the plural as well: "0 cost lines", "1 cost line", "2 cost lines".
QString costLineCount(qsizetype count) {
    return QString::number(count) + QStringLiteral(" cost line") + (count == 1 ? QString() : QStringLiteral("s"));
}

// Returns copies in the order of the record, so the result doesn't depend on the record staying
// unchanged. A section without lines gives an empty list.
QList<CvrCostLine> linesOfSection(const CvrRecord& record, const CvrSectionDefinition& section) {
    QList<CvrCostLine> lines;
    for (const CvrCostLine& line : record.lines) {
        if (line.sectionId() == section.id) {
            lines << line;
        }
    }
    return lines;
}

// The three figures quoted in a summary's removal prompt, in pence. They start at zero, which is
// also the result for no lines.
struct SectionSums {
    qint64 budget = 0;
    qint64 actual = 0;
    qint64 forecast = 0;
};

SectionSums sumsOf(const QList<CvrCostLine>& lines) {
    SectionSums sums;
    for (const CvrCostLine& line : lines) {
        sums.budget += line.revisedBudgetPence();
        sums.actual += line.actualCostPence();
        sums.forecast += line.forecastFinalCostPence();
    }
    return sums;
}

} // namespace

// Each figure is tested by itself instead of being added up: an income transfer of 5000 pence and
// a contra charge adjustment of -5000 would sum to zero, yet the line still counts as financial. A
// line with every figure at zero can still count through its entries.
bool cvrLineHoldsFinancialInformation(const CvrCostLine& line) {
    const qint64 values[] = {line.clientValuePence(),   line.incomeTransferPence(), line.contraChargeAdjustmentPence(),
                             line.revisedBudgetPence(), line.committedCostPence(),  line.actualCostPence(),
                             line.accruedCostPence(),   line.forecastToCompletePence()};
    return std::any_of(std::begin(values), std::end(values), [](qint64 pence) { return pence != 0; }) ||
           cvrLineHasEntries(line);
}

bool cvrSectionHoldsFinancialInformation(const CvrRecord& record, const CvrSectionDefinition& section) {
    const QList<CvrCostLine> lines = linesOfSection(record, section);
    const SectionSums sums = sumsOf(lines);
    // The entries are asked about as well, so a section whose three sums are zero still counts
    // when one of its lines has entries.
    return sums.budget != 0 || sums.actual != 0 || sums.forecast != 0 ||
           std::any_of(lines.begin(), lines.end(), [](const CvrCostLine& line) { return cvrLineHasEntries(line); });
}

// Picks one of three messages: no lines, lines with financial information, or lines without it. In
// the financial case the confirm button says so too, and the message quotes the sums the user is
// about to exclude.
CvrRemovalPrompt cvrSectionRemovalPrompt(const CvrRecord& record, const CvrSectionDefinition& section) {
    const QList<CvrCostLine> lines = linesOfSection(record, section);
    const bool financial = cvrSectionHoldsFinancialInformation(record, section);
    CvrRemovalPrompt prompt;
    prompt.title = QStringLiteral("Remove ") + section.name + QStringLiteral("?");
    prompt.keepLabel = QStringLiteral("Keep summary");
    prompt.confirmLabel = financial ? QStringLiteral("Remove financial summary") : QStringLiteral("Remove summary");
    // A section without lines can't be financial, since its sums are zero and there are no entries
    // to find, so testing for it first hides no warning.
    if (lines.isEmpty()) {
        prompt.message = QStringLiteral("This summary will be removed from this CVR.");
    } else if (financial) {
        const SectionSums sums = sumsOf(lines);
        prompt.message = QStringLiteral("This summary contains financial information and ") + costLineCount(lines.size()) +
                         QStringLiteral(".\n\nCurrent budget: ") + moneyOf(sums.budget) +
                         QStringLiteral("\nCost to date: ") + moneyOf(sums.actual) +
                         QStringLiteral("\nForecast final cost: ") + moneyOf(sums.forecast) +
                         QStringLiteral("\n\nRemoving it will exclude these live values from the CVR. Closed period "
                                        "snapshots will remain unchanged.");
    } else {
        prompt.message = QStringLiteral("This will remove the summary and its ") + costLineCount(lines.size()) +
                         QStringLiteral(" from this CVR.");
    }
    return prompt;
}

// Two facts about the line shape the prompt. Whether it is managed by a source sets the verb, Omit
// or Delete; whether it holds financial information adds the figures and the word "financial" to
// the button. A linked line with a budget thus gets "Omit financial row", an empty line of the
// user's own "Delete row".
CvrRemovalPrompt cvrLineRemovalPrompt(const CvrCostLine& line) {
    const bool financial = cvrLineHoldsFinancialInformation(line);
    const QString verb = line.sourceManaged ? QStringLiteral("Omit") : QStringLiteral("Delete");
    CvrRemovalPrompt prompt;
    prompt.title = verb + QStringLiteral(" ") + line.description + QStringLiteral("?");
    // The section prompt says "Keep summary" here; confirmCvrRemoval puts this text on its cancel
    // button.
    prompt.keepLabel = QStringLiteral("Keep row");
    prompt.confirmLabel = verb + (financial ? QStringLiteral(" financial row") : QStringLiteral(" row"));
    if (financial) {
        prompt.message = QStringLiteral("This row contains financial information.\n\nClient income: ") +
                         moneyOf(line.clientValuePence()) + QStringLiteral("\nCurrent budget: ") +
                         moneyOf(line.revisedBudgetPence()) + QStringLiteral("\nCost to date: ") +
                         moneyOf(line.actualCostPence()) + QStringLiteral("\nForecast final cost: ") +
                         moneyOf(line.forecastFinalCostPence()) + QStringLiteral("\n\n") +
                         (line.sourceManaged ? QStringLiteral("It will be omitted from this live CVR and will not be "
                                                              "automatically added again.")
                                             : QStringLiteral("It will be deleted from this live CVR.")) +
                         QStringLiteral(" Closed period snapshots will remain unchanged.");
    } else {
        prompt.message = line.sourceManaged ? QStringLiteral("This linked row will be omitted from the live CVR and "
                                                             "will not be automatically added again.")
                                            : QStringLiteral("This row will be deleted from the live CVR.");
    }
    return prompt;
}

// The texts are taken by value because a coroutine keeps its own copy of such parameters.
// References to the caller's strings could dangle once the dialog is being awaited. The result is
// the trimmed name, or none when the user backs out; a blank field submitted gives an empty
// string, which is not the same as none.
QCoro::Task<std::optional<QString>> askCvrSummaryName(QWidget* parent, QString title, QString confirmLabel,
                                                      QString currentName) {
    const QString name = QStringLiteral("cvrSummaryName");
    QVBoxLayout* layout = nullptr;
    // The parent may delete the dialog while it is open, and the guarded pointer then turns null
    // instead of dangling.
    QPointer<QDialog> dialog = newCvrDialog(parent, name, title, layout);
    auto* label = new QLabel(QStringLiteral("Summary name"), dialog);
    auto* field = new QLineEdit(currentName, dialog);
    field->setObjectName(name + QStringLiteral("Field"));
    field->setPlaceholderText(QStringLiteral("e.g. Design fees"));
    field->setMinimumWidth(380);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(name + QStringLiteral("Cancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    // In a QDialog, push buttons answer to Enter by default. With that on, Enter in the field
    // could press Cancel besides submitting the name, so it is turned off for both buttons and
    // Enter is handled through returnPressed.
    cancel->setAutoDefault(false);
    auto* confirm = new QPushButton(confirmLabel, dialog);
    confirm->setObjectName(name + QStringLiteral("Confirm"));
    confirm->setProperty("buttonKind", QStringLiteral("filled"));
    confirm->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    Completion<std::optional<QString>> answered;
    // Shared by the confirm button and the Enter key, so both give the same trimmed text.
    const auto submit = [answered, field, dialog] {
        // The answer has to be set before the dialog closes: closing emits finished, and the
        // handler for that sets none.
        answered.setValue(field->text().trimmed());
        dialog->close();
    };
    QObject::connect(confirm, &QPushButton::clicked, dialog, submit);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
    // Covers every way out without a name, such as Cancel, Escape or the window's close button,
    // since each of them finishes the dialog. Without it the awaiting caller might never get an
    // answer.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    field->setFocus();
    co_return co_await awaitCvrDialog(dialog, answered);
}

// Shows a removal prompt in the shared confirmation dialog. The keep label goes on the cancel
// button and the remove button gets the red style; the result is true when the user confirmed.
QCoro::Task<bool> confirmCvrRemoval(QWidget* parent, CvrRemovalPrompt prompt) {
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("cvrRemove");
    options.title = prompt.title;
    options.message = prompt.message;
    options.confirmLabel = prompt.confirmLabel;
    options.cancelLabel = prompt.keepLabel;
    options.confirmStyleSheet = QString::fromUtf8(kRemoveButtonStyle);
    co_return co_await askForConfirmation(parent, options);
}

// Lists the CVRs that can be copied and returns the position of the chosen one in `choices`, or
// none. The caller must read that position against the same list in the same order. An empty list
// leaves just the Cancel button.
QCoro::Task<std::optional<qsizetype>> chooseCvrDuplicate(QWidget* parent, QString title,
                                                         QList<CvrDuplicateChoice> choices) {
    const QString name = QStringLiteral("cvrDuplicate");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog = newCvrDialog(parent, name, title, layout);
    dialog->setFixedWidth(620);
    Completion<std::optional<qsizetype>> answered;
    const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    for (qsizetype index = 0; index < choices.size(); ++index) {
        // The divider goes above each row but the first, so none is left hanging under the last
        // one.
        if (index > 0) {
            auto* divider = new QFrame(dialog);
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            layout->addWidget(divider);
        }
        const CvrDuplicateChoice& choice = choices[index];
        // One button per row, so a click anywhere on it chooses the CVR.
        auto* row = new QPushButton(dialog);
        row->setObjectName(name + QStringLiteral("Row"));
        row->setFlat(true);
        row->setProperty("buttonKind", QStringLiteral("text"));
        // Keeps Enter from choosing a CVR just because its row happens to be the dialog's
        // automatic default.
        row->setAutoDefault(false);
        // The labels are laid out inside the button. A plain QLabel doesn't handle mouse presses,
        // so they pass on to the button beneath it.
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(8, 6, 8, 6);
        auto* copyIcon = new QLabel(row);
        copyIcon->setPixmap(row->style()->standardIcon(QStyle::SP_FileIcon).pixmap(20, 20));
        rowLayout->addWidget(copyIcon);
        auto* texts = new QVBoxLayout();
        auto* projectName = new QLabel(choice.projectName, row);
        projectName->setObjectName(name + QStringLiteral("Project"));
        // The C locale gives English month names whatever the user's system is set to, with the
        // day in two digits: "05 Sep 2026".
        auto* detail = new QLabel(choice.statementName + QStringLiteral(" \u00b7 ") +
                                      english.toString(choice.record.periodEnding, QStringLiteral("dd MMM yyyy")),
                                  row);
        detail->setObjectName(name + QStringLiteral("Detail"));
        texts->addWidget(projectName);
        texts->addWidget(detail);
        rowLayout->addLayout(texts, 1);
        rowLayout->addWidget(new QLabel(QStringLiteral("\u2192"), row));
        // The theme's text buttons are one line high; a row holds two.
        row->setStyleSheet(QStringLiteral("QPushButton { padding: 0; min-height: 60px; max-height: 60px; }"));
        // A button's size hint follows its own text and icon, not the layout placed inside it, so
        // the height has to be fixed for both lines of text to fit.
        row->setFixedHeight(60);
        // The index is captured by value, so each row answers with its own position and not with
        // the loop's last one.
        QObject::connect(row, &QPushButton::clicked, dialog, [answered, index, dialog] {
            // Set before closing for the same reason as in the name dialog: finished answers none.
            answered.setValue(index);
            dialog->close();
        });
        layout->addWidget(row);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(name + QStringLiteral("Cancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Cancel, Escape and the close button all end here and mean that nothing is duplicated.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    co_return co_await awaitCvrDialog(dialog, answered);
}

} // namespace corvane::cvr
