/*
 * Shows one project's procurement schedule and turns clicks into calls on a
 * ProcurementScheduleController, which holds the rows and does the saving. Project values arrive
 * through onProject() and the controller's changes through redrawRequested; both end in render().
 * render() rebuilds the shell when the page's form changes and then has refreshBody() write the
 * current figures into the existing widgets. buildLoadedBody() creates those widgets without
 * figures, so refreshBody() has to follow it. The page keeps no schedule data of its own, only
 * what it last drew, so that it can tell what needs rebuilding.
 */
#include "features/commercial/presentation/procurement_schedule_page.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/presentation/procurement_cell_rules.h"
#include "features/commercial/presentation/procurement_dialogs.h"
#include "features/commercial/presentation/project_page_form.h"
#include "features/projects/data/projects_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

const QString kProcurementTitle = QStringLiteral("Procurement Schedule");

// Returns the frame and hands the label for the figure back through value, so the caller can keep
// either. The style names the object because QLabel is itself a QFrame: a plain QFrame selector
// would draw the border around the caption and the figure too.
QWidget* procurementTile(const QString& objectName, const QString& label, QLabel** value, int minimumWidth = 120) {
    auto* tile = new QFrame;
    tile->setObjectName(objectName);
    tile->setMinimumWidth(minimumWidth);
    tile->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #E2E8F0; border-radius: 10px; background: white; }")
                            .arg(objectName));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* caption = new QLabel(label, tile);
    caption->setStyleSheet(QStringLiteral("color: #475569; font-weight: 700; font-size: 11px;"));
    *value = new QLabel(tile);
    (*value)->setObjectName(objectName + QStringLiteral("Value"));
    // Dark on the white tile whatever the portal: the dark portal's white page text vanished on it.
    (*value)->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800; color: #0F172A;"));
    layout->addWidget(caption);
    layout->addWidget(*value);
    return tile;
}

const QString kNoTradesText = QStringLiteral("No programme trades are available yet. Add trades to the project programme "
                                             "and they will appear here automatically.");
const QString kNoTradesWithPackagesText =
    QStringLiteral("No programme trades are available yet. The packages added here are listed below; their order dates "
                   "follow once the project programme has their trades.");

// The label is named after the panel with "Text" appended. buildLoadedBody() finds the label of
// the no-trades notice by that name, so the suffix must stay the same in both places.
QWidget* noticePanel(const QString& objectName, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName + QStringLiteral("Text"));
    label->setWordWrap(true);
    auto* panel = new PortalPanel(label, QMargins(16, 12, 16, 12));
    panel->setObjectName(objectName);
    return panel;
}

QPushButton* shellButton(const QString& objectName, const QString& text, QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setIcon(button->style()->standardIcon(icon));
    return button;
}

} // namespace

// tenderId and returnAt are moved into the controller, so the rest of the page reads them back
// from there. The project id is passed on from m_projectId because the parameter has already been
// moved from.
ProcurementSchedulePage::ProcurementSchedulePage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                                                 std::optional<QString> tenderId, std::optional<DateTime> returnAt,
                                                 Options options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId))
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("procurementSchedulePage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // A picker given by the caller wins; the standard date picker is only the default. The
    // QPointer turns null when the page is destroyed, so a callback that outlives the page holds
    // no dangling pointer. buildLoadedBody() gives this picker to the table.
    if (!m_options.pickDate) {
        m_options.pickDate = [page = QPointer<QWidget>(this)](CorvaneDatePickerOptions picker) {
            return showCorvaneDatePicker(page, std::move(picker));
        };
    }
    ProcurementScheduleController::Options controllerOptions;
    controllerOptions.window = this;
    controllerOptions.selectDestination = m_options.selectDestination;
    // Same pattern as the date picker: the caller's choice of destination dialog comes first, and
    // the default one holds the page weakly. The controller runs it when a row is set to "Order
    // Placed".
    if (!controllerOptions.selectDestination) {
        controllerOptions.selectDestination = [page = QPointer<QWidget>(this)](ProcurementScheduleRow row, Json document) {
            return selectProcurementCvrDestination(page, std::move(row), std::move(document));
        };
    }
    m_controller = new ProcurementScheduleController(m_projectId, std::move(tenderId), std::move(returnAt),
                                                     std::move(controllerOptions), this);
    connect(m_controller, &ProcurementScheduleController::redrawRequested, this, [this] { render(); });
    connect(m_controller, &ProcurementScheduleController::messageRequested, this,
            [this](const QString& text) { showCorvaneSnackBar(this, text); });
    // The watch comes last because onProject() renders, and rendering asks the controller for its
    // state.
    watchWith(this, m_container, projects::projectProvider(m_projectId),
              [this](const AsyncValue<projects::Project>& value) { onProject(value); });
}

