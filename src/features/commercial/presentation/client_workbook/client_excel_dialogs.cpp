/*
 * Asks the user which financial statement a workbook exchange concerns and when the client
 * decided, in modal dialogs awaited as coroutines. The two choosers settle empty and
 * single-statement lists without a dialog. Otherwise a public function builds its dialog from the
 * small helpers, connects the buttons to a Completion and hands both to `answerOf`, which opens
 * the dialog, waits and schedules its deletion. A button that answers sets its value first and
 * closes the dialog second, since closing also reports an empty answer. The timing dialog keeps
 * its state in a shared `TimingChoice`, which the nested date and time pickers change before a
 * redraw.
 */
#include "features/commercial/presentation/client_workbook/client_excel_dialogs.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/commercial/domain/statement_money.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/corvane_time_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::commercial {

namespace {

// Returns the dialog unopened, with its heading already in place, so callers can add widgets and
// connect handlers before `answerOf` opens it. The layout must stay a QVBoxLayout because callers
// cast `layout()` back to that type.
QDialog* excelDialog(QWidget* context, const QString& name, const QString& title, int maxWidth) {
    auto* dialog = new QDialog(context);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setMaximumWidth(maxWidth);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    return dialog;
}

// The label is a child of the dialog but is not placed in its layout; the caller decides where it
// goes. Without a `name` the object name stays unset.
QLabel* dialogText(QDialog* dialog, const QString& text, const QString& name = {}) {
    auto* label = new QLabel(text, dialog);
    label->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    label->setWordWrap(true);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

// A choice: the name in bold with a line under it.
QPushButton* choiceButton(QDialog* dialog, const QString& name, const QString& title, const QString& detail,
                          const QString& glyph) {
    auto* button = new QPushButton(dialog);
    button->setObjectName(name);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    // The import chooser passes no detail and gets the 44-pixel button; a detail line under the
    // title raises the minimum to 56.
    button->setMinimumHeight(detail.isEmpty() ? 44 : 56);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(14, 6, 14, 6);
    auto* icon = new QLabel(button);
    icon->setPixmap(glyphPixmap(glyph, QColor(0x6C63FF), 20));
    // The labels lie on top of the button and would otherwise take the mouse events themselves, so
    // each one lets them through for the whole surface to act as a single button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* heading = new QLabel(title, button);
    heading->setObjectName(name + QStringLiteral("Name"));
    heading->setStyleSheet(QStringLiteral("font-weight: 800; background: transparent;"));
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(heading);
    if (!detail.isEmpty()) {
        auto* line = new QLabel(detail, button);
        line->setObjectName(name + QStringLiteral("Detail"));
        line->setStyleSheet(QStringLiteral("color: #475569; background: transparent;"));
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    return button;
}

// The button comes back unconnected. Each caller ties it to `QDialog::reject`, which ends in
// `finished` and so in an empty answer.
QPushButton* cancelButton(QDialog* dialog, const QString& name) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(name);
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    return cancel;
}

// Turns a prepared dialog into one awaited answer. Copies of `answered` sit in the button handlers
// and in the two connections below, so they must share one state. After a choice, the close that
// follows reports nullopt as well; the code counts on the first value being the answer. The dialog
// must not be open yet, because its end is only noticed once these connections exist.
template <typename T>
QCoro::Task<std::optional<T>> answerOf(QPointer<QDialog> dialog, Completion<std::optional<T>> answered) {
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answered](int) { answered.setValue(std::nullopt); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers the dialog being destroyed along with its parent, where no `finished` may arrive;
    // without it the wait below could stay suspended for good.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        // The flag is set before the value because setting the value may resume the wait at once,
        // and the resumed code reads the flag.
        answered.setValue(std::nullopt);
    });
    // `open()` returns immediately, unlike `exec()`, so no nested event loop runs and the
    // coroutine does its waiting at the `co_await`.
    dialog->open();
    std::optional<T> answer = co_await answered;
    if (!*gone && dialog) {
        // Deletion is deferred because this may run inside a button's click handler, which still
        // calls `dialog->close()` after setting the value.
        dialog->deleteLater();
    }
    co_return answer;
}

const QString kTableGlyph = QStringLiteral("\u25A6");
const QString kMatchGlyph = QStringLiteral("\u2605");

} // namespace

