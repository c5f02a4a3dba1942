/*
 * Edits the bars of one row through a list of editors over a SplitBarsController, which holds the
 * drafts while the widgets only show them. A field reports through its editor's actions to the
 * controller. Adding, removing, sorting or picking a date then builds all editors anew, while
 * typing leaves them standing so the cursor stays where it is. The preview strip asks the
 * controller for its blocks again whenever its width changes. The result is set just before the
 * dialog accepts, and askSplitTaskBars() reads it from there.
 */
#include "features/programme/presentation/planner_dialogs/split_task_dialog.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/programme_calendar_dialog.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// Editor width in px from which the fields share one line. The fixed parts take 52 + 132 + 86 +
// 132 + 40 px, five gaps of 10 and margins of 24, together 516, so at 700 about 184 px are left
// for the label.
constexpr int kWideEditorWidth = 700;

QLabel* splitCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #B7C3D9; font-size: 11px; font-weight: 700;"));
    return label;
}

} // namespace

// One bar's fields; on one line where there is room, else wrapped under a heading line.
class SplitBarEditor : public QFrame {
public:
    // How the editor reports to its owner without knowing the controller. The owner binds the
    // bar's index into each callback, so an editor is only good for the list it was built from.
    struct Actions {
        std::function<void(bool start)> pick;
        std::function<void(const QString&)> durationEdited;
        std::function<void(const QString&)> labelEdited;
        std::function<void()> remove;
    };

    SplitBarEditor(int index, const SplitBarDraft& bar, bool removable, Actions actions, QWidget* parent)
        : QFrame(parent) {
        // Object names count from 0 and the heading from 1: index 0 gives "split-bar-0-start" and
        // "Bar 1".
        const QString prefix = QStringLiteral("split-bar-%1").arg(index);
        setObjectName(QStringLiteral("split-bar-editor-%1").arg(index));
        setAttribute(Qt::WA_StyledBackground);
        // The rule names this one object because the labels inside are QFrames too, and a bare
        // QFrame rule would draw the border around them as well. It reads objectName(), so the
        // name has to be set first.
        setStyleSheet(QStringLiteral("QFrame#%1 { background: #18223D; border: 1px solid #2E3953; border-radius: 14px; }")
                          .arg(objectName()));
        m_number = new QLabel(QStringLiteral("Bar %1").arg(index + 1), this);
        m_number->setStyleSheet(QStringLiteral("font-weight: 800; color: white;"));
        m_start = dialogFrameButton(plannerDateText(bar.start), prefix + QStringLiteral("-start"), QStringLiteral("outlined"), this);
        m_finish = dialogFrameButton(plannerDateText(bar.finish), prefix + QStringLiteral("-finish"), QStringLiteral("outlined"), this);
        m_duration = new QLineEdit(bar.durationText, this);
        m_duration->setObjectName(prefix + QStringLiteral("-duration"));
        m_duration->setPlaceholderText(QStringLiteral("Days"));
        // Lets through nothing to three digits, so 999 is the longest bar that can be typed. An
        // empty field and "0" pass here too; the controller moves no date for them.
        m_duration->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,3}$")), m_duration));
        m_label = new QLineEdit(bar.label, this);
        m_label->setObjectName(prefix + QStringLiteral("-label"));
        m_label->setPlaceholderText(QStringLiteral("e.g. Install or commission"));
        m_label->setMaxLength(80);
        m_remove = new QPushButton(this);
        m_remove->setObjectName(QStringLiteral("remove-split-bar-%1").arg(index));
        m_remove->setIcon(rowToolIcon(RowToolIcon::deleteBin, QColor(0xF8, 0x71, 0x71), 18));
        m_remove->setToolTip(QStringLiteral("Remove this bar"));
        m_remove->setEnabled(removable);
        m_remove->setFixedWidth(40);
        // The order here is the order of m_cells, and arrange() picks cells by number: 0 start, 1
        // working days, 2 finish, 3 label. A new field in between shifts the widths and places
        // given there.
        for (const auto& [field, caption] : QList<std::pair<QWidget*, QString>>{
                 {m_start, QStringLiteral("Start")},
                 {m_duration, QStringLiteral("Working days")},
                 {m_finish, QStringLiteral("Finish")},
                 {m_label, QStringLiteral("Label (optional)")}}) {
            auto* cell = new QWidget(this);
            auto* cellLayout = new QVBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->setSpacing(4);
            cellLayout->addWidget(splitCaption(caption, cell));
            field->setParent(cell);
            cellLayout->addWidget(field);
            m_cells.append(cell);
        }
        m_layout = new QGridLayout(this);
        m_layout->setContentsMargins(12, 10, 12, 10);
        m_layout->setHorizontalSpacing(10);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A first guess, made before the editor has a size, so that all fields are in the layout
        // from the start. The first resize puts it right if the editor turns out narrower.
        arrange(true);

