/*
 * Shows a period's accounting figures and lets the operator load and export them or choose other
 * dates. AccountingPanelController holds the state (period, report, message, busy flags) and emits
 * changed when it moves; AdminAccountingPanel builds the widgets once and rewrites them from that
 * state in render. Clicks run the controller's load and exportReport coroutines, while chooseDates
 * asks for two dates and passes them to setPeriod. The buttons are off while a load, an export or
 * a date choice runs. A new period or a changed business record discards the loaded report, so it
 * has to be loaded again before an export.
 */
#include "features/admin/presentation/admin_accounting_panel.h"

#include "core/async/resume_guard.h"
#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "core/xlsx/workbook_package.h"
#include "features/admin/data/admin_accounting_exports.h"
#include "features/admin/data/admin_accounting_loader.h"
#include "features/admin/presentation/admin_business_records_panel.h"
#include "features/auth/data/auth_providers.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/progress_ring.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::admin {
namespace {

const QColor kAccountingNavy(0x11, 0x16, 0x2E);
const QColor kAccountingViolet(0x62, 0x55, 0xFF);
const QString kExportFailure =
    QStringLiteral("The accountant report could not be exported. Please try again.");

// The C locale keeps the month names English on any system: 5 March 2025 reads "05 Mar 2025".
QString accountingDay(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"));
}

QString isoDay(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QLabel* panelLabel(const QString& text, int pointSize, const QString& colour, QWidget* parent,
                   bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt; %3")
                             .arg(colour)
                             .arg(pointSize)
                             .arg(bold ? QStringLiteral("font-weight: 800;") : QString()));
    return label;
}

QPushButton* panelButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #1E2547; border: 1px solid "
                                         "#6255FF; border-radius: 10px; padding: 8px 14px; }"
                                         "QPushButton:disabled { color: #7D84A6; border-color: #3A4166; }"));
    return button;
}

struct FigureTile {
    const char* label;
    const char* key;
};

constexpr FigureTile kFigureTiles[] = {{"Sales excluding VAT / tax", "invoiceNet"},
                                       {"VAT / tax charged", "invoiceVat"},
                                       {"Invoice payments recorded", "invoicePayments"},
                                       {"VAT / tax credited", "creditVat"},
                                       {"Output tax after credits", "salesTaxAfterCredits"},
                                       {"Current unpaid balance", "currentOutstandingAllInvoices"}};

} // namespace

// The default exporters build the real PDF and workbook. The loader is stored as given and load
// calls it without a check, so it must not be empty.
AccountingPanelController::AccountingPanelController(Loader loader, QObject* parent)
    : QObject(parent)
    , m_loader(std::move(loader))
    , m_pdf([](AdminAccountingReport report) { return AdminAccountingExports::pdf(std::move(report)); })
    , m_workbook(
          [](AdminAccountingReport report) { return AdminAccountingExports::xlsx(std::move(report)); }) {}

void AccountingPanelController::ensurePeriod() {
    // Both ends are set together: if either is missing, the pair becomes 1 January to today. On 14
    // May 2025 that is 2025-01-01 to 2025-05-14. Once set, the period stays put even if the day
    // changes meanwhile.
    if (!m_from || !m_to) {
        const QDate today = Clock::instance().today();
        m_from = QDate(today.year(), 1, 1);
        m_to = today;
    }
}

QDate AccountingPanelController::from() {
    ensurePeriod();
    return *m_from;
}

QDate AccountingPanelController::to() {
    ensurePeriod();
    return *m_to;
}

QString AccountingPanelController::periodText() {
    return accountingDay(from()) + QStringLiteral(" to ") + accountingDay(to());
}

// Takes the dates as they come, so the caller must give them in order; chooseDates does so by
// starting the second picker at the chosen start. Nothing is loaded here, and exporting is off
// until load succeeds again.
void AccountingPanelController::setPeriod(const QDate& start, const QDate& end) {
    m_from = start;
    m_to = end;
    m_report.reset();
    m_message.reset();
    emit changed();
}

void AccountingPanelController::dropReport() {
    m_report.reset();
    emit changed();
}

void AccountingPanelController::setExporters(Exporter pdf, Exporter workbook) {
    m_pdf = std::move(pdf);
    m_workbook = std::move(workbook);
}