// `statement` is taken by value so that it lives in the coroutine frame, and the reference below
// stays valid across the wait. `context` is used only to build the dialog, before the first
// suspension.
QCoro::Task<std::optional<CommercialExcelSelection>>
chooseFinancialStatementForExcel(QWidget* context, CommercialStatement statement) {
    const auto& statements = statement.financialStatements;
    if (statements.empty()) {
        co_return std::nullopt;
    }
    if (statements.size() == 1) {
        // The flag tells the two kinds of selection apart: false goes with one particular
        // statement, true goes with no statement and means the combined project.
        co_return CommercialExcelSelection{*statements.front(), false};
    }
    QPointer<QDialog> dialog = excelDialog(context, QStringLiteral("clientExcelExportChoice"),
                                           QStringLiteral("Choose financial statement"), 520);
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(dialogText(
        dialog, QStringLiteral("Select the statement you want to produce as a branded Excel workbook.")));
    Completion<std::optional<CommercialExcelSelection>> answered;
    // Adds up the authorised amounts of all the statements for the combined choice. Three
    // statements of 100, 250 and 50 give "3 funding packages" followed by the text for 400. At
    // least two statements exist here, so the plural wording fits.
    Money total;
    for (const std::shared_ptr<ProjectFinancialStatement>& named : statements) {
        total += named->authorisedMoney();
    }
    auto* combined = choiceButton(
        dialog, QStringLiteral("clientExcelCombined"), QStringLiteral("Combined project"),
        QString::number(statements.size()) + QStringLiteral(" funding packages \u00B7 ") + moneyText(total),
        kTableGlyph);
    QObject::connect(combined, &QPushButton::clicked, dialog, [answered, dialog] {
        // The value has to precede `close()`: closing emits `finished`, which would otherwise
        // answer nullopt before the selection is reported.
        answered.setValue(CommercialExcelSelection{std::nullopt, true});
        dialog->close();
    });
    layout->addWidget(combined);
    for (const std::shared_ptr<ProjectFinancialStatement>& named : statements) {
        auto* button = choiceButton(dialog, QStringLiteral("clientExcelStatement_") + named->id, named->name,
                                    moneyText(named->authorisedMoney()), kTableGlyph);
        // The handler carries its own copy, made while the dialog is built, so it does not depend
        // on the loop's reference or on the list.
        const ProjectFinancialStatement chosen = *named;
        QObject::connect(button, &QPushButton::clicked, dialog, [answered, dialog, chosen] {
            answered.setValue(CommercialExcelSelection{chosen, false});
            dialog->close();
        });
        layout->addWidget(button);
    }
    auto* cancel = cancelButton(dialog, QStringLiteral("clientExcelExportCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    co_return co_await answerOf(dialog, answered);
}

// The id from the workbook only marks a button. It neither preselects nor reorders anything, and
// when no statement has that id, the dialog simply shows no mark and the user still chooses.
QCoro::Task<std::optional<ProjectFinancialStatement>>
chooseFinancialStatementForImport(QWidget* context, CommercialStatement statement,
                                  QString workbookStatementId) {
    const auto& statements = statement.financialStatements;
    if (statements.empty()) {
        co_return std::nullopt;
    }
    if (statements.size() == 1) {
        co_return *statements.front();
    }
    QPointer<QDialog> dialog = excelDialog(context, QStringLiteral("clientExcelImportChoice"),
                                           QStringLiteral("Select the financial statement"), 520);
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(dialogText(
        dialog,
        QStringLiteral("Choose which Corvane funding package this returned Excel workbook relates to.")));
    Completion<std::optional<ProjectFinancialStatement>> answered;
    for (const std::shared_ptr<ProjectFinancialStatement>& named : statements) {
        const bool match = named->id == workbookStatementId;
        // With a matching id, a statement named "Main works" reads "Main works · workbook match"
        // and gets the star glyph; the others keep their plain name and the table glyph.
        auto* button =
            choiceButton(dialog, QStringLiteral("clientExcelImportStatement_") + named->id,
                         match ? named->name + QStringLiteral(" \u00B7 workbook match") : named->name,
                         QString(), match ? kMatchGlyph : kTableGlyph);
        // Set on unmatched buttons too, as false, so the property can be read from each choice
        // without testing whether it exists.
        button->setProperty("workbookMatch", match);
        const ProjectFinancialStatement chosen = *named;
        QObject::connect(button, &QPushButton::clicked, dialog, [answered, dialog, chosen] {
            answered.setValue(chosen);
            dialog->close();
        });
        layout->addWidget(button);
    }
    auto* cancel = cancelButton(dialog, QStringLiteral("clientExcelImportCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    co_return co_await answerOf(dialog, answered);
}

namespace {

// Adds a plain "s" for every count but 1, so it suits only nouns with a regular plural: 0 gives "0
// lines", 1 gives "1 line" and 3 gives "3 lines".
QString counted(int count, const QString& noun) {
    return QString::number(count) + u' ' + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// The timing dialog's choices, kept apart from its widgets so a redraw never loses them.
struct TimingChoice {
    // Empty until the user picks a date; the import button does not answer while it is empty.
    std::optional<QDate> date;
    std::optional<QTime> time;
    // An empty text means no error, and `redraw` then hides the label.
    QString error;
};

// Runs detached from the click that started it, so it holds the choice by shared pointer and the
// dialog by guarded pointer. Either may be needed after the picker closes, when the timing dialog
// might be gone.
QCoro::Task<void> pickTimingDate(QPointer<QDialog> dialog, std::shared_ptr<TimingChoice> choice,
                                 std::function<void()> redraw) {
    CorvaneDatePickerOptions options;
    // Reopening the picker starts from the date chosen earlier, and from today when there is none.
    // This is only a starting point: nothing is stored unless the user confirms.
    options.initialDate = choice->date.value_or(Clock::instance().today());
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    options.helpText = QStringLiteral("Actual approval / response date");
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(dialog, options);
    // Dismissing the picker leaves the earlier date and any error as they were.
    if (dialog && picked) {
        choice->date = picked;
        // The only error this dialog sets is the missing date, so a picked date settles it.
        choice->error.clear();
        redraw();
    }
}

QCoro::Task<void> pickTimingTime(QPointer<QDialog> dialog, std::shared_ptr<TimingChoice> choice,
                                 std::function<void()> redraw) {
    CorvaneTimePickerOptions options;
    // Noon is just where the picker starts; the time stays unset if it is dismissed.
    options.initialTime = choice->time.value_or(QTime(12, 0));
    options.helpText = QStringLiteral("Actual approval / response time");
    const std::optional<QTime> picked = co_await showCorvaneTimePicker(dialog, options);
    // The error is left alone here because it concerns the date: after a failed import, adding
    // 09:30 keeps the message until a date is picked.
    if (dialog && picked) {
        choice->time = picked;
        redraw();
    }
}

} // namespace

// The two counts serve the wording only and do not affect the answer. The widgets are built first,
// then `redraw` fills in what depends on the choice, and the dialog is opened last by `answerOf`.
QCoro::Task<std::optional<CommercialExcelImportTiming>>
askClientExcelImportTiming(QWidget* context, QString statementName, int matched, int changed) {
    QPointer<QDialog> dialog = excelDialog(context, QStringLiteral("clientExcelImportTiming"),
                                           QStringLiteral("Import client Excel response?"), 560);
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    auto* name = dialogText(dialog, statementName, QStringLiteral("clientExcelImportTimingStatement"));
    name->setStyleSheet(QStringLiteral("font-weight: 900; font-size: 16px;"));
    layout->addWidget(name);
    // With 12 matched and 1 changed this reads "12 matching lines found. 1 line will be updated
    // with…".
    layout->addWidget(dialogText(
        dialog,
        counted(matched, QStringLiteral("matching line")) + QStringLiteral(" found. ") +
            counted(changed, QStringLiteral("line")) +
            QStringLiteral(" will be updated with the returned approval status and client comments."),
        QStringLiteral("clientExcelImportTimingCounts")));
    auto* heading = dialogText(dialog, QStringLiteral("Actual client approval / response"));
    heading->setStyleSheet(QStringLiteral("font-weight: 800;"));
    layout->addWidget(heading);
    layout->addWidget(dialogText(
        dialog, QStringLiteral("Enter when the client actually made the decision. This is recorded in the "
                               "financial line, response history, journal and future exports\u2014not the "
                               "upload time.")));
    auto* pickers = new QHBoxLayout;
    // Both picker buttons are created without a caption; `redraw` supplies either the prompt or
    // the chosen value.
    auto* dateButton =
        new QPushButton(glyphIcon(QStringLiteral("\u25A4"), QColor(0x6C63FF)), QString(), dialog);
    dateButton->setObjectName(QStringLiteral("clientExcelImportDate"));
    dateButton->setProperty("buttonKind", QStringLiteral("outlined"));
    auto* timeButton =
        new QPushButton(glyphIcon(QStringLiteral("\u25F7"), QColor(0x6C63FF)), QString(), dialog);
    timeButton->setObjectName(QStringLiteral("clientExcelImportTime"));
    timeButton->setProperty("buttonKind", QStringLiteral("outlined"));
    auto* removeTime = new QPushButton(glyphIcon(QStringLiteral("\u2715"), QColor(0x64748B)),
                                       QStringLiteral("Remove time"), dialog);
    removeTime->setObjectName(QStringLiteral("clientExcelImportRemoveTime"));
    removeTime->setProperty("buttonKind", QStringLiteral("text"));
    pickers->addWidget(dateButton);
    pickers->addWidget(timeButton);
    pickers->addWidget(removeTime);
    pickers->addStretch(1);
    layout->addLayout(pickers);
    auto* error = dialogText(dialog, QString(), QStringLiteral("clientExcelImportTimingError"));
    error->setStyleSheet(QStringLiteral("color: #B42318; font-weight: 700;"));
    layout->addWidget(error);
    auto* note = dialogText(
        dialog, QStringLiteral(
                    "Contract values, Provisional Sums, Variations and formulas will not be overwritten."));
    note->setStyleSheet(QStringLiteral("font-weight: 800;"));
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = cancelButton(dialog, QStringLiteral("clientExcelImportTimingCancel"));
    auto* import = new QPushButton(glyphIcon(QStringLiteral("\u21E7"), Qt::white),
                                   QStringLiteral("Import responses"), dialog);
    import->setObjectName(QStringLiteral("clientExcelImportTimingConfirm"));
    import->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: white; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(import);
    layout->addLayout(buttons);

    // Shared by `redraw`, the handlers and the detached pickers, so it lasts as long as the last
    // of them.
    auto choice = std::make_shared<TimingChoice>();
    // The one place that carries the choice over to the widgets, so code that changes the choice
    // must call it afterwards. The captured widgets are children of the dialog, which is why the
    // single check on `dialog` covers them all.
    const std::function<void()> redraw = [dialog, choice, dateButton, timeButton, removeTime, error] {
        if (!dialog) {
            return;
        }
        // 5 March 2024 shows as "05/03/2024", day first, and five past nine as "09:05" on the
        // 24-hour clock.
        dateButton->setText(choice->date ? choice->date->toString(QStringLiteral("dd/MM/yyyy"))
                                         : QStringLiteral("Select required date"));
        timeButton->setText(choice->time ? choice->time->toString(QStringLiteral("HH:mm"))
                                         : QStringLiteral("Add time (optional)"));
        removeTime->setVisible(choice->time.has_value());
        error->setText(choice->error);
        error->setVisible(!choice->error.isEmpty());
    };
    // Needed before the dialog opens: it gives the picker buttons their prompts and hides "Remove
    // time" and the empty error.
    redraw();
    Completion<std::optional<CommercialExcelImportTiming>> answered;
    // A click handler cannot await, so the picker coroutine is started and left to finish alone;
    // it holds its own copies of the arguments.
    QObject::connect(dateButton, &QPushButton::clicked, dialog,
                     [dialog, choice, redraw] { fireAndForget(pickTimingDate(dialog, choice, redraw)); });
    QObject::connect(timeButton, &QPushButton::clicked, dialog,
                     [dialog, choice, redraw] { fireAndForget(pickTimingTime(dialog, choice, redraw)); });
    QObject::connect(removeTime, &QPushButton::clicked, dialog, [choice, redraw] {
        choice->time.reset();
        redraw();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(import, &QPushButton::clicked, dialog, [dialog, choice, redraw, answered] {
        // Without a date no value is set and the dialog stays open with the message, so the user
        // can correct it and press the button again.
        if (!choice->date) {
            choice->error = QStringLiteral("Select the actual approval / response date before importing.");
            redraw();
            return;
        }
        // A time that was not chosen is passed on as empty, not replaced by the noon the picker
        // starts from.
        answered.setValue(CommercialExcelImportTiming{*choice->date, choice->time});
        dialog->close();
    });
    co_return co_await answerOf(dialog, answered);
}

} // namespace corvane::commercial