        connect(m_start, &QPushButton::clicked, this, [pick = actions.pick] { pick(true); });
        connect(m_finish, &QPushButton::clicked, this, [pick = actions.pick] { pick(false); });
        // textEdited fires for typing only, unlike textChanged, so text set from code is not
        // reported back as an edit.
        connect(m_duration, &QLineEdit::textEdited, this, actions.durationEdited);
        connect(m_label, &QLineEdit::textEdited, this, actions.labelEdited);
        connect(m_remove, &QPushButton::clicked, this, actions.remove);
    }

    // The dates after the duration moved the finish.
    void showDates(const SplitBarDraft& bar) {
        // Leaves the duration field alone: the user is typing in it, and setting its text would
        // move the cursor.
        m_start->setText(plannerDateText(bar.start));
        m_finish->setText(plannerDateText(bar.finish));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        arrange(event->size().width() >= kWideEditorWidth);
    }

private:
    // Places the same widgets in one of two grids; nothing is created or destroyed, so text and
    // focus survive a resize.
    void arrange(bool wide) {
        // Empty until the first call, which therefore always lays out. After that only crossing
        // the limit does any work: 800 to 750 stops here, 700 to 699 goes on.
        if (m_arranged && *m_arranged == wide) {
            return;
        }
        m_arranged = wide;
        while (m_layout->count() > 0) {
            m_layout->takeAt(0);
        }
        // Stretch and minimum width belong to the column and stay when its items are taken out.
        // Without the reset, column 4 would keep its stretch from the wide grid and take room in
        // the narrow one, which has only four columns.
        for (int column = 0; column < 8; ++column) {
            m_layout->setColumnStretch(column, 0);
            m_layout->setColumnMinimumWidth(column, 0);
        }
        if (wide) {
            m_number->setFixedWidth(52);
            m_cells[0]->setFixedWidth(132);
            m_cells[1]->setFixedWidth(86);
            m_cells[2]->setFixedWidth(132);
            m_cells[3]->setMinimumWidth(0);
            m_cells[3]->setMaximumWidth(QWIDGETSIZE_MAX);
            m_layout->addWidget(m_number, 0, 0, Qt::AlignBottom);
            for (int cell = 0; cell < 4; ++cell) {
                m_layout->addWidget(m_cells[cell], 0, cell + 1);
            }
            // The label is the one cell without a fixed width, so it takes all the spare room.
            m_layout->setColumnStretch(4, 1);
            m_layout->addWidget(m_remove, 0, 5, Qt::AlignBottom);
        } else {
            // setFixedWidth(52) set both the minimum and the maximum, so both have to be released
            // before the heading can spread over three columns.
            m_number->setMinimumWidth(0);
            m_number->setMaximumWidth(QWIDGETSIZE_MAX);
            m_cells[0]->setFixedWidth(150);
            m_cells[1]->setFixedWidth(90);
            m_cells[2]->setFixedWidth(150);
            m_layout->addWidget(m_number, 0, 0, 1, 3);
            m_layout->addWidget(m_remove, 0, 3, Qt::AlignRight);
            m_layout->addWidget(m_cells[0], 1, 0);
            m_layout->addWidget(m_cells[1], 1, 1);
            m_layout->addWidget(m_cells[2], 1, 2);
            // Column 3 holds only the remove button; its stretch keeps the three date and duration
            // cells together on the left, while the label below spans all four columns.
            m_layout->setColumnStretch(3, 1);
            m_layout->addWidget(m_cells[3], 2, 0, 1, 4);
        }
        m_layout->invalidate();
        // The vertical policy is Fixed, so the height follows the size hint. The parent layout has
        // to hear that the hint changed between one line and three.
        updateGeometry();
    }

    QLabel* m_number;
    QPushButton* m_start;
    QPushButton* m_finish;
    QLineEdit* m_duration;
    QLineEdit* m_label;
    QPushButton* m_remove;
    QList<QWidget*> m_cells;
    QGridLayout* m_layout;
    std::optional<bool> m_arranged;
};