ProcurementSchedulePage::~ProcurementSchedulePage() {
    // The page goes before its window: a failed last save is shown on the window that stays.
    m_controller->setWindow(window() != this ? window() : nullptr);
    // The controller is a child object and would otherwise be destroyed only in the base class
    // destructor. Closing it here, right after setWindow(), means the final save already knows
    // which window to report to.
    m_controller->close();
    // Open dialogs are deleted while the page's members still exist; left to the base class
    // destructor, they would go after those members. findChildren() returns its own list, so
    // deleting the dialogs does not disturb the loop over it.
    const QList<QDialog*> dialogs = findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(dialogs);
}

QString ProcurementSchedulePage::route() const {
    return QStringLiteral("/projects/") + m_projectId + QStringLiteral("/procurement-schedule");
}

// Without a navigator, or once it has been destroyed, the call does nothing.
void ProcurementSchedulePage::go(const QString& location) {
    if (m_navigator) {
        m_navigator->go(location);
    }
}

void ProcurementSchedulePage::onProject(const AsyncValue<projects::Project>& value) {
    // A false result means there is nothing to take over, so neither a redraw nor a load is
    // started.
    if (!takeProjectValue(value, m_projectState, m_project)) {
        return;
    }
    // Drawing comes before loading, so the page can show its building state while the sources are
    // applied. ensureLoaded() may be called for every project value, since the controller applies
    // the first sources only once per project id.
    render();
    if (m_project) {
        fireAndForget(m_controller->ensureLoaded(m_project->id));
    }
}

void ProcurementSchedulePage::render() {
    const std::pair<Form, QString> key = projectPageForm(m_projectState, m_project);
    // An empty m_shownForm differs from every key, so the first call always builds the shell.
    // Later calls with an equal key, such as the redraw after an edit, keep the shell and only
    // refresh what it contains. The key is stored before buildShell() because refreshBody() reads
    // the form from it.
    if (m_shownForm != key) {
        m_shownForm = key;
        buildShell(key.first);
    }
    refreshBody();
}

