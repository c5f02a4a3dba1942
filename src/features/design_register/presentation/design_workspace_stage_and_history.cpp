/*
 * Runs two dialog flows of the design workspace page: one edits the project's design stage and
 * procurement approach, the other lists its recorded changes. Each flow is a coroutine that waits
 * on dialogs and backend calls while the event loop keeps running, so the page can be destroyed in
 * between. For that reason both hold a QPointer to the page and test it after a wait before they
 * touch its members again. A saved stage reaches the screen through invalidated providers, and the
 * history is read afresh each time and kept nowhere on the page.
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

const QString kStageDialogText = QStringLiteral(
    "Design can continue while construction is active. Changing this does not move the project lifecycle.");

// Hands out shared ownership of the connection core, so a caller can hold it across its waits
// without holding the client. A missing client becomes an exception; both callers call this inside
// their try block, so it ends in the same message as a failed request.
std::shared_ptr<backend::ClientCore> clientCoreOf(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(auth::supabaseProvider);
    if (!client) {
        throw std::runtime_error("The backend is not initialised.");
    }
    return client->core();
}

} // namespace

// Does nothing until a project is loaded, because the dialog is filled from it. After that the
// order is fixed: build the dialog, wait for it to finish, read the choices, save, then
// invalidate. Cancelling stops before the backend is reached.
QCoro::Task<void> DesignWorkspacePage::setDesignStage() {
    if (!m_project) {
        co_return;
    }
    QPointer<DesignWorkspacePage> self(this);
    const projects::Project project = *m_project;
    // The page is the parent and deletes the dialog with itself, so this pointer has to turn null
    // in that case rather than dangle across the wait below.
    QPointer<QDialog> dialog = new QDialog(this);
    const QString title = QStringLiteral("Design stage and procurement approach");
    darkRegisterDialog(dialog, QStringLiteral("designStageDialog"), title);
    dialog->setFixedWidth(550);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    QLabel* heading = namedText(title, QStringLiteral("designStageDialogTitle"), dialog);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(heading);
    column->addWidget(namedText(kStageDialogText, QStringLiteral("designStageDialogText"), dialog));
    // Each entry carries the stored value as its item data, and the visible text may be a label
    // for it. The save reads the data, so labels can change without altering what is written. With
    // values a and b and a current value of c, the box offers a, b, c and starts on c.
    auto choice = [&](const QString& caption, const QString& name, const QStringList& values,
                      const QString& current, bool stageLabels) {
        column->addWidget(namedText(caption, name + QStringLiteral("Label"), dialog));
        auto* box = new QComboBox(dialog);
        box->setObjectName(name);
        box->setAccessibleName(caption);
        QStringList shown = values;
        // A stored value outside the list is kept rather than replaced unseen.
        if (!current.isEmpty() && !shown.contains(current)) {
            shown.append(current);
        }
        for (const QString& value : shown) {
            box->addItem(stageLabels ? projectDesignStageLabel(value) : value, value);
        }
        // An empty current value is not added to the list, so unless the list itself has an empty
        // entry the search gives -1 and the first entry is preselected. Pressing Save without
        // touching the box then stores that first entry.
        const int at = box->findData(current);
        box->setCurrentIndex(at >= 0 ? at : 0);
        column->addWidget(box);
        return box;
    };
    QComboBox* stage = choice(QStringLiteral("Current design stage"), QStringLiteral("designStageChoice"),
                              projectDesignStageChoices(), project.designStage, true);
    QComboBox* approach = choice(QStringLiteral("Approach"), QStringLiteral("designApproachChoice"),
                                 projectDesignApproachChoices(), project.designApproach, false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = kindButton(QStringLiteral("Cancel"), QStringLiteral("designStageCancel"),
                                     QStringLiteral("text"), dialog);
    QPushButton* save = kindButton(QStringLiteral("Save"), QStringLiteral("designStageSave"),
                                   QStringLiteral("filled"), dialog);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
    // open() returns at once, so the flow suspends here until the dialog finishes. Accepting and
    // rejecting both emit this signal, which is why the result is examined separately afterwards.
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return;
    }
    // The result and both choices are copied out while the dialog exists, since the two boxes are
    // its children and go with it.
    const bool accepted = dialog->result() == QDialog::Accepted;
    const QString stageValue = stage->currentData().toString();
    const QString approachValue = approach->currentData().toString();
    dialog->deleteLater();
    if (!self || !accepted) {
        co_return;
    }
    // The outcome is carried out of the try block so that a single page check covers both success
    // and failure before any member is used.
    bool saved = false;
    try {
        // The core is fetched after the dialog closes, so the save uses the client that is current
        // then, however long the dialog stood open.
        std::shared_ptr<backend::ClientCore> core = clientCoreOf(m_container);
        co_await saveProjectDesignStage(std::move(core), m_projectId, stageValue, approachValue);
        saved = true;
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self) {
        co_return;
    }
    if (saved) {
        // The project is held by its own provider and also in the project list, so both are
        // invalidated; dropping one of the two would leave the old stage showing wherever the
        // other is read.
        m_container.invalidate(projects::projectProvider(m_projectId));
        m_container.invalidate(projects::projectsProvider);
    } else {
        message(kDesignStageSaveFailed);
    }
}

// Both reads finish before the dialog is built, so it opens complete and never shows a loading
// state. The rows come first because the names to look up are taken from them.
QCoro::Task<void> DesignWorkspacePage::showRevisionHistory() {
    QPointer<DesignWorkspacePage> self(this);
    QList<Json> rows;
    std::shared_ptr<backend::ClientCore> core;
    try {
        core = clientCoreOf(m_container);
        rows = co_await readDesignHistory(core, m_projectId);
    } catch (const std::exception&) {
        // If the page has gone there is nowhere to show the message, and the flow simply ends.
        if (self) {
            self->message(kDesignHistoryFailed);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    QStringList changers;
    // Collects each author once, in order of first appearance: rows by a, b, a give the list a, b.
    // Entries without a text author are passed over here and keep the fallback name further down.
    for (const Json& row : rows) {
        if (row.is_object() && row.contains("changed_by") && row["changed_by"].is_string()) {
            const QString id = QString::fromStdString(row["changed_by"].get<std::string>());
            if (!changers.contains(id)) {
                changers.append(id);
            }
        }
    }
    const QMap<QString, QString> names = co_await readProfileNames(core, changers);
    if (!self) {
        co_return;
    }
    QPointer<QDialog> dialog = new QDialog(this);
    darkRegisterDialog(dialog, QStringLiteral("designHistoryDialog"), QStringLiteral("Revision history"));
    dialog->setFixedWidth(900);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    QLabel* heading =
        namedText(QStringLiteral("Revision history"), QStringLiteral("designHistoryTitle"), dialog);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(heading);
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("designHistoryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector matches the object name given to the list widget below, so the two must
    // change together. Transparent backgrounds let the dialog's own dark surface show through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #designHistoryList { background: transparent; }") +
                          CorvaneTheme::scrollBarStyleSheet(ThemeBrightness::Dark));
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("designHistoryList"));
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 10, 0);
    items->setSpacing(10);
    // Keeps a short history packed at the top instead of spreading its cards over the full height.
    items->setAlignment(Qt::AlignTop);
    QLabel* first = namedText(
        QStringLiteral("Latest 100 changes \u00B7 newest first \u00B7 times shown in your local time"),
        QStringLiteral("designHistoryIntro"), list);
    first->setStyleSheet(QStringLiteral("color: #D0D5DD;"));
    items->addWidget(first);
    if (rows.isEmpty()) {
        items->addWidget(
            namedText(QStringLiteral("No changes recorded."), QStringLiteral("designHistoryEmpty"), list));
    }
    // Uses the same test for an author as the collecting loop above. The fallback name stays both
    // when a row has no text author and when the lookup returned no name for that id.
    for (const Json& row : rows) {
        QString name = QStringLiteral("Name unavailable");
        if (row.is_object() && row.contains("changed_by") && row["changed_by"].is_string()) {
            name = names.value(QString::fromStdString(row["changed_by"].get<std::string>()), name);
        }
        items->addWidget(new DesignHistoryCard(row, name, list));
    }
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* close = kindButton(QStringLiteral("Close"), QStringLiteral("designHistoryClose"),
                                    QStringLiteral("filled"), dialog);
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    // Leaves 60 pixels of the available screen height free and keeps the dialog between 360 and
    // 760 high. An available height of 900 gives 840, capped to 760; 600 gives 540; 400 gives 340,
    // raised to 360. Without a screen the height is 760.
    const int room = screen() ? screen()->availableGeometry().height() - 60 : 760;
    dialog->resize(900, std::max(360, std::min(760, room)));
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The pointer is null if the page took the dialog down with it. No page member is used after
    // this wait, so the page itself needs no check.
    if (dialog) {
        dialog->deleteLater();
    }
}

} // namespace corvane::design
