/*
 * Lets the user edit a trade's name, colour and bar pattern, or ask for its deletion, in two
 * nested dialogs joined by a button. TradeEditDialog holds a TradeStyleButton, a click on it opens
 * TradeStylePickerDialog, and the picked style travels back through styleSelected into the edit
 * dialog's working values. Nothing is stored here: each dialog sets m_answer just before
 * accepting, so a cancel leaves no answer. The parts that show the current style are replaced, not
 * updated, and the old ones are deleted after the event that caused it.
 */
#include "features/programme/presentation/planner_panels/trade_style_dialogs.h"

#include "core/theme/readable_ink.h"

#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/planner_panels/trade_style_names.h"
#include "features/programme/presentation/planner_panels/trade_style_preview.h"
#include "shared/portal_shell/flow_layout.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

constexpr int kTradeDialogContentWidth = 520;

// Both trade dialogs: light, white with an 18 px radius, whatever the application's theme.
QVBoxLayout* lightTradeDialogFrame(QDialog& dialog, const QString& name, const QString& title) {
    // The name doubles as the selector in the style sheet below, which ties the background rule to
    // this dialog and not to one nested inside it.
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setModal(true);
    dialog.setStyleSheet(QStringLiteral("QDialog#%1 { background: white; border-radius: 18px; }"
                                        " QLabel { color: #111827; }")
                             .arg(name));
    // The palette covers what the style sheet leaves open, such as the ground, text and selection
    // colour of the name field.
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, QColor::fromRgba(0xFF111827));
    palette.setColor(QPalette::Text, QColor::fromRgba(0xFF111827));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(0xFF6C63FF));
    dialog.setPalette(palette);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(14);
    auto* heading = new QLabel(title, &dialog);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800; color: #111827;"));
    layout->addWidget(heading);
    return layout;
}

QWidget* fixedContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    content->setFixedWidth(kTradeDialogContentWidth);
    return content;
}

QPushButton* dialogAction(const QString& text, bool filled, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none;"
                                " border-radius: 10px; padding: 8px 16px; font-weight: 800; }")
               : QStringLiteral("QPushButton { background: transparent; color: #6C63FF; border: none;"
                                " padding: 8px 12px; font-weight: 800; }"));
    return button;
}

QLabel* sectionCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 900; color: #344054;"));
    return label;
}

} // namespace