void ProcurementSchedulePage::buildShell(Form form) {
    // The rebuild can be reached from a handler of a widget inside the old shell, so that shell is
    // hidden at once but deleted only when control is back in the event loop.
    if (m_shell) {
        m_shell->hide();
        m_shell->deleteLater();
    }
    // These pointers lead into the shell that is going away. A null m_content also makes
    // refreshBody() create new content, whatever m_shownLoaded says.
    m_saveButton = nullptr;
    m_bodyLayout = nullptr;
    m_content = nullptr;
    m_shownLoaded = false;
    const bool tender = m_controller->isTender();

    DesktopPortalShell::Options options = projectPageShellOptions(kProcurementTitle, route(), m_projectId);
    options.subtitle = QStringLiteral("Subcontractor quotes, orders and critical dates");
    options.compactHeader = true;

    QPushButton* back = tender ? shellButton(QStringLiteral("procurementBack"), QStringLiteral("Pre-construction tender"),
                                             QStyle::SP_ArrowBack)
                               : shellButton(QStringLiteral("procurementBack"), QStringLiteral("Project overview"),
                                             QStyle::SP_ArrowBack);
    connect(back, &QPushButton::clicked, this, [this, tender] {
        go(tender ? QStringLiteral("/pre-construction?tender=") + m_controller->tenderId().value_or(QString())
                  : QStringLiteral("/projects/") + m_projectId);
    });
    options.actions.append(back);
    if (!tender) {
        QPushButton* cvr = shellButton(QStringLiteral("procurementOpenCvr"), QStringLiteral("Open CVR"),
                                       QStyle::SP_FileDialogContentsView);
        connect(cvr, &QPushButton::clicked, this, [this] { go(QStringLiteral("/projects/") + m_projectId + QStringLiteral("/cvr")); });
        options.actions.append(cvr);
    }
    m_saveButton = shellButton(QStringLiteral("procurementSave"), QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
    // The handler only starts the save and does not wait for it. The button's text and state
    // change when the controller asks for a redraw and refreshBody() runs.
    connect(m_saveButton, &QPushButton::clicked, this, [controller = QPointer(m_controller)] {
        if (controller) {
            fireAndForget(controller->save());
        }
    });
    options.actions.append(m_saveButton);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("procurementBody"));
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(16);
    if (form == Form::ProjectFailed) {
        // The user's words for the failure; the request itself goes to the log.
        auto* error = new QLabel(commercialErrorText(m_projectState.error()));
        error->setObjectName(QStringLiteral("procurementProjectError"));
        error->setWordWrap(true);
        // The red moved just far enough to read on the panel of this page's theme.
        error->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::accentText(QColor(0xDC, 0x26, 0x26), this).name()));
        m_bodyLayout->addWidget(new PortalPanel(error, QMargins(18, 18, 18, 18)));
    } else if (form == Form::Loaded) {
        // Relies on Form::Loaded being given only when m_project holds a value, as it is
        // dereferenced here without a test.
        options.subtitle = m_project->projectName + (tender ? QStringLiteral(" / tender subcontractor quotations")
                                                            : QStringLiteral(" / subcontract procurement"));
        options.projectName = m_project->projectName;
    }
    // The stretch stays last: refreshBody() inserts its content at index 0, above it, so the
    // content keeps to the top of the page.
    m_bodyLayout->addStretch(1);
    options.child = body;
    // The options are moved into the shell, so the actions, subtitle and child all have to be set
    // before this point.
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_layout->addWidget(m_shell);
}

