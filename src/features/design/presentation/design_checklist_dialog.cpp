/*
 * Loads a project's design records, offers the checklist items still missing in a dialog and
 * stores the ticked ones. showSuggestedDesignChecklist runs the whole flow and reloads the records
 * after a successful add; the dialog knows only its offered list and a store callable. Inside the
 * dialog m_selection holds the ticks and m_adding marks a running add. refresh redraws the boxes,
 * count and buttons from these two, so a change to either needs a refresh while the dialog stays
 * open. After a wait, the dialog and the flow first check that what they are about to use still
 * exists.
 */
#include "features/design/presentation/design_checklist_dialog.h"

#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design/domain/design_management_templates.h"
#include "features/design/domain/design_vocabulary.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "shared/widgets/checklist_pick_list.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::design {

namespace {

const QString kChecklistExplanation = QStringLiteral(
    "Select the items needed for this project. Review scope, appointments, approvals and deliverables with the design "
    "manager. Stages follow the RIBA Plan of Work 2020; technical design remains at Stage 4 even when construction has "
    "started. Tender reviews have no fixed stage until agreed. All items can be edited, removed or marked N/A.");
const QString kChecklistAddFailed = QStringLiteral("Could not add responsibilities. Please try again.");
const QString kChecklistRecordsFailed = QStringLiteral("Could not load design records \u2014 retry");

QString checklistStageHeading(const std::optional<DesignStage>& stage) {
    return stage ? QStringLiteral("RIBA Stage ") + designStageLabel(*stage)
                 : QStringLiteral("Procurement reviews \u2014 agree stage");
}

// The parameters are taken by value, so the coroutine keeps the repository and records alive
// across its wait. A missing repository throws here, which the dialog shows as a failed add.
QCoro::Task<void> storeChecklistItems(std::shared_ptr<DesignRepository> repository, QList<DesignRecord> chosen) {
    if (!repository) {
        throw std::runtime_error("The backend is not initialised.");
    }
    co_await repository->addResponsibilities(std::move(chosen));
}

} // namespace

SuggestedDesignChecklistDialog::SuggestedDesignChecklistDialog(QList<DesignRecord> offered, Store store, QWidget* parent)
    : QDialog(parent), m_offered(std::move(offered)), m_store(std::move(store)), m_selection(int(m_offered.size())) {
    // The dialog opens with nothing ticked, so Add selected stays disabled until a choice is made.
    m_selection.clear();
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("suggestedDesignChecklistDialog"),
                                             QStringLiteral("Suggested design management checklist"),
                                             QStringLiteral("suggestedDesignChecklistTitle"));
    setFixedWidth(650);
    column->addWidget(lightDialogText(kChecklistExplanation, QStringLiteral("suggestedDesignChecklistText"), this));

    if (m_offered.isEmpty()) {
        column->addWidget(lightDialogText(QStringLiteral("All suggested items have already been added."),
                                          QStringLiteral("suggestedDesignChecklistEmpty"), this));
    } else {
        auto* tools = new QHBoxLayout;
        m_selectAll = new QPushButton(QStringLiteral("Select all"), this);
        m_selectAll->setObjectName(QStringLiteral("checklistSelectAll"));
        m_selectAll->setProperty("buttonKind", QStringLiteral("outlined"));
        m_clear = new QPushButton(QStringLiteral("Clear selection"), this);
        m_clear->setObjectName(QStringLiteral("checklistClearSelection"));
        m_clear->setProperty("buttonKind", QStringLiteral("outlined"));
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("checklistSelectedCount"));
        tools->addWidget(m_selectAll);
        tools->addWidget(m_clear);
        tools->addStretch(1);
        tools->addWidget(m_count);
        column->addLayout(tools);

        ChecklistPickList list(QStringLiteral("checklistItems"), QStringLiteral("checklistItemList"), this);
        for (int index = 0; index < m_offered.size(); ++index) {
            const DesignRecord& item = m_offered[index];
            // A heading goes in wherever the stage differs from the item before, so the offered
            // list must arrive grouped by stage. Stages 2, 2, 3 give headings before the first and
            // third items; neighbours without a stage count as equal and share one.
            if (index == 0 || m_offered[index - 1].ribaStage != item.ribaStage) {
                list.addHeading(checklistStageHeading(item.ribaStage), QStringLiteral("checklistStageHeading"));
            }
            QCheckBox* box = list.addEntry(item.title, QStringLiteral("checklistItem"), designItemTypeWord(item.kind),
                                           QStringLiteral("checklistItemType"));
            m_boxes.append(box);
            // The index ties box, record and selection together: m_boxes[i] stands for
            // m_offered[i], so neither list may be reordered later.
            connectTickToSelection(box, index, m_selection, this, [this] { refresh(); });
        }
        list.finish();
        column->addWidget(list.scroll(), 1);
        connectSelectionTools(m_selectAll, m_clear, m_selection, this, [this] { refresh(); });
    }

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("checklistError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #B42318;"));
    m_error->hide();
    column->addWidget(m_error);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("checklistCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_add = new QPushButton(QStringLiteral("Add selected"), this);
    m_add->setObjectName(QStringLiteral("checklistAddSelected"));
    actions->addWidget(m_cancel);
    actions->addWidget(m_add);
    column->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(addSelected()); });
    refresh();
    if (!m_offered.isEmpty()) {
        fitChecklistDialogHeight(this, 650, 720, parent);
    }
}