TradeStylePickerDialog::TradeStylePickerDialog(quint32 colour, BarPattern pattern, QWidget* parent)
    : QDialog(parent)
    , m_colour(colour)
    , m_pattern(pattern) {
    QVBoxLayout* layout = lightTradeDialogFrame(*this, QStringLiteral("trade-style-picker"),
                                                QStringLiteral("Choose trade style"));
    m_choices = new QVBoxLayout;
    m_choices->setContentsMargins(0, 0, 0, 0);
    // Added before the action row, so that rebuilt choices, which go back into this inner layout,
    // stay above the buttons.
    layout->addLayout(m_choices);
    showChoices();

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = dialogAction(QStringLiteral("Cancel"), false, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* apply = dialogAction(QStringLiteral("Apply style"), true, this);
    connect(apply, &QPushButton::clicked, this, [this] {
        // The answer must be stored first: accept emits finished, and TradeStyleButton reads the
        // answer in its handler for that signal.
        m_answer = TradeStyleSelection{m_colour, m_pattern};
        accept();
    });
    actions->addWidget(cancel);
    actions->addWidget(apply);
    layout->addLayout(actions);
}

// Builds the whole choice area anew from m_colour and m_pattern, so the summary, the swatches and
// the chips agree with one another. The constructor makes the first call, when there is nothing to
// replace.
void TradeStylePickerDialog::showChoices() {
    // A swatch or chip is mid-click when it asks for this: the old choices go after the event.
    if (m_shown) {
        // Deferred deletion leaves the old content in the layout for a moment; hidden, it takes up
        // no room beside the new one.
        m_shown->hide();
        m_shown->deleteLater();
    }
    QWidget* content = fixedContent(this);
    m_shown = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* summary = new QFrame(content);
    summary->setObjectName(QStringLiteral("trade-style-summary"));
    summary->setStyleSheet(
        QStringLiteral("QFrame#trade-style-summary { background: #F8FAFC; border: 1px solid #E1E5EE;"
                       " border-radius: 10px; }"));
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(12, 10, 12, 10);
    summaryRow->setSpacing(12);
    summaryRow->addWidget(new StylePreview(m_colour, m_pattern, {88, 24}, summary));
    auto* name = new QLabel(tradePatternStyleName(m_pattern), summary);
    name->setObjectName(QStringLiteral("trade-style-summary-name"));
    name->setStyleSheet(QStringLiteral("font-weight: 900; border: none; color: #111827;"));
    summaryRow->addWidget(name, 1);
    column->addWidget(summary);

    column->addWidget(sectionCaption(QStringLiteral("Colour"), content));
    auto* swatches = new QWidget(content);
    auto* swatchFlow = new FlowLayout(swatches, 9);
    swatchFlow->setContentsMargins(0, 0, 0, 0);
    for (const quint32 colour : tradeStylePalette()) {
        auto* swatch = new ColourSwatch(colour, colour == m_colour, swatches);
        // A click changes m_colour alone, so a pattern picked earlier carries over into the
        // rebuilt content. The answer stays unset until the style is applied.
        connect(swatch, &QAbstractButton::clicked, this, [this, colour] {
            m_colour = colour;
            showChoices();
        });
        swatchFlow->addWidget(swatch);
    }
    column->addWidget(swatches);

    column->addWidget(sectionCaption(QStringLiteral("Pattern"), content));
    auto* chips = new QWidget(content);
    auto* chipFlow = new FlowLayout(chips, 8);
    chipFlow->setContentsMargins(0, 0, 0, 0);
    for (const BarPattern pattern : allBarPatterns()) {
        const bool selected = pattern == m_pattern;
        auto* chip = new QPushButton(tradePatternChipLabel(pattern), chips);
        chip->setObjectName(QStringLiteral("trade-pattern-") + storedName(pattern));
        chip->setProperty("selected", selected);
        chip->setCursor(Qt::PointingHandCursor);
        if (selected) {
            chip->setIcon(rowToolIcon(RowToolIcon::check, QColor::fromRgba(0xFF052E2B), 14));
        }
        chip->setStyleSheet(
            selected
                ? QStringLiteral(
                      "QPushButton { background: #2DD4BF; color: #052E2B; border: 2px solid #14B8A6;"
                      " border-radius: 8px; padding: 6px 10px; font-weight: 800; }")
                : QStringLiteral("QPushButton { background: #211E3D; color: white; border: 1px solid #111827;"
                                 " border-radius: 8px; padding: 6px 10px; font-weight: 800; }"));
        connect(chip, &QPushButton::clicked, this, [this, pattern] {
            m_pattern = pattern;
            showChoices();
        });
        chipFlow->addWidget(chip);
    }
    column->addWidget(chips);
    m_choices->addWidget(content);
}

// A picked style is reported but not taken over here; the button goes on showing the one it was
// built with until its owner replaces it.
TradeStyleButton::TradeStyleButton(quint32 colour, BarPattern pattern, const QColor& textColour, QWidget* parent)
    : QPushButton(parent)
    , m_colour(colour)
    , m_pattern(pattern) {
    setObjectName(QStringLiteral("trade-style-button"));
    setCursor(Qt::PointingHandCursor);
    // A push button sizes itself by its own text and icon, and neither is set here, so this makes
    // room for the preview and the two lines of labels.
    setMinimumHeight(48);
    // The name has the form #rrggbb, so an alpha in the text colour is dropped. The edit dialog
    // passes the dark #111827, whose luminance is well under 0.5, and so gets the light border
    // #D0D5DD.
    const QString ink = textColour.name();
    // A light text lies on a dark ground, where the light border would glare.
    const QString border = inkLuminance(textColour) > 0.5 ? QStringLiteral("#38415F") : QStringLiteral("#D0D5DD");
    setStyleSheet(
        QStringLiteral("QPushButton#trade-style-button { background: transparent; border: 1px solid %1;"
                       " border-radius: 10px; color: %2; }")
            .arg(border, ink));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 12, 6);
    row->setSpacing(10);
    row->addWidget(new StylePreview(colour, pattern, {88, 24}, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Trade style"), this);
    title->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 900; color: %1;").arg(ink));
    auto* name = new QLabel(tradePatternStyleName(pattern), this);
    name->setObjectName(QStringLiteral("trade-style-button-name"));
    name->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 800; color: %1;").arg(ink));
    texts->addWidget(title);
    texts->addWidget(name);
    row->addLayout(texts, 1);
    auto* choose = new QLabel(QStringLiteral("Choose style"), this);
    choose->setStyleSheet(QStringLiteral("font-weight: 800; color: %1;").arg(ink));
    row->addWidget(choose);
    // Mouse events over the texts then go to the button beneath. The loop has to follow the last
    // label, as it covers just the labels that exist when it runs.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_picker) {
            return;
        }
        auto* picker = new TradeStylePickerDialog(m_colour, m_pattern, this);
        m_picker = picker;
        // finished comes after a cancel as well; there is then no answer and nothing is emitted.
        // The answer is copied out before the picker is given up, and the signal comes last
        // because its receiver may replace this button, as TradeEditDialog does.
        connect(picker, &QDialog::finished, this, [this, picker] {
            const std::optional<TradeStyleSelection> answer = picker->answer();
            picker->deleteLater();
            if (answer) {
                emit styleSelected(*answer);
            }
        });
        // open returns at once without a nested event loop, so the result has to be collected in
        // the finished handler.
        picker->open();
    });
}

