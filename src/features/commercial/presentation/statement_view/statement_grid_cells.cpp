/*
 * Builds the input and display cells that statement rows are made of. Values enter through the
 * setters and user edits leave through the callbacks given at construction. The setters use widget
 * calls that do not raise the edit signals, so a redraw is never reported as an edit. GridEditCell
 * and VatRateField each hold the value last passed in or out, plus an older one to fall back on
 * when typed text cannot be read. The fitted label and the calculated cell show figures without
 * letting the user type over them.
 */
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"

#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

QString gridInputDecoration(int verticalPadding) {
    return QStringLiteral("QLineEdit, QPlainTextEdit { background: #FFFFFF; color: #111827; font-size: 12px;"
                          " font-weight: 700; border: 1px solid #D1D5DB; border-radius: 7px; padding: %1px 8px; }"
                          "QLineEdit:focus, QPlainTextEdit:focus { border: 1.5px solid #4F46E5; }")
        .arg(verticalPadding);
}

void applyGridInputDecoration(QLineEdit* field, const QString& hint, int verticalPadding) {
    field->setPlaceholderText(hint);
    field->setStyleSheet(gridInputDecoration(verticalPadding));
    // The style sheet sets the colour of typed text; the hint takes its colour from the palette,
    // and without this step Qt draws it paler.
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0x111827));
    field->setPalette(palette);
}

void takeValue(QLineEdit* field, const QString& value) {
    // setText() moves the caret to the end and clears the undo history even when the text is
    // equal, so a redraw during typing must not reach it.
    if (field->text() != value) {
        field->setText(value);
        // A text longer than its field reads from its start; the caret of one being typed in stays.
        if (!field->hasFocus()) {
            field->setCursorPosition(0);
        }
    }
}

GridEditCell::GridEditCell(const QString& objectName, const QString& hint,
                           std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_onChanged(std::move(onChanged)) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(3);
    layout->addWidget(m_field);
    applyGridInputDecoration(m_field, hint);
    m_field->setObjectName(objectName + QStringLiteral("Field"));
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires for typing but not for setText(). Until refuseUnreadable() is called
        // there is no label and refused() is false for all text, so each edit is reported.
        if (m_refusal) {
            m_refusal->setVisible(refused(text));
        }
        if (!refused(text)) {
            report(text);
        } else if (m_given != m_editStart) {
            // With "5" stored, typing "12k" reports "1", then "12", then "5" again when the k
            // arrives. Further unreadable keys report nothing, because m_given already equals
            // m_editStart.
            report(m_editStart);
        }
    });
}

void GridEditCell::report(const QString& text) {
    // Recorded before the callback, which may lead straight back into setValue(). With the old
    // m_given, that call would take the user's own keystroke for an outside change and move
    // m_editStart.
    m_given = text;
    if (m_onChanged) {
        m_onChanged(text);
    }
}

bool GridEditCell::eventFilter(QObject* watched, QEvent* event) {
    // An edit runs from focus in to focus out; between edits the value held is where one starts.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_editStart = m_given;
    }
    // The base class returns false, so the field still handles the focus event itself.
    return QWidget::eventFilter(watched, event);
}

void GridEditCell::setValue(const QString& value) {
    // A refused text waits for its fix unless the line's value changed meanwhile.
    if (refused(m_field->text()) && value == m_given) {
        return;
    }
    // A value that differs from m_given came from elsewhere and becomes the new fallback. The echo
    // of a keystroke equals m_given, so during an edit the fallback stays at the value from before
    // typing.
    if (!m_field->hasFocus() || value != m_given) {
        m_editStart = value;
    }
    m_given = value;
    takeValue(m_field, value);
    if (m_refusal) {
        m_refusal->setVisible(refused(value));
    }
}

