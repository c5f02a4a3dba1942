/*
 * Carries out the register's writes, from adding, editing and deleting a record to inline changes
 * and company templates. Status, inline-field and update changes share one path: look the record
 * up by id, lay the changed columns over it with recordWith, then save through the repository from
 * repositoryOf. The page's own list is never altered here; refetchAfterChange reloads what a write
 * may have touched, its three flags standing for records, issued records and closures. The page
 * can be destroyed while a coroutine is suspended, so each method keeps a QPointer to it and
 * checks that after the await before using the page again.
 */
#include "features/design_register/presentation/design_workspace_page.h"
#include "features/design_register/presentation/design_workspace_page_parts.h"

#include "features/design_register/data/design_register_calls.h"

#include "features/auth/data/auth_providers.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"
#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design/data/tender_workflow_providers.h"
#include "features/design/domain/design_management_templates.h"
#include "features/design/domain/design_vocabulary.h"
#include "features/design/presentation/design_checklist_dialog.h"
#include "features/design/presentation/design_history_card.h"
#include "features/design/presentation/design_record_editor.h"
#include "features/design/presentation/design_register_row.h"
#include "features/design/presentation/workflow_step_status_button.h"
#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/design_register_pdf_service.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_status.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/navigation/page_navigator.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/dark_page_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::design {

namespace {

// The record's stored form with the given columns laid over it, read back as a record.
DesignRecord recordWith(const DesignRecord& record, const Json& changes) {
    // Going through the stored form lets callers name just the columns they change. With
    // {"status": x} that one key is replaced and the rest of the row stays as it was; a key the
    // row lacks is added. Changes that are not a JSON object leave the row alone. Reading the row
    // back can throw, so callers keep this call inside a try.
    Json row = record.toJson();
    if (changes.is_object()) {
        for (auto entry = changes.begin(); entry != changes.end(); ++entry) {
            row[entry.key()] = entry.value();
        }
    }
    // Set after the overlay, so the result carries the version of the record it was built from
    // even if the changes hold a "version" key.
    row["version"] = record.version;
    return DesignRecord::fromJson(row);
}

// Never returns null: a missing repository becomes an exception, which lets callers treat it like
// a failed save in the same catch.
std::shared_ptr<DesignRepository> repositoryOf(ProviderContainer& container) {
    std::shared_ptr<DesignRepository> repository = container.read(designRepositoryProvider);
    if (!repository) {
        throw std::runtime_error("The backend is not initialised.");
    }
    return repository;
}

// "Delete record?": its own busy and error state; closes once the record is gone.
class DesignDeleteDialog : public QDialog {
public:
    using Remove = std::function<QCoro::Task<void>()>;

    // The removal itself is passed in as a coroutine. Returning normally means the record is gone;
    // throwing a std::exception means it is not, and the dialog then stays open for another try.
    DesignDeleteDialog(const QString& title, Remove remove, QWidget* parent)
        : QDialog(parent)
        , m_remove(std::move(remove)) {
        darkRegisterDialog(this, QStringLiteral("designDeleteDialog"), QStringLiteral("Delete record?"));
        setMinimumWidth(420);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 22, 24, 18);
        column->setSpacing(12);
        QLabel* heading =
            namedText(QStringLiteral("Delete record?"), QStringLiteral("designDeleteTitle"), this);
        heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
        column->addWidget(heading);
        column->addWidget(
            namedText(QStringLiteral("Remove \u201C") + title +
                          QStringLiteral("\u201D from this register? Its revision history will be retained."),
                      QStringLiteral("designDeleteText"), this));
        // Built hidden with a fixed text; the message of the caught exception is not shown.
        m_error = namedText(kDesignDeleteFailed, QStringLiteral("designDeleteError"), this);
        m_error->setStyleSheet(QStringLiteral("color: #F97066;"));
        m_error->hide();
        column->addWidget(m_error);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_cancel = kindButton(QStringLiteral("Cancel"), QStringLiteral("designDeleteCancel"),
                              QStringLiteral("text"), this);
        m_delete = kindButton(QStringLiteral("Delete"), QStringLiteral("designDeleteConfirm"),
                              QStringLiteral("filled"), this);
        buttons->addWidget(m_cancel);
        buttons->addWidget(m_delete);
        column->addLayout(buttons);
        connect(m_cancel, &QPushButton::clicked, this, [this] {
            if (!m_busy) {
                reject();
            }
        });
        // A click handler cannot await, so the task is detached. confirm() turns a std::exception
        // from the removal into the error label, since nobody waits for its result.
        connect(m_delete, &QPushButton::clicked, this, [this] { fireAndForget(confirm()); });
    }

