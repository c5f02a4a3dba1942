#include "features/milestones/presentation/health_check_dialogs.h"

#include "features/milestones/domain/health_check_view.h"

#include "shared/widgets/checklist_pick_list.h"
#include "shared/widgets/light_dialog_parts.h"
#include "shared/widgets/named_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace corvane::milestones {

namespace {

int entryStage(const HealthEntry& entry) {
    const Json& phase = json::member(entry, "phase");
    return phase.is_number_integer() ? phase.get<int>() : 0;
}

// A caption above a field of the classification dialog.
QLabel* fieldCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("healthFieldCaption"));
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    return label;
}

} // namespace

HealthStandardDialog::HealthStandardDialog(QString title, QList<HealthEntry> entries, QWidget* parent)
    : QDialog(parent)
    , m_entries(std::move(entries))
    , m_selection(int(m_entries.size())) {
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("healthStandardDialog"), title,
                                             QStringLiteral("healthStandardTitle"));
    setFixedWidth(700);
    auto* tools = new QHBoxLayout;
    m_selectAll = kindButton(QStringLiteral("Select all"), QStringLiteral("healthSelectAll"),
                             QStringLiteral("outlined"), this);
    m_clear = kindButton(QStringLiteral("Clear selection"), QStringLiteral("healthClearSelection"),
                         QStringLiteral("outlined"), this);
    tools->addWidget(m_selectAll);
    tools->addWidget(m_clear);
    tools->addStretch(1);
    column->addLayout(tools);

    ChecklistPickList list(QStringLiteral("healthStandardEntries"), QStringLiteral("healthStandardList"),
                           this);
    for (int stage : healthStages()) {
        bool headed = false;
        for (int index = 0; index < m_entries.size(); ++index) {
            const HealthEntry& entry = m_entries[index];
            if (entryStage(entry) != stage) {
                continue;
            }
            if (!headed) {
                list.addHeading(healthStageHeading(stage), QStringLiteral("healthStandardStage"));
                headed = true;
            }
            // A check box reads "&" as its shortcut mark: doubled, a title such as "D&B" shows as written.
            const QString title = json::text(json::member(entry, "title")).value_or(QString());
            QCheckBox* box = list.addEntry(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                           QStringLiteral("healthStandardEntry"),
                                           json::text(json::member(entry, "role")).value_or(QString()),
                                           QStringLiteral("healthStandardRole"));
            m_boxes.append(box);
            m_boxEntries.append(index);
            connectTickToSelection(box, index, m_selection, this, [this] { refresh(); });
        }
    }
    list.finish();
    column->addWidget(list.scroll(), 1);
    connectSelectionTools(m_selectAll, m_clear, m_selection, this, [this] { refresh(); });

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    QPushButton* cancel = kindButton(QStringLiteral("Cancel"), QStringLiteral("healthStandardCancel"),
                                     QStringLiteral("text"), this);
    m_add = kindButton(QStringLiteral("Add selected"), QStringLiteral("healthStandardAdd"),
                       QStringLiteral("filled"), this);
    actions->addWidget(cancel);
    actions->addWidget(m_add);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
    fitChecklistDialogHeight(this, 700, 720, parent);
}

QList<HealthEntry> HealthStandardDialog::chosenEntries() const {
    QList<HealthEntry> chosen;
    for (int index : m_selection.order()) {
        chosen.append(m_entries[index]);
    }
    return chosen;
}

void HealthStandardDialog::refresh() {
    for (int box = 0; box < m_boxes.size(); ++box) {
        const QSignalBlocker quiet(m_boxes[box]);
        m_boxes[box]->setChecked(m_selection.isSelected(m_boxEntries[box]));
    }
    m_add->setEnabled(m_selection.count() > 0);
}

