/*
 * Builds the foldable panel for drafting labour, material and plant lines with notes, and converts
 * between numbers and field text. The panel edits a MobileVariationResourceLines through a raw
 * pointer, so that object must outlive it. Folding, adding and removing change the state first and
 * then call rebuild(), which discards the column's widgets and makes new ones from the lines.
 * Typing writes straight into the lines without a rebuild, so the field being edited stays in
 * place. The m_changed callback runs after a line is added or removed, not on typing or folding.
 */
#include "features/mobile/presentation/change_control/mobile_variation_resources_editor.h"

#include "core/text/number_text.h"
#include "core/theme/site_app_palette.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::mobile {
namespace {

using variations::VariationResourceType;

// The header: tapping anywhere on it folds the panel.
class ResourcesHeader : public QWidget {
public:
    ResourcesHeader(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release has to land inside the header, so pressing and then dragging off it cancels
        // the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            // Runs a copy, so the callable stays alive even if the tap leads to this header, and
            // m_onTap with it, being destroyed.
            const auto tap = m_onTap;
            tap();
        }
    }

private:
    std::function<void()> m_onTap;
};

// Texts for one card. secondIsNumber does more than pick a keyboard: it also decides whether the
// second field edits hoursPerPerson or unit.
struct LineLabels {
    QString heading;
    QString descriptionLabel;
    QString descriptionHint;
    QString firstLabel;
    QString firstHint;
    QString secondLabel;
    QString secondHint;
    bool secondIsNumber;
};

LineLabels labelsOf(VariationResourceType type) {
    switch (type) {
    case VariationResourceType::labour:
        return {QStringLiteral("Labour"),     QStringLiteral("Trade / Labour Type"),
                QStringLiteral("e.g. Tiler"), QStringLiteral("People"),
                QStringLiteral("e.g. 2"),     QStringLiteral("Hours per Person"),
                QStringLiteral("e.g. 8"),     true};
    case VariationResourceType::material:
        return {QStringLiteral("Material"),         QStringLiteral("Material Description"),
                QStringLiteral("e.g. Floor tiles"), QStringLiteral("Quantity"),
                QStringLiteral("e.g. 20"),          QStringLiteral("Unit"),
                QStringLiteral("e.g. m² / bags"),   false};
    // Plant leaves the switch so that the function ends in a return, which also serves a value
    // outside the enumerators.
    case VariationResourceType::plant:
        break;
    }
    return {QStringLiteral("Plant"),
            QStringLiteral("Plant Description"),
            QStringLiteral("e.g. Scissor lift"),
            QStringLiteral("Quantity"),
            QStringLiteral("e.g. 20"),
            QStringLiteral("Unit"),
            QStringLiteral("e.g. days"),
            false};
}

MobileTextField* lineField(const QString& hint, const QString& text,
                           std::optional<MobileTextField::Keyboard> keyboard, bool voice, QWidget* parent,
                           std::function<void(const QString&)> onChange) {
    MobileTextField::Options options;
    options.keyboard = keyboard;
    options.voiceInput = voice;
    auto* field = new MobileTextField(hint, options, parent);
    // The text is set before the signal is connected, so filling the field does not call onChange.
    // Using the field as the context object as well ends the connection with it.
    field->setText(text);
    QObject::connect(field, &MobileTextField::textChanged, field, std::move(onChange));
    return field;
}

} // namespace

double mobileResourceNumber(const QString& text) {
    const QString cleaned = QString(text).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Writes whole numbers without a decimal part, so 8.0 becomes "8", while 7.5 goes to decimalText.
// The 1e15 limit keeps the value well inside the range of qint64, where the cast is defined, and
// below the point where doubles stop holding every integer exactly. The finite test comes first,
// so NaN and infinity never reach the cast.
QString mobileResourceNumberText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
        return QString::number(qint64(value));
    }
    return text::decimalText(value);
}

