/*
 * Draws one design record as a register row whose cells, status chip, action buttons and details
 * panel all read from a single DesignRegisterRowController. The constructor builds each part once
 * from the options, after which arrange only moves parts between a one-line and a stacked layout
 * and refresh copies the controller's state into them. User input goes the other way: inputs call
 * setPending or setUpdateText, buttons start saves or callbacks, and the controller's changed
 * signal leads back to refresh. Because refresh can run on every keystroke, it avoids rewriting
 * inputs and style sheets that already match. A replaced record is merged into the edit inputs
 * separately, by recordReplaced.
 */
#include "features/design/presentation/design_register_row.h"

#include "core/async/resume_guard.h"
#include "features/design/domain/design_vocabulary.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_theme.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::design {

namespace {

const QString kRowCaptionStyle = QStringLiteral("color: #667085; font-size: 11px; font-weight: 700; letter-spacing: 0.4px;");
const QString kRowValueStyle = QStringLiteral("color: #101828; font-size: 13px;");
const QString kRowMutedStyle = QStringLiteral("color: #475467; font-size: 12px;");
// Stands in for an empty owner, due date or reference in the read-only cells, so a caption is not
// left with nothing under it.
const QString kRowEmptyValue = QStringLiteral("\u2014");

DateTime rowNow() {
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

// The top byte of the value is alpha, as in 0xAARRGGBB, so a colour given without it would come
// out fully transparent.
QColor rowColour(quint32 argb) {
    return QColor::fromRgba(argb);
}

// The colour `share` of the way from white to `colour`.
QColor towardColour(const QColor& colour, double share) {
    // Adding 0.5 before the cut to int rounds to the nearest step. A channel of 55 at a share of
    // 0.24 gives 255 - 48 = 207, and at 0.055 it gives 255 - 11 = 244, the strengths refresh uses
    // for a tinted row's border and background.
    auto mix = [share](int part) { return int(255 + (part - 255) * share + 0.5); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

QString rgbaText(const QColor& colour, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

QLabel* rowCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("designRowCaption"));
    label->setStyleSheet(kRowCaptionStyle);
    return label;
}

// The label starts without text; a caller or refresh fills it. The object name is also how style
// sheets and findChild can reach it.
QLabel* rowValue(const QString& name, QWidget* parent, const QString& style = kRowValueStyle) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A title cut to two lines with an ellipsis; the whole text stays in the tooltip.
class RowTitleLabel : public QLabel {
public:
    explicit RowTitleLabel(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Keeps the whole text before laying out, because relayout cuts from m_full and not from the
    // label's current text, which may already be shortened.
    void setFullText(const QString& text) {
        m_full = text;
        setToolTip(text);
        relayout();
    }
    QString fullText() const { return m_full; }

protected:
    // The cut depends on the width, so it is worked out again after each resize; a wider label
    // gets back words that a narrower one had lost.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        relayout();
    }

private:
    // Lays the text out by hand to find where the second line starts and whether a third would be
    // needed. If the second line starts at character 20 and more text follows it, the label gets
    // the first 20 characters unchanged plus the rest elided to one line's width. Text that fits
    // in two lines is shown whole.
    void relayout() {
        // The floor of 40 pixels keeps the line width usable while the label has no real size yet,
        // such as before its first layout.
        const int width = std::max(40, contentsRect().width());
        QTextLayout layout(m_full, font());
        layout.beginLayout();
        QTextLine first = layout.createLine();
        QTextLine second = first.isValid() ? layout.createLine() : QTextLine();
        int secondStart = -1;
        bool more = false;
        if (first.isValid()) {
            // A line needs its width before the next one is created, since the width decides where
            // the following line begins.
            first.setLineWidth(width);
        }
        if (second.isValid()) {
            second.setLineWidth(width);
            secondStart = second.textStart();
            // A third line is created only to learn whether text is left over; it is never given a
            // width or drawn.
            more = layout.createLine().isValid();
        }
        layout.endLayout();
        const QString shown = more ? m_full.left(secondStart)
                                         + fontMetrics().elidedText(m_full.mid(secondStart), Qt::ElideRight, width)
                                   : m_full;
        // Setting text invalidates the label's geometry and can lead to another resize, so an
        // unchanged result is not set again; otherwise resizing and relayout could keep feeding
        // each other.
        if (text() != shown) {
            setText(shown);
        }
    }

    // The uncut title and the source for every new cut; text() holds only what is on show.
    QString m_full;
};

// A plain text input as tall as its lines (at least `minimumLines`).
QPlainTextEdit* growingInput(const QString& name, const QString& hint, int minimumLines, QWidget* parent) {
    auto* input = new QPlainTextEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    // Tab moves on to the next field instead of typing a tab character, so the row can be filled
    // in from the keyboard.
    input->setTabChangesFocus(true);
    // No scroll bars are needed because the input's height follows its content; a bar would also
    // take width and change the wrapping.
    input->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFFF; color: #101828; border: 1px solid #D0D5DD;"
                                        " border-radius: 8px; padding: 2px 4px; font-size: 13px; }"
                                        "QPlainTextEdit:disabled { background: #F2F4F7; color: #667085; }"));
    auto fit = [input, minimumLines] {
        // A plain text edit's document layout reports its height in lines, not pixels, hence the
        // multiplication by line spacing below. With three lines, a spacing of 16 and a document
        // margin of 4, the height is 3 * 16 + 8 + 10 = 66; the last 10 leaves room for the border
        // and padding.
        const int lines = std::max(minimumLines, int(input->document()->documentLayout()->documentSize().height()));
        const int height = lines * input->fontMetrics().lineSpacing() + int(2 * input->document()->documentMargin()) + 10;
        input->setFixedHeight(height);
    };
    // Listens to the document layout rather than to textChanged, so the height also follows
    // wrapping caused by a new width and still updates while the input's own signals are blocked.
    QObject::connect(input->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, input, fit);
    // Sets the starting height, since no size change has been signalled yet.
    fit();
    return input;
}

QToolButton* rowIconButton(const QString& name, const QString& glyph, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(glyphIcon(glyph, QColor(0x47, 0x54, 0x67)));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Paints a 10 pixel circle in the middle of a transparent 20 pixel square. The chip shows icons at
// 14 pixels, so the visible dot is about 7 across with clear space around it.
QPixmap ragDot(const QColor& colour) {
    QPixmap dot(20, 20);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5, 5, 10, 10));
    return dot;
}

