/*
 * Builds three modal procurement dialogs in code and runs each as a coroutine. Each function
 * creates its dialog, connects the buttons to accept or reject, and then suspends in
 * awaitProcurementDialog until the dialog finishes or is destroyed. The dialog may be deleted with
 * its parent during that wait, so it is held in a QPointer and tested again before use. Two of the
 * dialogs return the user's choice, while the hidden packages dialog acts on the controller
 * directly and redraws its list after each restore.
 */
#include "features/commercial/presentation/procurement_dialogs.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/presentation/procurement_schedule_controller.h"
#include "features/commercial/procurement/procurement_cvr_hooks.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

QDialog* newProcurementDialog(QWidget* parent, const QString& objectName, const QString& title) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    return dialog;
}

QLabel* dialogHeading(const QString& title, QWidget* parent) {
    auto* heading = new QLabel(title, parent);
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    return heading;
}

// Waits for the dialog's end; the result code, Rejected when it went some other way.
QCoro::Task<int> awaitProcurementDialog(QPointer<QDialog> dialog) {
    Completion<int> finished;
    // Both connections are made before open(), so an early end of the dialog cannot be missed.
    QObject::connect(dialog, &QDialog::finished, dialog, [finished](int result) { finished.setValue(result); });
    // A parent that deletes the dialog may do so without finished arriving. Without this second
    // route the awaiting coroutine would never resume.
    QObject::connect(dialog, &QObject::destroyed, [finished]() { finished.setValue(QDialog::Rejected); });
    // open() returns at once and runs no nested event loop; the wait happens in the co_await
    // below.
    dialog->open();
    const int result = co_await finished;
    co_return result;
}

// The title and subtitle become two lines of one button text, so a selected tile for "Roofing"
// under "Subcontractors" reads "✓ Roofing" above "Subcontractors". The checked state drives the
// green style through the :checked rule.
QPushButton* destinationTile(const QString& title, const QString& subtitle, bool selected, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("cvrDestinationTile"));
    tile->setText((selected ? QStringLiteral("✓ ") : QString()) + title + u'\n' + subtitle);
    tile->setCheckable(true);
    tile->setChecked(selected);
    tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; border: 1px solid #E2E8F0; color: #0F172A;"
                                       " border-radius: 8px; background: white; }"
                                       " QPushButton:checked { border-color: #0F766E; background: #ECFDF5; }"));
    return tile;
}

} // namespace

// The row and document are taken by value because the coroutine suspends while the dialog is open,
// and references to the caller's objects could dangle by then.
QCoro::Task<std::optional<ProcurementCvrDestination>> selectProcurementCvrDestination(QWidget* parent,
                                                                                     ProcurementScheduleRow row,
                                                                                     Json document) {
    // The hook is tested before any widget is made, so an unregistered hook ends the call without
    // a dialog appearing.
    const ProcurementCvrHooks::DestinationChoices choicesOf = procurementCvrHooks().destinationChoices;
    if (!choicesOf) {
        co_return std::nullopt;
    }
    QPointer<QDialog> dialog =
        newProcurementDialog(parent, QStringLiteral("cvrDestinationDialog"), QStringLiteral("Select CVR destination"));
    dialog->resize(620, 480);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(dialogHeading(QStringLiteral("Select CVR destination"), dialog));
    auto* sentence = new QLabel(QStringLiteral("Choose where the ") + row.trade +
                                    QStringLiteral(" order value should be recorded as the base cost."),
                                dialog);
    sentence->setObjectName(QStringLiteral("cvrDestinationSentence"));
    sentence->setWordWrap(true);
    sentence->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(sentence);

    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    // Shared between the click handlers, which write it, and this coroutine, which reads it after
    // the wait. It stays empty until a tile is clicked.
    auto chosen = std::make_shared<std::optional<ProcurementCvrDestination>>();
    for (const ProcurementCvrChoice& choice : choicesOf(document)) {
        auto* heading = new QLabel(choice.heading, list);
        heading->setObjectName(QStringLiteral("cvrDestinationHeading"));
        heading->setStyleSheet(QStringLiteral("font-weight: 700; margin-top: 8px;"));
        listLayout->addWidget(heading);
        const QString statementId = choice.financialStatementId;
        for (const ProcurementCvrChoice::Line& line : choice.lines) {
            // Both ids have to match. A line with the same id under a different statement is not
            // ticked.
            const bool selected = row.cvrFinancialStatementId == statementId && row.cvrLineId == line.id;
            auto* tile = destinationTile(line.description, line.sectionLabel, selected, list);
            // The dialog is the context object, so the connection ends with it. The statement and
            // line ids are captured by value because the loop variables are gone when the click
            // comes.
            QObject::connect(tile, &QPushButton::clicked, dialog, [dialog, chosen, statementId, id = line.id] {
                *chosen = ProcurementCvrDestination{statementId, id};
                // The choice is stored before accept(), since accept() emits finished and the
                // waiting coroutine then reads chosen.
                dialog->accept();
            });
            listLayout->addWidget(tile);
        }
        // Each statement gets one extra tile after its own lines. It is never shown as selected,
        // and its destination has no line id, which is how a request for a new line differs from
        // the choice of an existing one.
        auto* create = destinationTile(QStringLiteral("Create new “") + row.trade + QStringLiteral("” line"),
                                       QStringLiteral("Subcontractors"), false, list);
        create->setObjectName(QStringLiteral("cvrDestinationCreateTile"));
        QObject::connect(create, &QPushButton::clicked, dialog, [dialog, chosen, statementId] {
            *chosen = ProcurementCvrDestination{statementId, std::nullopt};
            dialog->accept();
        });
        listLayout->addWidget(create);
    }
    listLayout->addStretch(1);
    // The scroll area takes ownership of list here. Its layout has to be in place before this call
    // for the content to be shown.
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cvrDestinationCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    const int result = co_await awaitProcurementDialog(dialog);
    // deleteLater rather than delete, because the coroutine may be resumed from inside the
    // dialog's own finished signal. The pointer is null if the dialog was destroyed during the
    // wait.
    if (dialog) {
        dialog->deleteLater();
    }
    // Cancel, Escape and destruction of the dialog all end here, whatever chosen holds.
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    const std::optional<ProcurementCvrDestination> destination = *chosen;
    co_return destination;
}