// Turns a stored estimate into editable drafts, sorting the items into three lists while keeping
// their order within each. Numbers become text, so a quantity of 0 appears as "0" and not as an
// empty string. An item that is neither labour nor material goes to plant, matching the fallback
// in labelsOf().
MobileVariationResourceLines
mobileResourceLinesFromEstimate(const variations::VariationResourceEstimate& estimate) {
    MobileVariationResourceLines lines;
    lines.notes = estimate.notes;
    for (const variations::VariationResourceItem& item : estimate.items) {
        MobileVariationResourceDraft draft;
        draft.type = item.type;
        draft.description = item.description;
        draft.quantity = mobileResourceNumberText(item.quantity);
        draft.hoursPerPerson = mobileResourceNumberText(item.hoursPerPerson);
        draft.unit = item.unit;
        (item.type == VariationResourceType::labour     ? lines.labour
         : item.type == VariationResourceType::material ? lines.material
                                                        : lines.plant)
            << draft;
    }
    return lines;
}

// Counts lines, including ones still blank, but not the notes: with notes alone the prompt to add
// an estimate stays. One line reads "1 resource line", three read "3 resource lines".
QString mobileResourcesSummary(const MobileVariationResourceLines& lines) {
    const qsizetype count = lines.labour.size() + lines.material.size() + lines.plant.size();
    if (count == 0) {
        return QStringLiteral("PM / Site Manager: add an estimate if known");
    }
    return QStringLiteral("%1 resource line%2 · internal only").arg(count).arg(count == 1 ? "" : "s");
}