    // Escape and the window's close button also end up here, so the guard on the Cancel button
    // alone would not keep the dialog open during a removal.
    void reject() override {
        if (!m_busy) {
            QDialog::reject();
        }
    }

private:
    QCoro::Task<void> confirm() {
        if (m_busy) {
            co_return;
        }
        QPointer<DesignDeleteDialog> self(this);
        m_busy = true;
        m_error->hide();
        m_cancel->setEnabled(false);
        m_delete->setEnabled(false);
        m_delete->setText(QStringLiteral("Deleting\u2026"));
        // The callable may be a lambda coroutine whose captures live in the callable, not in the
        // coroutine's frame. This local copy keeps them alive until the removal ends, even if the
        // dialog and its m_remove are destroyed meanwhile.
        const Remove remove = m_remove;
        bool removed = false;
        try {
            co_await remove();
            removed = true;
        } catch (const std::exception&) {
            removed = false;
        }
        // Members must not be touched before this check, as the dialog can go away with its parent
        // during the await.
        if (!self) {
            co_return;
        }
        // Cleared on both outcomes: after a failure, Cancel, Escape and a second Delete all depend
        // on it.
        m_busy = false;
        if (removed) {
            accept();
            co_return;
        }
        m_cancel->setEnabled(true);
        m_delete->setEnabled(true);
        m_delete->setText(QStringLiteral("Delete"));
        m_error->show();
    }

    Remove m_remove;
    bool m_busy = false;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace

QCoro::Task<void> DesignWorkspacePage::addRecord() {
    QPointer<DesignWorkspacePage> self(this);
    const bool sectionMode = m_options.sectionMode;
    QPointer<QDialog> dialog = new QDialog(this);
    const QString title =
        sectionMode ? QStringLiteral("Choose the design section") : QStringLiteral("Choose item type");
    darkRegisterDialog(dialog, QStringLiteral("designChooseKindDialog"), title);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(2);
    QLabel* heading = namedText(title, QStringLiteral("designChooseKindTitle"), dialog);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; margin-bottom: 8px;"));
    column->addWidget(heading);
    // Shared between the button handlers and this coroutine, and empty until an option is clicked.
    auto chosen = std::make_shared<std::optional<DesignRecordKind>>();
    for (DesignRecordKind kind : allDesignRecordKinds()) {
        QPushButton* option = kindButton(registerKindWord(kind, sectionMode),
                                         QStringLiteral("designChooseKind"), QStringLiteral("text"), dialog);
        option->setStyleSheet(QStringLiteral("text-align: left;"));
        column->addWidget(option);
        QDialog* owner = dialog.data();
        // The choice is stored before accept(), because accept() emits finished, which the
        // coroutine below is waiting for.
        connect(option, &QPushButton::clicked, dialog, [owner, chosen, kind] {
            *chosen = kind;
            owner->accept();
        });
    }
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        // The page is the dialog's parent, so without this each closed dialog would stay in memory
        // until the page is destroyed.
        dialog->deleteLater();
    }
    // Closing the dialog without a pick leaves the choice empty, and no editor opens.
    if (!self || !*chosen) {
        co_return;
    }
    co_await self->edit(std::nullopt, *chosen);
}

QCoro::Task<void> DesignWorkspacePage::edit(std::optional<DesignRecord> record,
                                            std::optional<DesignRecordKind> kind) {
    QPointer<DesignWorkspacePage> self(this);
    DesignRecordEditorInputs inputs;
    inputs.projectId = m_projectId;
    // An existing record's kind wins over the argument, and Team is used when neither is given.
    // This has to be read before the next line moves the record away.
    inputs.kind = record ? record->kind : kind.value_or(DesignRecordKind::Team);
    inputs.record = std::move(record);
    inputs.canApprove = m_canApprove;
    const bool saved = co_await editDesignRecord(m_container, std::move(inputs), this);
    if (!self) {
        co_return;
    }
    // The records are reloaded only after a save, but the issued records and closures are reloaded
    // even when the editor reports none.
    self->refetchAfterChange(saved, true, true);
}

