/*
 * Asks the user for a week's labour, a labour type name, budget rates or a confirmation, each as a
 * coroutine that hands back the answer. Each one builds its dialog with the shared helpers,
 * connects the buttons to a Completion and then waits in awaitLabourDialog, which opens the dialog
 * and later disposes of it. The accepting handlers set their answer first and close the dialog
 * second, because closing emits finished, whose handler offers the cancelled answer, and the first
 * value set is the one that counts. Edits stay in the dialog's own state until then.
 */
#include "features/labour/presentation/labour_dialogs.h"

#include "core/async/completion.h"
#include "core/money/typed_amount.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::labour {

namespace {

// Settles once with what the dialog ended with; losing the parent ends it with nothing.
template <typename T>
QCoro::Task<std::optional<T>> awaitLabourDialog(QPointer<QDialog> dialog, Completion<std::optional<T>> answered) {
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Everything is captured by value: deleteLater destroys the dialog when this coroutine may
    // already have ended, and the handler still runs then.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        // Frees the waiter when the dialog is destroyed without an answer; after an answer this
        // value comes too late to change anything.
        answered.setValue(std::nullopt);
    });
    dialog->setModal(true);
    // open() returns at once and the coroutine waits at the co_await below, so no nested event
    // loop is run.
    dialog->open();
    const std::optional<T> answer = co_await answered;
    // deleteLater keeps the dialog alive until control is back in the event loop, because the
    // handler that set the answer goes on to call close() on it.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return answer;
}

// Returns the dialog with its title in place, and its layout through the reference parameter, so
// callers add their widgets below the heading. Object names are built from name: labourWeek gives
// labourWeekDialog and labourWeekTitle.
QDialog* newLabourDialog(QWidget* parent, const QString& name, const QString& title, QVBoxLayout*& layout) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    return dialog;
}