// Deleting a layout frees its items and nested layouts but not the widgets it placed, which stay
// children of the holder. A widget accepts a new layout only once the old one is gone, so this has
// to come before building the next. A holder with no layout is fine, as deleting null does
// nothing.
void clearLayout(QWidget* holder) {
    delete holder->layout();
}

} // namespace

// Options and record kind decide here which widgets exist, and those choices are not revisited
// when the record is replaced later. Every cell must be built before arrange places it and before
// refresh fills it.
DesignRegisterRow::DesignRegisterRow(DesignRegisterRowOptions options, QWidget* parent)
    : QFrame(parent), m_controller(new DesignRegisterRowController(std::move(options), this)) {
    setObjectName(QStringLiteral("designRegisterRow"));
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // The style sheet as it stands after the theme is applied. refresh appends the row's own frame
    // style to this copy each time, so old frame styles do not pile up.
    m_baseStyle = styleSheet();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(10);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("designRowBody"));
    outer->addWidget(m_body);

    m_titleBlock = buildTitleBlock();
    m_assigneeCell = buildAssigneeCell();
    // With compact document fields the body has no reference cell and m_referenceCell stays unset,
    // which arrange checks for. The reference is then found only in the details panel, and only
    // for kinds other than team.
    if (!m_controller->compactDocumentFields()) {
        m_referenceCell = buildReferenceCell(m_body, false);
    }
    m_dueCell = buildDueCell();
    m_updateCell = buildUpdateCell();
    buildChip();
    m_actions = buildActions();

    m_detailsPanel = new QFrame(this);
    m_detailsPanel->setObjectName(QStringLiteral("designRowDetails"));
    m_detailsPanel->setStyleSheet(QStringLiteral("#designRowDetails { background: #F8FAFC; border: 1px solid #E4E7EC; border-radius: 10px; }"));
    auto* details = new QVBoxLayout(m_detailsPanel);
    details->setContentsMargins(12, 10, 12, 10);
    details->setSpacing(6);
    m_detailsText = new QVBoxLayout;
    m_detailsText->setSpacing(4);
    details->addLayout(m_detailsText);
    if (m_controller->record().kind != DesignRecordKind::Team) {
        details->addWidget(rowCaption(QStringLiteral("DOCUMENT DETAILS (OPTIONAL)"), m_detailsPanel));
        QWidget* reference = buildReferenceCell(m_detailsPanel, true);
        reference->setMaximumWidth(440);
        details->addWidget(reference);
    }
    auto* lower = new QVBoxLayout;
    lower->setSpacing(4);
    // refreshDetails finds this layout again by its name, so the two strings must stay the same.
    lower->setObjectName(QStringLiteral("designRowDetailsLower"));
    details->addLayout(lower);
    // The host's block is created once and kept for the row's lifetime. It is in no layout yet;
    // refreshDetails places it when the record has evidence.
    if (m_controller->options().detailsBlock) {
        m_detailsBlock = m_controller->options().detailsBlock(m_detailsPanel);
    }
    m_detailsPanel->hide();
    outer->addWidget(m_detailsPanel);

    connect(m_controller, &DesignRegisterRowController::changed, this, &DesignRegisterRow::refresh);
    connect(m_controller, &DesignRegisterRowController::recordReplaced, this, &DesignRegisterRow::recordReplaced);
    // Starts stacked, the narrow form. resizeEvent switches to one line once the row is known to
    // be wide enough.
    arrange(false);
    // The first fill is called directly, because the signals connected above report only later
    // changes.
    refresh();
}

DesignRegisterRow::~DesignRegisterRow() = default;

// Touches no widget itself; the row follows through the changed and recordReplaced connections
// made in the constructor.
void DesignRegisterRow::setRecord(DesignRecord record) {
    m_controller->setRecord(std::move(record));
}

