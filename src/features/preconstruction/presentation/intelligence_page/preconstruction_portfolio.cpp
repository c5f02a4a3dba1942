/*
 * Builds the tender register as a column of cards when the widget is constructed: the tenders are
 * sorted by return date, a header is made, then either an empty-state card or one clickable row
 * per tender. A submitted or won tender shows timing, margin, follow-up and likelihood; the others
 * show urgency and a count of ready records. After construction only that count and its bar
 * change, through a subscription held by the row that shows them. Control leaves through the open
 * and add callbacks, which the clicks call.
 */
#include "features/preconstruction/presentation/intelligence_page/preconstruction_portfolio.h"

#include "features/design/data/tender_workflow_providers.h"
#include "features/preconstruction/domain/bid_decision_pack.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/domain/tender_list_texts.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"

#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/widgets/named_controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::preconstruction {
namespace {

// Two one-line texts: a small grey label over the value, or with emphasis the value first.
QWidget* tenderListValue(const QString& label, const QString& value, bool emphasis, QWidget* parent, const QString& name) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* small = styledPlainText(label, QStringLiteral("color: #4B5563; font-size: 11px;"), box,
                                  QStringLiteral("tenderListValueLabel"));
    auto* big =
        styledPlainText(value,
                        emphasis ? QStringLiteral("color: #111827; font-size: 14px; font-weight: 800;")
                                 : QStringLiteral("color: #111827; font-size: 12px; font-weight: 700;"),
                        box, QStringLiteral("tenderListValueText"));
    small->setWordWrap(false);
    big->setWordWrap(false);
    if (emphasis) {
        layout->addWidget(big);
        layout->addWidget(small);
    } else {
        layout->addWidget(small);
        layout->addWidget(big);
    }
    return box;
}

// Converts to local time once and takes both the date and the clock time from that result, so the
// two cannot fall on different days. On a machine set to UK summer time, 23:30 UTC on 14 June 2025
// gives 15 Jun 2025 and 00:30.
QString listDateTime(const DateTime& value) {
    const QDateTime local = value.toLocal().toQDateTime();
    return text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") + local.time().toString(QStringLiteral("HH:mm"));
}

// Serves both scales in this register, 0 to 4 for ready records and 0 to 100 for likelihood.
// QProgressBar ignores a value outside its range, so value has to lie within 0 to maximum to be
// drawn. With 3 and 4 the chunk fills three quarters of the width.
QProgressBar* thinBar(int value, int maximum, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, maximum);
    bar->setValue(value);
    bar->setTextVisible(false);
    bar->setFixedHeight(5);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: #E5E7EB; border: none; border-radius: 2px; } "
                                      "QProgressBar::chunk { background: #6C63FF; border-radius: 2px; }"));
    return bar;
}

// A frame that acts as one large button. It also holds the subscription behind the ready count,
// which ties that subscription's lifetime to the row.
class TenderListRow : public QFrame {
public:
    TenderListRow(std::function<void()> open, QWidget* parent) : QFrame(parent), m_open(std::move(open)) {
        setObjectName(QStringLiteral("tenderListRow"));
        setCursor(Qt::PointingHandCursor);
    }

    // The tender's shared workflow map: a step status saved elsewhere shows in the row at once.
    Subscription workflowWatch;

protected:
    // Opens on a left release inside the frame: pressing here, dragging away and letting go does
    // nothing, as with an ordinary button. An empty m_open is tolerated, so a row can be built
    // without an action.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open) {
            m_open();
        }
    }

private:
    std::function<void()> m_open;
};

// Picks the workflow map for the first count. The provider is read only if the container already
// has it, and its value is used if it holds one; otherwise the map stored on the tender record
// stands in. The listener in tenderRow falls back in the same way, so the first count and the
// later ones follow one rule.
design::TenderWorkflowMap rowWorkflowMap(ProviderContainer& container, const TenderRecord& tender) {
    const auto source = design::tenderWorkflowProvider(tender.id);
    if (container.exists(source)) {
        const AsyncValue<Json> current = container.read(source);
        if (const Json* held = current.valueIfAny()) {
            return design::workflowMapFromJson(*held);
        }
    }
    return tender.workflowExceptions;
}

