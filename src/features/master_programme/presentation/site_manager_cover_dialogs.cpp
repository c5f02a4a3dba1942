#include "features/master_programme/presentation/site_manager_cover_dialogs.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::master_programme {

namespace {

const QString kCoverDateFormat = QStringLiteral("dd MMM yyyy");

QLabel* coverText(const QString& text, const QString& style, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QPushButton* coverButton(const QString& text, const QString& name, bool filled, QWidget* parent = nullptr) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 10px; "
                                                  "padding: 8px 18px; font-weight: 600; } QPushButton:disabled { background: #C7C4F7; }")
                                 : QStringLiteral("QPushButton { border: none; padding: 8px 16px; color: #475569; font-weight: 600; background: transparent; }"
                                                  "QPushButton:disabled { color: #CBD5E1; }"));
    return button;
}

QPushButton* outlinedButton(const QString& text, const QString& name, QWidget* parent = nullptr) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #CBD5E1; border-radius: 10px; padding: 0 14px; min-height: 34px; "
                                         "background: white; color: #334155; font-weight: 600; }"
                                         "QPushButton:checked { background: #6C63FF; color: white; border-color: #6C63FF; }"
                                         "QPushButton:disabled { color: #CBD5E1; }"));
    return button;
}

QString coverRange(const SiteManagerCoverPeriod& period) {
    return period.startDate.toString(kCoverDateFormat) + QStringLiteral(" – ") + period.endDate.toString(kCoverDateFormat);
}

// The manager's colour as a 4 px bar.
QWidget* managerBar(const QString& name) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("cover-period-bar"));
    bar->setFixedWidth(4);
    bar->setMinimumHeight(34);
    const QColor colour = QColor::fromRgba(siteManagerGanttColor(name));
    bar->setProperty("barColour", colour.name(QColor::HexArgb));
    bar->setStyleSheet(QStringLiteral("QFrame#cover-period-bar { background: %1; border-radius: 2px; }").arg(colour.name()));
    return bar;
}

// A closed padlock, drawn.
class CoverPadlock : public QWidget {
public:
    CoverPadlock() {
        setObjectName(QStringLiteral("cover-padlock"));
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor amber = QColor::fromRgba(0xFFF59E0B);
        painter.setPen(QPen(amber, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(5, 2, 8, 9), 0, 180 * 16);
        painter.drawLine(QPointF(5, 6.5), QPointF(5, 9));
        painter.drawLine(QPointF(13, 6.5), QPointF(13, 9));
        painter.setPen(Qt::NoPen);
        painter.setBrush(amber);
        painter.drawRoundedRect(QRectF(3, 8, 12, 9), 2, 2);
    }
};

} // namespace

CoverDatePick standardCoverDatePick() {
    return [](QWidget* context, QDate initial, QDate first, QDate last, QString helpText) {
        CorvaneDatePickerOptions options;
        options.initialDate = initial;
        options.firstDate = first;
        options.lastDate = last;
        options.helpText = helpText;
        return showCorvaneDatePicker(context, options);
    };
}