void GridEditCell::refuseUnreadable(std::function<bool(const QString&)> reads, const QString& message) {
    m_reads = std::move(reads);
    // The label is made once. A later call swaps the test and the message without adding a second
    // label to the layout.
    if (!m_refusal) {
        m_refusal = new QLabel(this);
        m_refusal->setObjectName(m_field->objectName() + QStringLiteral("Error"));
        m_refusal->setWordWrap(true);
        m_refusal->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 11px;"));
        layout()->addWidget(m_refusal);
    }
    m_refusal->setText(message);
    // Text already in the field is judged by the new test at once, but nothing is reported until
    // the next edit.
    m_refusal->setVisible(refused(m_field->text()));
}

FittedGridLabel::FittedGridLabel(QString styleTemplate, int pixelSize, int smallestPixelSize, QWidget* parent)
    : QLabel(parent)
    , m_styleTemplate(std::move(styleTemplate))
    , m_pixelSize(pixelSize)
    , m_smallestPixelSize(smallestPixelSize) {
    // m_shownPixelSize starts at 0, so this first run is what applies the style sheet.
    fit();
}

void FittedGridLabel::setFullText(const QString& text) {
    // Equal text is fitted again only while the label shows nothing.
    if (text == m_fullText && !this->text().isEmpty()) {
        return;
    }
    m_fullText = text;
    fit();
}

QSize FittedGridLabel::minimumSizeHint() const {
    // The column's share decides the width; the text fits itself into it.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void FittedGridLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A smaller type can change the label's height. Reacting to width alone keeps such a change
    // from starting another fit.
    if (event->size().width() != event->oldSize().width()) {
        fit();
    }
}

void FittedGridLabel::fit() {
    // contentsRect() leaves out the contents margins but not QLabel's own margin, which takes
    // space on both sides.
    const int room = contentsRect().width() - 2 * margin();
    int size = m_pixelSize;
    QFont font = this->font();
    // For sizes 12 down to 9 this measures 12, 11 and 10. It reaches 9 without measuring it, so
    // whether the text is whole is tested again below.
    for (; size > m_smallestPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(m_fullText) <= room) {
            break;
        }
    }
    if (size != m_shownPixelSize) {
        m_shownPixelSize = size;
        setStyleSheet(m_styleTemplate.arg(size));
    }
    // When the loop runs out, the font still has the last measured size, one step above `size`.
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    const bool whole = metrics.horizontalAdvance(m_fullText) <= room;
    // A column narrower than its margins gives a negative room, which is raised to 0 for the cut.
    const QString shown = whole ? m_fullText : metrics.elidedText(m_fullText, Qt::ElideRight, std::max(room, 0));
    if (text() != shown) {
        setText(shown);
    }
    setToolTip(whole ? QString() : m_fullText);
}