// lines must not be null, because rebuild() reads it before the constructor returns. The changed
// callback may be empty, as it is tested before each call.
MobileVariationResourcesEditor::MobileVariationResourcesEditor(MobileVariationResourceLines* lines,
                                                               std::function<void()> changed, QWidget* parent)
    : QWidget(parent)
    , m_lines(lines)
    , m_changed(std::move(changed)) {
    setObjectName(QStringLiteral("mobile-variation-resources"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(14, 12, 14, 14);
    m_column->setSpacing(10);
    // Has to come after m_column is created, since rebuild() starts by emptying that layout.
    rebuild();
}

// Does nothing when the state is unchanged, which avoids recreating the fields for no reason.
// Folding touches no line, so m_changed is not called.
void MobileVariationResourcesEditor::setExpanded(bool expanded) {
    if (m_expanded != expanded) {
        m_expanded = expanded;
        rebuild();
    }
}

// Appends a blank draft to the list for its type. The type is stored in the draft too, because
// lineCard() takes its labels from there. The rebuild precedes m_changed, so the callback finds
// the new card and summary in place.
void MobileVariationResourcesEditor::add(VariationResourceType type) {
    MobileVariationResourceDraft draft;
    draft.type = type;
    (type == VariationResourceType::labour     ? m_lines->labour
     : type == VariationResourceType::material ? m_lines->material
                                               : m_lines->plant)
        << draft;
    rebuild();
    if (m_changed) {
        m_changed();
    }
}

// Recreates the column from m_lines and m_expanded. Anything not stored there, such as the cursor
// position in a field, is lost.
void MobileVariationResourcesEditor::rebuild() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A rebuild is often started by a click on one of these widgets, so deleting it at
            // once would destroy the sender during its own handler. Hiding takes it off the screen
            // now, and deleteLater() removes it once control is back in the event loop. Until
            // then, old and new children with the same object names exist side by side.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, and deleting it does not delete the widget it
        // wrapped.
        delete item;
    }
    // The header's callback is a plain std::function, which Qt does not disconnect when the editor
    // dies, so it checks this pointer first.
    QPointer<MobileVariationResourcesEditor> guard(this);
    auto* header = new ResourcesHeader(
        [guard] {
            if (guard) {
                guard->setExpanded(!guard->m_expanded);
            }
        },
        this);
    header->setObjectName(QStringLiteral("mobile-variation-resources-header"));
    auto* headRow = new QHBoxLayout(header);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(10);
    auto* badge = new MobileIconBadge(QStringLiteral("⚙"), QColor(0x38, 0xBD, 0xF8), 38, 20, header);
    // Lets clicks on the badge reach the header beneath; without this they would go to the badge.
    // The labels below need the same.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    headRow->addWidget(badge, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    auto* title = createMobileClearText(QStringLiteral("Resources (optional)"),
                               QStringLiteral("color: white; font-size: 15px; font-weight: 900;"), header,
                               QStringLiteral("mobile-variation-resources-title"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titles->addWidget(title);
    // Each rebuild points m_summary and m_arrow at new labels, since the earlier ones are already
    // due for deletion.
    m_summary =
        createMobileClearText(mobileResourcesSummary(*m_lines), QStringLiteral("color: #9AA6C4; font-size: 12px;"),
                     header, QStringLiteral("mobile-variation-resources-summary"));
    m_summary->setAttribute(Qt::WA_TransparentForMouseEvents);
    titles->addWidget(m_summary);
    headRow->addLayout(titles, 1);
    m_arrow = createMobileClearText(m_expanded ? QStringLiteral("▲") : QStringLiteral("▼"),
                           QStringLiteral("color: #9AA6C4; font-size: 13px;"), header,
                           QStringLiteral("mobile-variation-resources-arrow"));
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    headRow->addWidget(m_arrow, 0, Qt::AlignVCenter);
    m_column->addWidget(header);
    // When folded, just the header is built. The drafts and notes stay in m_lines and reappear on
    // unfolding.
    if (!m_expanded) {
        return;
    }
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.10);"));
    m_column->addWidget(divider);
    m_column->addWidget(createMobileClearText(
        QStringLiteral(
            "PM / Site Manager: if known, add the expected labour, materials and plant to help the QS price "
            "this variation. "
            "All resource fields are optional. Internal only — excluded from client links and reports."),
        QStringLiteral("color: #B8C2DD; font-size: 13px;"), this,
        QStringLiteral("mobile-variation-resources-guidance")));
    // Cards are grouped by kind in this fixed order, whatever order they were added in. The index
    // restarts at 0 for each list, so a card is identified by list and index together.
    for (QList<MobileVariationResourceDraft>* list :
         {&m_lines->labour, &m_lines->material, &m_lines->plant}) {
        for (qsizetype index = 0; index < list->size(); ++index) {
            m_column->addWidget(lineCard(list, index, this));
        }
    }
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    const struct {
        const char* label;
        VariationResourceType type;
        const char* name;
    } adds[] = {{"Add labour", VariationResourceType::labour, "mobile-variation-add-labour"},
                {"Add material", VariationResourceType::material, "mobile-variation-add-material"},
                {"Add plant", VariationResourceType::plant, "mobile-variation-add-plant"}};
    buttons->setContentsMargins(0, 0, 0, 0);
    // The buttons sit in a widget of their own because the clearing loop above removes widgets,
    // not the contents of nested layouts. Added as a bare layout, the row would leave its old
    // buttons behind after each rebuild.
    auto* addRow = new QWidget(this);
    addRow->setLayout(buttons);
    for (const auto& one : adds) {
        auto* button = new QPushButton(QString::fromLatin1(one.label), addRow);
        button->setObjectName(QString::fromLatin1(one.name));
        button->setCursor(Qt::PointingHandCursor);
        // Ignoring the width hint and giving each button the same stretch makes them equally wide
        // whatever their labels: a 316 pixel row less two gaps of 8 leaves 100 each.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: rgba(56,189,248,0.14); color: #BAE6FD; border: 1px solid "
            "rgba(56,189,248,0.4); border-radius: 12px; min-height: 38px; padding: 0 2px; "
            "font-weight: 800; font-size: 12px; }"));
        // Copied because one refers to a local array that is gone by the time the button is
        // clicked.
        const VariationResourceType type = one.type;
        connect(button, &QPushButton::clicked, this, [guard, type] {
            if (guard) {
                guard->add(type);
            }
        });
        buttons->addWidget(button, 1);
    }
    m_column->addWidget(addRow);
    MobileTextField::Options notesOptions;
    notesOptions.minLines = 2;
    notesOptions.maxLines = 4;
    notesOptions.voiceInput = true;
    auto* notes = new MobileTextField(QStringLiteral("Resource notes for the QS"), notesOptions, this);
    notes->setObjectName(QStringLiteral("mobile-variation-resource-notes"));
    notes->setText(m_lines->notes);
    // The handler writes through its own copy of the pointer, and the connection ends with the
    // editor. As with the line fields, the initial text is set before connecting.
    MobileVariationResourceLines* lines = m_lines;
    connect(notes, &MobileTextField::textChanged, this,
            [lines](const QString& text) { lines->notes = text; });
    m_column->addWidget(notes);
}

