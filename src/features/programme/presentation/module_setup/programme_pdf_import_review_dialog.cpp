/*
 * Shows the activities read from a programme PDF and asks whether to go on to the planner with
 * them. reviewProgrammePdfImport is the way in: it builds the dialog, opens it and suspends until
 * the dialog finishes or is destroyed. The constructor fills the dialog once from the activities,
 * using programmePdfImportSpan for the summary and programmePdfImportActivityLine for each row.
 * Nothing is edited or written back, so the only result is the yes or no answer.
 */
#include "features/programme/presentation/module_setup/programme_pdf_import_review_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

namespace corvane::projects {
namespace {

// A missing date gives an empty string, so the texts built from it keep their separators with
// nothing between them.
QString reviewDate(const std::optional<DateTime>& value) {
    return value ? value->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QLabel* reviewLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Names and trades come from the imported document. Plain text stops QLabel from detecting
    // markup, so a name such as "<b>Roof</b>" appears exactly as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QWidget* reviewActivityRow(const programme::ProgrammeTask& activity, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("importedActivity"));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(2);
    QLabel* name = reviewLabel(activity.taskName, "importedActivityName", row);
    name->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(name);
    layout->addWidget(reviewLabel(programmePdfImportActivityLine(activity), "importedActivityLine", row));
    return row;
}

} // namespace

// The start and the end are searched separately and may come from different activities: 02/03 to
// 06/03 and 04/03 to 20/03 give "02/03/2026 to 20/03/2026" for dates in 2026. An activity without
// dates still counts towards the number found.
QString programmePdfImportSpan(const QList<programme::ProgrammeTask>& activities) {
    std::optional<DateTime> first;
    std::optional<DateTime> last;
    for (const programme::ProgrammeTask& activity : activities) {
        // Only the calendar day is compared, so the time of day never decides; on a tie the
        // earlier activity in the list stays.
        if (activity.startDate && (!first || activity.startDate->date() < first->date())) {
            first = activity.startDate;
        }
        if (activity.endDate && (!last || activity.endDate->date() > last->date())) {
            last = activity.endDate;
        }
    }
    return QString::number(activities.size()) + QStringLiteral(" activities found \u00B7 ") + reviewDate(first) +
           QStringLiteral(" to ") + reviewDate(last);
}

// A trade of spaces only counts as missing, but a real one is shown untrimmed. Without a section
// the line starts with the separator.
QString programmePdfImportActivityLine(const programme::ProgrammeTask& activity) {
    const QString trade = activity.trade && !activity.trade->trimmed().isEmpty() ? *activity.trade
                                                                                 : QStringLiteral("Trade to confirm");
    return activity.summarySection.value_or(QString()) + QStringLiteral(" \u00B7 ") + trade + QStringLiteral(" \u00B7 ") +
           reviewDate(activity.startDate) + QStringLiteral("\u2013") + reviewDate(activity.endDate);
}

ProgrammePdfImportReviewDialog::ProgrammePdfImportReviewDialog(const QString& fileName,
                                                               const QList<programme::ProgrammeTask>& activities,
                                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("programmePdfImportReviewDialog"));
    setWindowTitle(QStringLiteral("Review imported programme"));
    setFixedWidth(kWidth);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    QLabel* title = reviewLabel(QStringLiteral("Review imported programme"), "programmePdfImportReviewTitle", this);
    title->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(title);
    QLabel* file = reviewLabel(fileName, "programmePdfImportFileName", this);
    file->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(file);
    layout->addWidget(reviewLabel(programmePdfImportSpan(activities), "programmePdfImportSpan", this));
    layout->addWidget(reviewLabel(QStringLiteral("Actual progress starts at 0%. Review names, trades and dates in the planner. "
                                                 "PDF imports only retain dependencies explicitly written in the source."),
                                  "programmePdfImportNote", this));

    // Created without a parent because QScrollArea::setWidget takes ownership below.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype index = 0; index < activities.size(); ++index) {
        // Dividers go only between rows, so three activities get two and an empty list gets none.
        if (index > 0) {
            auto* divider = new QFrame(list);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background-color: #E2E8F0; border: none;"));
            rows->addWidget(divider);
        }
        rows->addWidget(reviewActivityRow(activities[index], list));
    }
    // Takes up spare height, so that a short list stays at the top instead of spreading its rows
    // out.
    rows->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("programmePdfImportActivities"));
    scroll->setWidgetResizable(true);
    // With no sideways scrolling the rows are held to the viewport's width, and long names wrap
    // instead.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(kListMaxHeight);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("programmePdfImportCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* accept = new QPushButton(QStringLiteral("Review in planner"), this);
    accept->setObjectName(QStringLiteral("programmePdfImportAccept"));
    accept->setProperty("buttonKind", QStringLiteral("filled"));
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
}

QCoro::Task<bool> reviewProgrammePdfImport(QWidget* parent, QString fileName, QList<programme::ProgrammeTask> activities) {
    QPointer<QDialog> dialog = new ProgrammePdfImportReviewDialog(fileName, activities, parent);
    Completion<bool> answered;
    // Cancel, Escape and the window's close button all finish with Rejected, which becomes false.
    // The lambda holds its own copy of `answered`, as does the one for destroyed, so neither
    // refers to the coroutine's locals.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        // This comes after the flag is set because it can resume the coroutine at once, and the
        // code there reads the flag. It also answers when the parent is deleted with the dialog
        // open, which would otherwise leave the caller waiting.
        answered.setValue(false);
    });
    dialog->setModal(true);
    // open() returns at once instead of running a nested event loop, so the signals must be
    // connected before it.
    dialog->open();
    // The answer is copied here before the dialog is deleted, because that deletion fires
    // destroyed and sets false a second time.
    const bool accepted = co_await answered;
    if (!*gone && dialog) {
        // Closing only hides the dialog, so it is deleted here. The deletion is deferred because
        // this may be running inside the dialog's own finished signal.
        dialog->deleteLater();
    }
    co_return accepted;
}

} // namespace corvane::projects
