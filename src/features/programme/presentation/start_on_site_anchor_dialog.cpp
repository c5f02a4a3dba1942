/*
 * Shows a modal dialog in which one offered row and one date are chosen. The choice lives in
 * m_chosenId and m_chosenDate, which start from the request; the radio buttons only mirror it. A
 * click on a row goes through choose() and a picked date through pickDate(), and both end in
 * showChoice(), which redraws the date button and the rows from those members. Accepting or
 * rejecting just closes the dialog, so answer() holds the current choice after either, and the
 * caller has to look at the result first.
 */
#include "features/programme/presentation/start_on_site_anchor_dialog.h"

#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/programme_calendar_dialog.h"

#include "core/theme/corvane_theme.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace corvane::programme {

namespace {

// Day first with a two-digit year: 2 September 2025 reads 02/09/25.
QString anchorDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yy"));
}

// One offered row; a click anywhere on it chooses it.
class AnchorChoiceEntry : public QFrame {
public:
    // The id is kept twice: in the object name, which setChosen() uses as its style selector, and
    // in the itemId property, which showChoice() compares with the chosen id.
    AnchorChoiceEntry(const StartOnSiteAnchorChoice& choice, std::function<void()> chosen)
        : m_chosen(std::move(chosen)), m_radio(new QRadioButton(this)) {
        setObjectName(QStringLiteral("anchorChoice%1").arg(choice.row.id()));
        setProperty("itemId", choice.row.id());
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(10);
        m_radio->setObjectName(QStringLiteral("anchorChoiceMark"));
        // Each radio button sits in its own row widget, so Qt could not make them exclude each
        // other; showChoice() sets one and clears the rest.
        m_radio->setAutoExclusive(false);
        m_radio->setAccessibleName(choice.row.name());
        row->addWidget(m_radio, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(choice.row.name(), this);
        name->setObjectName(QStringLiteral("anchorChoiceName"));
        name->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
        auto* detail = new QLabel((choice.summary ? QStringLiteral("Summary") : QStringLiteral("Activity")) +
                                      QStringLiteral(" \u00B7 ") + anchorDateText(choice.startOnSiteDate),
                                  this);
        detail->setObjectName(QStringLiteral("anchorChoiceDetail"));
        detail->setStyleSheet(QStringLiteral("color: #475569;"));
        texts->addWidget(name);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        // A click toggles the mark first, so clicking the row already chosen turns it off. The
        // callback ends in showChoice(), which puts it back on.
        QObject::connect(m_radio, &QRadioButton::clicked, this, [this] { m_chosen(); });
    }

    void setChosen(bool chosen) {
        // setChecked() does not emit clicked(), so redrawing the rows does not call m_chosen
        // again.
        m_radio->setChecked(chosen);
        // Named, so the labels inside (frames too) keep their own look.
        setStyleSheet(chosen ? QStringLiteral("#%1 { background-color: #EDEBFF; border-radius: 10px; }").arg(objectName())
                             : QString());
    }

protected:
    // The row is chosen on release and only while the pointer is still inside, so dragging off the
    // row cancels the click. A click taken by the radio button does not arrive here as well; it
    // comes through clicked().
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_chosen();
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_chosen;
    QRadioButton* m_radio;
};

QLabel* anchorText(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    label->setWordWrap(true);
    return label;
}

} // namespace