// Brings the widgets in line with the controller and can be called any number of times. It creates
// content only when there is none or when the loaded state flips; otherwise it just updates texts,
// colours and visibility.
void ProcurementSchedulePage::refreshBody() {
    if (!m_bodyLayout || !m_shownForm) {
        return;
    }
    const Form form = m_shownForm->first;
    if (m_saveButton) {
        const bool saving = m_controller->isSaving();
        const bool saved = m_controller->isSaved();
        m_saveButton->setText(saving ? QStringLiteral("Saving") : saved ? QStringLiteral("Saved") : QStringLiteral("Save"));
        m_saveButton->setIcon(m_saveButton->style()->standardIcon(saved ? QStyle::SP_DialogApplyButton
                                                                        : QStyle::SP_DialogSaveButton));
        // Saving needs both a loaded project and loaded schedule data, and the button is off
        // during a save. It does not need unsaved edits, so "Saved" can still be pressed.
        m_saveButton->setEnabled(form == Form::Loaded && m_controller->isLoaded() && !saving);
    }
    // The error panel from buildShell() is the whole body in this form, so no content is inserted.
    if (form == Form::ProjectFailed) {
        return;
    }
    const bool loaded = form == Form::Loaded && m_controller->isLoaded();
    // Loading and loaded are two different widget trees. While the state stays the same, the tree
    // is kept, so an edit does not replace the combo boxes or the table.
    if (!m_content || m_shownLoaded != loaded) {
        if (m_content) {
            m_content->deleteLater();
        }
        // The table belongs to the content being replaced; buildLoadedBody() sets the pointer
        // again if the new content is the loaded one.
        m_table = nullptr;
        m_shownLoaded = loaded;
        if (!loaded) {
            m_content = form == Form::ProjectLoading
                            ? new CorvaneLoadingState(QStringLiteral("Opening procurement schedule"))
                            : new CorvaneLoadingState(QStringLiteral("Building the procurement schedule"),
                                                      QStringLiteral("Loading subcontract packages and quotations."));
        } else {
            m_content = buildLoadedBody();
        }
        m_bodyLayout->insertWidget(0, m_content);
        // Drawn with this pass, not the next one, so the page never shows a blank body.
        m_content->show();
    }
    // The tiles, filter and table used below are made by buildLoadedBody(), so the loading content
    // has nothing to fill in.
    if (!loaded) {
        return;
    }
    const bool tender = m_controller->isTender();
    m_packagesTile->setText(QString::number(m_controller->packageCount()));
    const int overdue = m_controller->overdueCount();
    m_overdueValue->setText(QString::number(overdue));
    m_overdueTile->setProperty("alert", overdue > 0);
    // The branch for no overdue rows repeats the colours that procurementTile() starts with, here
    // and for the figure below. A change to the tile's look has to be made in both places, or this
    // tile will differ from its neighbours.
    m_overdueTile->setStyleSheet(overdue > 0 ? QStringLiteral("QFrame#procurementOverdueTile { border: 1px solid #FDA4AF; "
                                                              "border-radius: 10px; background: #FFF1F2; }")
                                             : QStringLiteral("QFrame#procurementOverdueTile { border: 1px solid #E2E8F0; "
                                                              "border-radius: 10px; background: white; }"));
    m_overdueValue->setStyleSheet(overdue > 0 ? QStringLiteral("font-size: 20px; font-weight: 800; color: #DC2626;")
                                              : QStringLiteral("font-size: 20px; font-weight: 800; color: #0F172A;"));
    m_finishedTile->setText(QString::number(m_controller->finishedCount()));
    m_valueTile->setText(moneyText(m_controller->valueTotal()));

    const QStringList trades = m_controller->tradeNames();
    // The list is refilled only when the trades or the filter differ from what was last drawn, so
    // ordinary redraws leave the combo box alone.
    if (trades != m_shownTrades || m_controller->tradeFilter() != m_shownFilter) {
        m_shownTrades = trades;
        m_shownFilter = m_controller->tradeFilter();
        // Clearing and refilling changes the current index. The blocker keeps the combo box from
        // announcing those changes as if something had been chosen.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
        // This entry carries no data, which the activated handler reads as no filter. The trades
        // below carry their text as data.
        m_filter->addItem(QStringLiteral("All trades"));
        for (const QString& trade : trades) {
            m_filter->addItem(trade, trade);
        }
        const std::optional<QString>& filter = m_controller->tradeFilter();
        // With the trades "Bricklaying" and "Roofing" and the filter "Roofing", findData() gives
        // 2, because "All trades" takes index 0. For a filter that is no longer in the list it
        // gives -1, which max() turns into 0, so the box shows "All trades" instead of going
        // blank.
        m_filter->setCurrentIndex(filter ? std::max(0, m_filter->findData(*filter)) : 0);
    }
    const std::size_t hidden = m_controller->hiddenTradeKeys().size();
    m_hiddenButton->setVisible(hidden > 0);
    m_hiddenButton->setText(QStringLiteral("Hidden packages (") + QString::number(hidden) + u')');
    const auto visibleCount = m_controller->visibleRows().size();
    m_rowCount->setText(QString::number(visibleCount) + QStringLiteral(" supplier row") +
                        (visibleCount == 1 ? QString() : QStringLiteral("s")));
    // Only a live project takes its packages from the programme, so a tender without trade starts
    // gets no such notice.
    const bool noTrades = !tender && m_controller->tradeStarts().isEmpty();
    // A package added before the programme has trades is saved and counted, so it is shown too.
    const bool rowsToShow = visibleCount > 0;
    m_noTradesNotice->setVisible(noTrades);
    m_noTradesNoticeText->setText(rowsToShow ? kNoTradesWithPackagesText : kNoTradesText);
    // The table is hidden only when there are neither programme trades nor visible rows. With
    // trades present and 0 rows left by the filter it stays on screen; with no trades but 1 added
    // package, both the notice and the table are shown.
    m_table->setVisible(!noTrades || rowsToShow);
    m_table->refresh();
}

