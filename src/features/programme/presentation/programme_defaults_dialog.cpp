/*
 * Shows either an editing form or a short explanation, depending on whether the current workspace
 * member is a company administrator. showProgrammeDefaultsDialog reads the member, picks the
 * dialog, opens it, waits for it to finish and then deletes it. The form copies the current
 * defaults into its controls once, at construction. On saving, edited() reads the provider again,
 * lays the controls' values over the result, and save() awaits the controller with it. A refused
 * save keeps the form open with the reason shown, and m_saving stops a second save from starting
 * while one is awaited.
 */
#include "features/programme/presentation/programme_defaults_dialog.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "core/state/provider_container.h"

#include <qcoro/qcorosignal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// Spaces alone count as blank: "   " gives the fallback, while "  Phase 2 " gives "Phase 2".
QString cleanedDefaultsText(const QLineEdit* field, const QString& fallback) {
    const QString text = field->text().trimmed();
    return text.isEmpty() ? fallback : text;
}

// Returns the dialog unopened; the caller opens it and deletes it once it has finished.
QDialog* companyDefaultsExplanation(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("companyDefaultsDialog"));
    dialog->setWindowTitle(QStringLiteral("Company defaults"));
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(QStringLiteral("Company defaults"), dialog);
    title->setObjectName(QStringLiteral("companyDefaultsTitle"));
    QFont heading = title->font();
    heading.setBold(true);
    // A 10 point label font gives a 12 point heading.
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    title->setFont(heading);
    auto* text = new QLabel(QStringLiteral("Your company administrator manages the company logo and report defaults. "
                                           "They are applied automatically for every team member."),
                            dialog);
    text->setObjectName(QStringLiteral("companyDefaultsMessage"));
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("companyDefaultsOk"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(buttons);
    return dialog;
}

} // namespace

// The container is kept by reference and used again by edited() and save(), so it must outlive the
// dialog.
ProgrammeDefaultsDialog::ProgrammeDefaultsDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), m_container(container) {
    setObjectName(QStringLiteral("programmeDefaultsDialog"));
    setWindowTitle(QStringLiteral("Programme defaults"));
    setFixedWidth(kWidth);
    // Read as it stands: opening the dialog does not reload the defaults.
    const ProgrammeTitleDefaults current = m_container.read(programmeTitleDefaultsProvider);

    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    form->setSpacing(12);
    // field() and choice() return controls without a parent; they get one when the labelled()
    // boxes below add them to their layouts.
    m_companyName = field(QStringLiteral("defaultsCompanyName"), QStringLiteral("Company / contractor name"), current.companyName);
    m_subtitle = field(QStringLiteral("defaultsSubtitle"), QStringLiteral("Programme title"), current.subtitle);
    m_pageNote = field(QStringLiteral("defaultsPageNote"), QStringLiteral("Title note"), current.defaultPageNote);
    m_projectManagerTitle =
        field(QStringLiteral("defaultsProjectManagerTitle"), QStringLiteral("First contact role title"), current.projectManagerTitle);
    m_siteManagerTitle =
        field(QStringLiteral("defaultsSiteManagerTitle"), QStringLiteral("Second contact role title"), current.siteManagerTitle);
    m_pageSize = choice(QStringLiteral("defaultsPageSize"), {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A1")},
                        current.pageSize);
    m_orientation = choice(QStringLiteral("defaultsOrientation"), {QStringLiteral("Landscape"), QStringLiteral("Portrait")},
                           current.orientation);
    m_showProgrammeFocus = new QCheckBox(QStringLiteral("Show programme focus strip"), content);
    m_showProgrammeFocus->setObjectName(QStringLiteral("defaultsShowProgrammeFocus"));
    m_showProgrammeFocus->setChecked(current.showProgrammeFocus);
    m_showTradeKey = new QCheckBox(QStringLiteral("Show trade key on printed pages"), content);
    m_showTradeKey->setObjectName(QStringLiteral("defaultsShowTradeKey"));
    m_showTradeKey->setChecked(current.showTradeKey);

    // Puts a caption above a control in a box of its own, so that a captioned control can be
    // placed as one widget, alone or in a shared row.
    const auto labelled = [content](const QString& label, QWidget* control) {
        auto* box = new QWidget(content);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(new QLabel(label, box));
        column->addWidget(control);
        return box;
    };
    // The equal stretch factors share the width evenly between the two boxes. The row has no
    // parent until form->addLayout takes it over.
    const auto sideBySide = [](QWidget* left, QWidget* right) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        return row;
    };
    form->addWidget(labelled(QStringLiteral("Company / contractor name"), m_companyName));
    form->addWidget(labelled(QStringLiteral("Programme title"), m_subtitle));
    form->addWidget(labelled(QStringLiteral("Title note"), m_pageNote));
    form->addLayout(sideBySide(labelled(QStringLiteral("First contact role title"), m_projectManagerTitle),
                               labelled(QStringLiteral("Second contact role title"), m_siteManagerTitle)));
    form->addLayout(sideBySide(labelled(QStringLiteral("Default page size"), m_pageSize),
                               labelled(QStringLiteral("Default orientation"), m_orientation)));
    form->addWidget(m_showProgrammeFocus);
    form->addWidget(m_showTradeKey);
    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("defaultsError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #EF4444;"));
    // Hidden until save() is refused, so the empty label takes no room in the form.
    m_error->hide();
    form->addWidget(m_error);
    // Takes up spare height, so the fields stay together at the top when the dialog is taller than
    // the form.
    form->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The form lies on the dialog's own ground, which the theme's captions are chosen for: left
    // to fill themselves, the scroll area's parts would take the application's palette, as no
    // palette passes into a dialog under a style sheet.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("defaultsCancel"));
    QPushButton* saveButton = buttons->addButton(QStringLiteral("Save defaults"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("defaultsSave"));
    saveButton->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    // Enter in one of the line edits therefore saves.
    saveButton->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click does not accept the dialog directly: save() does that after the controller has
    // finished, so a refused save can leave the form open. The returned task is dropped, as a
    // QCoro task starts at once and runs on without its handle.
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Programme defaults"), this);
    title->setObjectName(QStringLiteral("programmeDefaultsTitle"));
    QFont heading = title->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    title->setFont(heading);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
}