// Returns null when the row has no input for the column, as in a row that is not edited inline. If
// two cells share a column, the one built first wins, so a reference input in the body comes
// before the one in the details panel.
QPlainTextEdit* DesignRegisterRow::columnInput(const QString& column) const {
    for (const EditCell& cell : m_editCells) {
        if (cell.column == column) {
            return cell.input;
        }
    }
    return nullptr;
}

// Builds a captioned input bound to one record column and registers it in m_editCells, which
// refresh uses to disable inputs and recordReplaced uses to refill them. For the column "owner"
// with the caption "Assigned to", the caption reads ASSIGNED TO, the hint "Enter assigned to" and
// the input is named designRowInput_owner.
QWidget* DesignRegisterRow::editCell(const QString& caption, const QString& column, QWidget* parent) {
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("designRowCell_") + column);
    auto* column_ = new QVBoxLayout(cell);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(3);
    column_->addWidget(rowCaption(caption.toUpper(), cell));
    QPlainTextEdit* input = growingInput(QStringLiteral("designRowInput_") + column,
                                         QStringLiteral("Enter ") + caption.toLower(), 1, cell);
    // Filled before textChanged is connected, so the initial text is not recorded as a pending
    // edit.
    input->setPlainText(m_controller->columnText(column));
    connect(input, &QPlainTextEdit::textChanged, this, [this, input, column] {
        m_controller->setPending(column, json::fromText(input->toPlainText()));
    });
    column_->addWidget(input);
    m_editCells.append({column, input});
    return cell;
}

QWidget* DesignRegisterRow::buildTitleBlock() {
    auto* block = new QWidget(m_body);
    block->setObjectName(QStringLiteral("designRowTitleBlock"));
    block->setMinimumWidth(220);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const DesignRegisterRowOptions& options = m_controller->options();
    if (options.showSectionLabel) {
        m_sectionLine = rowValue(QStringLiteral("designRowSection"), block, QStringLiteral("color: #5145CD; font-size: 11px; font-weight: 700;"));
        column->addWidget(m_sectionLine);
    }
    // A row that is not edited inline gets labels only and returns early. m_title, m_stageLine and
    // m_package are then set and m_stage is not; inline rows have it the other way round, which is
    // why refresh tests each pointer.
    if (!m_controller->inlineMode()) {
        auto* title = new RowTitleLabel(block);
        title->setObjectName(QStringLiteral("designRowTitle"));
        title->setStyleSheet(QStringLiteral("color: #101828; font-size: 14px; font-weight: 700;"));
        m_title = title;
        column->addWidget(m_title);
        if (m_controller->record().kind == DesignRecordKind::Deliverable) {
            m_stageLine = rowValue(QStringLiteral("designRowStage"), block, kRowMutedStyle);
            column->addWidget(m_stageLine);
        }
        m_package = rowValue(QStringLiteral("designRowPackage"), block, kRowMutedStyle);
        m_package->setWordWrap(false);
        column->addWidget(m_package);
        return block;
    }
    column->addWidget(editCell(QStringLiteral("Title"), QStringLiteral("title"), block));
    column->addWidget(editCell(options.packageCaption, QStringLiteral("package"), block));
    if (options.showStageField) {
        column->addWidget(rowCaption(QStringLiteral("RIBA STAGE"), block));
        m_stage = new QComboBox(block);
        m_stage->setObjectName(QStringLiteral("designRowStageChoice"));
        m_stage->setStyleSheet(QStringLiteral("QComboBox { background: #FFFFFF; color: #101828; border: 1px solid #D0D5DD;"
                                              " border-radius: 8px; padding: 4px 8px; font-size: 13px; min-height: 20px; }"
                                              "QComboBox::drop-down { border: none; width: 22px; }"));
        for (DesignStage stage : allDesignStages()) {
            m_stage->addItem(designStageLabel(stage), designStageName(stage));
        }
        const std::optional<DesignStage> stage = m_controller->record().ribaStage;
        // The stage's enum value is used directly as the list index, so allDesignStages must list
        // the stages in enum order starting from 0. An index of -1 leaves the box blank when no
        // stage is assigned.
        m_stage->setCurrentIndex(stage ? int(*stage) : -1);
        // activated fires only when the user picks an entry, not on setCurrentIndex, so neither
        // the line above nor recordReplaced creates a pending change.
        connect(m_stage, &QComboBox::activated, this, [this](int index) {
            m_controller->setPending(QStringLiteral("riba_stage"), json::fromText(m_stage->itemData(index).toString()));
        });
        column->addWidget(m_stage);
    }
    return block;
}

// Takes one of three forms: an input when editing inline, a button when the host gave an assign
// callback, or else a plain label. refresh fills whichever of the last two exists.
QWidget* DesignRegisterRow::buildAssigneeCell() {
    auto* cell = new QWidget(m_body);
    cell->setObjectName(QStringLiteral("designRowAssignee"));
    cell->setMinimumWidth(150);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    if (m_controller->inlineMode()) {
        column->addWidget(editCell(QStringLiteral("Assigned to"), QStringLiteral("owner"), cell));
        column->addStretch(1);
        return cell;
    }
    column->addWidget(rowCaption(QStringLiteral("ASSIGNED TO"), cell));
    if (m_controller->options().assign) {
        m_ownerButton = new QPushButton(cell);
        m_ownerButton->setObjectName(QStringLiteral("designRowAssignButton"));
        m_ownerButton->setProperty("buttonKind", QStringLiteral("text"));
        connect(m_ownerButton, &QPushButton::clicked, this, [this] { m_controller->options().assign(); });
        column->addWidget(m_ownerButton, 0, Qt::AlignLeft);
    } else {
        m_ownerValue = rowValue(QStringLiteral("designRowOwner"), cell);
        column->addWidget(m_ownerValue);
    }
    column->addStretch(1);
    return cell;
}