// Creates the widgets and wording that stay fixed while the schedule is loaded and stores the
// pointers refreshBody() writes through. Figures, trade list and row count are still empty on
// return, so refreshBody() must go on to fill them.
QWidget* ProcurementSchedulePage::buildLoadedBody() {
    const bool tender = m_controller->isTender();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("procurementContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* header = new QWidget(content);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QWidget(header);
    auto* textsLayout = new QVBoxLayout(texts);
    auto* title = new QLabel(tender ? QStringLiteral("Tender Quotation Schedule") : QStringLiteral("Subcontract Procurement Control"));
    title->setObjectName(QStringLiteral("procurementHeaderTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    QString introText;
    if (tender) {
        introText = QStringLiteral("Add subcontract packages manually and record quotations for estimator review. Quote "
                                   "deadlines default to the tender return");
        // The C locale gives English month names whatever the system language, matching the
        // English text around them. Without a return date the sentence simply runs on from "tender
        // return" to "and remain editable."
        if (const std::optional<DateTime>& returnAt = m_controller->returnAt()) {
            introText += QStringLiteral(" on ") + QLocale::c()
                                                      .toString(returnAt->toQDateTime(), QStringLiteral("d MMM yyyy · HH:mm"));
        }
        introText += QStringLiteral(" and remain editable.");
    } else {
        introText = QStringLiteral("Programme trades create packages automatically. Existing tender quotations are retained "
                                   "and missing trades are added without duplication.");
    }
    auto* intro = new QLabel(introText);
    intro->setObjectName(QStringLiteral("procurementHeaderText"));
    intro->setWordWrap(true);
    textsLayout->addWidget(title);
    textsLayout->addWidget(intro);
    headerLayout->addWidget(texts, 1);
    // Despite its name, m_packagesTile receives the label with the figure, not the frame;
    // m_finishedTile and m_valueTile work the same way. Only the overdue tile keeps its frame as
    // well, because refreshBody() recolours it.
    headerLayout->addWidget(procurementTile(QStringLiteral("procurementPackagesTile"), QStringLiteral("PACKAGES"), &m_packagesTile));
    m_overdueTile = procurementTile(QStringLiteral("procurementOverdueTile"), QStringLiteral("OVERDUE"), &m_overdueValue);
    headerLayout->addWidget(m_overdueTile);
    headerLayout->addWidget(procurementTile(QStringLiteral("procurementFinishedTile"),
                                            tender ? QStringLiteral("QUOTES RECEIVED") : QStringLiteral("APPOINTED"),
                                            &m_finishedTile));
    headerLayout->addWidget(procurementTile(QStringLiteral("procurementValueTile"),
                                            tender ? QStringLiteral("QUOTED VALUE") : QStringLiteral("ORDER VALUE"),
                                            &m_valueTile, 200));
    layout->addWidget(new PortalPanel(header, QMargins(18, 16, 18, 16)));

    auto* toolbar = new QWidget(content);
    auto* toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(new QLabel(QStringLiteral("Filter by trade")));
    // A list no real set of trades is expected to equal, so the next refreshBody() always fills
    // the new combo box. With an empty list here, a schedule without trades and without a filter
    // would look unchanged, and even "All trades" would be missing.
    m_shownTrades = {QStringLiteral("\n")};
    m_shownFilter = std::nullopt;
    m_filter = new QComboBox(toolbar);
    m_filter->setObjectName(QStringLiteral("procurementTradeFilter"));
    // activated is sent when the user picks an entry, not when code sets the index, so refilling
    // the list cannot change the filter.
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        const QVariant trade = m_filter->itemData(index);
        m_controller->setTradeFilter(trade.isValid() ? std::optional<QString>(trade.toString()) : std::nullopt);
    });
    toolbarLayout->addWidget(m_filter);
    toolbarLayout->addWidget(new QLabel(QStringLiteral("Work list order")));
    m_sort = new QComboBox(toolbar);
    m_sort->setObjectName(QStringLiteral("procurementSort"));
    // The order of the two entries matters: the handler reads index 0 as criticalDate, which is
    // also the controller's initial order, and anything else as trade.
    m_sort->addItem(tender ? QStringLiteral("Quote required date") : QStringLiteral("Critical order date"));
    m_sort->addItem(QStringLiteral("Trade / package"));
    connect(m_sort, &QComboBox::activated, this, [this](int index) {
        m_controller->setSort(index == 0 ? ProcurementScheduleController::Sort::criticalDate
                                         : ProcurementScheduleController::Sort::trade);
    });
    toolbarLayout->addWidget(m_sort);
    auto* addPackage = new QPushButton(QStringLiteral("Add package"), toolbar);
    addPackage->setObjectName(QStringLiteral("procurementAddPackage"));
    connect(addPackage, &QPushButton::clicked, this, [this] { fireAndForget(addCustomPackage()); });
    toolbarLayout->addWidget(addPackage);
    m_hiddenButton = new QPushButton(toolbar);
    m_hiddenButton->setObjectName(QStringLiteral("procurementHiddenPackages"));
    connect(m_hiddenButton, &QPushButton::clicked, this, [this] { fireAndForget(showHiddenPackages()); });
    toolbarLayout->addWidget(m_hiddenButton);
    toolbarLayout->addStretch(1);
    m_rowCount = new QLabel(toolbar);
    m_rowCount->setObjectName(QStringLiteral("procurementRowCount"));
    toolbarLayout->addWidget(m_rowCount);
    layout->addWidget(toolbar);

    if (tender) {
        layout->addWidget(noticePanel(QStringLiteral("procurementTenderNotice"),
                                      QStringLiteral("Tender procurement is manual. Add or delete packages as required; only "
                                                     "the quotations you record here will carry into the live project schedule.")));
    }
    m_noTradesNotice = noticePanel(QStringLiteral("procurementNoTradesNotice"), kNoTradesText);
    // The name has to match the one noticePanel() builds, since refreshBody() sets this label's
    // text without testing the pointer.
    m_noTradesNoticeText = m_noTradesNotice->findChild<QLabel*>(QStringLiteral("procurementNoTradesNoticeText"));
    layout->addWidget(m_noTradesNotice);
    m_table = new ProcurementScheduleTable(m_controller, m_options.pickDate, content);
    // The table only reports the wish to delete. The page carries it out because it also has to
    // show the message that offers the undo.
    connect(m_table, &ProcurementScheduleTable::deleteRequested, this, [this](const QString& rowId) { deleteRow(rowId); });
    layout->addWidget(m_table);
    return content;
}

// The row goes at once, without a question, and can be brought back from the message. An empty
// result means nothing was deleted, so no message appears.
void ProcurementSchedulePage::deleteRow(const QString& rowId) {
    const std::optional<ProcurementScheduleController::DeletedRow> deleted = m_controller->deleteSupplier(rowId);
    if (!deleted) {
        return;
    }
    // The message stays until dismissed, so UNDO can be pressed long after this function has
    // returned. The action therefore carries its own copy of the deleted row and a weak pointer to
    // the controller, and does nothing once the controller is gone.
    showCorvaneSnackBar(this, deleted->message,
                        CorvaneSnackBarAction{QStringLiteral("UNDO"),
                                              [controller = QPointer(m_controller), undo = *deleted] {
                                                  if (controller) {
                                                      controller->undoDelete(undo);
                                                  }
                                              }},
                        kCorvaneSnackBarUntilDismissed);
}

QCoro::Task<void> ProcurementSchedulePage::addCustomPackage() {
    // The page can be destroyed while the name dialog is open. The guard is created before the
    // wait and tested before m_controller is touched; a cancelled dialog gives no name and changes
    // nothing.
    ResumeGuard<ProcurementSchedulePage> alive(this);
    const std::optional<QString> name = co_await askProcurementPackageName(this);
    if (alive && name) {
        m_controller->addCustomPackage(*name);
    }
}

QCoro::Task<void> ProcurementSchedulePage::showHiddenPackages() {
    // The controller pointer is read before the wait and no member is used after it, so no guard
    // is needed here, unlike in addCustomPackage().
    co_await showHiddenProcurementPackages(this, m_controller);
}

} // namespace corvane::commercial
