/*
 * Offers saving a sheet as the company template and applying the stored one, each behind its own
 * dialog. Two provider watches, setEntries() and the busy flag all end in refreshButtons(), which
 * works out the buttons from the current state. save() and apply() are coroutines that open a
 * dialog, wait for it to finish and then do the work with m_busy set. The widget can be destroyed
 * during any of these waits, so both test a guarded pointer before touching a member again. A
 * successful save invalidates the template provider so that the new row is read.
 */
#include "features/checklist_templates/presentation/company_checklist_templates.h"

#include "features/checklist_templates/data/checklist_templates_providers.h"
#include "features/checklist_templates/data/company_checklist_templates_repository.h"
#include "features/checklist_templates/domain/checklist_template.h"

#include "features/auth/data/auth_providers.h"

#include "core/async/tasks.h"
#include "core/backend/client_core.h"
#include "core/backend/offline_state.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::checklist_templates {

namespace {

const QString kSaveFailed = QStringLiteral("Template was not saved. Check your connection and company permissions, then refresh and retry.");

// The confirmation before a save; true for the confirming button only.
class SaveTemplateDialog : public QDialog {
public:
    // The replacing flag changes only the wording. Whether a row is inserted or replaced is
    // settled in save(), from the same loaded value that sets this flag.
    SaveTemplateDialog(bool replacing, int itemCount, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("saveTemplateDialog"));
        setWindowTitle(replacing ? QStringLiteral("Replace company standard?") : QStringLiteral("Save company standard?"));
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(windowTitle(), this);
        title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
        layout->addWidget(title);
        auto* text = new QLabel(QStringLiteral("Save ") + QString::number(itemCount)
                                    + QStringLiteral(" questions/items from this whole sheet for future projects? Only the question "
                                                     "titles, sections and reusable classifications are included. People, dates, "
                                                     "answers, evidence, approvals and completion statuses are not copied. Existing "
                                                     "project sheets will not change."),
                                this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        auto* confirm = new QPushButton(replacing ? QStringLiteral("Replace template") : QStringLiteral("Save template"), this);
        buttons->addWidget(cancel);
        buttons->addWidget(confirm);
        layout->addLayout(buttons);
        // Cancel and Escape both reject the dialog, so save() needs to look for Accepted alone.
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
        setMinimumWidth(460);
    }
};

// The picker of template items to apply.
class ApplyTemplateDialog : public QDialog {
public:
    // The selection is sized to the items, and one index then means the same entry in the items,
    // the boxes and the selection.
    ApplyTemplateDialog(const QList<Json>& items, bool replaceMode, QWidget* parent)
        : QDialog(parent), m_selection(int(items.size())) {
        setObjectName(QStringLiteral("applyTemplateDialog"));
        setWindowTitle(QStringLiteral("Apply company template"));
        setFixedWidth(650);
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(windowTitle(), this);
        title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
        layout->addWidget(title);
        auto* text = new QLabel(replaceMode ? QStringLiteral("This replaces the questions in this unsaved response and clears their "
                                                             "ticks. Submitted decisions are unchanged.")
                                            : QStringLiteral("Choose the items to add. Existing project records are kept. You can "
                                                             "customise the new items after adding them."),
                                this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* tools = new QHBoxLayout;
        auto* all = new QPushButton(QStringLiteral("Select all"), this);
        auto* none = new QPushButton(QStringLiteral("Clear selection"), this);
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("selectedCount"));
        tools->addWidget(all);
        tools->addWidget(none);
        tools->addStretch(1);
        tools->addWidget(m_count);
        layout->addLayout(tools);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* listLayout = new QVBoxLayout(list);
        listLayout->setAlignment(Qt::AlignTop);
        for (int index = 0; index < items.size(); ++index) {
            auto* box = new QCheckBox(checklistItemTitle(items[index]), list);
            listLayout->addWidget(box);
            m_boxes.append(box);
            // The index is captured by value, as the loop variable is gone by the time a box is
            // clicked. The tick goes into the selection first, and refresh() then redraws from it.
            connect(box, &QCheckBox::toggled, this, [this, index](bool on) {
                m_selection.setSelected(index, on);
                refresh();
            });
        }
        // QScrollArea::setWidget() turns the widget's background filling on, so switching it off
        // has to come after this call.
        scroll->setWidget(list);
        // The items stand on the dialog's own ground, in its text colour.
        list->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        layout->addWidget(scroll, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        m_add = new QPushButton(QStringLiteral("Add selected"), this);
        buttons->addWidget(cancel);
        buttons->addWidget(m_add);
        layout->addLayout(buttons);
        // The buttons change the selection and leave the boxes to refresh(), so the count and the
        // ticks cannot drift apart.
        connect(all, &QPushButton::clicked, this, [this] {
            m_selection.selectAll();
            refresh();
        });
        connect(none, &QPushButton::clicked, this, [this] {
            m_selection.clear();
            refresh();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
        // Gives the counter its first text and the add button its first state. It has to come
        // last, because refresh() uses the boxes, the label and the button made above.
        refresh();
    }

    // A reference into the dialog, to be read before the dialog is deleted.
    const ChecklistSelection& selection() const { return m_selection; }

private:
    // Copies the selection to the screen, never the other way round.
    void refresh() {
        for (int index = 0; index < m_boxes.size(); ++index) {
            // setChecked() would otherwise emit toggled for each box that changes, and its handler
            // would write to the selection and call refresh() again from inside this loop.
            const QSignalBlocker quiet(m_boxes[index]);
            m_boxes[index]->setChecked(m_selection.isSelected(index));
        }
        m_count->setText(QString::number(m_selection.count()) + QStringLiteral(" selected"));
        // With nothing ticked the dialog can only be cancelled.
        m_add->setEnabled(m_selection.count() > 0);
    }

    ChecklistSelection m_selection;
    QList<QCheckBox*> m_boxes;
    QLabel* m_count;
    QPushButton* m_add;
};

} // namespace

CompanyChecklistTemplates::CompanyChecklistTemplates(ProviderContainer& container, std::optional<QString> workspaceId,
                                                     QString sheetKey, QList<Json> entries, ApplyChecklistItems onApply,
                                                     bool replaceMode, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_workspaceId(workspaceId.value_or(QString()))
    , m_sheetKey(std::move(sheetKey))
    , m_entries(std::move(entries))
    , m_onApply(std::move(onApply))
    , m_replaceMode(replaceMode) {
    setObjectName(QStringLiteral("companyChecklistTemplates"));
    // Without a workspace there is nothing to look up, so the widget stays an empty, hidden shell
    // with no buttons and no watches. refreshButtons() checks for this case, which lets the host
    // go on calling setEntries().
    if (m_workspaceId.isEmpty()) {
        hide();
        return;
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_save = new QPushButton(QStringLiteral("\u2795 Save company template"), this);
    m_save->setObjectName(QStringLiteral("saveCompanyTemplate"));
    m_save->setProperty("buttonKind", QStringLiteral("outlined"));
    m_apply = new QPushButton(this);
    m_apply->setObjectName(QStringLiteral("applyCompanyTemplate"));
    m_apply->setProperty("buttonKind", QStringLiteral("outlined"));
    m_retry = new QPushButton(QStringLiteral("Templates unavailable \u2014 retry"), this);
    m_retry->setObjectName(QStringLiteral("retryCompanyTemplates"));
    m_retry->setProperty("buttonKind", QStringLiteral("text"));
    layout->addWidget(m_save);
    layout->addWidget(m_apply);
    layout->addWidget(m_retry);
    layout->addStretch(1);
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(save()); });
    connect(m_apply, &QPushButton::clicked, this, [this] { fireAndForget(apply()); });
    connect(m_retry, &QPushButton::clicked, this,
            [this] { m_container.invalidate(companyChecklistProvider(ChecklistSheet(m_workspaceId, m_sheetKey))); });

    // Without a client only this reconnect handling is left out; the watches below are set up
    // either way.
    if (backend::SupabaseClient* client = container.read(auth::supabaseProvider)) {
        // What failed while the backend was away is read again once it answers, without a retry press.
        connect(client->core()->offlineState().get(), &backend::OfflineState::offlineChanged, this, [this](bool offline) {
            if (!offline) {
                readAgainAfterFailure();
            }
        });
    }
    m_rightWatch = container.listen(
        manageChecklistTemplatesProvider(m_workspaceId),
        [this](const AsyncValue<bool>& right) {
            // No value counts as no permission, so the save button stays hidden until the backend
            // has said yes.
            m_canManage = right.valueOr(false);
            refreshButtons();
        },
        true);
    // The new value is ignored here because refreshButtons() reads the provider itself. That way a
    // change of template, permission, entries or busy state goes through the same rules.
    m_templateWatch = container.listen(
        companyChecklistProvider(ChecklistSheet(m_workspaceId, m_sheetKey)), [this](const AsyncValue<std::optional<Json>>&) { refreshButtons(); },
        true);
    // The apply button was made without a text and gets its first one here.
    refreshButtons();
}

void CompanyChecklistTemplates::readAgainAfterFailure() {
    const ChecklistSheet sheet(m_workspaceId, m_sheetKey);
    // A template that loaded is left alone, so coming back online causes no needless reads.
    if (!m_container.read(companyChecklistProvider(sheet)).hasError()) {
        return;
    }
    // A failed read of the right answers "no": it is read again with the template.
    m_container.invalidate(manageChecklistTemplatesProvider(m_workspaceId));
    m_container.invalidate(companyChecklistProvider(sheet));
}

// Whether the list is empty decides if saving is possible, hence the refresh. A save already under
// way is not affected, as it works on its own copy.
void CompanyChecklistTemplates::setEntries(QList<Json> entries) {
    m_entries = std::move(entries);
    refreshButtons();
}

// Can be called at any time and as often as needed, since it derives each button's state afresh
// and keeps nothing from the last call.
void CompanyChecklistTemplates::refreshButtons() {
    if (!m_save) {
        return;
    }
    const auto value = m_container.read(companyChecklistProvider(ChecklistSheet(m_workspaceId, m_sheetKey)));
    m_save->setVisible(m_canManage);
    // Saving waits for the template read because its result decides between a first save and a
    // replacement.
    m_save->setEnabled(!m_busy && !value.isBusy() && !m_entries.isEmpty());
    m_apply->setText(m_busy ? QStringLiteral("Please wait\u2026") : QStringLiteral("\u2630 Apply company template"));
    // Two separate questions: whether the read gave a result, and whether that result holds a
    // template. For a sheet without one the read succeeds with an empty optional, so applying is
    // off while saving can still be on.
    m_apply->setEnabled(!m_busy && value.hasData() && value.value().has_value());
    m_retry->setVisible(value.hasError());
}

// Takes a snapshot, asks for confirmation, writes, and then has the template read again. Leaving
// at the dialog changes nothing, as m_busy is set only after the confirmation.
QCoro::Task<void> CompanyChecklistTemplates::save() {
    QPointer<CompanyChecklistTemplates> self(this);
    const ChecklistSheet sheet(m_workspaceId, m_sheetKey);
    // The dialog names the number of items in this copy and the same copy is written, even if
    // setEntries() brings a new list while the dialog is open.
    const QList<Json> entries = m_entries;
    const auto value = m_container.read(companyChecklistProvider(sheet));
    // A legacy merge is no row of this sheet: its save is a first save.
    std::optional<Json> current;
    // The first test is for a loaded value, the second for a template in it. If either is missing,
    // current stays empty and the repository inserts instead of replacing.
    if (const auto* loaded = value.valueIfAny(); loaded && *loaded && !isLegacyTemplate(**loaded)) {
        current = **loaded;
    }
    // The dialog is a child of this widget and goes when the widget goes, so it is held by a
    // guarded pointer as well.
    QPointer<SaveTemplateDialog> dialog = new SaveTemplateDialog(current.has_value(), int(entries.size()), this);
    // open() returns at once, unlike exec(), so no nested event loop runs; the coroutine is
    // resumed by the finished signal.
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The wait can also end because the widget or the dialog was destroyed, and then neither may
    // be touched.
    if (!self || !dialog) {
        co_return;
    }
    const bool confirmed = dialog->result() == QDialog::Accepted;
    dialog->deleteLater();
    if (!confirmed) {
        co_return;
    }
    // Set before the first request goes out, so that a second click cannot start another save or
    // an apply alongside it.
    m_busy = true;
    refreshButtons();
    // Taken while the widget surely exists, because after the save the container is needed even if
    // the widget is gone. The container itself must outlive the save.
    ProviderContainer* container = &m_container;
    bool saved = false;
    try {
        const CompanyChecklistTemplatesRepository repository(*container->read(auth::supabaseProvider));
        co_await repository.save(sheet.first, sheet.second, entries, current);
        saved = true;
    } catch (const std::exception&) {
        // A version conflict and a lost connection end the same way and show the same message.
        saved = false;
    }
    // Done before the widget check, so that other users of this template see the new row even when
    // this widget has been closed. Without it the next save would still hold the old version:
    // after a save from 4 to 5 it would look for 4 and end in a conflict.
    if (saved) {
        container->invalidate(companyChecklistProvider(sheet));
    }
    if (!self) {
        co_return;
    }
    showCorvaneSnackBar(this, saved ? QStringLiteral("Company template saved. Other projects can apply their own copy.") : kSaveFailed);
    m_busy = false;
    refreshButtons();
}

// Lets the user pick from the loaded template and hands the picked items to the host's handler.
// The template itself is not changed.
QCoro::Task<void> CompanyChecklistTemplates::apply() {
    QPointer<CompanyChecklistTemplates> self(this);
    const auto value = m_container.read(companyChecklistProvider(ChecklistSheet(m_workspaceId, m_sheetKey)));
    const auto* loaded = value.valueIfAny();
    // The button is off without a template, but the provider may have changed since it was last
    // drawn, so the value is tested again.
    if (!loaded || !*loaded) {
        co_return;
    }
    QList<Json> items;
    for (const Json& entry : templateEntries(*loaded)) {
        // The dialog and the choice below both use this one list, so an index from the dialog
        // finds the same item here.
        items.append(json::object(entry));
    }
    QPointer<ApplyTemplateDialog> dialog = new ApplyTemplateDialog(items, m_replaceMode, this);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!self || !dialog) {
        co_return;
    }
    const bool confirmed = dialog->result() == QDialog::Accepted;
    QList<Json> chosen;
    // The items follow the order the selection reports: indices 2 and 0 give the third item and
    // then the first. They are copied out while the dialog still exists.
    for (int index : dialog->selection().order()) {
        chosen.append(items[index]);
    }
    dialog->deleteLater();
    // An empty choice ends here too, so the host's handler is not called with nothing to add.
    if (!confirmed || chosen.isEmpty()) {
        co_return;
    }
    m_busy = true;
    refreshButtons();
    // The copy lives in the coroutine, so the handler and what it captured stay valid even if the
    // widget is destroyed while the handler is still working.
    const ApplyChecklistItems onApply = m_onApply;
    bool applied = false;
    try {
        if (onApply) {
            co_await onApply(chosen);
        }
        applied = true;
    } catch (const std::exception&) {
        // Nothing is rolled back here: items the handler added before it failed stay, which is why
        // the message speaks of some items.
        applied = false;
    }
    if (!self) {
        co_return;
    }
    showCorvaneSnackBar(this, applied ? QStringLiteral("Company template applied. These items belong to this project.")
                                      : QStringLiteral("Some items could not be added. Check your connection/access and retry; "
                                                       "existing items will be kept."));
    // Success and a caught failure both arrive here, so the buttons come back after either.
    m_busy = false;
    refreshButtons();
}

} // namespace corvane::checklist_templates