QCoro::Task<void> DesignWorkspacePage::remove(DesignRecord record) {
    QPointer<DesignWorkspacePage> self(this);
    std::shared_ptr<DesignRepository> repository;
    try {
        repository = repositoryOf(m_container);
    } catch (const std::exception&) {
        // The failure is held back as null so the dialog still opens; confirming then throws
        // inside removeIt and shows the dialog's own error.
        repository = nullptr;
    }
    // Captures the repository and the record by value, so the removal does not depend on the page
    // surviving. The page is used only for the refetch, which starts before the dialog closes.
    DesignDeleteDialog::Remove removeIt = [self, repository, record]() -> QCoro::Task<void> {
        if (!repository) {
            throw std::runtime_error("The backend is not initialised.");
        }
        co_await repository->remove(record);
        if (self) {
            self->refetchAfterChange(true, true, false);
        }
    };
    QPointer<DesignDeleteDialog> dialog = new DesignDeleteDialog(record.title, std::move(removeIt), this);
    dialog->open();
    co_await qCoro(static_cast<QDialog*>(dialog.data()), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
}

QCoro::Task<void> DesignWorkspacePage::changeRecordStatus(QString recordId, DesignRecordStatus status) {
    QPointer<DesignWorkspacePage> self(this);
    const std::optional<DesignRecord> current = currentRecord(recordId);
    if (!current) {
        message(kDesignStatusSaveFailed);
        co_return;
    }
    DesignRecord changed;
    try {
        const Json change{{"status", designRecordStatusName(status).toStdString()}};
        changed = recordWith(*current, change);
    } catch (const std::exception&) {
        message(kDesignStatusSaveFailed);
        co_return;
    }
    // A broken rule stops the change before anything is sent. The hint begins with a space, so a
    // rule "Owner is required." would read "Owner is required. Use Edit / review to add the
    // missing information."
    if (const std::optional<QString> rule = changed.validate()) {
        message(*rule + kDesignRuleHint);
        co_return;
    }
    bool saved = false;
    try {
        const std::shared_ptr<DesignRepository> repository = repositoryOf(m_container);
        co_await repository->save(changed);
        saved = true;
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self) {
        co_return;
    }
    if (saved) {
        self->refetchAfterChange(true, true, true);
    } else {
        self->message(kDesignStatusSaveFailed);
    }
}

// Returns true only once the save has gone through. Unreadable values and broken rules also show a
// message; a missing record or a failed save is reported by the false result alone.
QCoro::Task<bool> DesignWorkspacePage::saveInlineFields(QString recordId, Json changes) {
    QPointer<DesignWorkspacePage> self(this);
    const std::optional<DesignRecord> current = currentRecord(recordId);
    if (!current) {
        co_return false;
    }
    DesignRecord changed;
    try {
        changed = recordWith(*current, changes);
    } catch (const std::exception& error) {
        message(QString::fromUtf8(error.what()));
        co_return false;
    }
    if (const std::optional<QString> rule = changed.validate()) {
        message(*rule);
        co_return false;
    }
    try {
        const std::shared_ptr<DesignRepository> repository = repositoryOf(m_container);
        co_await repository->save(changed);
    } catch (const std::exception&) {
        co_return false;
    }
    if (self) {
        self->refetchAfterChange(true, true, true);
    }
    // Still true when the page has gone, since the save did succeed and only the refetch was
    // skipped.
    co_return true;
}

// Takes the same path as saveInlineFields for the single current_update column, but without
// calling validate() and without showing messages: every caught failure is just false. The issued
// records are not refetched.
QCoro::Task<bool> DesignWorkspacePage::saveCurrentUpdate(QString recordId, QString text) {
    QPointer<DesignWorkspacePage> self(this);
    const std::optional<DesignRecord> current = currentRecord(recordId);
    if (!current) {
        co_return false;
    }
    try {
        const Json change{{"current_update", text.toStdString()}};
        const DesignRecord changed = recordWith(*current, change);
        const std::shared_ptr<DesignRepository> repository = repositoryOf(m_container);
        co_await repository->save(changed);
    } catch (const std::exception&) {
        co_return false;
    }
    if (self) {
        self->refetchAfterChange(true, false, true);
    }
    co_return true;
}

QCoro::Task<void> DesignWorkspacePage::applyCompanyTemplate(QList<Json> entries) {
    QPointer<DesignWorkspacePage> self(this);
    // Records that have not loaded yet count as an empty list when the template's entries are
    // turned into records.
    const QList<DesignRecord> current = m_records.value_or(QList<DesignRecord>());
    const QList<DesignRecord> records = companyDesignTemplateRecords(m_projectId, entries, current);
    // Nothing is caught in this method, so a missing repository or a failed write reaches whoever
    // awaits the task, and the refetch does not run.
    const std::shared_ptr<DesignRepository> repository = repositoryOf(m_container);
    co_await repository->addResponsibilities(records);
    if (self) {
        self->refetchAfterChange(true, false, true);
    }
}

} // namespace corvane::design