// The bars as numbered blocks over the window from the first start to the last finish.
class SplitPreviewStrip : public QFrame {
public:
    explicit SplitPreviewStrip(QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("splitPreviewStrip"));
        setFixedHeight(22);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QFrame#splitPreviewStrip { background: #0B1122; border-radius: 6px; }"));
    }

    // Keeps the function, not its blocks, because positions depend on the width and are asked for
    // again at each resize. Whatever the function captures has to live as long as the strip.
    void showBlocks(std::function<QList<SplitBarBlock>(int)> blocksFor) {
        m_blocksFor = std::move(blocksFor);
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        place();
    }

private:
    // Moves the blocks it has; a resize can come while the application walks its widgets (a
    // style change), so blocks are only made or dropped when the number of bars changed.
    void place() {
        // A resize can come before the first showBlocks(), and calling an empty std::function
        // throws.
        if (!m_blocksFor) {
            return;
        }
        const QList<SplitBarBlock> blocks = m_blocksFor(width());
        // Drops from the end, so the numbers stay 1 to n without relabelling: going from three
        // bars to two removes the block "3".
        while (m_blocks.size() > blocks.size()) {
            QLabel* extra = m_blocks.takeLast();
            // Hidden at once, since deleteLater() waits for the event loop and the block would
            // stay on screen until then.
            extra->hide();
            extra->deleteLater();
        }
        while (m_blocks.size() < blocks.size()) {
            // The size is read before the append: the first block reads "1" and is named
            // "splitPreviewBlock-0".
            auto* block = new QLabel(QString::number(m_blocks.size() + 1), this);
            block->setObjectName(QStringLiteral("splitPreviewBlock-%1").arg(m_blocks.size()));
            block->setAlignment(Qt::AlignCenter);
            block->setStyleSheet(QStringLiteral("background: #6A5AE0; color: white; border-radius: 5px; font-size: 11px; font-weight: 700;"));
            // A child added to a parent already on screen stays hidden until it is shown.
            block->show();
            m_blocks.append(block);
        }
        for (int index = 0; index < blocks.size(); ++index) {
            m_blocks.at(index)->setToolTip(blocks.at(index).tooltip);
            m_blocks.at(index)->setGeometry(blocks.at(index).left, 0, blocks.at(index).width, height());
        }
    }

    std::function<QList<SplitBarBlock>(int)> m_blocksFor;
    QList<QLabel*> m_blocks;
};