QPushButton* labourDialogButton(QDialog* dialog, const QString& objectName, const QString& text, const char* kind) {
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    // Push buttons in a QDialog are auto-default, so Enter in a text field would otherwise press
    // one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The title and the starting values are taken by value, since the coroutine can outlive the call
// that started it and references could dangle. The result is the edited week after Save, and
// nothing after Cancel, Escape or closing.
QCoro::Task<std::optional<LabourWeekEdit>> askLabourWeek(QWidget* parent, QString title, bool overrun,
                                                         LabourWeekEdit start) {
    const QString name = QStringLiteral("labourWeek");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog = newLabourDialog(parent, name, title, layout);
    dialog->setFixedWidth(520);
    // Shared by the day chips, the operatives field and Save, so each handler changes or reads the
    // same copy.
    auto edit = std::make_shared<LabourWeekEdit>(std::move(start));

    auto* label = new QLabel(QStringLiteral("Number of operatives"), dialog);
    // Zero operatives opens as an empty field rather than a 0 to be deleted first.
    auto* field = new QLineEdit(edit->quantity == 0 ? QString() : QString::number(edit->quantity), dialog);
    field->setObjectName(name + QStringLiteral("Operatives"));
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);

    auto* daysHeading = new QLabel(QStringLiteral("Working days"), dialog);
    layout->addWidget(daysHeading);
    auto* chips = new QHBoxLayout();
    const QString dayNames[] = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                                QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    // Created before the chips because their handlers capture it, though it enters the layout
    // below the note.
    auto* summary = new QLabel(labourWeekSummary(*edit), dialog);
    summary->setObjectName(name + QStringLiteral("Summary"));
    // Days run from 1 for Monday to 7 for Sunday, the numbers kept in edit->days, so the name is
    // at day - 1.
    for (int day = 1; day <= 7; ++day) {
        // Seven chips share 472 px: the theme's button padding would cut their names.
        auto* chip = labourDialogButton(dialog, name + QStringLiteral("Day%1").arg(day), dayNames[day - 1],
                                        "segmented");
        chip->setStyleSheet(QStringLiteral("QPushButton { padding: 13px 2px; }"));
        chip->setCheckable(true);
        // Set before toggled is connected, so the starting state does not run the handler.
        chip->setChecked(edit->days.contains(day));
        QObject::connect(chip, &QPushButton::toggled, dialog, [edit, day, summary](bool on) {
            if (on) {
                edit->days.insert(day);
            } else {
                edit->days.erase(day);
            }
            summary->setText(labourWeekSummary(*edit));
        });
        chips->addWidget(chip);
    }
    layout->addLayout(chips);
    auto* note = new QLabel(overrun ? QStringLiteral("Accepted additional labour changes the forecast cost to complete. The "
                                                     "original CVR baseline is unchanged.")
                                    : QStringLiteral("Choose any days required for this labour budget, including weekends. "
                                                     "This does not change the programme calendar."),
                            dialog);
    note->setObjectName(name + QStringLiteral("Note"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(summary);
    // "-2" or "2.5" would otherwise be previewed, then dropped on save without a word.
    auto* error = new QLabel(QStringLiteral("Enter a whole number of operatives, for example 3"), dialog);
    error->setObjectName(name + QStringLiteral("Error"));
    error->setStyleSheet(QStringLiteral("color: #DC2626;"));
    error->setWordWrap(true);
    error->hide();
    layout->addWidget(error);
    // One test serves both the typing handler and Save, so the two cannot disagree on what counts
    // as a number.
    const auto operativesRead = [field] { return !readTypedCount(field->text()).refused(); };
    // A text that cannot be read shows the error and leaves both quantity and summary at the last
    // number that could. This is why Save tests the field again: with 2.5 typed, edit still holds
    // an earlier value.
    QObject::connect(field, &QLineEdit::textChanged, dialog, [edit, summary, error, operativesRead](const QString& text) {
        const bool reads = operativesRead();
        error->setVisible(!reads);
        if (!reads) {
            return;
        }
        edit->quantity = labourOperativesFromText(text);
        summary->setText(labourWeekSummary(*edit));
    });

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton* cancel = labourDialogButton(dialog, name + QStringLiteral("Cancel"), QStringLiteral("Cancel"), "text");
    QPushButton* save = labourDialogButton(dialog, name + QStringLiteral("Save"), QStringLiteral("Save week"), "filled");
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);

    Completion<std::optional<LabourWeekEdit>> answered;
    QObject::connect(save, &QPushButton::clicked, dialog, [answered, edit, dialog, error, operativesRead] {
        if (!operativesRead()) {
            error->show();
            return;
        }
        answered.setValue(*edit);
        dialog->close();
    });
    // Cancel, Escape and the window's close button all end here; after Save the answer is already
    // set and this one has no effect.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    field->setFocus();
    co_return co_await awaitLabourDialog(dialog, answered);
}

// Three outcomes come back through one type: the trimmed name, kLabourTypeDeleteAnswer for Delete,
// or nothing on cancel. The caller has to compare with the delete answer before using the text as
// a name, and a blank field comes back as an empty string, not as nothing.
QCoro::Task<std::optional<QString>> askLabourTypeName(QWidget* parent, QString title, QString name, bool offerDelete) {
    const QString prefix = QStringLiteral("labourType");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog = newLabourDialog(parent, prefix, title, layout);
    auto* label = new QLabel(QStringLiteral("Labour / trade type"), dialog);
    auto* field = new QLineEdit(name, dialog);
    field->setObjectName(prefix + QStringLiteral("Field"));
    field->setMinimumWidth(380);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);

    Completion<std::optional<QString>> answered;
    auto* buttons = new QHBoxLayout();
    if (offerDelete) {
        QPushButton* remove = labourDialogButton(dialog, prefix + QStringLiteral("Delete"), QStringLiteral("Delete"), "text");
        remove->setIcon(glyphIcon(QStringLiteral("\u2715"), QColor(0x6C, 0x63, 0xFF)));
        QObject::connect(remove, &QPushButton::clicked, dialog, [answered, dialog] {
            answered.setValue(kLabourTypeDeleteAnswer);
            dialog->close();
        });
        buttons->addWidget(remove);
    }
    // The stretch parts Delete, when it is offered, from Cancel and Save on the right.
    buttons->addStretch();
    QPushButton* cancel = labourDialogButton(dialog, prefix + QStringLiteral("Cancel"), QStringLiteral("Cancel"), "text");
    QPushButton* save = labourDialogButton(dialog, prefix + QStringLiteral("Save"), QStringLiteral("Save"), "filled");
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    const auto submit = [answered, field, dialog] {
        answered.setValue(field->text().trimmed());
        dialog->close();
    };
    QObject::connect(save, &QPushButton::clicked, dialog, submit);
    // Enter in the field submits through this connection, since no button here is auto-default.
    QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    field->setFocus();
    co_return co_await awaitLabourDialog(dialog, answered);
}