CalculatedValueCell::CalculatedValueCell(std::function<void(Target, const QString&)> onCopy, QWidget* parent)
    : QWidget(parent), m_value(new FittedGridLabel(QStringLiteral("color: #111827; font-size: %1px; font-weight: 700;"), 12, 9, this)), m_menu(new QToolButton(this)), m_onCopy(std::move(onCopy)) {
    setObjectName(QStringLiteral("calculatedValueCell"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#calculatedValueCell { background: #F8FAFC; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 4, 6);
    layout->setSpacing(2);
    m_value->setObjectName(QStringLiteral("calculatedValue"));
    layout->addWidget(m_value, 1);
    m_menu->setObjectName(QStringLiteral("calculatedValueMenu"));
    m_menu->setText(QStringLiteral("\u25BE"));
    m_menu->setToolTip(QStringLiteral("Use calculated value"));
    m_menu->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it.
    auto* menu = new QMenu(m_menu);
    menu->setObjectName(QStringLiteral("calculatedValueActions"));
    const auto copy = [this](Target target) {
        if (m_onCopy) {
            // m_amount is read when the action is chosen, so the copy carries the latest
            // calculated value.
            m_onCopy(target, twoDecimals(m_amount));
        }
    };
    menu->addAction(QStringLiteral("Copy to omit"), this, [copy] { copy(Target::Omit); });
    menu->addAction(QStringLiteral("Copy to add"), this, [copy] { copy(Target::Add); });
    m_menu->setMenu(menu);
    layout->addWidget(m_menu);
    // Gives the label, the menu button and the tip a matching state before the first real value
    // arrives.
    setValue(Money());
}

void CalculatedValueCell::setValue(Money value) {
    m_amount = value;
    m_value->setFullText(moneyText(value));
    const bool enabled = !value.isZero();
    m_menu->setEnabled(enabled);
    // A disabled button shows no tip of its own, so the cell carries the hint.
    setToolTip(enabled ? QStringLiteral("Copy this calculated value to omit or add.")
                       : QStringLiteral("Enter quantity and rate to calculate a value."));
}

StatusCell::StatusCell(std::function<void(const QString&)> onChosen, QWidget* parent)
    : QWidget(parent), m_box(new QComboBox(this)) {
    setObjectName(QStringLiteral("statusCell"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->addWidget(m_box);
    m_box->setObjectName(QStringLiteral("statusChoice"));
    m_box->addItems(statementStatusChoices());
    // activated fires only for a choice by the user, so setStatus() does not report back. Picking
    // the entry already shown is reported too.
    connect(m_box, &QComboBox::activated, this, [this, onChosen = std::move(onChosen)](int index) {
        if (onChosen) {
            onChosen(m_box->itemText(index));
        }
    });
}

void StatusCell::setStatus(const QString& status) {
    const QString shown = shownStatusChoice(status);
    if (m_box->currentText() != shown) {
        m_box->setCurrentText(shown);
    }
    // The tint follows the stored text, not the entry chosen to stand for it in the list.
    const QColor colour = statusColor(status);
    if (colour != m_colour) {
        m_colour = colour;
        QColor fill = colour;
        fill.setAlphaF(0.10);
        // The fill needs the HexArgb form: plain name() drops the alpha and would paint the box in
        // the solid colour.
        m_box->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 7px;"
                                            " padding: 6px 8px; color: #111827; font-size: 12px; font-weight: 700; }")
                                 .arg(fill.name(QColor::HexArgb), colour.name()));
    }
}

VatRateField::VatRateField(std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_refusal(new QLabel(this)) {
    setObjectName(QStringLiteral("vatRateField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    column->addLayout(layout);
    m_field->setObjectName(QStringLiteral("vatRate"));
    m_field->setFixedWidth(110);
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    applyGridInputDecoration(m_field, QString());
    layout->addWidget(m_field);
    auto* suffix = new QLabel(QStringLiteral("%"), this);
    layout->addWidget(suffix);
    m_refusal->setObjectName(QStringLiteral("vatRateError"));
    m_refusal->setText(QStringLiteral("Enter the rate as a number, for example 20"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 11px;"));
    m_refusal->hide();
    column->addWidget(m_refusal);
    connect(m_field, &QLineEdit::textEdited, this, [this, onChanged = std::move(onChanged)](const QString& text) {
        // With 20 stored, typing "12k" passes on "1" and "12", then "20" once the text stops
        // reading, while the field keeps "12k".
        const bool reads = statementMoneyTextReads(text);
        m_refusal->setVisible(!reads);
        // Key by key "12k" reads "12" on its way: once it stops reading, the rate from before
        // the edit is put back, so nothing that was not meant is kept.
        const QString taken = reads ? text : m_beforeEdit;
        // Further unreadable keys give the same fallback again, and it is not reported twice.
        if (taken == m_given) {
            return;
        }
        m_given = taken;
        if (onChanged) {
            onChanged(taken);
        }
    });
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        // Return or loss of focus makes the accepted rate the new fallback. isVisibleTo() asks
        // about the label itself, so the answer holds even while a parent is hidden.
        if (!m_refusal->isVisibleTo(this)) {
            m_beforeEdit = m_given;
        }
    });
}

void VatRateField::setValue(const QString& value) {
    // A refused text waits for its fix unless the stored rate changed meanwhile.
    if (m_refusal->isVisibleTo(this) && value == m_given) {
        return;
    }
    // Only a rate that changed elsewhere moves the fallback. The echo of a keystroke equals
    // m_given and leaves it alone.
    if (value != m_given) {
        m_beforeEdit = value;
    }
    m_given = value;
    m_refusal->hide();
    takeValue(m_field, value);
}

} // namespace corvane::commercial