// Builds the fixed parts once and leaves all that depends on the bars to rebuildEditors() at the
// end. That call has to stay last, because refresh() writes to the preview labels, the strip, the
// validation text and the sort and save buttons.
SplitTaskDialog::SplitTaskDialog(const SplitTaskRequest& request, QWidget* parent)
    : ProgrammeDialogFrame(QStringLiteral("Edit row bars"), request.row.name(),
                           rowToolPixmap(RowToolIcon::split, QColor(0xB8, 0xA9, 0xFF), 23), 820, parent),
      m_controller(request.row, request.calendar) {
    setObjectName(QStringLiteral("splitTaskDialog"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(22, 16, 22, 16);
    layout->setSpacing(12);
    auto* intro = new QLabel(
        QStringLiteral("Set the dates for each visible bar. Start and Finish follow the first and last bar automatically."), body);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* previewHead = new QHBoxLayout;
    m_previewHeading = new QLabel(body);
    m_previewHeading->setObjectName(QStringLiteral("splitPreviewHeading"));
    m_previewHeading->setStyleSheet(QStringLiteral("font-weight: 700; color: white;"));
    m_previewRange = new QLabel(body);
    m_previewRange->setObjectName(QStringLiteral("splitPreviewRange"));
    previewHead->addWidget(m_previewHeading, 1);
    previewHead->addWidget(m_previewRange);
    layout->addLayout(previewHead);
    m_strip = new SplitPreviewStrip(body);
    layout->addWidget(m_strip);
    // A layout of its own, so that editors added later land between the strip and the validation
    // text and not below the buttons.
    m_editorsLayout = new QVBoxLayout;
    m_editorsLayout->setSpacing(10);
    layout->addLayout(m_editorsLayout);
    m_validation = new QLabel(body);
    m_validation->setObjectName(QStringLiteral("split-bar-validation"));
    m_validation->setWordWrap(true);
    m_validation->setStyleSheet(QStringLiteral("color: #F87171; font-weight: 700;"));
    layout->addWidget(m_validation);
    auto* listActions = new QHBoxLayout;
    auto* add = dialogFrameButton(QStringLiteral("Add another bar"), QStringLiteral("add-another-split-bar"),
                                  QStringLiteral("outlined"), body);
    add->setIcon(rowToolIcon(RowToolIcon::plus, Qt::white, 16));
    m_sort = dialogFrameButton(QStringLiteral("Sort by date"), QStringLiteral("sort-split-bars"), QStringLiteral("text"), body);
    m_sort->setIcon(rowToolIcon(RowToolIcon::arrowDown, Qt::white, 16));
    listActions->addWidget(add);
    listActions->addWidget(m_sort);
    listActions->addStretch(1);
    layout->addLayout(listActions);
    layout->addStretch(1);

    auto* footer = new QWidget;
    auto* actions = new QHBoxLayout(footer);
    actions->setContentsMargins(22, 12, 22, 14);
    if (m_controller.canClearSplit()) {
        auto* clear = dialogFrameButton(QStringLiteral("Use one continuous bar"), QStringLiteral("split-use-one-bar"),
                                        QStringLiteral("text"), footer);
        connect(clear, &QPushButton::clicked, this, [this] {
            // Does not ask validation(): the drafts are thrown away, so this works even while one
            // of them has a problem.
            m_result = SplitTaskResult{.segments = {}, .clearSplit = true};
            accept();
        });
        actions->addWidget(clear);
    }
    actions->addStretch(1);
    auto* cancel = dialogFrameButton(QStringLiteral("Cancel"), QStringLiteral("split-cancel"), QStringLiteral("text"), footer);
    m_save = dialogFrameButton(QStringLiteral("Save bars"), QStringLiteral("split-save"), QStringLiteral("filled"), footer);
    m_save->setIcon(rowToolIcon(RowToolIcon::check, Qt::white, 16));
    actions->addWidget(cancel);
    actions->addWidget(m_save);
    setContent(body, footer);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Asks again although refresh() disables the button while there is a problem. With a
        // problem the dialog simply stays open and no result is set.
        if (!m_controller.validation()) {
            m_result = m_controller.savedBars();
            accept();
        }
    });
    connect(add, &QPushButton::clicked, this, [this] {
        m_controller.addBar();
        rebuildEditors();
        scrollToEnd();
    });
    connect(m_sort, &QPushButton::clicked, this, [this] {
        m_controller.sortByDate();
        rebuildEditors();
    });
    rebuildEditors();
}

void SplitTaskDialog::rebuildEditors() {
    // Deletes at once, which also takes the editors out of the layout. So this must not run from a
    // signal of an editor's own fields; those handlers either update in place or wait for the
    // event loop.
    qDeleteAll(m_editors);
    m_editors.clear();
    const QList<SplitBarDraft>& bars = m_controller.bars();
    for (int index = 0; index < bars.size(); ++index) {
        SplitBarEditor::Actions actions{
            .pick = [this, index](bool start) { pickDate(index, start); },
            .durationEdited =
                [this, index](const QString& text) {
                    m_controller.setDurationText(index, text);
                    // Only this editor's dates are written again. A rebuild here would delete the
                    // field being typed in and lose its focus at every digit.
                    m_editors.at(index)->showDates(m_controller.bars().at(index));
                    refresh();
                },
            .labelEdited = [this, index](const QString& text) { m_controller.setLabel(index, text); },
            .remove =
                [this, index] {
                    m_controller.removeBar(index);
                    // Deleting the pressed button's editor now would pull it from under its own click.
                    QTimer::singleShot(0, this, [this] { rebuildEditors(); });
                },
        };
        auto* editor = new SplitBarEditor(index, bars.at(index), bars.size() >= 2, std::move(actions), m_editorsLayout->parentWidget());
        m_editorsLayout->addWidget(editor);
        editor->show();
        m_editors.append(editor);
    }
    refresh();
    // The constructor's call comes before the dialog is on screen, so it skips the fitting; later
    // changes to the list go through it.
    if (isVisible()) {
        fitToWindow();
    }
}

