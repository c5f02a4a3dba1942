// The planner State's trade key: adding, editing and deleting trades, and the company's standard
// trade template.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/time/clock.h"
#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/trade_key_edits.h"
#include "features/programme/domain/trade_template.h"

#include <QPointer>

namespace corvane::programme {

namespace {

// Shown by saveTradeTemplate() when the administrator check says no or fails.
const QString kCompanyStandardRefusal =
    QStringLiteral("Only a company administrator can change the company standard trade key.");

// Ignores case, so a key holding "Roofing" also counts as holding "roofing". Spaces are not
// trimmed here; the caller trims first.
bool keyHoldsTradeNamed(const QList<TradeStyle>& trades, const QString& name) {
    return std::any_of(trades.cbegin(), trades.cend(), [&](const TradeStyle& style) {
        return style.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// Finds whose template to use: the project's own workspace when it has one, otherwise the active
// workspace. A missing service or a failed lookup gives an empty result instead of an error. No
// member is touched after the co_await, so no check for a closed page is needed here.
QCoro::Task<std::optional<QString>> ProgrammePlannerPageState::tradeTemplateWorkspaceId() {
    const QString projectWorkspace = m_arguments.projectWorkspaceId.value_or(QString()).trimmed();
    if (!projectWorkspace.isEmpty()) {
        co_return projectWorkspace;
    }
    PlannerTradeTemplates* templates = m_services.tradeTemplates;
    if (!templates) {
        co_return std::nullopt;
    }
    try {
        QCoro::Task<std::optional<QString>> active = templates->activeWorkspaceId();
        co_return co_await std::move(active);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// Replaces the document's trades with the stored template, if one decodes to a non-empty list;
// otherwise the present key stays and only a PDF import is tidied. saveAdoption decides whether
// the adoption goes through recordChange() or rebuild().
QCoro::Task<void> ProgrammePlannerPageState::loadTradeTemplate(bool saveAdoption) {
    PlannerTradeTemplates* templates = m_services.tradeTemplates;
    if (!templates) {
        co_return;
    }
    // QPointer turns null when the page State is destroyed, so each co_await is followed by a
    // check of self before a member is used again.
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<QString>> findWorkspace = tradeTemplateWorkspaceId();
    const std::optional<QString> workspace = co_await std::move(findWorkspace);
    if (!self || !self->m_open) {
        co_return;
    }
    QCoro::Task<std::optional<QString>> load = templates->loadTemplate(workspace);
    const std::optional<QString> text = co_await std::move(load);
    if (!self || !self->m_open) {
        co_return;
    }
    const std::optional<QList<TradeStyle>> trades = decodeTradeTemplate(text);
    // An empty list is treated like no template, so that a programme is not left without trades.
    if (trades && !trades->isEmpty()) {
        // The trades have to be replaced first: clearing unknown trades compares the rows with
        // m_document.trades, and would otherwise measure them against the old key.
        const auto adopt = [&] {
            m_document.trades = *trades;
            if (m_arguments.fromPdfImport) {
                clearUnknownImportedTrades();
            }
            syncTasksToTradeStyles();
        };
        if (saveAdoption) {
            recordChange(adopt);
        } else {
            rebuild(adopt);
        }
        // The false keeps this quiet: for a user who is not an administrator, neither the save nor
        // the refusal message happens.
        if (workspace) {
            // Stores a legacy or personal template again as the company's, in the current form.
            co_await saveTradeTemplate(false);
        }
    } else if (m_arguments.fromPdfImport) {
        // With no usable template, the imported rows are still checked against the key the
        // document already has.
        recordChange([&] { clearUnknownImportedTrades(); });
    }
}

// Puts the programme back on the stored template, or on defaultTradeKey() when no non-empty
// template can be decoded.
QCoro::Task<void> ProgrammePlannerPageState::loadStandardTradeTemplate() {
    PlannerTradeTemplates* templates = m_services.tradeTemplates;
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<QString>> findWorkspace = tradeTemplateWorkspaceId();
    const std::optional<QString> workspace = co_await std::move(findWorkspace);
    std::optional<QString> text;
    // The page may have closed during the workspace lookup, so the service is asked only while it
    // is open. The check below then covers both waits.
    if (templates && self && self->m_open) {
        QCoro::Task<std::optional<QString>> load = templates->loadTemplate(workspace);
        text = co_await std::move(load);
    }
    if (!self || !self->m_open) {
        co_return;
    }
    const std::optional<QList<TradeStyle>> trades = decodeTradeTemplate(text);
    recordChange([&] {
        m_document.trades = trades && !trades->isEmpty() ? *trades : defaultTradeKey();
        // The old filter may name a trade that the new key lacks.
        m_document.selectedTrade = kAllTrades;
        syncTasksToTradeStyles();
    });
    showMessage(QStringLiteral("This programme is now using the company standard trade key."));
}

// Closing the question without a choice gives no scope and changes nothing. The choice for future
// projects goes to saveTradeTemplate(); any other scope only schedules a save of this programme.
QCoro::Task<void> ProgrammePlannerPageState::chooseTradeKeySaveScope() {
    if (!m_services.dialogs) {
        co_return;
    }
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<TradeKeySaveScope>> asked = m_services.dialogs->chooseTradeKeySaveScope();
    const std::optional<TradeKeySaveScope> scope = co_await std::move(asked);
    if (!self || !self->m_open || !scope) {
        co_return;
    }
    if (*scope == TradeKeySaveScope::futureProjects) {
        co_await saveTradeTemplate();
        co_return;
    }
    scheduleProgrammeStateSave();
    showMessage(QStringLiteral("Trade key saved for this project only. The company standard is unchanged."));
}

QCoro::Task<void> ProgrammePlannerPageState::saveTradeTemplate(bool showMessage) {
    // Taken now: the save goes on when the page closes meanwhile.
    PlannerTradeTemplates* templates = m_services.tradeTemplates;
    const Clock& clock = m_services.clock ? *m_services.clock : Clock::instance();
    const QList<TradeStyle> trades = m_document.trades;
    if (!templates) {
        co_return;
    }
    const QPointer<ProgrammePlannerPageState> self(this);
    // The parameter showMessage hides the method of that name, hence the call through self.
    // Messages are dropped once the page is closed, while the save itself carries on.
    const auto tell = [self, showMessage](const QString& text) {
        if (showMessage && self && self->m_open) {
            self->showMessage(text);
        }
    };
    QCoro::Task<std::optional<QString>> findWorkspace = tradeTemplateWorkspaceId();
    const std::optional<QString> workspace = co_await std::move(findWorkspace);
    if (workspace) {
        // The backend refuses the company's row to others, and the storage would not say so.
        bool administrator = false;
        // A check that fails counts as "not an administrator", so the save is refused when the
        // role cannot be confirmed.
        try {
            QCoro::Task<bool> checked = templates->isCompanyAdministrator(*workspace);
            administrator = co_await std::move(checked);
        } catch (const std::exception&) {
            administrator = false;
        }
        if (!administrator) {
            tell(kCompanyStandardRefusal);
            co_return;
        }
    }
    // An exception from the storage passes on to the caller, and the success message below is then
    // not shown.
    QCoro::Task<void> saved = templates->saveTemplate(tradeTemplateText(trades, clock.nowUtc()), workspace);
    co_await std::move(saved);
    tell(QStringLiteral(
        "Company standard trade key saved. It will apply to future programmes; existing programmes are unchanged."));
}

void ProgrammePlannerPageState::setNewTradeColor(quint32 color) {
    recordChange([&] { m_newTradeColor = color; });
}

void ProgrammePlannerPageState::setNewTradePattern(BarPattern pattern) {
    recordChange([&] { m_newTradePattern = pattern; });
}

// A blank or already used name is ignored and the typed text stays in the field. With "Roofing" in
// the key, " roofing " is trimmed, matches and adds nothing.
void ProgrammePlannerPageState::addTrade() {
    const QString name = m_tradeName.trimmed();
    if (name.isEmpty() || keyHoldsTradeNamed(m_document.trades, name)) {
        return;
    }
    recordChange([&] {
        m_document.trades.append({name, m_newTradeColor, m_newTradePattern});
        m_tradeName.clear();
    });
}

// Edits or removes the entry whose name is exactly trade.name and carries a rename over to the
// rows and the filter. The caller must not pass a reference into m_document.trades, because
// trade.name is still read after that entry has been overwritten.
void ProgrammePlannerPageState::updateTrade(const TradeStyle& trade, const TradeEditResult& result) {
    if (result.remove) {
        deleteTrade(trade);
        return;
    }
    const QString name = result.name.trimmed();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Enter a trade name before saving."));
        return;
    }
    // The edited entry is left out of the comparison, so "Joinery" can become "JOINERY", but not
    // "roofing" while "Roofing" exists.
    const bool taken = std::any_of(m_document.trades.cbegin(), m_document.trades.cend(), [&](const TradeStyle& other) {
        return other.name != trade.name && other.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (taken) {
        showMessage(QStringLiteral("A trade named ") + name + QStringLiteral(" already exists."));
        return;
    }
    recordChange([&] {
        const auto edited = std::find_if(m_document.trades.begin(), m_document.trades.end(),
                                         [&](const TradeStyle& style) { return style.name == trade.name; });
        // The trade may have left the key since the editor was opened; then nothing is changed.
        if (edited == m_document.trades.end()) {
            return;
        }
        const TradeStyle renamed{name, result.color, result.pattern};
        *edited = renamed;
        // Rows and filter refer to a trade by name, so both must follow the rename or they would
        // point at a trade the key no longer holds.
        renameTradeRows(m_document.tasks, trade.name, renamed);
        if (m_document.selectedTrade == trade.name) {
            m_document.selectedTrade = name;
        }
        // The next new trade starts with the colour and pattern last used in an edit.
        m_newTradeColor = result.color;
        m_newTradePattern = result.pattern;
        m_selectedItemId.reset();
    });
}

// The key keeps at least one trade. Rows of the deleted trade stay in the programme and are
// unassigned.
void ProgrammePlannerPageState::deleteTrade(const TradeStyle& trade) {
    if (m_document.trades.size() <= 1) {
        showMessage(QStringLiteral("Keep at least one trade in the trade key."));
        return;
    }
    // Filled inside the change and read after it for the message, so recordChange() has to run the
    // lambda before it returns.
    int unassigned = 0;
    recordChange([&] {
        m_document.trades.removeIf([&](const TradeStyle& style) { return style.name == trade.name; });
        unassigned = unassignTradeRows(m_document.tasks, trade.name);
        if (m_document.selectedTrade == trade.name) {
            m_document.selectedTrade = kAllTrades;
        }
        m_selectedItemId.reset();
    });
    showMessage(tradeRemovedMessage(trade.name, unassigned));
}

// Records nothing itself, so it is called from within a recordChange() or rebuild(). The rows are
// tidied first because tradeOptions() is worked out from them, and the filter is then checked
// against the options that remain.
void ProgrammePlannerPageState::clearUnknownImportedTrades() {
    tidyImportedTradeRows(m_document.tasks, m_document.trades);
    if (!tradeOptions().contains(m_document.selectedTrade)) {
        m_document.selectedTrade = kAllTrades;
    }
}

} // namespace corvane::programme