// Follows the same three forms as the assignee cell. Inline rows pick the date themselves and keep
// it pending, while the assign form opens the same host callback as the owner button.
QWidget* DesignRegisterRow::buildDueCell() {
    auto* cell = new QWidget(m_body);
    cell->setObjectName(QStringLiteral("designRowDue"));
    cell->setMinimumWidth(m_controller->inlineMode() ? 170 : 130);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(rowCaption(QStringLiteral("DUE"), cell));
    if (m_controller->inlineMode()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        m_dueButton = new QPushButton(cell);
        m_dueButton->setObjectName(QStringLiteral("designRowDueButton"));
        m_dueButton->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(m_dueButton, &QPushButton::clicked, this, [this] { fireAndForget(pickDueDate()); });
        m_clearDue = rowIconButton(QStringLiteral("designRowClearDue"), QStringLiteral("\u2715"), QStringLiteral("Clear due date"), cell);
        // Records null as the pending due date, which is a change in its own right and not the
        // same as having no change for that column.
        connect(m_clearDue, &QToolButton::clicked, this, [this] { m_controller->setPending(QStringLiteral("due_date"), nullptr); });
        line->addWidget(m_dueButton);
        line->addWidget(m_clearDue);
        line->addStretch(1);
        column->addLayout(line);
    } else if (m_controller->options().assign) {
        m_dueButton = new QPushButton(cell);
        m_dueButton->setObjectName(QStringLiteral("designRowDueButton"));
        m_dueButton->setProperty("buttonKind", QStringLiteral("text"));
        connect(m_dueButton, &QPushButton::clicked, this, [this] { m_controller->options().assign(); });
        column->addWidget(m_dueButton, 0, Qt::AlignLeft);
    } else {
        m_dueValue = rowValue(QStringLiteral("designRowDueValue"), cell);
        column->addWidget(m_dueValue);
    }
    const DesignRegisterRowOptions& options = m_controller->options();
    // The closed line is written once here and not touched by refresh. Without a tooltip of its
    // own, it repeats the line as the tooltip.
    if (options.closedLine) {
        QLabel* closed = rowValue(QStringLiteral("designRowClosedLine"), cell, QStringLiteral("color: #067647; font-size: 12px;"));
        closed->setText(*options.closedLine);
        closed->setToolTip(options.closedLineTooltip.value_or(*options.closedLine));
        column->addWidget(closed);
    }
    column->addStretch(1);
    return cell;
}

// Can run twice for one row, once for the body and once for the details panel. Inline rows get
// reference and revision inputs with widths in the ratio 2 to 1; other rows get a single label
// combining both.
QWidget* DesignRegisterRow::buildReferenceCell(QWidget* parent, bool forDetails) {
    auto* cell = new QWidget(parent);
    cell->setObjectName(forDetails ? QStringLiteral("designRowDetailsReference") : QStringLiteral("designRowReference"));
    cell->setMinimumWidth(forDetails ? 0 : 130);
    if (m_controller->inlineMode()) {
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(editCell(QStringLiteral("Reference"), QStringLiteral("reference"), cell), 2);
        line->addWidget(editCell(QStringLiteral("Revision"), QStringLiteral("revision"), cell), 1);
        return cell;
    }
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(rowCaption(QStringLiteral("REFERENCE"), cell));
    QLabel* value = rowValue(QStringLiteral("designRowReferenceValue"), cell);
    column->addWidget(value);
    column->addStretch(1);
    // Collected in a list because the body and the details panel may each have such a label, and
    // refresh must write the same text to both.
    m_referenceValues.append(value);
    return cell;
}