void SplitTaskDialog::refresh() {
    m_previewHeading->setText(m_controller.previewHeading());
    m_previewRange->setText(m_controller.previewRange());
    // Asks the controller at each call, so a resize long after this refresh still places the bars
    // as they are by then.
    m_strip->showBlocks([this](int width) { return m_controller.previewBlocks(width); });
    const std::optional<QString> problem = m_controller.validation();
    m_validation->setText(problem.value_or(QString()));
    // Hidden when there is no problem, so that the empty text takes no room in the layout.
    m_validation->setVisible(problem.has_value());
    m_save->setEnabled(!problem.has_value());
    m_sort->setVisible(m_controller.bars().size() >= 2);
}

// Returns as soon as the picker is waiting for an answer; the rest runs when it closes, by which
// time the dialog may have changed or gone.
void SplitTaskDialog::pickDate(int index, bool start) {
    const SplitBarDraft bar = m_controller.bars().at(index);
    CorvaneDatePickerOptions options;
    options.initialDate = start ? bar.start : bar.finish;
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    options.helpText = QStringLiteral("Select bar %1 %2").arg(index + 1).arg(start ? QStringLiteral("start") : QStringLiteral("finish"));
    const QPointer<SplitTaskDialog> self(this);
    // The lambda captures nothing on purpose. Captures would live in this temporary, which is gone
    // at the end of the statement while the coroutine still waits; parameters are copied into the
    // coroutine's own frame and last as long as it does.
    [](QPointer<SplitTaskDialog> dialog, int at, bool isStart, CorvaneDatePickerOptions pickerOptions) -> QCoro::Task<> {
        QCoro::Task<std::optional<QDate>> picking = showCorvaneDatePicker(dialog, std::move(pickerOptions));
        const std::optional<QDate> picked = co_await std::move(picking);
        // All of this can have changed during the wait: no date picked, the dialog deleted (the
        // QPointer is then null, so it is tested before use), closed, or left with fewer bars. An
        // answer for index 2 is dropped when only two bars remain.
        if (!picked || !dialog || !dialog->isVisible() || at >= dialog->m_controller.bars().size()) {
            co_return;
        }
        if (isStart) {
            dialog->m_controller.setStart(at, *picked);
        } else {
            dialog->m_controller.setFinish(at, *picked);
        }
        // A full rebuild, because showDates() would write the two dates but not the working days.
        dialog->rebuildEditors();
    }(self, index, start, std::move(options));
}

void SplitTaskDialog::scrollToEnd() {
    const QPointer<QScrollArea> scroll(bodyScroll());
    // Waits for one turn of the event loop: the scroll bar's maximum grows only once the new
    // editor has been laid out, and read now it would still be the old end.
    QTimer::singleShot(0, this, [scroll] {
        if (!scroll) {
            return;
        }
        QScrollBar* bar = scroll->verticalScrollBar();
        // No start value is given, so it runs from wherever the bar stands. The bar is its parent,
        // so the animation cannot outlive it.
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(180);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Takes the request by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller moves on.
QCoro::Task<std::optional<SplitTaskResult>> askSplitTaskBars(QWidget* parent, SplitTaskRequest request) {
    auto* dialog = new SplitTaskDialog(request, parent);
    // The reader dereferences the result, so it may only run after an accept. Both handlers that
    // call accept() set m_result first, and a new one has to do the same.
    QCoro::Task<std::optional<SplitTaskResult>> asking =
        answerOfDialog<SplitTaskResult>(dialog, [](const SplitTaskDialog& shown) { return *shown.result(); });
    co_return co_await std::move(asking);
}

} // namespace corvane::programme
