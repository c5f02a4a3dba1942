/*
 * Edits the description, requester and requested date of one line, stacked in a single grid cell.
 * Typed text is reported key by key through the callbacks, while the date comes from a picker
 * opened by a click on its read-only field. setLine() fills the fields from the line. The
 * requester field and the allocations button exist for variations alone, so their pointers stay
 * null for provisional sums and must be checked before use.
 */
#include "features/commercial/presentation/statement_view/description_request_cell.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// The callback is copied into the connection, which ends with the field. textEdited reports typing
// and not setText(), so values written by code are not sent back as edits.
void reportEdits(QLineEdit* field, const std::function<void(const QString&)>& report) {
    QObject::connect(field, &QLineEdit::textEdited, field, [report](const QString& text) {
        if (report) {
            report(text);
        }
    });
}

} // namespace

DescriptionRequestCell::DescriptionRequestCell(bool isVariation, Operations operations, QWidget* parent)
    : QWidget(parent), m_operations(std::move(operations)), m_description(new QLineEdit(this)), m_date(new QLineEdit(this)) {
    setObjectName(QStringLiteral("descriptionRequestCell"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(4);
    m_description->setObjectName(QStringLiteral("descriptionField"));
    applyGridInputDecoration(m_description, isVariation ? QStringLiteral("Variation description")
                                                        : QStringLiteral("Provisional sum description"));
    reportEdits(m_description, m_operations.descriptionChanged);
    column->addWidget(m_description);

    auto* request = new QHBoxLayout;
    request->setSpacing(4);
    // Requester and date share the row 3 to 2; without a requester the date takes the whole width.
    if (isVariation) {
        m_requestedBy = new QLineEdit(this);
        m_requestedBy->setObjectName(QStringLiteral("requestedByField"));
        applyGridInputDecoration(m_requestedBy, QStringLiteral("Requested by"));
        reportEdits(m_requestedBy, m_operations.requestedByChanged);
        request->addWidget(m_requestedBy, 3);
    }
    m_date->setObjectName(QStringLiteral("requestedDateField"));
    m_date->setReadOnly(true);
    m_date->setCursor(Qt::PointingHandCursor);
    applyGridInputDecoration(m_date, QStringLiteral("Date"));
    m_date->addAction(glyphIcon(QStringLiteral("\U0001F4C5"), QColor(0x475569)), QLineEdit::TrailingPosition);
    // The filter turns a click on the field into a call for the picker, as a read-only line edit
    // has no edits of its own to report.
    m_date->installEventFilter(this);
    request->addWidget(m_date, 2);
    column->addLayout(request);

    if (isVariation) {
        m_allocations = new QPushButton(this);
        m_allocations->setObjectName(QStringLiteral("cvrAllocationButton"));
        m_allocations->setIcon(glyphIcon(QStringLiteral("\u2387"), QColor(0x4F46E5)));
        // Set once here, since the callbacks do not change after construction.
        m_allocations->setEnabled(bool(m_operations.openCvrAllocations));
        connect(m_allocations, &QPushButton::clicked, this, [this] {
            if (m_operations.openCvrAllocations) {
                m_operations.openCvrAllocations();
            }
        });
        column->addWidget(m_allocations);
    }
}

void DescriptionRequestCell::setLine(const CommercialLine& line) {
    takeValue(m_description, line.description);
    if (m_requestedBy) {
        takeValue(m_requestedBy, line.requestedBy);
    }
    takeValue(m_date, line.requestedDate);
    if (m_allocations) {
        const QString label = cvrAllocationLabel(line);
        if (m_allocations->text() != label) {
            m_allocations->setText(label);
        }
    }
}

// The release is consumed, so the line edit does not handle it. The coroutine is started and left
// to run, because an event filter has to answer at once and cannot wait for a date.
bool DescriptionRequestCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_date && event->type() == QEvent::MouseButtonRelease) {
        fireAndForget(pickRequestedDate());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> DescriptionRequestCell::pickRequestedDate() {
    // The cell may be deleted while the picker is open; the guard tells the code after the wait
    // whether the members still exist.
    ResumeGuard<DescriptionRequestCell> self(this);
    CorvaneDatePickerOptions options;
    options.initialDate = parseCommercialDate(m_date->text()).value_or(QDate::currentDate());
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2045, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, std::move(options));
    if (!self || !picked) {
        co_return;
    }
    // Two digits are enough for the year because the range above stays within one century: 5 March
    // 2026 becomes "05/03/26".
    const QString text = picked->toString(QStringLiteral("dd/MM/yy"));
    // setText() emits no textEdited, so the date is shown here and reported separately below.
    m_date->setText(text);
    if (m_operations.requestedDatePicked) {
        m_operations.requestedDatePicked(text);
    }
}

} // namespace corvane::commercial
