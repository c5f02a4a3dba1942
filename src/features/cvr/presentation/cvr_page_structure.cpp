// The CVR page's operations that shape the open record: summaries, lines, programme trades and
// copying another project's CVR.
#include "features/cvr/presentation/cvr_page_controller.h"

#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/cvr/domain/cvr_structure_copy.h"
#include "features/cvr/presentation/cvr_structure_dialogs.h"

#include <algorithm>
#include <set>

namespace corvane::cvr {

namespace {

// Gives -1 for an unknown id, which callers must rule out before they index the list.
qsizetype sectionIndexOf(const CvrRecord& record, const QString& sectionId) {
    const auto found = std::find_if(record.sections.begin(), record.sections.end(),
                                    [&](const CvrSectionDefinition& section) { return section.id == sectionId; });
    return found == record.sections.end() ? -1 : found - record.sections.begin();
}

// The open CVRs of the other projects, one project after another; an unreadable project is
// skipped so that it hides no other.
QCoro::Task<QList<CvrDuplicateChoice>> duplicateChoices(QString projectId, QList<projects::Project> projects) {
    QList<CvrDuplicateChoice> choices;
    for (const projects::Project& other : projects) {
        if (other.id == projectId) {
            continue;
        }
        CvrProjectPayload payload;
        try {
            payload = co_await loadCvrProjectPayload(other.id);
        } catch (...) {
            // Catches every exception of this one load, so the loop goes on with the next project.
            continue;
        }
        for (const CvrRecord& record : payload.records) {
            if (record.closedAt) {
                continue;
            }
            // The position is built here for the statement's name, which tells apart several
            // choices from one project. The record goes into the choice as a whole, so copying
            // later needs no second load.
            const CvrFinancialPosition position =
                CvrFinancialPosition::fromCommercial(payload.document, record.financialStatementId, other);
            choices.append(CvrDuplicateChoice{other.projectName, position.statementName, record});
        }
    }
    co_return choices;
}

} // namespace

QCoro::Task<void> CvrPageController::addSection() {
    if (!openRecord()) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    const std::optional<QString> name = co_await askCvrSummaryName(
        dialogParent(), QStringLiteral("Add CVR summary"), QStringLiteral("Add summary"), QString());
    // The state is checked again because the dialog suspended this coroutine. The order matters:
    // alive comes first, since isShown() and openRecord() need a living controller, and name is
    // tested before it is dereferenced.
    if (!alive || !isShown() || !openRecord() || !name || name->isEmpty()) {
        co_return;
    }
    // A new summary is based on preliminaries, and addLine passes that base on to the lines
    // created in it. Its own id is what keeps those lines apart from the preliminaries summary.
    m_record->sections.append(CvrSectionDefinition{newCvrSectionId(), *name, CvrSection::preliminaries});
    changed();
}

QCoro::Task<void> CvrPageController::renameSection(CvrSectionDefinition section) {
    if (!openRecord()) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    const std::optional<QString> name = co_await askCvrSummaryName(
        dialogParent(), QStringLiteral("Rename CVR summary"), QStringLiteral("Save name"), section.name);
    if (!alive || !isShown() || !openRecord() || !name || name->isEmpty() || *name == section.name) {
        co_return;
    }
    // The section argument is a copy from before the dialog, so its place is looked up again by
    // id. A summary that has gone meanwhile ends the rename without a change.
    const qsizetype index = sectionIndexOf(*m_record, section.id);
    if (index < 0) {
        co_return;
    }
    m_record->sections[index].name = *name;
    changed();
}

// The step is relative: with three summaries, index 2 and step -1 gives 1, while index 0 and step
// -1 gives -1 and is refused. The check on from is needed as well, because an unknown section
// gives -1, and step 1 would turn that into a valid target of 0.
void CvrPageController::moveSection(const CvrSectionDefinition& section, int step) {
    CvrRecord* record = openRecord();
    if (!record) {
        return;
    }
    const qsizetype from = sectionIndexOf(*record, section.id);
    const qsizetype to = from + step;
    if (from < 0 || to < 0 || to >= record->sections.size()) {
        return;
    }
    record->sections.move(from, to);
    changed();
}

QCoro::Task<void> CvrPageController::removeSection(CvrSectionDefinition section) {
    if (!openRecord()) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    // The prompt is made from the record as it is before the question. The lines to remove are
    // gathered only after the answer, so lines added meanwhile are removed too.
    const CvrRemovalPrompt prompt = cvrSectionRemovalPrompt(*m_record, section);
    const bool confirmed = co_await confirmCvrRemoval(dialogParent(), prompt);
    if (!alive || !isShown() || !openRecord() || !confirmed) {
        co_return;
    }
    // The ids are collected first because removeCvrLine alters the list of lines, which must not
    // happen while the loop above it walks that list. The lines go before their summary, so none
    // is left pointing to a summary that no longer exists.
    QStringList lineIds;
    for (const CvrCostLine& line : m_record->lines) {
        if (line.sectionId() == section.id) {
            lineIds << line.id;
        }
    }
    for (const QString& lineId : lineIds) {
        removeCvrLine(*m_record, lineId);
    }
    m_record->sections.removeIf([&](const CvrSectionDefinition& each) { return each.id == section.id; });
    changed();
}

void CvrPageController::addLine(const CvrSectionDefinition& section) {
    CvrRecord* record = openRecord();
    if (!record) {
        return;
    }
    CvrCostLine line;
    line.id = newCvrId();
    // The base section is always set, while the custom id is set only for a summary that is not a
    // default one. Together they decide which summary the line belongs to.
    line.section = section.baseSection;
    if (!section.isDefault()) {
        line.customSectionId = section.id;
    }
    record->lines.append(std::move(line));
    changed();
}

QCoro::Task<void> CvrPageController::removeLine(CvrCostLine line) {
    if (!openRecord()) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    // The prompt uses the caller's copy of the line, but the removal below goes by id in the
    // record as it stands after the answer.
    const bool confirmed = co_await confirmCvrRemoval(dialogParent(), cvrLineRemovalPrompt(line));
    if (!alive || !isShown() || !openRecord() || !confirmed) {
        co_return;
    }
    removeCvrLine(*m_record, line.id);
    changed();
}

void CvrPageController::refreshProgrammeTrades() {
    CvrRecord* record = openRecord();
    if (!record) {
        return;
    }
    // New lines are recognised by comparing ids before and after bringInLine. With a and b before
    // and a, b, c and d after, the count is 2 and the message reads "2 new programme trades
    // added."; a count of 1 drops the "s".
    std::set<QString> before;
    for (const CvrCostLine& line : record->lines) {
        before.insert(line.id);
    }
    bringInLine(*record);
    const auto added = std::count_if(record->lines.begin(), record->lines.end(),
                                     [&](const CvrCostLine& line) { return !before.contains(line.id); });
    if (added == 0) {
        emit messageRequested(QStringLiteral("The CVR already contains all available programme trades."));
        return;
    }
    emit messageRequested(QString::number(added) + QStringLiteral(" new programme trade") +
                          (added == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" added."));
    changed();
}

// Works in two ways. With prelimsOnly it copies the preliminaries headings into the open record
// and leaves its other parts; otherwise it replaces the whole record with one built from the
// chosen structure. Both ways load the choices first and check the page again after each wait.
QCoro::Task<void> CvrPageController::duplicate(projects::Project project, QList<projects::Project> projects,
                                               bool prelimsOnly) {
    if (!m_record || (prelimsOnly && !openRecord())) {
        co_return;
    }
    QPointer<CvrPageController> alive(this);
    const QString projectId = project.id;
    QList<CvrDuplicateChoice> choices = co_await duplicateChoices(projectId, projects);
    if (!alive || !isShown()) {
        co_return;
    }
    if (choices.isEmpty()) {
        emit messageRequested(QStringLiteral("No previous project CVRs are available."));
        co_return;
    }
    const QString title = prelimsOnly ? QStringLiteral("Copy Preliminaries from a previous project")
                                      : QStringLiteral("Duplicate a previous CVR structure");
    const std::optional<qsizetype> chosen = co_await chooseCvrDuplicate(dialogParent(), title, choices);
    // The chosen value is an index into choices, which lives in this coroutine's frame, so the
    // list must stay unchanged between the dialog and the lookup below.
    if (!alive || !isShown() || !chosen || !m_record) {
        co_return;
    }
    const CvrDuplicateChoice& choice = choices[*chosen];
    if (prelimsOnly) {
        CvrRecord* record = openRecord();
        // Without a preliminaries summary on either side nothing was copied, so nothing is said.
        if (!record || !copyCvrPrelimsStructure(choice.record, *record)) {
            co_return;
        }
        changed();
        emit messageRequested(QStringLiteral("Preliminaries headings copied from ") + choice.projectName +
                              QStringLiteral(". All financial values were reset."));
        co_return;
    }
    // The statement id is copied out before m_record is assigned, because the new record must stay
    // tied to this project's statement and not to that of the source.
    const QString statementId = m_record->financialStatementId;
    // Without a payload an empty object stands in for the document, so the copy can still go
    // ahead.
    const Json document = m_payload ? m_payload->document : Json::object();
    m_record = duplicateCvrForProject(choice.record, statementId, programmeTradesFromState(m_programmeStateJson),
                                      provisionalSourcesFromCommercial(document, statementId));
    // The replaced record starts without this project's labour lines, so they are added before
    // changed() reports the result.
    syncLabourLines(*m_record);
    changed();
    emit messageRequested(QStringLiteral("CVR structure copied from ") + choice.projectName +
                          QStringLiteral(". Historic costs and transactions were not copied."));
}

} // namespace corvane::cvr