HealthClassificationDialog::HealthClassificationDialog(bool isNew, HealthClassification start,
                                                       QWidget* parent)
    : QDialog(parent) {
    const QString title =
        isNew ? QStringLiteral("Add health check") : QStringLiteral("Edit check classification");
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("healthClassificationDialog"), title,
                                             QStringLiteral("healthClassificationTitle"));
    setFixedWidth(540);
    column->addWidget(fieldCaption(QStringLiteral("Check"), this));
    m_title = new QLineEdit(start.title, this);
    m_title->setObjectName(QStringLiteral("healthCheckTitle"));
    m_title->setAccessibleName(QStringLiteral("Check"));
    column->addWidget(m_title);
    column->addWidget(fieldCaption(QStringLiteral("Stage"), this));
    m_stage = new QComboBox(this);
    m_stage->setObjectName(QStringLiteral("healthCheckStage"));
    m_stage->setAccessibleName(QStringLiteral("Stage"));
    for (int stage : healthStages()) {
        m_stage->addItem(healthStageHeading(stage), stage);
    }
    m_stage->setCurrentIndex(std::max(0, m_stage->findData(start.stage)));
    column->addWidget(m_stage);
    column->addWidget(fieldCaption(QStringLiteral("Default responsible role"), this));
    m_role = new QLineEdit(start.role, this);
    m_role->setObjectName(QStringLiteral("healthCheckRole"));
    m_role->setAccessibleName(QStringLiteral("Default responsible role"));
    column->addWidget(m_role);
    column->addWidget(fieldCaption(QStringLiteral("Related project area"), this));
    m_area = new QComboBox(this);
    m_area->setObjectName(QStringLiteral("healthCheckArea"));
    m_area->setAccessibleName(QStringLiteral("Related project area"));
    QStringList areas = healthAreas();
    // A stored area outside the list is kept rather than replaced unseen.
    if (!start.area.isEmpty() && !areas.contains(start.area)) {
        areas.append(start.area);
    }
    m_area->addItems(areas);
    m_area->setCurrentIndex(std::max(0, m_area->findText(start.area)));
    column->addWidget(m_area);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    QPushButton* cancel = kindButton(QStringLiteral("Cancel"), QStringLiteral("healthClassificationCancel"),
                                     QStringLiteral("text"), this);
    m_save = kindButton(QStringLiteral("Save"), QStringLiteral("healthClassificationSave"),
                        QStringLiteral("filled"), this);
    actions->addWidget(cancel);
    actions->addWidget(m_save);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
}

HealthClassification HealthClassificationDialog::classification() const {
    HealthClassification chosen;
    chosen.title = m_title->text().trimmed();
    chosen.stage = m_stage->currentData().toInt();
    chosen.role = m_role->text();
    chosen.area = m_area->currentText();
    return chosen;
}

QCoro::Task<std::optional<HealthClassification>> askHealthClassification(QWidget* page, bool isNew,
                                                                         HealthClassification start) {
    QPointer<QWidget> alive(page);
    QPointer<HealthClassificationDialog> dialog =
        new HealthClassificationDialog(isNew, std::move(start), page);
    dialog->open();
    co_await qCoro(static_cast<QDialog*>(dialog.data()), &QDialog::finished);
    if (!alive || !dialog) {
        co_return std::nullopt;
    }
    const bool accepted = dialog->result() == QDialog::Accepted;
    const HealthClassification chosen = dialog->classification();
    dialog->deleteLater();
    if (!accepted || chosen.title.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen;
}

HealthSourceLinkDialog::HealthSourceLinkDialog(QList<HealthSourceOption> options, QWidget* parent)
    : QDialog(parent) {
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("healthLinkDialog"),
                                             QStringLiteral("Link completion to a source record"),
                                             QStringLiteral("healthLinkTitle"));
    setFixedWidth(620);
    column->addWidget(lightDialogText(
        QStringLiteral(
            "Choose the specific source whose status controls this check. Completing or reopening that "
            "source updates this check automatically. Checklist dates, owners and notes remain editable "
            "here."),
        QStringLiteral("healthLinkText"), this));
    ChecklistPickList list(QStringLiteral("healthLinkOptions"), QStringLiteral("healthLinkList"), this, 0);
    for (int index = 0; index < options.size(); ++index) {
        QPushButton* option = kindButton(options[index].label, QStringLiteral("healthLinkOption"),
                                         QStringLiteral("text"), list.list());
        option->setStyleSheet(QStringLiteral("text-align: left;"));
        list.items()->addWidget(option);
        m_buttons.append(option);
        connect(option, &QPushButton::clicked, this, [this, index] {
            m_chosen = index;
            accept();
        });
    }
    list.finish();
    column->addWidget(list.scroll(), 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    QPushButton* cancel = kindButton(QStringLiteral("Cancel"), QStringLiteral("healthLinkCancel"),
                                     QStringLiteral("text"), this);
    actions->addWidget(cancel);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fitChecklistDialogHeight(this, 620, 640, parent);
}

} // namespace corvane::milestones