SiteManagerCoverPeriodDialog::SiteManagerCoverPeriodDialog(QList<StaffCandidate> candidates, QDate projectStart,
                                                           QDate projectEnd, bool hasExistingPeriods,
                                                           std::optional<SiteManagerCoverPeriod> editing, CoverDatePick pick,
                                                           QWidget* parent)
    : QDialog(parent), m_candidates(std::move(candidates)), m_projectStart(projectStart), m_projectEnd(projectEnd),
      m_editing(std::move(editing)), m_pick(std::move(pick)) {
    setObjectName(QStringLiteral("site-manager-cover-period-dialog"));
    setStyleSheet(QStringLiteral("QDialog#site-manager-cover-period-dialog { background: white; }"));
    setFixedWidth(520);
    m_start = m_editing ? m_editing->startDate : projectStart;
    m_end = m_editing ? m_editing->endDate : projectEnd;
    if (m_editing) {
        const QString name = m_editing->managerName.toLower();
        for (int i = 0; i < m_candidates.size(); ++i) {
            if (m_candidates[i].name.toLower() == name) {
                m_selected = i;
                break;
            }
        }
    }
    const QString title = m_editing            ? QStringLiteral("Edit Site Manager allocation")
                          : hasExistingPeriods ? QStringLiteral("Add or replace Site Manager")
                                               : QStringLiteral("Allocate the first Site Manager");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(10);
    auto* heading = coverText(title, QStringLiteral("font-size: 18px; font-weight: 700; color: #0F172A;"), this);
    heading->setObjectName(QStringLiteral("cover-period-title"));
    layout->addWidget(heading);

    layout->addWidget(coverText(QStringLiteral("Site Manager"), QStringLiteral("font-weight: 600; color: #475569;"), this));
    m_manager = new QComboBox(this);
    m_manager->setObjectName(QStringLiteral("cover-period-manager"));
    m_manager->setMinimumHeight(36);
    m_manager->setPlaceholderText(QStringLiteral("Choose a Site Manager"));
    for (const StaffCandidate& candidate : m_candidates) {
        m_manager->addItem(candidate.name);
    }
    m_manager->setCurrentIndex(m_selected.value_or(-1));
    connect(m_manager, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selected = index >= 0 ? std::optional<int>(index) : std::nullopt;
        update();
    });
    layout->addWidget(m_manager);

    if (hasExistingPeriods) {
        layout->addWidget(coverText(QStringLiteral("How should this Site Manager be allocated?"),
                                    QStringLiteral("font-weight: 600; color: #334155;"), this));
        auto* modes = new QHBoxLayout;
        modes->setSpacing(0);
        auto* group = new QButtonGroup(this);
        m_replace = outlinedButton(QStringLiteral("Replace / swap"), QStringLiteral("cover-mode-replace"), this);
        m_concurrent = outlinedButton(QStringLiteral("Work concurrently"), QStringLiteral("cover-mode-additional"), this);
        for (QPushButton* button : {m_replace, m_concurrent}) {
            button->setCheckable(true);
            group->addButton(button);
            modes->addWidget(button);
        }
        m_replace->setChecked(true);
        modes->addStretch(1);
        layout->addLayout(modes);
        connect(m_replace, &QPushButton::clicked, this, [this] {
            m_mode = SiteManagerAllocationMode::Replace;
            update();
        });
        connect(m_concurrent, &QPushButton::clicked, this, [this] {
            m_mode = SiteManagerAllocationMode::Additional;
            update();
        });
        m_hint = coverText(QString(), QStringLiteral("color: #64748B;"), this);
        m_hint->setObjectName(QStringLiteral("cover-mode-hint"));
        layout->addWidget(m_hint);
    } else {
        auto* note = coverText(QStringLiteral("This person will be set as the project’s first Site Manager for the selected dates."),
                               QStringLiteral("background: rgba(108,99,255,26); color: #4338CA; border-radius: 8px; padding: 10px;"),
                               this);
        note->setObjectName(QStringLiteral("cover-first-manager-note"));
        layout->addWidget(note);
    }

    auto* dates = new QHBoxLayout;
    dates->setSpacing(10);
    m_from = outlinedButton(QString(), QStringLiteral("cover-period-from"), this);
    m_to = outlinedButton(QString(), QStringLiteral("cover-period-to"), this);
    dates->addWidget(m_from, 1);
    dates->addWidget(m_to, 1);
    layout->addLayout(dates);
    connect(m_from, &QPushButton::clicked, this, [this] { fireAndForget(pickStart()); });
    connect(m_to, &QPushButton::clicked, this, [this] { fireAndForget(pickEnd()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = coverButton(QStringLiteral("Cancel"), QStringLiteral("cover-period-cancel"), false, this);
    m_confirm = coverButton(hasExistingPeriods ? QStringLiteral("Save allocation") : QStringLiteral("Set first Site Manager"),
                            QStringLiteral("cover-period-confirm"), true, this);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_selected) {
            accept();
        }
    });
    update();
}

void SiteManagerCoverPeriodDialog::update() {
    m_from->setText(QStringLiteral("From ") + m_start.toString(kCoverDateFormat));
    m_to->setText(QStringLiteral("To ") + m_end.toString(kCoverDateFormat));
    m_confirm->setEnabled(m_selected.has_value());
    if (m_hint) {
        m_hint->setText(m_mode == SiteManagerAllocationMode::Replace
                            ? QStringLiteral("The selected Site Manager replaces the existing manager for these dates. "
                                             "The original manager resumes afterwards.")
                            : QStringLiteral("Both Site Managers remain allocated and work alongside each other for these dates."));
    }
}