void SuggestedDesignChecklistDialog::refresh() {
    for (int index = 0; index < m_boxes.size(); ++index) {
        // Setting a tick from here must not report back as a user's tick, which would feed the
        // selection and call refresh again.
        const QSignalBlocker quiet(m_boxes[index]);
        m_boxes[index]->setChecked(m_selection.isSelected(index));
        m_boxes[index]->setEnabled(!m_adding);
    }
    const int selected = m_selection.count();
    const int offered = int(m_offered.size());
    // m_count, m_selectAll and m_clear are created together, only when something is offered, so
    // one test covers all three.
    if (m_count) {
        m_count->setText(QString::number(selected) + QStringLiteral(" of ") + QString::number(offered) + QStringLiteral(" selected"));
        m_selectAll->setEnabled(!m_adding && selected < offered);
        m_clear->setEnabled(!m_adding && selected > 0);
    }
    m_cancel->setEnabled(!m_adding);
    m_add->setText(m_adding ? QStringLiteral("Adding\u2026") : QStringLiteral("Add selected"));
    m_add->setEnabled(!m_adding && selected > 0);
}

QCoro::Task<void> SuggestedDesignChecklistDialog::addSelected() {
    if (m_adding || m_selection.count() == 0) {
        co_return;
    }
    QPointer<SuggestedDesignChecklistDialog> self(this);
    QList<DesignRecord> chosen;
    // Ticking the third item and then the first gives the indexes 2, 0, and the records go to the
    // store in that order.
    for (int index : m_selection.order()) {
        chosen << m_offered[index];
    }
    m_adding = true;
    m_error->hide();
    refresh();
    // The callable is copied because the dialog, and m_store with it, may be destroyed during the
    // wait.
    const Store store = m_store;
    bool added = false;
    try {
        co_await store(chosen);
        added = true;
    } catch (const std::exception&) {
        added = false;
    }
    // Members are out of reach once the dialog is gone, so this comes before m_adding is touched
    // again.
    if (!self) {
        co_return;
    }
    m_adding = false;
    if (added) {
        accept();
        co_return;
    }
    m_error->setText(kChecklistAddFailed);
    m_error->show();
    refresh();
}

// Escape reaches a QDialog as a key press and closing the window as a close event, so the two ways
// out are held back separately during an add.
void SuggestedDesignChecklistDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel, which waits while the items are being added.
    if (event->key() == Qt::Key_Escape && m_adding) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SuggestedDesignChecklistDialog::closeEvent(QCloseEvent* event) {
    if (m_adding) {
        // An ignored close event leaves the window open, so a failure can still be shown in it.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QCoro::Task<void> showSuggestedDesignChecklist(ProviderContainer& container, QString projectId, QWidget* page) {
    QPointer<QWidget> alive(page);
    // The container is held by address across both waits and must outlive them; only the page and
    // the dialog are watched.
    ProviderContainer* sources = &container;
    QList<DesignRecord> current;
    try {
        const auto records = designRecordsProvider(projectId);
        current = co_await sources->future(records);
    } catch (const std::exception&) {
        if (alive) {
            showCorvaneSnackBar(alive, kChecklistRecordsFailed);
        }
        co_return;
    }
    if (!alive) {
        co_return;
    }
    const std::shared_ptr<DesignRepository> repository = sources->read(designRepositoryProvider);
    SuggestedDesignChecklistDialog::Store store = [repository](QList<DesignRecord> chosen) {
        return storeChecklistItems(repository, std::move(chosen));
    };
    // Parented to the page, so it is destroyed with it; the QPointer then turns null and the code
    // after the wait stops.
    QPointer<SuggestedDesignChecklistDialog> dialog =
        new SuggestedDesignChecklistDialog(missingDesignChecklistItems(projectId, current), std::move(store), alive);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return;
    }
    const bool added = dialog->result() == QDialog::Accepted;
    // Deletion is deferred because this code can resume from inside the dialog's own finished
    // signal.
    dialog->deleteLater();
    // The dialog is accepted only after a successful store, so cancelling triggers no reload.
    if (added && alive) {
        sources->invalidate(designRecordsProvider(projectId));
    }
}

} // namespace corvane::design