QCoro::Task<void> showHiddenProcurementPackages(QWidget* parent, QPointer<ProcurementScheduleController> controller) {
    QPointer<QDialog> dialog = newProcurementDialog(parent, QStringLiteral("hiddenPackagesDialog"),
                                                    QStringLiteral("Hidden procurement packages"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(dialogHeading(QStringLiteral("Hidden procurement packages"), dialog));
    auto* text = new QLabel(QStringLiteral("These programme trades have been deliberately removed. Restore any package "
                                           "when it is required."),
                            dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    // The entries have a container of their own, so a refill can empty this layout without
    // touching the heading, the text or the Close button.
    auto* entries = new QWidget(dialog);
    auto* entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(entries);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QStringLiteral("hiddenPackagesClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The list builder has to be callable from the Restore buttons it creates, so it sits behind a
    // shared pointer. It captures itself only weakly: a strong capture would make a cycle and the
    // function would never be freed. This coroutine holds the strong copy while the dialog is
    // open.
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [dialog, entriesLayout, controller, weakFill = std::weak_ptr<std::function<void()>>(fill)] {
        // takeAt hands over the layout item, which has to be deleted here. The widget is not owned
        // by that item and is deleted separately, once control is back in the event loop.
        while (QLayoutItem* item = entriesLayout->takeAt(0)) {
            if (item->widget()) {
                item->widget()->deleteLater();
            }
            delete item;
        }
        // This also runs after each restore. With two hidden trades, the first restore leaves one
        // entry, and the second leaves none, so the dialog accepts itself and the wait below ends.
        if (!controller || controller->hiddenTradeKeys().empty()) {
            dialog->accept();
            return;
        }
        for (const QString& key : controller->hiddenTradeKeys()) {
            auto* entry = new QWidget;
            auto* entryLayout = new QHBoxLayout(entry);
            entryLayout->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(procurementTradeLabel(key), entry);
            label->setObjectName(QStringLiteral("hiddenPackageName"));
            entryLayout->addWidget(label, 1);
            auto* restore = new QPushButton(QStringLiteral("Restore"), entry);
            restore->setObjectName(QStringLiteral("hiddenPackageRestore"));
            // The key is captured by value because the refill replaces the whole list, and the
            // controller is a QPointer because it may go away while the dialog is open.
            QObject::connect(restore, &QPushButton::clicked, dialog, [controller, key, weakFill] {
                if (controller) {
                    controller->restoreHiddenPackage(key);
                }
                if (auto refill = weakFill.lock()) {
                    // Queued so that the rebuild, which discards the clicked button's entry,
                    // starts after the click handler has returned. The captured strong pointer
                    // keeps the function alive until the queued call has run.
                    QMetaObject::invokeMethod(
                        qApp, [refill] { (*refill)(); }, Qt::QueuedConnection);
                }
            });
            entryLayout->addWidget(restore);
            entriesLayout->addWidget(entry);
        }
    };
    (*fill)();
    // The strong copy of fill lives in this coroutine's frame, so the Restore buttons can still
    // lock it throughout this wait.
    co_await awaitProcurementDialog(dialog);
    if (dialog) {
        dialog->deleteLater();
    }
}

QCoro::Task<std::optional<QString>> askProcurementPackageName(QWidget* parent) {
    QPointer<QDialog> dialog =
        newProcurementDialog(parent, QStringLiteral("addPackageDialog"), QStringLiteral("Add procurement package"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(dialogHeading(QStringLiteral("Add procurement package"), dialog));
    auto* label = new QLabel(QStringLiteral("Trade or package name"), dialog);
    layout->addWidget(label);
    auto* name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("packageNameField"));
    name->setPlaceholderText(QStringLiteral("e.g. Specialist metalwork"));
    label->setBuddy(name);
    layout->addWidget(name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("addPackageCancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the name field
    // would then press one of them as well. With this off on both buttons, Enter reaches submit
    // once, through returnPressed.
    cancel->setAutoDefault(false);
    auto* add = new QPushButton(QStringLiteral("Add package"), dialog);
    add->setObjectName(QStringLiteral("addPackageConfirm"));
    add->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // A blank name keeps the dialog open.
    const auto submit = [dialog, name] {
        if (!name->text().trimmed().isEmpty()) {
            dialog->accept();
        }
    };
    QObject::connect(add, &QPushButton::clicked, dialog, submit);
    QObject::connect(name, &QLineEdit::returnPressed, dialog, submit);
    name->setFocus();

    const int result = co_await awaitProcurementDialog(dialog);
    std::optional<QString> chosen;
    // The name field is a child of the dialog, so it may be read only while the dialog still
    // exists. submit has already refused blank text, so an accepted name is not empty after
    // trimming: "  Steel  " gives "Steel".
    if (dialog && result == QDialog::Accepted) {
        chosen = name->text().trimmed();
    }
    if (dialog) {
        dialog->deleteLater();
    }
    co_return chosen;
}

} // namespace corvane::commercial
