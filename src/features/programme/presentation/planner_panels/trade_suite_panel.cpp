/*
 * Shows the trade key from the inputs it is given and turns clicks into signals, without changing
 * a trade itself. The panel's constructor builds the fixed parts and leaves the chip area and the
 * style holder empty; setInputs fills both and replaces their widgets on each call. An edit
 * travels from the dialog through the chip's signal to updateTradeRequested, which carries the
 * trade as it was together with the answer.
 */
#include "features/programme/presentation/planner_panels/trade_suite_panel.h"

#include "core/theme/portal_theme.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/planner_panels/trade_style_names.h"
#include "features/programme/presentation/planner_panels/trade_style_preview.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::programme {

TradeChip::TradeChip(const TradeStyle& trade, const std::optional<QString>& otherTradeName, QWidget* parent)
    : QPushButton(parent)
    , m_trade(trade)
    , m_otherTradeName(otherTradeName) {
    setObjectName(QStringLiteral("trade-chip"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
    setStyleSheet(QStringLiteral(
        "QPushButton#trade-chip { background: #F8FAFC; border: 1px solid #E1E5EE; border-radius: 16px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    row->addWidget(new StylePreview(trade.color, trade.pattern, {28, 14}, this));
    auto* name = new QLabel(trade.name, this);
    name->setObjectName(QStringLiteral("trade-chip-name"));
    name->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 900; color: #344054;"));
    row->addWidget(name);
    auto* pencil = new QLabel(QStringLiteral("\u270E"), this);
    pencil->setStyleSheet(QStringLiteral("color: #667085;"));
    row->addWidget(pencil);
    // Mouse events pass through the name and the pencil, so a press on either counts as a press on
    // the chip.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A push button sizes itself from its own text and icon, which are not set here, and not from
    // a layout placed inside it. Without this minimum a long name could be squeezed.
    setMinimumWidth(row->sizeHint().width());
    connect(this, &QPushButton::clicked, this, [this] {
        // m_dialog turns null by itself when the dialog is destroyed. Until then further clicks do
        // nothing, so a chip has one dialog at a time.
        if (m_dialog) {
            return;
        }
        auto* dialog = new TradeEditDialog(m_trade, m_otherTradeName, this);
        m_dialog = dialog;
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            // The answer is copied out first and the signal comes last, because a receiver may
            // call setInputs, which retires this chip. Without an answer nothing is emitted.
            const std::optional<TradeEditResult> answer = dialog->answer();
            dialog->deleteLater();
            if (answer) {
                emit edited(*answer);
            }
        });
        // open() returns at once, so the result can only be read in the finished handler above.
        dialog->open();
    });
}

TradeSuitePanel::TradeSuitePanel(InlineTextController* newTradeName, QWidget* parent)
    : QWidget(parent) {
    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(18);
    m_chips = new QWidget(body);
    m_chipFlow = new FlowLayout(m_chips, 8);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(m_chips, 1, Qt::AlignTop);

    auto* side = new QWidget(body);
    side->setFixedWidth(420);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(10);
    auto* addLine = new QHBoxLayout;
    InlineTextFieldInputs fieldInputs;
    fieldInputs.initialText = newTradeName ? newTradeName->text() : QString();
    fieldInputs.hint = QStringLiteral("Add trade");
    auto* field = new InlineTextField(fieldInputs, side, newTradeName);
    field->setObjectName(QStringLiteral("new-trade-name"));
    // Committing the field and pressing the button raise the same signal. It carries no name: the
    // text is read through the controller, which the creator of the panel holds.
    connect(field, &InlineTextField::committed, this, &TradeSuitePanel::addTradeRequested);
    addLine->addWidget(field, 1);
    auto* add = new QPushButton(QStringLiteral("Add trade"), side);
    add->setIcon(rowToolIcon(RowToolIcon::plus, Qt::white, 16));
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(
        QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 10px;"
                       " padding: 8px 14px; font-weight: 800; }"));
    connect(add, &QPushButton::clicked, this, &TradeSuitePanel::addTradeRequested);
    addLine->addWidget(add);
    sideColumn->addLayout(addLine);
    m_styleHolder = new QVBoxLayout;
    m_styleHolder->setContentsMargins(0, 0, 0, 0);
    sideColumn->addLayout(m_styleHolder);

    auto* noteLine = new QHBoxLayout;
    auto* info = new QLabel(QStringLiteral("i"), side);
    info->setFixedSize(16, 16);
    info->setAlignment(Qt::AlignCenter);
    // A deep blue, lightened on a dark panel: the mark's thin strokes never show its full colour.
    const QString infoInk = PortalTheme::accentText(QColor(0x1D, 0x4E, 0xD8), this).name();
    // The single arg() call fills both %1 marks, so text and border share one colour.
    info->setStyleSheet(QStringLiteral("color: %1; border: 1.5px solid %1; border-radius: 8px; font-size: 11px;"
                                       " font-weight: 900;")
                            .arg(infoInk));
    noteLine->addWidget(info, 0, Qt::AlignTop);
    auto* note = new QLabel(QStringLiteral("Use Save trade key to choose whether changes apply here only or "
                                           "become the standard for future projects."),
                            side);
    note->setWordWrap(true);
    noteLine->addWidget(note, 1);
    sideColumn->addLayout(noteLine);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* standard = new QPushButton(QStringLiteral("Use company standard"), side);
    standard->setIcon(rowToolIcon(RowToolIcon::arrowDown, QColor::fromRgba(0xFF6C63FF), 16));
    standard->setCursor(Qt::PointingHandCursor);
    standard->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: #6C63FF; border: 1px solid #6C63FF;"
                       " border-radius: 10px; padding: 8px 14px; font-weight: 800; }"));
    connect(standard, &QPushButton::clicked, this, &TradeSuitePanel::loadStandardTradeTemplateRequested);
    auto* save = new QPushButton(QStringLiteral("Save trade key"), side);
    save->setIcon(rowToolIcon(RowToolIcon::checkCircle, Qt::white, 16));
    save->setCursor(Qt::PointingHandCursor);
    // Copied from the "Add trade" button, so a change to that style also changes this button.
    save->setStyleSheet(add->styleSheet());
    connect(save, &QPushButton::clicked, this, &TradeSuitePanel::chooseTradeKeySaveScopeRequested);
    actions->addWidget(standard);
    actions->addWidget(save);
    sideColumn->addLayout(actions);
    columns->addWidget(side, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(body, QMargins(16, 14, 16, 14), false, this));
}