// Fetches the report for the current period. A call made while a load or an export runs returns at
// once, so the two do not overlap. The earlier report stays until the answer arrives and is then
// replaced or dropped, so a failed load does not leave old figures under its message.
QCoro::Task<void> AccountingPanelController::load() {
    if (busy()) {
        co_return;
    }
    m_loading = true;
    m_message.reset();
    emit changed();
    // The controller may be destroyed during the wait. The guard and the result are locals of the
    // coroutine, so they can still be used afterwards when the members cannot.
    const QPointer<AccountingPanelController> alive(this);
    const QString start = isoDay(from());
    const QString end = isoDay(to());
    std::optional<AdminAccountingReport> loaded;
    QString failure;
    try {
        loaded = co_await m_loader(start, end);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!alive) {
        co_return;
    }
    if (loaded) {
        m_report = std::move(loaded);
    } else {
        m_report.reset();
        m_message = QStringLiteral("Accounting records could not be verified. ") + failure;
    }
    m_loading = false;
    emit changed();
}

// Builds the chosen file from the loaded report, then hands it to the save dialog or the PDF
// preview. Without a report, or while busy, it does nothing. An exception from either step gives
// the same general message, and the report is kept so that the export can be tried again.
QCoro::Task<void> AccountingPanelController::exportReport(bool workbook) {
    if (!m_report || busy()) {
        co_return;
    }
    m_exporting = true;
    m_message.reset();
    emit changed();
    const QPointer<AccountingPanelController> alive(this);
    // Copies are taken before the first wait: dropReport or setExporters may change the members
    // meanwhile, and the export must go on with the report, file name and exporter it began with.
    const AdminAccountingReport report = *m_report;
    const QString base = fileNameBase(report);
    const Exporter exporter = workbook ? m_workbook : m_pdf;
    bool failed = false;
    try {
        const QByteArray bytes = co_await exporter(report);
        if (workbook) {
            co_await downloadBinaryFile(bytes, base + QStringLiteral(".xlsx"), xlsx::kWorkbookMimeType);
        } else {
            // The preview gets the finished bytes whatever page format it passes in, so the report
            // is not built again for it.
            const PdfOutput::LayoutCallback sameBytes = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> {
                const QByteArray copy = bytes;
                co_return copy;
            };
            const pdf::PageFormat format = pdf::PageFormat::a4().landscape().withMargins(28);
            co_await PdfOutput::layoutPdf(sameBytes, format, base + QStringLiteral(".pdf"));
        }
    } catch (...) {
        failed = true;
    }
    if (!alive) {
        co_return;
    }
    if (failed) {
        m_message = kExportFailure;
    }
    m_exporting = false;
    emit changed();
}

// Counts the exact values "Red" and "Amber" in each invoice's rag member; another value adds to
// neither. Red, Amber, Red and Green give "2 red / 1 amber".
QString AccountingPanelController::paymentFlagsText(const AdminAccountingReport& report) {
    int red = 0;
    int amber = 0;
    for (const Json& invoice : report.invoices) {
        const Json& rag = json::member(invoice, "rag");
        red += rag == Json("Red") ? 1 : 0;
        amber += rag == Json("Amber") ? 1 : 0;
    }
    return QStringLiteral("Payment flags: %1 red / %2 amber. Export the payment actions sheet for details.")
        .arg(red)
        .arg(amber);
}

std::optional<QString> AccountingPanelController::nonGbpText(const AdminAccountingReport& report) {
    if (report.nonGbpDocumentCount <= 0) {
        return std::nullopt;
    }
    return QString::number(report.nonGbpDocumentCount) +
           QStringLiteral(" non-GBP documents are listed separately and excluded from GBP totals.");
}

// Uses the report's own dates instead of the controller's, so the file name matches the content
// even if the period has moved on.
QString AccountingPanelController::fileNameBase(const AdminAccountingReport& report) {
    return QStringLiteral("Corvane-Accountant-") + report.from + QStringLiteral("-to-") + report.to;
}

