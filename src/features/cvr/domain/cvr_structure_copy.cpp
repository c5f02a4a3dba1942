/*
 * Builds record content from another record's structure, either as a whole new record or by
 * replacing just the preliminaries lines. Both routes clone lines through copyStructure, which
 * gives each a new id, and both end with the lines ordered by section: one through syncCvrSources,
 * the other by calling sortSourceSections itself.
 */
#include "features/cvr/domain/cvr_structure_copy.h"

#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/domain/cvr_source_sync.h"

#include <algorithm>

namespace corvane::cvr {

namespace {

const QString& prelimsSectionId() {
    static const QString id = cvrSectionName(CvrSection::preliminaries);
    return id;
}

bool isManualPrelimsLine(const CvrCostLine& line) {
    return !line.sourceManaged && line.sectionId() == prelimsSectionId();
}

// The pointer leads into record.sections and holds only until that list is changed.
CvrSectionDefinition* prelimsSectionOf(CvrRecord& record) {
    const auto found = std::find_if(record.sections.begin(), record.sections.end(),
                                    [](const CvrSectionDefinition& section) { return section.id == prelimsSectionId(); });
    return found == record.sections.end() ? nullptr : &*found;
}

} // namespace

// Fields not assigned here keep the defaults of a new line, so a field added to CvrCostLine is not
// copied until it is listed here.
CvrCostLine CvrCostLine::copyStructure() const {
    CvrCostLine copy;
    copy.id = newCvrId();
    copy.section = section;
    copy.description = description;
    copy.reference = reference;
    copy.customSectionId = customSectionId;
    return copy;
}

CvrRecord duplicateCvrForProject(const CvrRecord& source, const QString& financialStatementId,
                                 const QStringList& programmeTrades,
                                 const QList<CvrProvisionalSource>& provisionalSources) {
    CvrRecord record = CvrRecord::blank(financialStatementId);
    record.targetMarginPercent = source.targetMarginPercent;
    record.proposedMarginPercent = source.proposedMarginPercent;
    // Sections must be in place before the synchronisation, which sorts lines by their section's
    // position in the record.
    record.sections = source.sections;
    for (const CvrCostLine& line : source.lines) {
        // Source-managed lines are left behind because they reflect the other project's sources;
        // the synchronisation below creates this project's own.
        if (!line.sourceManaged && line.section != CvrSection::provisionalSums) {
            record.lines.append(line.copyStructure());
        }
    }
    // The procurement inputs stay empty, so no schedule packages or placed order values enter the
    // new record.
    CvrSourceInputs inputs;
    inputs.programmeTrades = programmeTrades;
    inputs.provisionalSources = provisionalSources;
    syncCvrSources(record, inputs);
    return record;
}

bool copyCvrPrelimsStructure(const CvrRecord& source, CvrRecord& target) {
    const auto sourceSection = std::find_if(source.sections.begin(), source.sections.end(),
                                            [](const CvrSectionDefinition& section) {
                                                return section.id == prelimsSectionId();
                                            });
    CvrSectionDefinition* targetSection = prelimsSectionOf(target);
    // Both sections are checked before the first write, which is what leaves the target untouched
    // on false.
    if (sourceSection == source.sections.end() || targetSection == nullptr) {
        return false;
    }
    targetSection->name = sourceSection->name;
    // Ids are collected first because removeCvrLine changes target.lines, which must not happen
    // while the loop walks it.
    QStringList replaced;
    for (const CvrCostLine& line : target.lines) {
        if (isManualPrelimsLine(line)) {
            replaced << line.id;
        }
    }
    for (const QString& lineId : replaced) {
        removeCvrLine(target, lineId);
    }
    for (const CvrCostLine& line : source.lines) {
        if (isManualPrelimsLine(line)) {
            CvrCostLine copy = line.copyStructure();
            copy.customSectionId.reset();
            target.lines.append(std::move(copy));
        }
    }
    // Copies were appended at the end, so sorting moves them back to their section's place.
    sortSourceSections(target);
    return true;
}

} // namespace corvane::cvr