// Reads the layout rather than the child widgets, so chips that setInputs has removed but that
// still await deletion are not listed. The order is that of the trade key.
QList<TradeChip*> TradeSuitePanel::chips() const {
    QList<TradeChip*> shown;
    for (int i = 0; i < m_chipFlow->count(); ++i) {
        if (auto* chip = qobject_cast<TradeChip*>(m_chipFlow->itemAt(i)->widget())) {
            shown.append(chip);
        }
    }
    return shown;
}

// Rebuilds the chips and the style button even when the inputs are unchanged, so pointers obtained
// from chips() or kept to the style button are good only until the next call.
void TradeSuitePanel::setInputs(const TradeSuitePanelInputs& inputs) {
    // A chip's dialog may be answering when its own signal brings the new key: the old chips go
    // after the event.
    while (QLayoutItem* item = m_chipFlow->takeAt(0)) {
        if (QWidget* chip = item->widget()) {
            // Deletion waits for the event loop; hiding the chip now keeps it from showing beneath
            // its replacements.
            chip->hide();
            chip->deleteLater();
        }
        // takeAt hands over the layout item, which is a separate object from the widget it holds,
        // so each is disposed of separately.
        delete item;
    }
    for (const TradeStyle& trade : inputs.tradeKey) {
        // With the trades Steel and Glass, the Steel chip receives "Glass". With one trade alone
        // it receives none, and its dialog then offers no deletion.
        auto* chip = new TradeChip(trade, otherTradeName(inputs.tradeKey, trade), m_chips);
        // The trade is captured by value because the signal fires long after this loop and
        // possibly after the inputs are gone. The copy is also the "before" half of the update.
        connect(chip, &TradeChip::edited, this,
                [this, trade](const TradeEditResult& result) { emit updateTradeRequested(trade, result); });
        m_chipFlow->addWidget(chip);
        // A widget created under a parent that is already visible starts hidden.
        chip->show();
    }
    if (m_styleButton) {
        // Deletion is deferred here too, since the call may come from this button's own
        // styleSelected signal.
        m_styleButton->hide();
        m_styleButton->deleteLater();
    }
    m_styleButton =
        new TradeStyleButton(inputs.newTradeColour, inputs.newTradePattern, PortalTheme::titleText(this), m_styleHolder->parentWidget());
    connect(m_styleButton, &TradeStyleButton::styleSelected, this,
            [this](const TradeStyleSelection& selection) {
                // One choice becomes two signals, colour first. If the first leads back into
                // setInputs, the old button is merely scheduled for deletion, so the second is
                // still sent.
                emit setNewTradeColourRequested(selection.colour);
                emit setNewTradePatternRequested(selection.pattern);
            });
    m_styleHolder->addWidget(m_styleButton);
    m_styleButton->show();
}

} // namespace corvane::programme