QWidget* DesignRegisterRow::buildUpdateCell() {
    auto* cell = new QWidget(m_body);
    cell->setObjectName(QStringLiteral("designRowUpdate"));
    cell->setMinimumWidth(240);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const DesignRegisterRowOptions& options = m_controller->options();
    if (options.programmePosition && !options.programmePosition->isEmpty()) {
        column->addWidget(rowCaption(QStringLiteral("PROGRAMME POSITION"), cell));
        QLabel* position = rowValue(QStringLiteral("designRowProgrammePosition"), cell);
        position->setText(*options.programmePosition);
        column->addWidget(position);
    }
    column->addWidget(rowCaption(QStringLiteral("CURRENT UPDATE"), cell));
    // Without an updateSave callback the update is read-only text, and m_updateInput and m_counter
    // stay unset together.
    if (!options.updateSave) {
        m_updateText = rowValue(QStringLiteral("designRowUpdateText"), cell);
        column->addWidget(m_updateText);
    } else {
        m_updateInput = growingInput(QStringLiteral("designRowUpdateInput"), options.updateHint, 2, cell);
        m_updateInput->setPlainText(m_controller->updateText());
        connect(m_updateInput, &QPlainTextEdit::textChanged, this, [this] {
            QString text = m_updateInput->toPlainText();
            const std::optional<int> limit = m_controller->options().updateLengthLimit;
            // Cuts typed or pasted text to the limit, so with a limit of 5 "abcdefg" becomes
            // "abcde". The length counts UTF-16 units, so a character outside the basic plane,
            // such as most emoji, counts as two.
            if (limit && text.size() > *limit) {
                text.truncate(*limit);
                // Replacing the text would emit textChanged again and re-enter this handler. The
                // height still adjusts, since that signal comes from the document layout and not
                // from the input.
                const QSignalBlocker quiet(m_updateInput);
                m_updateInput->setPlainText(text);
                // setPlainText puts the cursor at the start, which would make the next keystroke
                // land before the existing text.
                m_updateInput->moveCursor(QTextCursor::End);
            }
            m_controller->setUpdateText(text);
        });
        column->addWidget(m_updateInput);
        m_counter = new QLabel(cell);
        m_counter->setObjectName(QStringLiteral("designRowUpdateCounter"));
        m_counter->setStyleSheet(kRowMutedStyle);
        m_counter->setAlignment(Qt::AlignRight);
        column->addWidget(m_counter);
    }
    // Built for every row, even a read-only one; refresh shows it only while the controller asks
    // for it, so m_save and m_note are never null there.
    m_save = new QPushButton(cell);
    m_save->setObjectName(QStringLiteral("designRowSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->save()); });
    column->addWidget(m_save, 0, Qt::AlignLeft);
    m_note = rowValue(QStringLiteral("designRowNote"), cell, QStringLiteral("color: #B42318; font-size: 12px;"));
    column->addWidget(m_note);
    column->addStretch(1);
    return cell;
}

void DesignRegisterRow::buildChip() {
    m_chip = new QToolButton(m_body);
    m_chip->setObjectName(QStringLiteral("designStatusChip"));
    m_chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_chip->setIconSize(QSize(14, 14));
    if (m_controller->options().statusChange) {
        m_chip->setToolTip(QStringLiteral("Change status"));
        // The whole chip opens the menu on a press, as it has no separate action of its own. The
        // menu stays empty until refresh fills it.
        m_chip->setPopupMode(QToolButton::InstantPopup);
        m_chip->setCursor(Qt::PointingHandCursor);
        auto* menu = new QMenu(m_chip);
        menu->setObjectName(QStringLiteral("designStatusMenu"));
        m_chip->setMenu(menu);
    } else {
        // Without a menu the chip is only a label, so it is left out of the keyboard focus order.
        m_chip->setFocusPolicy(Qt::NoFocus);
    }
}

// Edit and delete exist only when the host supplied their callbacks, while the details toggle is
// always there.
QWidget* DesignRegisterRow::buildActions() {
    auto* actions = new QWidget(m_body);
    actions->setObjectName(QStringLiteral("designRowActions"));
    auto* line = new QHBoxLayout(actions);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    const DesignRegisterRowOptions& options = m_controller->options();
    if (options.edit) {
        m_edit = rowIconButton(QStringLiteral("designRowEdit"), QStringLiteral("\u270E"), QStringLiteral("Edit / review"), actions);
        connect(m_edit, &QToolButton::clicked, this, [this] { m_controller->options().edit(); });
        line->addWidget(m_edit);
    }
    if (options.remove) {
        m_delete = rowIconButton(QStringLiteral("designRowDelete"), QStringLiteral("\u2715"), QStringLiteral("Delete record"), actions);
        connect(m_delete, &QToolButton::clicked, this, [this] { m_controller->options().remove(); });
        line->addWidget(m_delete);
    }
    m_details = rowIconButton(QStringLiteral("designRowDetailsToggle"), QStringLiteral("\u25BE"), QStringLiteral("Show details"), actions);
    connect(m_details, &QToolButton::clicked, m_controller, &DesignRegisterRowController::toggleDetails);
    line->addWidget(m_details);
    return actions;
}

// Moves the existing cells into a new layout without rebuilding them, so typed text and
// connections survive the switch.
void DesignRegisterRow::arrange(bool oneLine) {
    m_oneLine = oneLine;
    m_arranged = true;
    clearLayout(m_body);
    const bool compact = m_controller->compactDocumentFields();
    if (oneLine) {
        auto* line = new QHBoxLayout(m_body);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(16);
        // Stretch shares out the spare width: compact rows split it 4, 1, 1, 4 and others 3, 1, 1,
        // 1, 3, the extra 1 being the reference cell. The chip and the actions have stretch 0 and
        // keep their natural width.
        line->addWidget(m_titleBlock, compact ? 4 : 3, Qt::AlignTop);
        line->addWidget(m_assigneeCell, 1, Qt::AlignTop);
        if (m_referenceCell) {
            line->addWidget(m_referenceCell, 1, Qt::AlignTop);
        }
        line->addWidget(m_dueCell, 1, Qt::AlignTop);
        line->addWidget(m_updateCell, compact ? 4 : 3, Qt::AlignTop);
        line->addWidget(m_chip, 0, Qt::AlignTop);
        line->addWidget(m_actions, 0, Qt::AlignTop);
        // Applies the new layout at once instead of waiting for a later event, so the cells do not
        // stay at their old positions in the meantime.
        line->activate();
        return;
    }
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->addWidget(m_titleBlock, 1, Qt::AlignTop);
    top->addWidget(m_actions, 0, Qt::AlignTop);
    column->addLayout(top);
    // Created without a parent because m_body already has its layout; addLayout below makes this
    // one part of the column.
    auto* cells = new FlowLayout(nullptr, 16);
    cells->addWidget(m_assigneeCell);
    if (m_referenceCell) {
        cells->addWidget(m_referenceCell);
    }
    cells->addWidget(m_dueCell);
    cells->addWidget(m_chip);
    column->addLayout(cells);
    column->addWidget(m_updateCell);
    column->activate();
}

void DesignRegisterRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A width exactly equal to kOneLineWidth counts as one line. Layouts are rebuilt only when
    // this answer flips, not on every step of a drag.
    const bool oneLine = event->size().width() >= kOneLineWidth;
    if (oneLine != m_oneLine) {
        arrange(oneLine);
    }
}

// Writes the whole visible state from the controller and may be called at any time, as repeating
// it with the same state leaves the row looking the same. Optional widgets are tested for null
// because the constructor may not have built them.
void DesignRegisterRow::refresh() {
    const DesignRegisterRowController& state = *m_controller;
    const DesignRegisterRowOptions& options = state.options();
    const DesignRecord& record = state.record();
    const DesignRag rag = state.rag(rowNow());
    const QColor colour = rowColour(rag.colour);

    const QString rowStyle = options.tinted
        ? QStringLiteral("#designRegisterRow { background: %1; border: 1px solid %2; border-radius: 12px; }")
              .arg(towardColour(colour, 0.055).name(), towardColour(colour, 0.24).name())
        : QStringLiteral("#designRegisterRow { background: #FFFFFF; border: 1px solid #E4E7EC; border-radius: 12px; }");
    // Setting a style sheet restyles the row and all its children, which is costly on each
    // keystroke, so it happens only when the text differs.
    if (m_rowStyle != rowStyle) {
        m_rowStyle = rowStyle;
        setStyleSheet(m_baseStyle + rowStyle);
    }

    // Status chip.
    const QString chipText = state.chipText(rowNow());
    m_chip->setText(chipText);
    m_chip->setAccessibleName(options.statusChange ? QStringLiteral("Change status: ") + chipText : chipText);
    // While a status save runs the dot gives way to the spinner, which is placed over the same
    // spot at the chip's left edge.
    m_chip->setIcon(state.statusSaving() ? QIcon() : QIcon(ragDot(colour)));
    // One spinner lasts for the whole save, however often refresh runs meanwhile, so its animation
    // does not restart.
    if (state.statusSaving() && !m_chipSpinner) {
        m_chipSpinner = new ProgressRing(colour, m_chip);
        m_chipSpinner->setObjectName(QStringLiteral("designStatusSpinner"));
        m_chipSpinner->setFixedSize(12, 12);
        // Centres the 12 pixel ring vertically; in a chip 26 high it sits at y = 7.
        m_chipSpinner->move(10, (m_chip->height() - 12) / 2);
        m_chipSpinner->show();
    } else if (!state.statusSaving() && m_chipSpinner) {
        delete m_chipSpinner;
        // Reset so that the next status save creates a new spinner instead of using a deleted one.
        m_chipSpinner = nullptr;
    }
    const QString chipStyle = QStringLiteral("QToolButton#designStatusChip { background: %1; border: 1px solid %2; border-radius: 13px;"
                                         " color: %3; padding: 3px 10px 3px 6px; font-size: 12px; font-weight: 700; }"
                                         "QToolButton#designStatusChip::menu-indicator { image: none; width: 0px; }")
                              .arg(rgbaText(colour, 0.12), rgbaText(colour, 0.35), colour.name());
    if (m_chip->styleSheet() != chipStyle) {
        m_chip->setStyleSheet(chipStyle);
    }
    if (QMenu* menu = m_chip->menu()) {
        m_chip->setEnabled(state.statusMenuEnabled());
        // The choices are built anew each time, since both the allowed statuses and the checked
        // one can change with the record. Clearing also deletes the old actions, which belong to
        // the menu, together with their connections.
        menu->clear();
        for (DesignRecordStatus status : state.statusMenuChoices()) {
            QAction* choice = menu->addAction(designRecordStatusLabel(status));
            choice->setObjectName(designRecordStatusName(status));
            choice->setCheckable(true);
            choice->setChecked(status == record.status);
            connect(choice, &QAction::triggered, this, [this, status] { fireAndForget(m_controller->chooseStatus(status)); });
        }
    }

    // Title block.
    if (m_sectionLine) {
        m_sectionLine->setText(options.sectionLabel.value_or(designRecordKindLabel(record.kind)));
    }
    if (m_title) {
        // The cast relies on buildTitleBlock, where m_title is set to a RowTitleLabel; giving it
        // another label type there would break this line.
        static_cast<RowTitleLabel*>(m_title)->setFullText(record.title);
    }
    if (m_stageLine) {
        m_stageLine->setText(record.ribaStage ? QStringLiteral("Stage ") + designStageLabel(*record.ribaStage)
                                              : QStringLiteral("RIBA stage not assigned"));
    }
    if (m_package) {
        m_package->setText(record.package);
        m_package->setVisible(!record.package.isEmpty());
    }

    // Assignee and due date.
    const bool actionsOn = state.rowActionsEnabled();
    const std::optional<QDate> due = state.shownDueDate();
    if (m_ownerValue) {
        m_ownerValue->setText(record.owner.isEmpty() ? kRowEmptyValue : record.owner);
    }
    if (m_ownerButton) {
        m_ownerButton->setText(record.owner.isEmpty() ? QStringLiteral("Set assigned to") : record.owner);
        m_ownerButton->setEnabled(actionsOn);
    }
    if (m_dueValue) {
        m_dueValue->setText(due ? designDateText(*due) : kRowEmptyValue);
    }
    // Inline mode is tested first because only then does m_clearDue exist; buildDueCell creates it
    // together with the inline date button, so it needs no null test of its own here.
    if (m_dueButton && state.inlineMode()) {
        m_dueButton->setText(due ? designDateText(*due) : QStringLiteral("Choose date"));
        m_dueButton->setEnabled(!state.inlineSaving());
        m_clearDue->setVisible(due.has_value());
        m_clearDue->setEnabled(!state.inlineSaving());
    } else if (m_dueButton) {
        m_dueButton->setText(due ? designDateText(*due) : QStringLiteral("Set due"));
        m_dueButton->setEnabled(actionsOn);
    }
    // Trimming removes the joining space when either part is missing: "A-101" with revision "P2"
    // gives "A-101 P2", no reference gives "P2", and with both empty the dash is shown.
    const QString reference = (record.reference + QLatin1Char(' ') + record.revision).trimmed();
    for (QLabel* value : m_referenceValues) {
        value->setText(reference.isEmpty() ? kRowEmptyValue : reference);
    }
    if (m_stage) {
        m_stage->setEnabled(!state.inlineSaving());
    }
    for (const EditCell& cell : m_editCells) {
        cell.input->setEnabled(!state.inlineSaving());
    }

    // Current update.
    if (m_updateText) {
        m_updateText->setText(record.currentUpdate.isEmpty() ? QStringLiteral("No update yet") : record.currentUpdate);
    }
    if (m_updateInput) {
        // While the user types, the input already holds the controller's text and must be left
        // alone, as setting it again would send the cursor to the start and lose the undo history.
        // The texts differ only when the controller's changed from elsewhere.
        if (m_updateInput->toPlainText() != state.updateText()) {
            // Keeps this fill from coming back through textChanged as if the user had typed it.
            const QSignalBlocker quiet(m_updateInput);
            m_updateInput->setPlainText(state.updateText());
        }
        m_updateInput->setEnabled(!state.inlineSaving());
        const std::optional<int> limit = options.updateLengthLimit;
        const QString count = QString::number(state.updateText().size());
        // Twelve characters with a limit of 500 read "12/500", and without a limit just "12". The
        // counter is hidden until the update has unsaved changes.
        m_counter->setText(limit ? count + QLatin1Char('/') + QString::number(*limit) : count);
        m_counter->setVisible(state.updateDirty());
    }
    m_save->setVisible(state.saveButtonShown());
    m_save->setText(state.saveButtonText());
    m_save->setEnabled(!state.inlineSaving());
    m_note->setText(state.note().value_or(QString()));
    m_note->setVisible(state.note().has_value());

    // Actions.
    if (m_edit) {
        m_edit->setEnabled(actionsOn);
    }
    if (m_delete) {
        m_delete->setEnabled(actionsOn);
    }
    const QString toggle = state.detailsOpen() ? QStringLiteral("Hide details") : QStringLiteral("Show details");
    m_details->setToolTip(toggle);
    m_details->setAccessibleName(toggle);
    m_details->setIcon(glyphIcon(state.detailsOpen() ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"), QColor(0x47, 0x54, 0x67)));
    m_detailsPanel->setVisible(state.detailsOpen());
    refreshDetails();
}

// Runs at the end of each refresh but rebuilds its labels only when the panel opens or closes or
// the record differs while it is open. A closed panel holds no labels.
void DesignRegisterRow::refreshDetails() {
    const DesignRecord& record = m_controller->record();
    // Made again only when what they show changed, not on every keystroke.
    const std::optional<DesignRecord> shown =
        m_controller->detailsOpen() ? std::optional<DesignRecord>(record) : std::nullopt;
    // m_detailsBuilt lets the first call through: the panel starts closed, so both records would
    // be empty and compare equal, and the host's block would not get hidden.
    if (m_detailsShown == shown && m_detailsBuilt) {
        return;
    }
    m_detailsShown = shown;
    m_detailsBuilt = true;
    // The host's block is kept; the texts are made again.
    auto clear = [this](QLayout* layout) {
        // takeAt hands the item over to the caller, so the item must be deleted here along with
        // its label.
        while (QLayoutItem* item = layout->takeAt(0)) {
            // The host's block only leaves the layout and remains a child of the details panel,
            // ready to be added again below.
            if (QWidget* widget = item->widget(); widget && widget != m_detailsBlock) {
                delete widget;
            }
            delete item;
        }
    };
    auto* lower = m_detailsPanel->findChild<QVBoxLayout*>(QStringLiteral("designRowDetailsLower"));
    clear(m_detailsText);
    clear(lower);
    if (!m_controller->detailsOpen()) {
        if (m_detailsBlock) {
            m_detailsBlock->hide();
        }
        return;
    }
    auto add = [this](QVBoxLayout* layout, const QString& name, const QString& text, const QString& style) {
        QLabel* label = rowValue(name, m_detailsPanel, style);
        label->setText(text);
        layout->addWidget(label);
    };
    if (!record.responsibilityTitle.isEmpty()) {
        add(m_detailsText, QStringLiteral("designDetailsResponsibility"),
            QStringLiteral("Linked responsibility: ") + record.responsibilityTitle, kRowMutedStyle);
    }
    add(m_detailsText, QStringLiteral("designDetailsTitle"), record.title, QStringLiteral("color: #101828; font-size: 13px; font-weight: 700;"));
    add(m_detailsText, QStringLiteral("designDetailsOwner"),
        QStringLiteral("Owner: ") + (record.owner.isEmpty() ? QStringLiteral("Not assigned") : record.owner)
            + QStringLiteral(" \u00B7 Package: ") + record.package,
        kRowMutedStyle);
    if (!record.notes.isEmpty()) {
        add(lower, QStringLiteral("designDetailsNotes"), record.notes, kRowValueStyle);
    }
    // Shown only when there is evidence. Otherwise it is hidden as well as left out of the layout,
    // since a visible widget without a layout would lie over the labels.
    if (m_detailsBlock) {
        m_detailsBlock->setVisible(!record.evidence.isEmpty());
        if (!record.evidence.isEmpty()) {
            lower->addWidget(m_detailsBlock);
        }
    }
    // Converted to local time before the date is taken, so a review at 23:30 UTC shows the next
    // day's date where clocks are an hour ahead.
    if (record.reviewedAt) {
        add(lower, QStringLiteral("designDetailsReviewed"),
            QStringLiteral("Reviewed ") + designDateText(record.reviewedAt->toLocal().date())
                + QStringLiteral(" \u00B7 see revision history for reviewer"),
            kRowMutedStyle);
    }
    // Looks only at notes and evidence, so this line can appear below a review date.
    if (record.notes.isEmpty() && record.evidence.isEmpty()) {
        add(lower, QStringLiteral("designDetailsNothing"), QStringLiteral("No additional notes or evidence."), kRowMutedStyle);
    }
}

// Merges a newly arrived record into the inputs without discarding work in progress. Only columns
// whose stored text differs between the two records are refilled: if the owner changed while a
// title is being typed, the owner input is rewritten and the title input keeps its text.
void DesignRegisterRow::recordReplaced(const DesignRecord& previous) {
    const DesignRecord& record = m_controller->record();
    for (const EditCell& cell : m_editCells) {
        if (DesignRegisterRowController::storedText(previous, cell.column)
            != DesignRegisterRowController::storedText(record, cell.column)) {
            // Without the block, the refill would pass through textChanged and be recorded as the
            // user's own pending edit.
            const QSignalBlocker quiet(cell.input);
            cell.input->setPlainText(m_controller->columnText(cell.column));
        }
    }
    // A stage the user has picked but not yet saved stays selected, even when the stored stage
    // changes underneath it.
    if (m_stage && previous.ribaStage != record.ribaStage && !m_controller->pendingChanges().contains("riba_stage")) {
        m_stage->setCurrentIndex(record.ribaStage ? int(*record.ribaStage) : -1);
    }
}

QCoro::Task<void> DesignRegisterRow::pickDueDate() {
    // The row may be destroyed while the picker is open, so after the wait the guard must be
    // tested before any member is used.
    ResumeGuard<DesignRegisterRow> self(this);
    CorvaneDatePickerOptions picker;
    // The picker opens on the due date now shown in the row, or on today when there is none.
    picker.initialDate = m_controller->shownDueDate().value_or(QDate::currentDate());
    picker.firstDate = QDate(1900, 1, 1);
    picker.lastDate = QDate(2200, 1, 1);
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, std::move(picker));
    // Ends without a change when the row is gone or the picker was closed with no date chosen; an
    // earlier pending date is then kept.
    if (!self || !chosen) {
        co_return;
    }
    // Written as local midnight, so the text ends in T00:00:00.000 and has no zone suffix. The
    // date becomes a pending change only and is stored when the row is saved.
    const QString text = QDateTime(*chosen, QTime(0, 0)).toString(Qt::ISODateWithMs);
    m_controller->setPending(QStringLiteral("due_date"), json::fromText(text));
}

} // namespace corvane::design