QDate SiteManagerCoverPeriodDialog::pickerFirst() const {
    return m_editing ? std::min(m_projectStart, m_editing->startDate) : m_projectStart;
}

QDate SiteManagerCoverPeriodDialog::pickerLast() const {
    return m_editing ? std::max(m_projectEnd, m_editing->endDate) : m_projectEnd;
}

QCoro::Task<void> SiteManagerCoverPeriodDialog::pickStart() {
    ResumeGuard<SiteManagerCoverPeriodDialog> self(this);
    auto pick = m_pick;
    const QDate initial = m_start;
    const QDate first = pickerFirst();
    const QDate last = pickerLast();
    const QString help = QStringLiteral("Choose the cover start date");
    const std::optional<QDate> picked = co_await pick(this, initial, first, last, help);
    if (!self || !picked) {
        co_return;
    }
    m_start = *picked;
    if (m_end < m_start) {
        m_end = m_start;
    }
    update();
}

QCoro::Task<void> SiteManagerCoverPeriodDialog::pickEnd() {
    ResumeGuard<SiteManagerCoverPeriodDialog> self(this);
    auto pick = m_pick;
    const QDate initial = m_end;
    const QDate first = pickerFirst();
    const QDate last = pickerLast();
    const QString help = QStringLiteral("Choose the cover end date");
    const std::optional<QDate> picked = co_await pick(this, initial, first, last, help);
    if (!self || !picked) {
        co_return;
    }
    m_end = *picked;
    if (m_start > m_end) {
        m_start = m_end;
    }
    update();
}

std::optional<SiteManagerCoverPeriodResult> SiteManagerCoverPeriodDialog::result() const {
    if (!m_selected) {
        return std::nullopt;
    }
    return SiteManagerCoverPeriodResult{{m_candidates[*m_selected].name, m_start, m_end}, m_mode};
}

SiteManagerCoverDialog::SiteManagerCoverDialog(SiteManagerCoverPlanInputs inputs, CoverDatePick pick, QWidget* parent)
    : QDialog(parent), m_inputs(std::move(inputs)), m_pick(std::move(pick)), m_periods(m_inputs.periods) {
    setObjectName(QStringLiteral("site-manager-cover-dialog"));
    setWindowTitle(QStringLiteral("Site Manager cover plan"));
    setStyleSheet(QStringLiteral("QDialog#site-manager-cover-dialog { background: white; }"));
    setFixedWidth(700);
    const QString current = m_inputs.currentSiteManager ? m_inputs.currentSiteManager->trimmed() : QString();
    if (m_periods.isEmpty() && !current.isEmpty()) {
        m_periods.append({current, m_inputs.projectStart, m_inputs.projectEnd});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(10);
    layout->addWidget(coverText(QStringLiteral("Site Manager cover plan"),
                                QStringLiteral("font-size: 18px; font-weight: 700; color: #0F172A;"), this));
    auto* project = coverText(m_inputs.projectName, QStringLiteral("font-size: 15px; font-weight: 700; color: #334155;"), this);
    project->setObjectName(QStringLiteral("dialog-project-name"));
    layout->addWidget(project);
    layout->addWidget(coverText(QStringLiteral("Add as many dated cover periods as required. This supports holidays, short "
                                               "projects and planned handovers between Site Managers."),
                                QStringLiteral("color: #475569;"), this));
    auto* inner = new QWidget;
    inner->setStyleSheet(QStringLiteral("background: transparent;"));
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(6);
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    scroll->setMaximumHeight(330);
    layout->addWidget(scroll);

    if (!m_inputs.annualLeaveCover.isEmpty()) {
        auto* heading = new QHBoxLayout;
        auto* holiday = coverText(QStringLiteral("☀"), QStringLiteral("color: #F59E0B; font-size: 16px;"), this);
        holiday->setObjectName(QStringLiteral("cover-holiday-icon"));
        heading->addWidget(holiday);
        heading->addWidget(coverText(QStringLiteral("Annual leave cover from the Weekly Resource Plan"),
                                     QStringLiteral("font-weight: 700; color: #0F172A;"), this),
                           1);
        layout->addLayout(heading);
        layout->addWidget(coverText(QStringLiteral("These dated replacements are applied automatically and can be changed "
                                                   "from the Annual Leave button in the Weekly Resource Plan."),
                                    QStringLiteral("color: #475569;"), this));
        for (const SiteManagerCoverPeriod& period : m_inputs.annualLeaveCover) {
            auto* entry = new QFrame(this);
            entry->setObjectName(QStringLiteral("cover-leave-entry"));
            entry->setStyleSheet(QStringLiteral("QFrame#cover-leave-entry { background: #FFFBEB; border: 1px solid #F59E0B; "
                                                "border-radius: 10px; }"));
            auto* row = new QHBoxLayout(entry);
            row->setContentsMargins(10, 6, 10, 6);
            row->setSpacing(10);
            row->addWidget(managerBar(period.managerName));
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(coverText(period.managerName, QStringLiteral("font-weight: 600; color: #0F172A; border: none;")));
            auto* dates = coverText(coverRange(period) + QStringLiteral(" • Annual leave cover"),
                                    QStringLiteral("color: #92400E; font-size: 12px; border: none;"));
            dates->setObjectName(QStringLiteral("cover-leave-dates"));
            texts->addWidget(dates);
            row->addLayout(texts, 1);
            row->addWidget(new CoverPadlock);
            layout->addWidget(entry);
        }
    }

    m_add = outlinedButton(QStringLiteral("Add Site Manager cover period"), QStringLiteral("cover-add-period"), this);
    m_add->setEnabled(!m_inputs.candidates.isEmpty());
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(addPeriod()); });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_add);
    addRow->addStretch(1);
    layout->addLayout(addRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = coverButton(QStringLiteral("Cancel"), QStringLiteral("cover-plan-cancel"), false, this);
    m_save = coverButton(QStringLiteral("Save cover plan"), QStringLiteral("cover-plan-save"), true, this);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    renderPeriods();
}