// Builds the card for one line; index must be valid for list. The field handlers keep the list
// pointer and index, not a reference to the draft, because adding to or removing from a QList can
// move its elements. Those indexes hold until the list next changes, which is why add and remove
// both rebuild.
QWidget* MobileVariationResourcesEditor::lineCard(QList<MobileVariationResourceDraft>* list, qsizetype index,
                                                  QWidget* parent) {
    const MobileVariationResourceDraft& draft = (*list)[index];
    const LineLabels labels = labelsOf(draft.type);
    auto* card = new MobilePanel(mobilePanelDecoration(QColor(0x10, 0x18, 0x30)), parent);
    card->setObjectName(QStringLiteral("mobile-variation-resource-line"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout();
    head->addWidget(createMobileClearText(labels.heading,
                                 QStringLiteral("color: white; font-size: 14px; font-weight: 900;"), card,
                                 QStringLiteral("mobile-variation-resource-kind")),
                    1);
    auto* remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("mobile-variation-resource-remove"));
    remove->setText(QStringLiteral("✕"));
    remove->setToolTip(QStringLiteral("Remove resource"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral(
        "QToolButton { color: #FF9BAA; background: transparent; border: none; font-size: 15px; "
        "padding: 4px; }"));
    head->addWidget(remove);
    column->addLayout(head);
    QPointer<MobileVariationResourcesEditor> guard(this);
    connect(remove, &QToolButton::clicked, this, [guard, list, index] {
        // Ignores a click when the editor is gone or the list has become too short for this index.
        if (!guard || index >= list->size()) {
            return;
        }
        list->removeAt(index);
        guard->rebuild();
        if (guard->m_changed) {
            guard->m_changed();
        }
    });

    column->addWidget(createMobileFieldLabel(labels.descriptionLabel, card));
    column->addWidget(lineField(labels.descriptionHint, draft.description, std::nullopt, true, card,
                                [list, index](const QString& text) { (*list)[index].description = text; }));
    auto* pair = new QHBoxLayout();
    pair->setSpacing(8);
    auto* first = new QVBoxLayout();
    first->setSpacing(4);
    first->addWidget(createMobileFieldLabel(labels.firstLabel, card));
    first->addWidget(lineField(labels.firstHint, draft.quantity, MobileTextField::Keyboard::Number, false,
                               card, [list, index](const QString& text) { (*list)[index].quantity = text; }));
    pair->addLayout(first, 1);
    auto* second = new QVBoxLayout();
    second->setSpacing(4);
    second->addWidget(createMobileFieldLabel(labels.secondLabel, card));
    // Labour edits hoursPerPerson here, the other kinds edit unit. The field not shown keeps
    // whatever value the draft already had.
    if (labels.secondIsNumber) {
        second->addWidget(
            lineField(labels.secondHint, draft.hoursPerPerson, MobileTextField::Keyboard::Number, false, card,
                      [list, index](const QString& text) { (*list)[index].hoursPerPerson = text; }));
    } else {
        second->addWidget(lineField(labels.secondHint, draft.unit, MobileTextField::Keyboard::Text, false,
                                    card,
                                    [list, index](const QString& text) { (*list)[index].unit = text; }));
    }
    pair->addLayout(second, 1);
    column->addLayout(pair);
    return card;
}

void MobileVariationResourcesEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The one pixel pen is centred on the path, so the half pixel inset keeps the whole border
    // inside the widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0
    // to 100.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(path, site_app_palette::panel());
    painter.setPen(QPen(site_app_palette::withAlpha(QColor(0x38, 0xBD, 0xF8), 0.28), 1));
    painter.drawPath(path);
}

} // namespace corvane::mobile