// Builds the widgets once, several of them without text; the render call at the end fills them and
// decides what is visible. The container is kept by reference and the default loader holds a
// pointer to it, so it must outlive the panel.
AdminAccountingPanel::AdminAccountingPanel(ProviderContainer& container, QWidget* parent,
                                           AccountingPanelController::Loader loader)
    : QFrame(parent)
    , m_container(container) {
    setObjectName(QStringLiteral("adminAccountingPanel"));
    if (!loader) {
        ProviderContainer* from = &container;
        // The client is read from the container at each load, not when the panel is built.
        loader = [from](QString start, QString end) {
            return loadAdminAccountingReport(*from->read(auth::supabaseProvider), std::move(start),
                                             std::move(end));
        };
    }
    m_controller = new AccountingPanelController(std::move(loader), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    layout->addWidget(panelLabel(QStringLiteral("Accounting, VAT & payment actions"), 18,
                                 QStringLiteral("white"), this, true));
    layout->addWidget(panelLabel(
        QStringLiteral("Choose any start and end dates for your financial year or a shorter period."), 10,
        QStringLiteral("#C9CDE4"), this));

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    m_period = panelButton(QString(), this);
    m_period->setObjectName(QStringLiteral("accountingPeriodButton"));
    m_load = panelButton(QString(), this);
    m_load->setObjectName(QStringLiteral("accountingLoadButton"));
    auto* loadRow = new QHBoxLayout(m_load);
    loadRow->setContentsMargins(10, 0, 0, 0);
    m_ring = new ProgressRing(kAccountingViolet, m_load);
    m_ring->setFixedSize(16, 16);
    loadRow->addWidget(m_ring, 0, Qt::AlignVCenter);
    loadRow->addStretch();
    m_pdf = panelButton(QStringLiteral("Accountant PDF"), this);
    m_pdf->setObjectName(QStringLiteral("accountantPdfButton"));
    m_excel = panelButton(QStringLiteral("Accountant Excel"), this);
    m_excel->setObjectName(QStringLiteral("accountantExcelButton"));
    for (QPushButton* button : {m_period, m_load, m_pdf, m_excel}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // The controller and the records panel are both children of this panel, so a late callback
    // could come after the controller is gone. The guarded pointer turns such a call into nothing,
    // and the click handlers below use it too.
    QPointer<AccountingPanelController> controller(m_controller);
    m_records = new AdminBusinessRecordsPanel(
        container,
        [controller] {
            if (controller) {
                controller->dropReport();
            }
        },
        this);
    layout->addWidget(m_records);

    m_message = panelLabel(QString(), 10, QStringLiteral("#FFA6AF"), this);
    m_message->setObjectName(QStringLiteral("accountingMessage"));
    layout->addWidget(m_message);

    m_figures = new QWidget(this);
    auto* figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(10);
    m_registration = panelLabel(QString(), 10, QStringLiteral("white"), m_figures);
    m_registration->setObjectName(QStringLiteral("accountingRegistration"));
    figures->addWidget(m_registration);
    m_tiles = new QWidget(m_figures);
    auto* tiles = new QGridLayout(m_tiles);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setHorizontalSpacing(12);
    tiles->setVerticalSpacing(12);
    int index = 0;
    for (const FigureTile& tile : kFigureTiles) {
        auto* box = new QFrame(m_tiles);
        box->setObjectName(QStringLiteral("accountingTile"));
        box->setFixedWidth(210);
        box->setStyleSheet(
            QStringLiteral("QFrame#accountingTile { background: #1A2042; border-radius: 12px; }"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(12, 10, 12, 10);
        boxLayout->addWidget(panelLabel(QString::fromLatin1(tile.label), 9, QStringLiteral("#AEB4D6"), box));
        QLabel* amount = panelLabel(QString(), 16, QStringLiteral("white"), box, true);
        amount->setObjectName(QStringLiteral("accountingTileAmount"));
        // The key travels on the label itself, so render can fill each amount without a separate
        // list of labels.
        amount->setProperty("totalsKey", QString::fromLatin1(tile.key));
        boxLayout->addWidget(amount);
        // The index gives row and column: index 4 goes to row 1, column 1, so the six tiles fill
        // two rows of three. The empty fourth column takes the spare width and keeps them at the
        // left.
        tiles->addWidget(box, index / 3, index % 3);
        ++index;
    }
    tiles->setColumnStretch(3, 1);
    figures->addWidget(m_tiles);
    m_flags = panelLabel(QString(), 10, QStringLiteral("white"), m_figures);
    m_flags->setObjectName(QStringLiteral("accountingFlags"));
    figures->addWidget(m_flags);
    figures->addWidget(panelLabel(
        QStringLiteral("Output tax is VAT / sales tax on invoices less issued credit notes. Your accountant "
                       "must apply input VAT, your "
                       "accounting scheme and other adjustments before deciding the amount payable to HMRC."),
        8, QStringLiteral("#AEB4D6"), m_figures));
    m_nonGbp = panelLabel(QString(), 10, QStringLiteral("#FFD45A"), m_figures);
    m_nonGbp->setObjectName(QStringLiteral("accountingNonGbp"));
    figures->addWidget(m_nonGbp);
    layout->addWidget(m_figures);

    m_hint = panelLabel(QStringLiteral("Load live records to verify income and VAT."), 10,
                        QStringLiteral("#C9CDE4"), this);
    m_hint->setObjectName(QStringLiteral("accountingHint"));
    layout->addWidget(m_hint);
    layout->addStretch();

    connect(m_period, &QPushButton::clicked, this, [this] { chooseDates(); });
    connect(m_load, &QPushButton::clicked, m_controller, [controller] {
        if (controller) {
            controller->load();
        }
    });
    connect(m_pdf, &QPushButton::clicked, m_controller, [controller] {
        if (controller) {
            controller->exportReport(false);
        }
    });
    connect(m_excel, &QPushButton::clicked, m_controller, [controller] {
        if (controller) {
            controller->exportReport(true);
        }
    });
    connect(m_controller, &AccountingPanelController::changed, this, &AdminAccountingPanel::render);
    render();
}

// Visibility is tested against the panel, so the tiles are listed even while the panel itself is
// not on screen. Without a report the figures are hidden and the list is empty.
QStringList AdminAccountingPanel::tileTexts() const {
    QStringList texts;
    if (!m_figures->isVisibleTo(const_cast<AdminAccountingPanel*>(this))) {
        return texts;
    }
    for (QFrame* tile : m_tiles->findChildren<QFrame*>(QStringLiteral("accountingTile"))) {
        // Labels come back in the order they were created: the caption first, then the amount.
        const QList<QLabel*> labels = tile->findChildren<QLabel*>();
        texts.append(labels.value(0)->text() + QLatin1Char('\n') + labels.value(1)->text());
    }
    return texts;
}

void AdminAccountingPanel::render() {
    AccountingPanelController& state = *m_controller;
    const bool busy = state.busy() || m_choosing;
    m_period->setText(QStringLiteral("\U0001F4C5  ") + state.periodText());
    m_period->setEnabled(!busy);
    m_load->setText(state.loading() ? QStringLiteral("      Checking live records...")
                                    : QStringLiteral("\u27F3  Load accounting period"));
    m_ring->setVisible(state.loading());
    m_load->setEnabled(!busy);
    // A report alone is not enough to export, as the old one stays in place during a reload.
    const bool exportable = state.report().has_value() && !busy;
    m_pdf->setEnabled(exportable);
    m_excel->setEnabled(exportable);
    m_message->setText(state.message().value_or(QString()));
    m_message->setVisible(state.message().has_value());

    const std::optional<AdminAccountingReport>& report = state.report();
    m_figures->setVisible(report.has_value());
    m_hint->setVisible(!report && !state.loading());
    // Stops before the report is dereferenced; the labels below keep older texts, but their
    // container is already hidden.
    if (!report) {
        return;
    }
    m_registration->setText(report->registrationDescription());
    for (QLabel* amount : m_tiles->findChildren<QLabel*>(QStringLiteral("accountingTileAmount"))) {
        amount->setText(accountingMoney(report->amount(amount->property("totalsKey").toString())));
    }
    m_flags->setText(AccountingPanelController::paymentFlagsText(*report));
    const std::optional<QString> nonGbp = AccountingPanelController::nonGbpText(*report);
    m_nonGbp->setText(nonGbp.value_or(QString()));
    m_nonGbp->setVisible(nonGbp.has_value());
}

// Asks for the start and then the end of the period. Cancelling either picker leaves the period
// and the loaded report as they were.
QCoro::Task<void> AdminAccountingPanel::chooseDates() {
    if (m_controller->busy() || m_choosing) {
        co_return;
    }
    const ResumeGuard<AdminAccountingPanel> alive(this);
    // Set before render so that the buttons go off while a picker is open; the entry check also
    // refuses a second call.
    m_choosing = true;
    render();
    const QDate today = Clock::instance().today();
    const QDate first(2020, 1, 1);
    const QDate last(today.year() + 1, 12, 31);
    CorvaneDatePickerOptions startOptions;
    startOptions.initialDate = m_controller->from();
    startOptions.firstDate = first;
    startOptions.lastDate = last;
    startOptions.helpText = QStringLiteral("Accounting period start");
    startOptions.confirmText = QStringLiteral("Next");
    const std::optional<QDate> start = co_await showCorvaneDatePicker(this, startOptions);
    std::optional<QDate> end;
    if (alive && start && isVisible()) {
        CorvaneDatePickerOptions endOptions;
        const QDate current = m_controller->to();
        // The suggested end may not lie before the start: with a start of 1 June 2025 and a
        // current end of 14 May 2025, 1 June is offered.
        endOptions.initialDate = current < *start ? *start : current;
        endOptions.firstDate = *start;
        endOptions.lastDate = last;
        endOptions.helpText = QStringLiteral("Accounting period end");
        endOptions.confirmText = QStringLiteral("Use these dates");
        end = co_await showCorvaneDatePicker(this, endOptions);
    }
    if (!alive) {
        co_return;
    }
    // Must be cleared before setPeriod, whose changed signal runs render at once and would
    // otherwise leave the buttons off. When no period is applied, render is called directly to
    // turn them on again.
    m_choosing = false;
    if (start && end && isVisible()) {
        m_controller->setPeriod(*start, *end);
    } else {
        render();
    }
}

void AdminAccountingPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The half-pixel inset centres the one-pixel border on whole pixels inside the widget, so its
    // straight edges stay sharp.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    painter.fillPath(frame, kAccountingNavy);
    painter.setPen(QPen(kAccountingViolet, 1));
    painter.drawPath(frame);
}

} // namespace corvane::admin