QList<SiteManagerCoverPeriod> SiteManagerCoverDialog::periods() const {
    QList<SiteManagerCoverPeriod> sorted = m_periods;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) { return a.startDate < b.startDate; });
    return sorted;
}

void SiteManagerCoverDialog::renderPeriods() {
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Gone from lookups at once; deleted once the tap that replaced it has returned.
            widget->setObjectName(QString());
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<SiteManagerCoverPeriod> shown = periods();
    if (shown.isEmpty()) {
        auto* none = coverText(QStringLiteral("No Site Manager cover periods added."), QStringLiteral("color: #64748B;"));
        none->setObjectName(QStringLiteral("cover-no-periods"));
        m_list->addWidget(none);
    }
    for (int i = 0; i < shown.size(); ++i) {
        const SiteManagerCoverPeriod period = shown[i];
        auto* entry = new QFrame;
        entry->setObjectName(QStringLiteral("cover-period-%1").arg(i));
        entry->setStyleSheet(QStringLiteral("QFrame#cover-period-%1 { background: #F8FAFC; border: 1px solid #E2E8F0; "
                                            "border-radius: 10px; }")
                                 .arg(i));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(10);
        row->addWidget(managerBar(period.managerName));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = coverText(period.managerName, QStringLiteral("font-weight: 600; color: #0F172A; border: none;"));
        name->setObjectName(QStringLiteral("cover-period-name"));
        texts->addWidget(name);
        auto* dates = coverText(coverRange(period), QStringLiteral("color: #64748B; font-size: 12px; border: none;"));
        dates->setObjectName(QStringLiteral("cover-period-dates"));
        texts->addWidget(dates);
        row->addLayout(texts, 1);
        auto* edit = coverButton(QStringLiteral("✎"), QStringLiteral("cover-period-edit"), false);
        edit->setToolTip(QStringLiteral("Edit cover period"));
        auto* remove = coverButton(QStringLiteral("✕"), QStringLiteral("cover-period-remove"), false);
        remove->setToolTip(QStringLiteral("Remove cover period"));
        row->addWidget(edit);
        row->addWidget(remove);
        connect(edit, &QPushButton::clicked, this, [this, period] { fireAndForget(editPeriod(period)); });
        connect(remove, &QPushButton::clicked, this, [this, period] { removePeriod(period); });
        m_list->addWidget(entry);
    }
    m_list->addStretch(1);
    // Shown now rather than when the layout gets round to it: a layout leaves hidden entries out
    // of its height, and the list would stay as tall as before.
    for (int i = 0; i < m_list->count(); ++i) {
        if (QWidget* widget = m_list->itemAt(i)->widget()) {
            widget->show();
        }
    }
    // As tall as the periods, up to the cap; the rest scrolls.
    m_scroll->setFixedHeight(std::min(330, m_list->sizeHint().height()));
}