// Builds one row from left to right. The stretch factors share out the width left by the badge,
// pill and arrow: 3 for the name, 2 for each of the four columns after the pill and 1 for
// likelihood. The name therefore takes 3 of 12 parts in a submitted row and 3 of 11 in the others.
QWidget* tenderRow(ProviderContainer& container, const TenderRecord& tender, std::function<void()> open, QWidget* parent) {
    // A won tender is laid out like a submitted one. This is judged from the tender itself and not
    // from the flag given to the page, so the layout follows the record's own status.
    const bool submitted = tender.status == TenderWorkStatus::submitted || tender.status == TenderWorkStatus::won;
    auto* row = new TenderListRow(std::move(open), parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    ProjectSectorBadge::Texts texts;
    texts.detail = tender.workstream;
    texts.projectName = tender.name;
    texts.clientName = tender.client;
    layout->addWidget(new ProjectSectorBadge(submitted ? QColor(0x15, 0x70, 0xEF) : QColor(0xF7, 0x90, 0x09), texts, 42, 10, row));
    layout->addWidget(tenderListValue(tender.client, tender.name, true, row, QStringLiteral("tenderListName")), 3);
    auto* pill = styledPlainText(
        tenderWorkStatusLabel(tender.status),
        QStringLiteral("QLabel { background: #EEF2FF; color: #3730A3; border-radius: 9px; padding: 3px 9px; "
                       "font-size: 11px; font-weight: 800; }"),
        row, QStringLiteral("tenderStagePill"));
    pill->setWordWrap(false);
    layout->addWidget(pill, 0, Qt::AlignVCenter);

    auto* deadline = new QWidget(row);
    auto* deadlineLayout = new QVBoxLayout(deadline);
    deadlineLayout->setContentsMargins(0, 0, 0, 0);
    deadlineLayout->setSpacing(2);
    if (submitted) {
        deadlineLayout->addWidget(styledPlainText(
            QStringLiteral("Tender deadline"), QStringLiteral("color: #4B5563; font-size: 11px;"), deadline));
        deadlineLayout->addWidget(styledPlainText(
            listDateTime(tender.returnDate), QStringLiteral("color: #111827; font-size: 12px;"), deadline));
        // Green once a submission time is recorded, amber while submittedAt is empty; the wording
        // comes from submittedTimingLine in both cases.
        deadlineLayout->addWidget(styledPlainText(
            submittedTimingLine(tender),
            QStringLiteral("color: %1; font-size: 11px; font-weight: 700;")
                .arg(tender.submittedAt ? QStringLiteral("#067647") : QStringLiteral("#B54708")),
            deadline, QStringLiteral("tenderListTiming")));
    } else {
        // Urgency is measured against the clock's date at the moment the row is built, and stays
        // as it is until the row is built again.
        const TenderDue due = tenderDue(tender.returnDate, Clock::instance().today());
        const QString colour = due.urgency == TenderDueUrgency::overdue ? QStringLiteral("#D92D20")
                               : due.urgency == TenderDueUrgency::soon  ? QStringLiteral("#F79009")
                                                                        : QStringLiteral("#6C63FF");
        deadlineLayout->addWidget(styledPlainText(
            listDateTime(tender.returnDate), QStringLiteral("color: #111827; font-size: 12px;"), deadline));
        deadlineLayout->addWidget(styledPlainText(
            due.text, QStringLiteral("color: %1; font-size: 11px; font-weight: 800;").arg(colour), deadline,
            QStringLiteral("tenderListDue")));
    }
    layout->addWidget(deadline, 2);

    if (submitted) {
        auto* value = tenderListValue(QStringLiteral("PROPOSED PROJECT VALUE"), money(tender.tenderValue), false, row,
                                      QStringLiteral("tenderListValue"));
        // Adds a third line under the two that tenderListValue laid out. The margin is printed as
        // it stands with one decimal, so 12.5 becomes 12.5%, and an absent margin reads Not set
        // instead of 0.0%.
        value->layout()->addWidget(styledPlainText(
            QStringLiteral("Proposed margin \u00b7 ") +
                (tender.tenderMargin ? QString::number(*tender.tenderMargin, 'f', 1) + QLatin1Char('%')
                                     : QStringLiteral("Not set")),
            QStringLiteral("color: #4B5563; font-size: 11px;"), value, QStringLiteral("tenderListMargin")));
        layout->addWidget(value, 2);
    } else {
        layout->addWidget(tenderListValue(QStringLiteral("Tender value"), money(tender.tenderValue), false, row,
                                          QStringLiteral("tenderListValue")),
                          2);
    }
    // An absent estimator and one made only of spaces both end as an empty string here, so both
    // read Not allocated.
    const QString estimator = tender.estimator.value_or(QString()).trimmed();
    layout->addWidget(tenderListValue(submitted ? QStringLiteral("Estimator") : QStringLiteral("Lead estimator"),
                                      estimator.isEmpty() ? QStringLiteral("Not allocated") : estimator, false, row,
                                      QStringLiteral("tenderListEstimator")),
                      2);

    auto* progress = new QWidget(row);
    auto* progressLayout = new QVBoxLayout(progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(3);
    if (submitted) {
        progressLayout->addWidget(
            styledPlainText(QStringLiteral("LATEST FOLLOW-UP"),
                            QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 800;"), progress));
        progressLayout->addWidget(styledPlainText(tenderFollowUpText(tender),
                                                  QStringLiteral("color: #111827; font-size: 12px;"),
                                                  progress, QStringLiteral("tenderListFollowUp")));
        progressLayout->addWidget(
            styledPlainText(QStringLiteral("Next follow-up \u00b7 ") +
                                (tender.nextFollowUpAt
                                     ? text::formatDate(tender.nextFollowUpAt->toLocal().toQDateTime().date(),
                                                        QStringLiteral("d MMM yyyy"))
                                     : QStringLiteral("Not set")),
                            QStringLiteral("color: #4B5563; font-size: 11px;"), progress));
        progressLayout->addWidget(styledPlainText(QStringLiteral("Open to update status or view journal"),
                                                  QStringLiteral("color: #6B7280; font-size: 10px;"),
                                                  progress));
    } else {
        // The total of 4 appears in both texts and as the bar's maximum, so the three places have
        // to change together.
        const int ready = tenderRecordsReady(tender, rowWorkflowMap(container, tender));
        QPointer<QLabel> readyLabel =
            styledPlainText(QStringLiteral("%1 of 4 records ready").arg(ready),
                            QStringLiteral("color: #111827; font-size: 12px; font-weight: 700;"), progress,
                            QStringLiteral("tenderListReady"));
        progressLayout->addWidget(readyLabel);
        QPointer<QProgressBar> readyBar = thinBar(ready, 4, progress);
        progressLayout->addWidget(readyBar);
        // Recounts when the tender's workflow value changes. The lambda holds its own copy of the
        // tender, so the map is the only live input and the other fields keep the values they had
        // when the row was built. A state without a value falls back to the map on that copy.
        row->workflowWatch = container.listen(design::tenderWorkflowProvider(tender.id), [readyLabel, readyBar, tender](const AsyncValue<Json>& value) {
            // The label and the bar can be deleted before a late notification arrives; QPointer is
            // null then and the update is dropped.
            if (!readyLabel || !readyBar) {
                return;
            }
            const Json* held = value.valueIfAny();
            const int now = tenderRecordsReady(tender, held ? design::workflowMapFromJson(*held) : tender.workflowExceptions);
            readyLabel->setText(QStringLiteral("%1 of 4 records ready").arg(now));
            readyBar->setValue(now);
        });
    }
    layout->addWidget(progress, 2);
    if (submitted) {
        // A tender with no probability shows an empty bar and 0%, the same as one whose
        // probability is 0.
        const int likelihood = tender.masterProgrammeProbability.value_or(0);
        auto* chance = new QWidget(row);
        auto* chanceLayout = new QVBoxLayout(chance);
        chanceLayout->setContentsMargins(0, 0, 0, 0);
        chanceLayout->setSpacing(3);
        chanceLayout->addWidget(
            styledPlainText(QStringLiteral("LIKELIHOOD"),
                            QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 800;"), chance));
        chanceLayout->addWidget(thinBar(likelihood, 100, chance));
        chanceLayout->addWidget(styledPlainText(QString::number(likelihood) + QLatin1Char('%'),
                                                QStringLiteral("color: #111827; font-size: 12px;"), chance,
                                                QStringLiteral("tenderListLikelihood")));
        layout->addWidget(chance, 1);
    }
    layout->addWidget(
        styledPlainText(QStringLiteral("\u203A"), QStringLiteral("color: #4B5563; font-size: 22px;"), row));
    return row;
}

} // namespace

// Takes tenders by value because it sorts them, which leaves the caller's list in its own order.
// The submitted flag chooses the texts and whether tenders can be added; it does not filter, so
// the page shows exactly the list it is given.
PreconstructionPortfolio::PreconstructionPortfolio(ProviderContainer& container, QList<TenderRecord> tenders, bool submitted,
                                                   std::function<void(const TenderRecord&)> open, std::function<void()> add,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(submitted ? QStringLiteral("submittedPortfolio") : QStringLiteral("tenderingPortfolio"));
    // Being stable, the sort keeps tenders with the same return time in the order they were given,
    // so building again from the same list does not shuffle them.
    std::stable_sort(tenders.begin(), tenders.end(), [](const TenderRecord& a, const TenderRecord& b) { return a.returnDate < b.returnDate; });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = new QWidget;
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->addWidget(styledPlainText(submitted ? QStringLiteral("TENDER SUBMITTED")
                                                : QStringLiteral("TENDERING PORTFOLIO"),
                                      QStringLiteral("color: #111827; font-size: 12px; font-weight: 900;"),
                                      header, QStringLiteral("portfolioTitle")));
    titles->addWidget(styledPlainText(
        submitted
            ? QStringLiteral("Submitted and awarded tenders awaiting Pre-Start. Projects disappear from this "
                             "register once Pre-Start is created.")
            : QStringLiteral("Tenders still being prepared are shown earliest return first."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), header));
    headerLayout->addLayout(titles, 1);
    if (!submitted) {
        auto* addButton = new QPushButton(QStringLiteral("+  Add external tender"), header);
        addButton->setObjectName(QStringLiteral("addExternalTender"));
        addButton->setProperty("buttonKind", QStringLiteral("filled"));
        // The handler keeps its own copy of add, since the constructor's parameter is gone by the
        // time of a click. With an empty callback the button does nothing.
        connect(addButton, &QPushButton::clicked, this, [add] {
            if (add) {
                add();
            }
        });
        headerLayout->addWidget(addButton, 0, Qt::AlignVCenter);
    }
    column->addWidget(preconstructionSurface(header, 18, this));

    // With no tenders the page ends after this card: the early return skips the list, so no blank
    // surface is added beneath it.
    if (tenders.isEmpty()) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("portfolioEmpty"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setSpacing(8);
        auto* title = styledPlainText(submitted ? QStringLiteral("No submitted tenders")
                                                : QStringLiteral("No tenders being prepared"),
                                      QStringLiteral("color: #111827; font-size: 15px; font-weight: 800;"),
                                      empty, QStringLiteral("portfolioEmptyTitle"));
        title->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(title);
        auto* text = styledPlainText(
            submitted
                ? QStringLiteral("Submitted tenders will appear here until they move to Pre-Start.")
                : QStringLiteral(
                      "Add an independently received tender, or enter formal tender information against "
                      "an existing Lead."),
            QStringLiteral("color: #4B5563; font-size: 12px;"), empty);
        text->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(text);
        if (!submitted) {
            auto* first = new QPushButton(QStringLiteral("Add first tender"), empty);
            first->setObjectName(QStringLiteral("addFirstTender"));
            first->setProperty("buttonKind", QStringLiteral("filled"));
            connect(first, &QPushButton::clicked, this, [add] {
                if (add) {
                    add();
                }
            });
            emptyLayout->addWidget(first, 0, Qt::AlignHCenter);
        }
        column->addWidget(preconstructionSurface(empty, 24, this));
        return;
    }
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (int index = 0; index < tenders.size(); ++index) {
        // A line goes before each row but the first, so three tenders get two lines and none at
        // either edge.
        if (index > 0) {
            auto* divider = new QFrame(rows);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
            rowsLayout->addWidget(divider);
        }
        // The handler below captures this copy, so a click passes the record as it was when the
        // list was built and does not depend on tenders, which ends with the constructor.
        const TenderRecord tender = tenders.at(index);
        rowsLayout->addWidget(tenderRow(container, tender, [open, tender] {
            if (open) {
                open(tender);
            }
        }, rows));
    }
    column->addWidget(preconstructionSurface(rows, 0, this));
}

} // namespace corvane::preconstruction