// The starting id and date are read from m_request, as the parameter has been moved from by then.
// This relies on m_request being declared before the other two members.
StartOnSiteAnchorDialog::StartOnSiteAnchorDialog(StartOnSiteAnchorRequest request, QWidget* parent)
    : QDialog(parent), m_request(std::move(request)), m_chosenId(m_request.chosenId), m_chosenDate(m_request.chosenDate) {
    setObjectName(QStringLiteral("startOnSiteAnchorDialog"));
    setWindowTitle(QStringLiteral("Choose the Start on Site row"));
    setModal(true);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Choose the Start on Site row"), this);
    heading->setObjectName(QStringLiteral("anchorDialogTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    layout->addWidget(anchorText(QStringLiteral("Select the summary or activity that represents the project Start on Site. Its "
                                                "wording can be anything. Pre-construction activities will stay before this date."),
                                 QStringLiteral("anchorDialogText"), this));
    if (m_request.projectStartDateGiven) {
        layout->addWidget(anchorText(QStringLiteral("This date has been brought through from the Master Programme. Change it here "
                                                    "only if required."),
                                     QStringLiteral("anchorDialogMasterText"), this));
    }
    m_dateButton = new QPushButton(this);
    m_dateButton->setObjectName(QStringLiteral("anchorDateButton"));
    m_dateButton->setProperty("buttonKind", QStringLiteral("outlined"));
    m_dateButton->setIcon(rowToolIcon(RowToolIcon::calendar, QColor::fromRgba(0xFF6C63FF), 18));
    // Auto-default is off here and on both action buttons, so the dialog does not make one of them
    // its default for the Return key.
    m_dateButton->setAutoDefault(false);
    layout->addWidget(m_dateButton, 0, Qt::AlignLeft);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("anchorChoices"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (const StartOnSiteAnchorChoice& choice : m_request.rows) {
        // A divider goes before each row but the first: three rows get two dividers.
        if (!m_entries.isEmpty()) {
            auto* divider = new QFrame(list);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background-color: #E1E5EE; border: none;"));
            rows->addWidget(divider);
        }
        // The id is copied into the callback, which runs long after this loop's reference to the
        // choice has ended.
        const int id = choice.row.id();
        auto* entry = new AnchorChoiceEntry(choice, [this, id] { choose(id); });
        entry->setParent(list);
        rows->addWidget(entry);
        m_entries.append(entry);
    }
    // Takes up the spare height, so a few rows stay together at the top instead of spreading out.
    rows->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("anchorChoicesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // These two calls must follow setWidget(), which turns the list's background filling on; set
    // earlier, the list would still paint its own background over the dialog's.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    list->setMinimumWidth(440);
    m_scroll = scroll;
    layout->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("anchorCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    auto* use = new QPushButton(QStringLiteral("Use as Start on Site"), this);
    use->setObjectName(QStringLiteral("anchorUse"));
    use->setIcon(glyphIcon(QStringLiteral("\u2691"), Qt::white));
    use->setAutoDefault(false);
    actions->addWidget(cancel);
    actions->addWidget(use);
    layout->addLayout(actions);

    connect(m_dateButton, &QPushButton::clicked, this, [this] { pickDate(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(use, &QPushButton::clicked, this, &QDialog::accept);
    // finished() comes for accept and reject alike. The flag tells a pickDate() still waiting that
    // the answer is settled, even when the dialog object is still alive.
    connect(this, &QDialog::finished, this, [this] { m_closed = true; });
    showChoice();
}

void StartOnSiteAnchorDialog::showEvent(QShowEvent* event) {
    // Polished by now: the look's fonts decide the heights.
    fitScrolledContent(m_scroll, m_scroll->widget());
    adjustSize();
    QDialog::showEvent(event);
}

// The id is not checked against the offered rows: an unknown one leaves every row unmarked, yet
// answer() returns it.
void StartOnSiteAnchorDialog::choose(int itemId) {
    m_chosenId = itemId;
    showChoice();
}

void StartOnSiteAnchorDialog::showChoice() {
    m_dateButton->setText(QStringLiteral("Start on Site: ") + anchorDateText(m_chosenDate));
    for (QWidget* entry : m_entries) {
        // The cast holds because the constructor alone fills m_entries, and only with
        // AnchorChoiceEntry objects.
        static_cast<AnchorChoiceEntry*>(entry)->setChosen(entry->property("itemId").toInt() == m_chosenId);
    }
}

QCoro::Task<void> StartOnSiteAnchorDialog::pickDate() {
    // Lives in the coroutine's own frame, so it can still be asked after the wait, when `this` may
    // have been deleted.
    const QPointer<StartOnSiteAnchorDialog> self(this);
    CorvaneDatePickerOptions options;
    options.firstDate = QDate(2000, 1, 1);
    options.initialDate = m_chosenDate;
    options.lastDate = QDate(2100, 1, 1);
    options.helpText = QStringLiteral("Choose the new Start on Site date");
    QCoro::Task<std::optional<QDate>> picking = showCorvaneDatePicker(this, std::move(options));
    const std::optional<QDate> picked = co_await std::move(picking);
    // Nothing changes when the dialog is gone, was closed during the wait, or no date was picked.
    // `self` is tested first because reading m_closed needs a live dialog.
    if (!self || self->m_closed || !picked) {
        co_return;
    }
    self->m_chosenDate = *picked;
    self->showChoice();
}

} // namespace corvane::programme