// The visible caption is a separate label that is not tied to the field, so the accessible name is
// what tells a screen reader which field this is.
QLineEdit* ProgrammeDefaultsDialog::field(const QString& objectName, const QString& label, const QString& value) {
    auto* edit = new QLineEdit(value);
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    return edit;
}

QComboBox* ProgrammeDefaultsDialog::choice(const QString& objectName, const QStringList& entries, const QString& value) {
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    box->addItems(entries);
    // A stored value outside the list (the record takes any text) stays offered, so saving
    // without touching the list keeps it.
    if (!entries.contains(value)) {
        box->insertItem(0, value);
    }
    // Selects by text, because an entry inserted at the front moves the position of the others.
    box->setCurrentText(value);
    return box;
}

// Starts from the provider's value at the time of the call, not the one read at opening, so a
// default the form does not show keeps what it holds now. Changes nothing itself; save() passes
// the result on.
ProgrammeTitleDefaults ProgrammeDefaultsDialog::edited() const {
    ProgrammeTitleDefaults defaults = m_container.read(programmeTitleDefaultsProvider);
    defaults.companyName = cleanedDefaultsText(m_companyName, QStringLiteral("Corvane"));
    defaults.subtitle = cleanedDefaultsText(m_subtitle, QStringLiteral("Programme of Works"));
    defaults.defaultPageNote = cleanedDefaultsText(m_pageNote, QStringLiteral("Current programme position"));
    defaults.projectManagerTitle = cleanedDefaultsText(m_projectManagerTitle, QStringLiteral("Project Manager"));
    defaults.siteManagerTitle = cleanedDefaultsText(m_siteManagerTitle, QStringLiteral("Site Manager"));
    defaults.showProgrammeFocus = m_showProgrammeFocus->isChecked();
    defaults.showTradeKey = m_showTradeKey->isChecked();
    defaults.pageSize = m_pageSize->currentText();
    defaults.orientation = m_orientation->currentText();
    return defaults;
}

QCoro::Task<void> ProgrammeDefaultsDialog::save() {
    // A second click or Enter while the first save is awaited ends here, so the same form is not
    // stored twice at once.
    if (m_saving) {
        co_return;
    }
    m_saving = true;
    // The dialog may be deleted while the save is awaited, so after that point its members are
    // reached only through this pointer.
    QPointer<ProgrammeDefaultsDialog> self(this);
    ProgrammeTitleDefaultsController& controller = m_container.notifier(programmeTitleDefaultsProvider);
    // Kept as a local of the coroutine, so the values last for the whole awaited save even if the
    // dialog and its fields are gone.
    const ProgrammeTitleDefaults defaults = edited();
    try {
        QCoro::Task<bool> saved = controller.save(defaults);
        co_await std::move(saved);
    } catch (const BrandingPermissionError& refused) {
        // No longer an administrator: nothing was stored and the dialog stays open.
        if (self) {
            // Cleared so that the user can try again from the same open form.
            self->m_saving = false;
            self->m_error->setText(QString::fromUtf8(refused.what()));
            self->m_error->show();
        }
        co_return;
    }
    if (self) {
        self->m_saving = false;
        self->accept();
    }
}

// The member is read before any dialog exists, so nothing appears until that read has ended. Both
// dialogs then share the same open, wait and delete steps.
QCoro::Task<void> showProgrammeDefaultsDialog(QWidget* context, ProviderContainer& container) {
    QPointer<QWidget> guarded(context);
    std::optional<permissions::WorkspaceMember> member;
    try {
        QCoro::Task<std::optional<permissions::WorkspaceMember>> reading =
            container.future(permissions::currentWorkspaceMemberProvider);
        member = co_await std::move(reading);
    } catch (...) {
        // An unreadable member is treated as no administrator.
        member.reset();
    }
    // The widget meant as the parent may have been deleted during the read.
    if (!guarded) {
        co_return;
    }
    // No member at all, whether none was found or the read failed, leads to the explanation, as
    // does a member who is not an administrator.
    QPointer<QDialog> dialog = member && member->isCompanyAdmin()
                                   ? static_cast<QDialog*>(new ProgrammeDefaultsDialog(container, guarded))
                                   : companyDefaultsExplanation(guarded);
    // open() returns at once, unlike exec(), so the coroutine reaches the wait below before the
    // user can close the dialog.
    dialog->open();
    // Deleted only after it finished, so the awaited signal is delivered.
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The parent may have deleted the dialog along with itself, in which case there is nothing
    // left to delete.
    if (dialog) {
        dialog->deleteLater();
    }
}

} // namespace corvane::programme