// Edits are kept apart from the original: m_colour and m_pattern follow the picker, while m_trade
// stays as handed in. Of otherTradeName just its presence counts here; it decides whether the
// delete button and its note are offered.
TradeEditDialog::TradeEditDialog(const TradeStyle& trade, const std::optional<QString>& otherTradeName,
                                 QWidget* parent)
    : QDialog(parent)
    , m_trade(trade)
    , m_colour(trade.color)
    , m_pattern(trade.pattern) {
    QVBoxLayout* layout = lightTradeDialogFrame(*this, QStringLiteral("trade-edit-dialog"),
                                                QStringLiteral("Edit trade key item"));
    QWidget* content = fixedContent(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(sectionCaption(QStringLiteral("Trade name"), content));
    m_name = new QLineEdit(trade.name, content);
    m_name->setObjectName(QStringLiteral("trade-name"));
    m_name->setPlaceholderText(QStringLiteral("Trade name"));
    column->addWidget(m_name);
    m_styleHolder = new QVBoxLayout;
    m_styleHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_styleHolder);
    // Needs m_name and m_styleHolder, both made above: the new button takes its parent from the
    // one and its place from the other.
    showStyleButton();
    if (otherTradeName) {
        auto* note = new QLabel(
            QStringLiteral("Deleting this item leaves any programme rows using it unassigned and shows "
                           "their bars in grey until another trade is selected."),
            content);
        note->setObjectName(QStringLiteral("trade-delete-note"));
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700; color: #344054;"));
        column->addWidget(note);
    }
    layout->addWidget(content);

    auto* actions = new QHBoxLayout;
    if (otherTradeName) {
        auto* remove = new QPushButton(QStringLiteral("Delete trade"), this);
        remove->setIcon(rowToolIcon(RowToolIcon::deleteBin, QColor::fromRgba(0xFFDC2626), 16));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: #DC2626; border: none;"
                           " padding: 8px 12px; font-weight: 800; }"));
        connect(remove, &QPushButton::clicked, this, [this] {
            // Deletion reports the trade as it was handed in, without the edits. If Roof was
            // retyped as Roofing, the result still says Roof, with the last field true.
            m_answer = TradeEditResult{m_trade.name, m_trade.color, m_trade.pattern, true};
            accept();
        });
        actions->addWidget(remove);
    }
    actions->addStretch(1);
    auto* cancel = dialogAction(QStringLiteral("Cancel"), false, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = dialogAction(QStringLiteral("Save changes"), true, this);
    connect(save, &QPushButton::clicked, this, [this] {
        // Outer spaces do not count: Roofing typed with a space on either side is saved as
        // Roofing, while a name of blanks alone leaves the dialog open with no answer set.
        const QString name = m_name->text().trimmed();
        if (name.isEmpty()) {
            return;
        }
        m_answer = TradeEditResult{name, m_colour, m_pattern, false};
        accept();
    });
    actions->addWidget(cancel);
    actions->addWidget(save);
    layout->addLayout(actions);
    // Asked for before the dialog is shown; Qt remembers it and gives the field the focus once the
    // window becomes active.
    m_name->setFocus();
}

// Puts a fresh button for the current style into m_styleHolder, first from the constructor and
// then after each picked style.
void TradeEditDialog::showStyleButton() {
    if (m_styleButton) {
        // On a repeat call the old button is still emitting styleSelected, so it is hidden now and
        // deleted once control is back in the event loop.
        m_styleButton->hide();
        m_styleButton->deleteLater();
    }
    m_styleButton = new TradeStyleButton(m_colour, m_pattern, QColor::fromRgba(0xFF111827), m_name->parentWidget());
    connect(m_styleButton, &TradeStyleButton::styleSelected, this,
            [this](const TradeStyleSelection& selection) {
                // Both values must be in place before the rebuild, as the new button is built from
                // them.
                m_colour = selection.colour;
                m_pattern = selection.pattern;
                showStyleButton();
            });
    m_styleHolder->addWidget(m_styleButton);
    // A replacement is made while the dialog is on screen, so it has to be shown explicitly to
    // appear at once.
    m_styleButton->show();
}

} // namespace corvane::programme