QList<QWidget*> SiteManagerCoverDialog::periodEntries() const {
    QList<QWidget*> entries;
    for (int i = 0; i < m_list->count(); ++i) {
        QWidget* widget = m_list->itemAt(i)->widget();
        if (widget && widget->objectName().startsWith(QStringLiteral("cover-period-"))) {
            entries.append(widget);
        }
    }
    return entries;
}

QList<QWidget*> SiteManagerCoverDialog::leaveEntries() const {
    QList<QWidget*> entries;
    for (QFrame* frame : findChildren<QFrame*>(QStringLiteral("cover-leave-entry"))) {
        entries.append(frame);
    }
    return entries;
}

SiteManagerCoverPeriodDialog* SiteManagerCoverDialog::openPeriodDialog() const {
    return m_periodDialog;
}

void SiteManagerCoverDialog::removePeriod(const SiteManagerCoverPeriod& period) {
    const qsizetype index = m_periods.indexOf(period);
    if (index >= 0) {
        m_periods.removeAt(index);
        renderPeriods();
    }
}

QCoro::Task<std::optional<SiteManagerCoverPeriodResult>>
SiteManagerCoverDialog::askPeriod(std::optional<SiteManagerCoverPeriod> editing, bool hasExisting) {
    QPointer<SiteManagerCoverPeriodDialog> dialog = new SiteManagerCoverPeriodDialog(
        m_inputs.candidates, m_inputs.projectStart, m_inputs.projectEnd, hasExisting, std::move(editing), m_pick, this);
    m_periodDialog = dialog;
    return askModalDialog<SiteManagerCoverPeriodResult>(dialog, &SiteManagerCoverPeriodDialog::result);
}

QCoro::Task<void> SiteManagerCoverDialog::addPeriod() {
    QPointer<SiteManagerCoverDialog> self(this);
    const bool hasExisting = !m_periods.isEmpty();
    const std::optional<SiteManagerCoverPeriod> adding;
    const std::optional<SiteManagerCoverPeriodResult> result = co_await askPeriod(adding, hasExisting);
    if (!self || !result) {
        co_return;
    }
    if (result->mode == SiteManagerAllocationMode::Replace) {
        m_periods = replaceSiteManagerCoverPeriod(m_periods, result->period);
    } else {
        m_periods.append(result->period);
        m_periods = periods();
    }
    renderPeriods();
}

QCoro::Task<void> SiteManagerCoverDialog::editPeriod(SiteManagerCoverPeriod period) {
    QPointer<SiteManagerCoverDialog> self(this);
    const std::optional<SiteManagerCoverPeriod> editing = period;
    const std::optional<SiteManagerCoverPeriodResult> result = co_await askPeriod(editing, true);
    if (!self || !result) {
        co_return;
    }
    QList<SiteManagerCoverPeriod> rest = m_periods;
    const qsizetype index = rest.indexOf(period);
    if (index >= 0) {
        rest.removeAt(index);
    }
    if (result->mode == SiteManagerAllocationMode::Replace) {
        m_periods = replaceSiteManagerCoverPeriod(rest, result->period);
    } else {
        rest.append(result->period);
        m_periods = rest;
        m_periods = periods();
    }
    renderPeriods();
}

QCoro::Task<std::optional<QList<SiteManagerCoverPeriod>>>
SiteManagerCoverDialog::ask(QWidget* context, SiteManagerCoverPlanInputs inputs, CoverDatePick pick) {
    QPointer<SiteManagerCoverDialog> dialog = new SiteManagerCoverDialog(std::move(inputs), std::move(pick), context);
    Completion<std::optional<QList<SiteManagerCoverPeriod>>> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, dialog](int result) {
        answered.setValue(result == QDialog::Accepted && dialog ? std::optional(dialog->periods()) : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::nullopt);
    });
    dialog->setModal(true);
    dialog->open();
    const std::optional<QList<SiteManagerCoverPeriod>> periods = co_await answered;
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return periods;
}

} // namespace corvane::master_programme