// The dialog edits a form of texts and a mode, not the costing itself; saved() turns the form back
// into a LabourRoleCosting when the user presses Save.
QCoro::Task<std::optional<LabourRoleCosting>> askLabourRates(QWidget* parent, QString roleName, LabourRoleCosting costing) {
    const QString name = QStringLiteral("labourRates");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog = newLabourDialog(parent, name, roleName + QStringLiteral(" · budget rates"), layout);
    dialog->setFixedWidth(440);
    auto form = std::make_shared<LabourRatesForm>(LabourRatesForm::from(costing));

    auto* intro = new QLabel(QStringLiteral("Set the cost of one operative. The weekly budget uses the operatives and "
                                            "working days selected in the plan."),
                             dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* modes = new QHBoxLayout();
    QPushButton* perHour = labourDialogButton(dialog, name + QStringLiteral("PerHour"),
                                              QStringLiteral("Hourly rate"), "segmented");
    QPushButton* perDay =
        labourDialogButton(dialog, name + QStringLiteral("PerDay"), QStringLiteral("Day rate"), "segmented");
    perHour->setCheckable(true);
    perDay->setCheckable(true);
    // Holds just until refresh() below sets both buttons from form->perDay.
    perHour->setChecked(true);
    modes->addWidget(perHour);
    modes->addWidget(perDay);
    layout->addLayout(modes);
    layout->addWidget(new QLabel(QStringLiteral("Hours per operative day"), dialog));
    auto* hours = new QLineEdit(form->hoursText, dialog);
    hours->setObjectName(name + QStringLiteral("Hours"));
    layout->addWidget(hours);
    auto* costLabel = new QLabel(QStringLiteral("Cost per operative hour"), dialog);
    costLabel->setObjectName(name + QStringLiteral("CostLabel"));
    layout->addWidget(costLabel);
    auto* cost = new QLineEdit(form->costText, dialog);
    cost->setObjectName(name + QStringLiteral("Cost"));
    cost->setPlaceholderText(QStringLiteral("£"));
    layout->addWidget(cost);

    auto* summary = new QFrame(dialog);
    summary->setObjectName(name + QStringLiteral("Summary"));
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(new QLabel(QStringLiteral("Calculated cost per operative"), summary));
    auto* dayCost = new QLabel(summary);
    dayCost->setObjectName(name + QStringLiteral("DayCost"));
    auto* hourCost = new QLabel(summary);
    hourCost->setObjectName(name + QStringLiteral("HourCost"));
    summaryLayout->addWidget(dayCost);
    summaryLayout->addWidget(hourCost);
    auto* rule = new QLabel(QStringLiteral("Weekly budget = operatives × selected days × daily cost. Saved to CVR baseline costs."),
                            summary);
    rule->setWordWrap(true);
    summaryLayout->addWidget(rule);
    layout->addWidget(summary);
    auto* error = new QLabel(QStringLiteral("Enter hours greater than 0 and no more than 24, and a non-negative cost rate."), dialog);
    error->setObjectName(name + QStringLiteral("Error"));
    error->setStyleSheet(QStringLiteral("color: #DC2626;"));
    error->setWordWrap(true);
    error->hide();
    layout->addWidget(error);

    // Redraws what is derived from the form but leaves the two input fields alone, so typing does
    // not move the cursor or start another textChanged.
    const auto refresh = [form, dayCost, hourCost, costLabel, perHour, perDay] {
        dayCost->setText(form->dayCostText());
        hourCost->setText(form->hourCostText());
        costLabel->setText(form->perDay ? QStringLiteral("Cost per operative day") : QStringLiteral("Cost per operative hour"));
        // A click on a checkable button flips it, even the one already chosen; setting both from
        // the form restores exactly one. setChecked does not emit clicked, so choose is not called
        // again.
        perHour->setChecked(!form->perDay);
        perDay->setChecked(form->perDay);
    };
    refresh();
    QObject::connect(hours, &QLineEdit::textChanged, dialog, [form, refresh](const QString& text) {
        form->hoursText = text;
        refresh();
    });
    QObject::connect(cost, &QLineEdit::textChanged, dialog, [form, refresh](const QString& text) {
        form->costText = text;
        refresh();
    });
    // The mode changes first, so that the textChanged handler set off by setText already works in
    // the new mode. setText is skipped for an unchanged text, which leaves the cursor where it
    // was; the final refresh covers that case.
    const auto choose = [form, cost, refresh](bool dayRate) {
        form->switchTo(dayRate);
        if (cost->text() != form->costText) {
            cost->setText(form->costText);
        }
        refresh();
    };
    QObject::connect(perHour, &QPushButton::clicked, dialog, [choose] { choose(false); });
    QObject::connect(perDay, &QPushButton::clicked, dialog, [choose] { choose(true); });

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton* cancel = labourDialogButton(dialog, name + QStringLiteral("Cancel"), QStringLiteral("Cancel"), "text");
    QPushButton* save = labourDialogButton(dialog, name + QStringLiteral("Save"), QStringLiteral("Save budget rates"), "filled");
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);

    Completion<std::optional<LabourRoleCosting>> answered;
    QObject::connect(save, &QPushButton::clicked, dialog, [answered, form, error, dialog] {
        const std::optional<LabourRoleCosting> costing = form->saved();
        // A form that does not yield a costing keeps the dialog open with the texts as typed, so
        // they can be corrected.
        if (!costing) {
            error->show();
            // The dialog grows by the error line instead of squeezing the summary above it.
            dialog->layout()->activate();
            // The height can grow but not shrink: a dialog of 500 px that needs 520 becomes 520,
            // one already at 600 stays. Qt's heightForWidth gives -1 when the height does not
            // depend on the width, and the maximum then keeps the current height.
            dialog->resize(dialog->width(),
                           std::max(dialog->height(), dialog->heightForWidth(dialog->width())));
            return;
        }
        answered.setValue(*costing);
        dialog->close();
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    hours->setFocus();
    co_return co_await awaitLabourDialog(dialog, answered);
}

// Confirm gives true and every other way out gives false, including the loss of the parent, so a
// removal needs an explicit click.
QCoro::Task<bool> confirmLabourRemoval(QWidget* parent, QString title, QString message) {
    const QString name = QStringLiteral("labourRemoval");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog = newLabourDialog(parent, name, title, layout);
    auto* text = new QLabel(message, dialog);
    text->setObjectName(name + QStringLiteral("Message"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton* cancel = labourDialogButton(dialog, name + QStringLiteral("Cancel"), QStringLiteral("Cancel"), "text");
    QPushButton* confirm = labourDialogButton(dialog, name + QStringLiteral("Confirm"), QStringLiteral("Confirm"), "text");
    // A removal reads red on the dialog's light ground, as a text button with no fill of its own.
    confirm->setStyleSheet(QStringLiteral("QPushButton { color: #B91C1C; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    Completion<std::optional<bool>> answered;
    QObject::connect(confirm, &QPushButton::clicked, dialog, [answered, dialog] {
        answered.setValue(true);
        dialog->close();
    });
    // Sets false where the other dialogs set nothing; after Confirm it comes too late to matter.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(false); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    const std::optional<bool> answer = co_await awaitLabourDialog(dialog, answered);
    // The answer is empty when the dialog was destroyed before anyone replied, and that counts as
    // a refusal.
    co_return answer.value_or(false);
}

} // namespace corvane::labour
