/*
 * Lays out the design register of one project, or the portfolio report over several action groups,
 * as a landscape A4 PDF. Both public routes end in registerPdfWrite, which first has
 * registerPdfPlan work out the titles, the lookups and one numbered line per record. The tables
 * and detail blocks then only read that plan, so a line keeps the same number and texts wherever
 * it is printed. In the portfolio report the row lists run parallel to the groups and are matched
 * by index.
 */
#include "features/design_review/data/design_register_pdf_service.h"

#include "features/design_review/data/design_register_pdf_cells.h"
#include "features/design_review/domain/action_log_rules.h"
#include "features/design_review/domain/meeting_action_rows.h"

#include "features/design/domain/design_vocabulary.h"

#include "core/pdf/pdf.h"
#include "core/time/clock.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace corvane::design {
namespace {

using namespace corvane::pdf;

const QColor kRegisterPdfGrey(0x64, 0x74, 0x8B);
const QColor kRegisterPdfGreen(0x08, 0x7F, 0x4F);
const QColor kRegisterPdfRed(0xB4, 0x23, 0x32);
const QColor kRegisterPdfAmber(0x94, 0x60, 0x00);
const QColor kRegisterPdfAccent(0x6C, 0x63, 0xFF);
const QColor kRegisterPdfRule(0xD7, 0xDE, 0xE9);
const QColor kRegisterPdfShade(0xF6, 0xF8, 0xFB);
const QColor kRegisterPdfBlockFill(0xF1, 0xF4, 0xFA);

// An update beyond either of these two limits moves out of the table into the details section. One
// within them fits a single piece of registerPdfCellPieces (500 units, twelve lines), so the
// update column alone never carries a row on.
constexpr int kRegisterPdfExpandLength = 500;
constexpr int kRegisterPdfExpandBreaks = 10;
constexpr int kRegisterPdfTitleCut = 160;
constexpr int kRegisterPdfShortCut = 70;
constexpr int kRegisterPdfParagraph = 900;
constexpr int kRegisterPdfBlockPiece = 700;

// A space and not an empty string, because registerPdfCell prints an empty text as "-".
const QString kRegisterPdfBlank = QStringLiteral(" ");

struct RegisterPdfStatus {
    QString text;
    QColor color;
};

// The order of the tests matters. Finished and not applicable records return first, so a past due
// date never marks them overdue. Among the rest a past date wins over the colour of the status.
RegisterPdfStatus registerPdfStatusOf(const DesignRecord& record, const QDate& today) {
    const QString label = designRecordStatusLabel(record.status);
    switch (record.status) {
    case DesignRecordStatus::NotApplicable:
        return {label, kRegisterPdfGrey};
    case DesignRecordStatus::Complete:
    case DesignRecordStatus::Approved:
    case DesignRecordStatus::Issued:
        return {label, kRegisterPdfGreen};
    default:
        break;
    }
    // Strictly before today: a record due on 2 March is not overdue on 2 March but is on 3 March.
    if (record.dueDate && *record.dueDate < today) {
        // A withdrawn record with a past date turns red without the "Overdue" suffix.
        return {record.status == DesignRecordStatus::Withdrawn ? label : label + QStringLiteral(" - Overdue"),
                kRegisterPdfRed};
    }
    if (record.status == DesignRecordStatus::Revise || record.status == DesignRecordStatus::Withdrawn) {
        return {label, kRegisterPdfRed};
    }
    return {label, kRegisterPdfAmber};
}

// Asks the shared rule by status name instead of looking at the colour: a grey or green line is
// not by itself a closed one.
bool registerPdfClosed(const DesignRecord& record) {
    return closedDesignStatus(designRecordStatusName(record.status));
}

// The C locale keeps month names in English whatever the machine's language is.
QString registerPdfDate(const QDate& date, const QString& pattern) {
    return QLocale::c().toString(date, pattern);
}

QString registerPdfDue(const DesignRecord& record) {
    return record.dueDate ? registerPdfDate(*record.dueDate, QStringLiteral("dd/MM/yyyy"))
                          : QStringLiteral("-");
}

// An owner of spaces only counts as unassigned. Any other name is printed as stored, with its
// outer spaces.
QString registerPdfOwner(const DesignRecord& record) {
    return record.owner.trimmed().isEmpty() ? QStringLiteral("Unassigned") : record.owner;
}

// The trim removes the joining space when one part is missing: "A-101" without a revision stays
// "A-101". With both missing the result is empty and the table shows "-".
QString registerPdfReference(const DesignRecord& record) {
    return (record.reference + QLatin1Char(' ') + record.revision).trimmed();
}

QString registerPdfCloseOut(const std::optional<ActionClosure>& closure) {
    if (!closure) {
        return QStringLiteral("Completion date / person: not recorded");
    }
    // The time of day is printed only for a closure marked as recorded; otherwise just the date
    // appears.
    const QString pattern =
        closure->recorded ? QStringLiteral("dd MMM yyyy HH:mm") : QStringLiteral("dd MMM yyyy");
    QString text = QStringLiteral("Closed: ") +
                   QLocale::c().toString(closure->closedAt.toLocal().toQDateTime(), pattern) +
                   QStringLiteral("\nBy: ") + closure->closedBy + QStringLiteral("\nWas: ") +
                   closure->previousStatus + QStringLiteral(" | Now: ") + closure->status;
    if (!closure->note.isEmpty()) {
        text += QStringLiteral("\nClosing update: ") + closure->note;
    }
    return text;
}

// One printed row of the document, with the group it came from in the portfolio report.
struct RegisterPdfLine {
    DesignRecord record;
    // Points into the group list of the options, which must outlive the plan. It is null in a
    // single project's register, so only portfolio code may follow it.
    const DesignActionGroup* group = nullptr;
    int number = 0;
    bool actionRow = false;
    RegisterPdfStatus status;
    // What the status column prints. For an action item it comes from the item's own status and
    // can differ from status.text, while the colour is still taken from status.
    QString statusText;
    // The whole update, with programme details and close-out text joined on. cellUpdate is the
    // same text, or a pointer to the details section when the line is expanded.
    QString updateText;
    QString cellUpdate;
    bool expanded = false;
    QString projectName;
};

// Everything worked out once before layout.
struct RegisterPdfPlan {
    // Set when the options carry groups; the layout functions choose between the two kinds of
    // report by this flag.
    bool portfolio = false;
    bool combined = false;
    bool healthChecklist = false;
    bool groupByStage = false;
    bool includeActionsByPerson = true;
    bool issuedOnly = false;
    QString title;
    QString footerTitle;
    QString secondLine;
    QString thirdLine;
    QString companyName;
    std::optional<QImage> logo;
    QDate today;
    // Keyed by record id, like the action maps and the closings that follow; the phases and
    // project names are keyed by project id.
    QMap<QString, QString> recordGroupLabels;
    QMap<QString, QString> actionSections;
    QMap<QString, QString> actionStatusTexts;
    QMap<QString, QString> projectPhases;
    QMap<QString, QString> projectNames;
    QMap<QString, QString> programmeDetails;
    QMap<QString, ActionClosure> closings;
    QString documentProjectName;
    // In printing order. The line numbers come from the positions here, so the list must be final
    // before they are given.
    QList<RegisterPdfLine> lines;
    QList<int> detailRows; // indexes into lines
};

// Missing, empty or undecodable logo bytes give no logo, and the export goes on without one.
std::optional<QImage> registerPdfLogo(const programme::ProgrammeTitleDefaults& defaults) {
    const std::optional<QByteArray> bytes = defaults.companyLogoBytes();
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    // QBuffer takes its data before it is opened, and the reader only keeps a pointer to it, so
    // the buffer has to stay alive until the image is read.
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return std::nullopt;
    }
    return image;
}

// Works in three steps: the lookups from the groups, the list of lines, then the texts of each
// line. The last step needs both others complete.
RegisterPdfPlan registerPdfPlan(const programme::ProgrammeTitleDefaults& defaults,
                                const projects::Project& project, const QList<DesignRecord>& records,
                                const DesignRegisterPdfOptions& options,
                                const QList<QList<DesignRecord>>& groupRows) {
    RegisterPdfPlan plan;
    // The clock is read once, so the export date and every overdue test of one document agree.
    const DateTime exportedAt = Clock::instance().now();
    plan.today = exportedAt.date();
    // The presence of the list decides, not its size: an empty group list still makes a portfolio
    // report.
    plan.portfolio = options.groups.has_value();
    plan.combined = options.combined;
    plan.healthChecklist = options.healthChecklist;
    plan.groupByStage = options.groupByStage;
    plan.includeActionsByPerson = options.includeActionsByPerson;
    plan.issuedOnly = options.issuedOnly;
    plan.recordGroupLabels = options.recordGroupLabels;
    plan.companyName = defaults.companyName;
    plan.logo = registerPdfLogo(defaults);
    plan.documentProjectName = project.projectName;
    // A title given in the options wins over the defaults in both kinds of report, while the
    // portfolio footer below keeps its fixed name.
    plan.title = options.reportTitle ? *options.reportTitle
                 : plan.portfolio    ? QStringLiteral("Portfolio Review & Action Report")
                 : plan.combined     ? QStringLiteral("Design Management Register")
                                     : QStringLiteral("Design team & responsibilities");
    plan.footerTitle = plan.portfolio
                           ? QStringLiteral("Portfolio Review & Actions")
                           : options.reportTitle.value_or(QStringLiteral("Design Management Register"));
    if (plan.portfolio) {
        plan.secondLine = options.viewLabel.value_or(
            QStringLiteral("Overdue + next 14 days | Closures in the last 14 days"));
    } else {
        plan.secondLine = project.projectName;
        // Collecting the parts first means the separator appears only between two of them; a job
        // number alone gives just "Job 1042". In a portfolio report the third line stays empty.
        QStringList parts;
        if (project.jobNumber && !project.jobNumber->trimmed().isEmpty()) {
            parts << QStringLiteral("Job ") + *project.jobNumber;
        }
        if (project.siteAddress && !project.siteAddress->trimmed().isEmpty()) {
            parts << *project.siteAddress;
        }
        plan.thirdLine = parts.join(QStringLiteral(" | "));
    }

    const QList<DesignActionGroup> noGroups;
    // Both choices are const lists, so this binds to the caller's list without a copy. The group
    // pointers taken from it below therefore stay valid after this function has returned.
    const QList<DesignActionGroup>& groups = options.groups ? *options.groups : noGroups;
    for (const DesignActionGroup& group : groups) {
        for (const actions::ProjectActionItem& item : group.actionItems) {
            // The lines look these entries up by record id, so the key must equal the id that the
            // group's rows give to this item.
            const QString key = actionClosingKey(item.id);
            plan.actionSections.insert(key, meetingActionSection(item));
            // The item applies its own overdue test to the plan's date, and its status wording
            // replaces the label of the design status later on.
            plan.actionStatusTexts.insert(
                key, item.status + (item.isOverdue(plan.today) ? QStringLiteral(" - Overdue") : QString()));
            // Details are kept only for items with this tag. Missing details become an empty text,
            // which is treated below as having none.
            if (item.tags.contains(QStringLiteral("programme-review"))) {
                plan.programmeDetails.insert(key, item.details.value_or(QString()));
            }
        }
        plan.projectPhases.insert(group.project.id, group.phase());
        plan.projectNames.insert(group.project.id, group.project.projectName);
        // Closings of all groups share one map; if a key occurs twice, the later group's entry
        // replaces the earlier one.
        for (auto it = group.closings.cbegin(); it != group.closings.cend(); ++it) {
            plan.closings.insert(it.key(), it.value());
        }
    }

    if (plan.portfolio) {
        for (qsizetype g = 0; g < groups.size(); ++g) {
            // value() returns an empty list when a group has no entry at this index, so a shorter
            // groupRows leaves that group without lines.
            for (const DesignRecord& record : groupRows.value(g)) {
                RegisterPdfLine line;
                line.record = record;
                line.group = &groups[g];
                line.projectName = groups[g].project.projectName;
                plan.lines << line;
            }
        }
    } else {
        QList<DesignRecord> own;
        for (const DesignRecord& record : records) {
            // Records of other projects are dropped, even when the caller passes them in.
            if (record.projectId == project.id) {
                own << record;
            }
        }
        // The main table writes a stage heading whenever the stage differs from the line before,
        // so the order decides how often a heading appears. Records that compare equal keep the
        // caller's order.
        if (options.groupByStage) {
            std::stable_sort(own.begin(), own.end(), [](const DesignRecord& a, const DesignRecord& b) {
                return compareDesignManagementRecords(a, b) < 0;
            });
        }
        for (const DesignRecord& record : own) {
            RegisterPdfLine line;
            line.record = record;
            line.projectName = project.projectName;
            plan.lines << line;
        }
    }

    // Runs over the finished list, since both the number and the "See detailed update" text depend
    // on the final position.
    for (qsizetype i = 0; i < plan.lines.size(); ++i) {
        RegisterPdfLine& line = plan.lines[i];
        const DesignRecord& record = line.record;
        line.number = int(i + 1);
        // An entry in the action map is what tells a row made from an action item apart from a
        // design record.
        line.actionRow = plan.actionSections.contains(record.id);
        line.status = registerPdfStatusOf(record, plan.today);
        // Falls back to the design status text for a record that is not an action item.
        line.statusText = plan.actionStatusTexts.value(record.id, line.status.text);
        const QString details = plan.programmeDetails.value(record.id);
        QString update = details.isEmpty() ? record.currentUpdate
                                           : details + QStringLiteral("\n\n") + record.currentUpdate;
        // Close-out text is joined only to closed rows of the portfolio report. A closed row
        // without a closing entry says that completion was not recorded.
        if (plan.portfolio && registerPdfClosed(record)) {
            const auto closing = plan.closings.constFind(record.id);
            const QString closeOut =
                registerPdfCloseOut(closing == plan.closings.cend() ? std::nullopt : std::optional(*closing));
            update = update.isEmpty() ? closeOut : update + QStringLiteral("\n\n") + closeOut;
        }
        line.updateText = update;
        // Measured after the joins: an update of 470 units with a close-out of 60 comes to 532
        // with the two line breaks, so it is expanded although the update alone would fit.
        line.expanded =
            update.size() > kRegisterPdfExpandLength || update.count(u'\n') > kRegisterPdfExpandBreaks;
        line.cellUpdate = line.expanded ? QStringLiteral("See detailed update for action ") +
                                              QString::number(line.number) +
                                              QStringLiteral(" in ACTION UPDATE DETAILS.")
                                        : update;
        // The details section belongs to the single project's register. A health checklist lists
        // only the records that have notes or evidence there; the others list every record.
        if (!plan.portfolio && (!plan.healthChecklist || !record.notes.trimmed().isEmpty() ||
                                !record.evidence.trimmed().isEmpty())) {
            plan.detailRows << int(i);
        }
    }
    return plan;
}

TextStyle registerPdfStyle(double size, bool bold, const QColor& color = kRegisterPdfInk) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(color);
}

// Limited to one line, so a long project or company name can't grow the header past its fixed
// height.
NodePtr registerPdfLineText(const QString& value, const TextStyle& style,
                            Qt::Alignment alignment = Qt::AlignLeft) {
    return pdf::text(registerPdfPrintable(value), style, TextOptions{.alignment = alignment, .maxLines = 1});
}

NodePtr registerPdfRuleLine(double thickness, const QColor& colour) {
    // The painter function is kept in the node, so it captures its values by copy.
    return canvas(thickness, [thickness, colour](QPainter& painter, const QSizeF& size) {
        painter.fillRect(QRectF(0, 0, size.width(), thickness), colour);
    });
}

NodePtr registerPdfHeader(const RegisterPdfPlan& plan) {
    std::vector<RowItem> items;
    // Without a logo the column is left out, and the flexible title column takes up its width.
    if (plan.logo) {
        BoxStyle logoBox;
        logoBox.width = 105;
        logoBox.height = 42;
        logoBox.alignment = Qt::AlignLeft | Qt::AlignTop;
        items.push_back({box(image(*plan.logo, ImageFit::Contain, 105, 42), logoBox), Sizing::fixed(105)});
    }
    items.push_back(
        {column({registerPdfLineText(plan.title.toUpper(), registerPdfStyle(17, true)),
                 registerPdfLineText(plan.secondLine, registerPdfStyle(11, true)),
                 registerPdfLineText(plan.thirdLine, registerPdfStyle(8, false, kRegisterPdfGrey))},
                3),
         Sizing::flex()});
    items.push_back(
        {column({registerPdfLineText(plan.companyName, registerPdfStyle(10, true), Qt::AlignRight),
                 registerPdfLineText(QStringLiteral("Exported ") +
                                         registerPdfDate(plan.today, QStringLiteral("dd MMM yyyy")),
                                     registerPdfStyle(8, false, kRegisterPdfGrey), Qt::AlignRight),
                 registerPdfLineText(plan.issuedOnly ? QStringLiteral("Issued information view")
                                                     : QStringLiteral("Current register view"),
                                     registerPdfStyle(8, false, kRegisterPdfGrey), Qt::AlignRight)},
                3),
         Sizing::fixed(190)});
    // The fixed height keeps the band the same with and without a logo.
    BoxStyle band;
    band.height = 70;
    return column({box(row(std::move(items), 14), band), registerPdfRuleLine(2, kRegisterPdfAccent)});
}

// Built for each page, because the page number and count come with the page.
NodePtr registerPdfFooter(const RegisterPdfPlan& plan, const PageInfo& page) {
    const TextStyle style = registerPdfStyle(7, false, kRegisterPdfGrey);
    return column(
        {registerPdfRuleLine(1, kRegisterPdfRule), spacer(4),
         row({{registerPdfLineText(QStringLiteral("Generated by Corvane | ") + plan.footerTitle, style),
               Sizing::flex()},
              {registerPdfLineText(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                                   style, Qt::AlignRight),
               Sizing::fixed(90)}})});
}

// Prints the text as given, without registerPdfPrintable. The callers pass fixed plain headings;
// text from records goes through the cleaning functions.
NodePtr registerPdfHeading(const QString& value, double size) {
    return pdf::text(value, registerPdfStyle(size, true));
}

NodePtr registerPdfNote(const QString& value, double size, const QColor& color = kRegisterPdfInk) {
    return pdf::text(value, registerPdfStyle(size, false, color));
}

// The table adds no padding, as each cell node brings its own. Alternate shading is off because
// the rows carry their own fill, which lets a record spread over several rows keep one shade.
TableStyle registerPdfTableStyle() {
    TableStyle style;
    style.cellPadding = QMarginsF(0, 0, 0, 0);
    style.border = kRegisterPdfRule;
    style.borderWidth = 0.4;
    style.headerFill = kRegisterPdfGrey;
    style.alternateFill = std::nullopt;
    style.repeatHeader = true;
    return style;
}

TableRow registerPdfWhiteRow(const QStringList& texts, const QColor& fill) {
    RegisterPdfRow row;
    for (const QString& text : texts) {
        row.cells << registerPdfCell(text, std::nullopt, true);
    }
    row.fill = fill;
    return registerPdfTableRow(row);
}

// A heading row with its text in the second of `columns` cells.
TableRow registerPdfLabelRow(const QString& label, const QColor& fill, int columns) {
    // Needs at least two columns. The label goes into the second, as the first is the narrow
    // number column.
    QStringList texts(columns, kRegisterPdfBlank);
    texts[1] = label;
    return registerPdfWhiteRow(texts, fill);
}

// The order must match the column widths and the texts built in registerPdfMainTable. The second
// entry is also replaced there for the section rows.
QStringList registerPdfMainHeader(bool combined) {
    return {QStringLiteral("NO."),
            combined ? QStringLiteral("ACTION / SECTION / STAGE") : QStringLiteral("RESPONSIBILITY / RECORD"),
            QStringLiteral("ASSIGNED TO"),
            QStringLiteral("REFERENCE / REV."),
            QStringLiteral("DUE"),
            QStringLiteral("STATUS"),
            QStringLiteral("CURRENT UPDATE")};
}

// Only for portfolio lines, since it follows the group pointer. Cells left as empty strings print
// "-", so a project without a summary shows its name and five dashes.
TableRow registerPdfProjectRow(const RegisterPdfLine& line) {
    QStringList texts{kRegisterPdfBlank, line.projectName, QString(), QString(),
                      QString(),         QString(),        QString()};
    if (const std::optional<ActionProjectSummary>& summary = line.group->summary) {
        texts[2] = QStringLiteral("Programme planned\n") +
                   ActionProjectSummary::percentage(summary->plannedProgress);
        texts[3] =
            QStringLiteral("Programme actual\n") + ActionProjectSummary::percentage(summary->actualProgress);
        // Without the right to commercial figures both margin cells keep their dash.
        if (summary->canViewCommercial) {
            texts[4] = QStringLiteral("Proposed margin\n") +
                       ActionProjectSummary::percentage(summary->proposedMargin);
            texts[5] = QStringLiteral("Forecast margin\n") +
                       ActionProjectSummary::percentage(summary->forecastMargin);
        }
        // The notice about unavailable figures takes the place of a variance. The variance itself
        // needs the right and both margins.
        if (summary->commercialUnavailable) {
            texts[6] = QStringLiteral("Financial information unavailable");
        } else if (summary->canViewCommercial && summary->proposedMargin && summary->forecastMargin) {
            // Forecast 12.5 against proposed 10 prints "2.5 percentage points ahead", 8 against 10
            // prints "2.0 percentage points below", and equal margins count as ahead.
            const double difference = *summary->forecastMargin - *summary->proposedMargin;
            texts[6] = QStringLiteral("Margin variance\n") + QString::number(std::abs(difference), 'f', 1) +
                       QStringLiteral(" percentage points ") +
                       (difference >= 0 ? QStringLiteral("ahead") : QStringLiteral("below"));
        }
    }
    return registerPdfWhiteRow(texts, kRegisterPdfInk);
}

QString registerPdfSecondCell(const RegisterPdfPlan& plan, const RegisterPdfLine& line) {
    const DesignRecord& record = line.record;
    // A single project's register can cut a long title, because the record block further on
    // repeats it in full. The portfolio report has no such blocks and prints the whole title here.
    QString text = plan.portfolio ? record.title : registerPdfShortened(record.title, kRegisterPdfTitleCut);
    if (!plan.combined) {
        return text;
    }
    text += QLatin1Char('\n') +
            (line.actionRow ? plan.actionSections.value(record.id) : designRecordKindLabel(record.kind));
    // An action item shows its meeting section and no stage. For a design record, a missing stage
    // is mentioned only outside the portfolio report.
    if (!line.actionRow) {
        if (record.ribaStage) {
            text += QStringLiteral("\nStage ") + designStageLabel(*record.ribaStage);
        } else if (!plan.portfolio) {
            text += QStringLiteral("\nRIBA stage not assigned");
        }
    }
    return text;
}

QString registerPdfStageHeading(const DesignRecord& record) {
    return record.ribaStage ? QStringLiteral("RIBA STAGE ") + designStageLabel(*record.ribaStage)
                            : QStringLiteral("STAGE NOT ASSIGNED");
}

// Goes through the lines once and compares each with the one before to decide which heading rows
// come first: group label, stage, phase, project, then live or completed. The comparisons rely on
// the lines already being in report order.
NodePtr registerPdfMainTable(const RegisterPdfPlan& plan) {
    const QStringList header = registerPdfMainHeader(plan.combined);
    std::vector<TableRow> rows;
    for (qsizetype i = 0; i < plan.lines.size(); ++i) {
        const RegisterPdfLine& line = plan.lines[i];
        const RegisterPdfLine* previous = i > 0 ? &plan.lines[i - 1] : nullptr;
        const auto label = plan.recordGroupLabels.constFind(line.record.id);
        if (label != plan.recordGroupLabels.cend()) {
            const auto previousLabel = previous ? plan.recordGroupLabels.constFind(previous->record.id)
                                                : plan.recordGroupLabels.cend();
            // A heading appears when the label changes. Labels A, A, none, A give two headings,
            // before the first and the fourth line, since the unlabelled line breaks the run.
            if (!previous || previousLabel == plan.recordGroupLabels.cend() || *previousLabel != *label) {
                rows.push_back(registerPdfLabelRow(*label, kRegisterPdfGrey, 7));
            }
        }
        if (!plan.portfolio && plan.groupByStage &&
            (!previous || previous->record.ribaStage != line.record.ribaStage)) {
            rows.push_back(registerPdfLabelRow(registerPdfStageHeading(line.record), kRegisterPdfGrey, 7));
        }
        if (plan.portfolio) {
            const QString& projectId = line.group->project.id;
            const QString phase = plan.projectPhases.value(projectId);
            const bool newProject = !previous || previous->group->project.id != projectId;
            // Phases are compared by text, so neighbouring projects in the same phase stand under
            // one heading.
            if (!previous || plan.projectPhases.value(previous->group->project.id) != phase) {
                rows.push_back(registerPdfLabelRow(phase.toUpper(), kRegisterPdfAccent, 7));
            }
            if (newProject) {
                rows.push_back(registerPdfProjectRow(line));
            }
            const bool closed = registerPdfClosed(line.record);
            // The first line always counts as a new project, so the || keeps a null previous from
            // being followed.
            if (newProject || registerPdfClosed(previous->record) != closed) {
                // The column headings are repeated as a section row, with the second one naming
                // the live or completed part.
                QStringList texts = header;
                texts[1] = (closed ? QStringLiteral("COMPLETED / CLOSE-OUT REVIEW")
                                   : QStringLiteral("LIVE ACTIONS")) +
                           QStringLiteral("\nACTION / SECTION / STAGE");
                rows.push_back(registerPdfWhiteRow(texts, kRegisterPdfGrey));
            }
        }
        const QStringList texts{QString::number(line.number),
                                registerPdfSecondCell(plan, line),
                                registerPdfShortened(registerPdfOwner(line.record), kRegisterPdfShortCut),
                                registerPdfShortened(registerPdfReference(line.record), kRegisterPdfShortCut),
                                registerPdfDue(line.record),
                                line.statusText,
                                line.cellUpdate};
        // The shade follows the record's index, not the table row, so heading rows and
        // continuation rows don't upset the alternation.
        const QColor fill = i % 2 == 0 ? QColor(Qt::white) : kRegisterPdfShade;
        // Column 5 is the status, the only one printed in the status colour.
        for (const RegisterPdfRow& part : registerPdfContinuationRows(texts, fill, line.status.color, 5)) {
            rows.push_back(registerPdfTableRow(part));
        }
    }
    TableRow head = registerPdfWhiteRow(header, kRegisterPdfGrey);
    head.fill = std::nullopt;
    // Seven relative widths, in the order of the headings.
    return table({Sizing::flex(0.5), Sizing::flex(3.4), Sizing::flex(1.5), Sizing::flex(1.5),
                  Sizing::flex(1.0), Sizing::flex(1.2), Sizing::flex(2.8)},
                 std::move(head), std::move(rows), registerPdfTableStyle());
}

NodePtr registerPdfPeopleTable(const RegisterPdfPlan& plan) {
    // Pointers into the plan's lines, which nothing changes from here on, so sorting moves no
    // records.
    std::vector<const RegisterPdfLine*> entries;
    for (const RegisterPdfLine& line : plan.lines) {
        if (!registerPdfClosed(line.record)) {
            entries.push_back(&line);
        }
    }
    if (entries.empty()) {
        return registerPdfNote(QStringLiteral("No outstanding actions in this view."), 10);
    }
    // Trims the name, so entries whose owner differs only by outer spaces fall under one person.
    auto ownerOf = [](const RegisterPdfLine* line) {
        const QString owner = line->record.owner.trimmed();
        return owner.isEmpty() ? QStringLiteral("Unassigned") : owner;
    };
    // Sorts by owner without regard to case, then by due date, then by title. For one owner, 3 May
    // comes before 9 May, and undated actions come last.
    std::stable_sort(entries.begin(), entries.end(), [&](const RegisterPdfLine* a, const RegisterPdfLine* b) {
        const int owner = QString::compare(ownerOf(a), ownerOf(b), Qt::CaseInsensitive);
        if (owner != 0) {
            return owner < 0;
        }
        const std::optional<QDate>& dueA = a->record.dueDate;
        const std::optional<QDate>& dueB = b->record.dueDate;
        if (dueA.has_value() != dueB.has_value()) {
            return dueA.has_value();
        }
        // Both dates are set or both are missing at this point, so testing the first one is enough
        // before reading the second.
        if (dueA && *dueA != *dueB) {
            return *dueA < *dueB;
        }
        return QString::compare(a->record.title, b->record.title) < 0;
    });
    std::vector<TableRow> rows;
    QString currentOwner;
    for (size_t i = 0; i < entries.size(); ++i) {
        const RegisterPdfLine* entry = entries[i];
        const QString owner = ownerOf(entry);
        // Compares as the sort does, without regard to case. "sam" and "Sam" thus share one
        // heading, spelled as in the first of their rows.
        if (i == 0 || QString::compare(owner, currentOwner, Qt::CaseInsensitive) != 0) {
            rows.push_back(registerPdfWhiteRow(
                {owner, kRegisterPdfBlank, kRegisterPdfBlank, kRegisterPdfBlank, kRegisterPdfBlank},
                kRegisterPdfAccent));
            currentOwner = owner;
        }
        // There is no number column here. An expanded update still names its number, which is the
        // one given in the main table and the details section.
        const QStringList texts{entry->projectName, entry->record.title, registerPdfDue(entry->record),
                                entry->statusText, entry->cellUpdate};
        // The index runs on across owners, so the shading does not start again under a new name.
        const QColor fill = i % 2 == 0 ? QColor(Qt::white) : kRegisterPdfShade;
        for (const RegisterPdfRow& part : registerPdfContinuationRows(texts, fill, entry->status.color, 3)) {
            rows.push_back(registerPdfTableRow(part));
        }
    }
    TableRow head =
        registerPdfWhiteRow({QStringLiteral("PROJECT"), QStringLiteral("ACTION"), QStringLiteral("DUE"),
                             QStringLiteral("STATUS"), QStringLiteral("CURRENT UPDATE")},
                            kRegisterPdfGrey);
    head.fill = std::nullopt;
    return table({Sizing::flex(2), Sizing::flex(3), Sizing::flex(1), Sizing::flex(1.3), Sizing::flex(3)},
                 std::move(head), std::move(rows), registerPdfTableStyle());
}

// Lines of the update, empty ones dropped, long ones cut after a space beyond the half.
QStringList registerPdfParagraphs(const QString& text) {
    // An unbroken line of 2000 units gives 900, 900 and 200. If the last space in the first 900
    // lies at index 850, the first piece has 851 units and keeps that space.
    QStringList paragraphs;
    for (const QString& line : text.split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        qsizetype start = 0;
        while (line.size() - start > kRegisterPdfParagraph) {
            const QString piece = line.mid(start, kRegisterPdfParagraph);
            const qsizetype space = piece.lastIndexOf(u' ');
            // A space in the first half is ignored, since cutting there would leave a very short
            // paragraph; the line is then cut at the limit without parting a surrogate pair.
            qsizetype cut = space > kRegisterPdfParagraph / 2
                                ? space + 1
                                : registerPdfLeft(line.mid(start), kRegisterPdfParagraph).size();
            // The start has to move on in each pass, or the loop would not end.
            if (cut <= 0) {
                cut = kRegisterPdfParagraph;
            }
            paragraphs << line.mid(start, cut);
            start += cut;
        }
        paragraphs << line.mid(start);
    }
    return paragraphs;
}

NodePtr registerPdfParagraph(const QString& value) {
    TextStyle style = registerPdfStyle(9, false);
    style.lineHeight = 1.18;
    return pdf::text(registerPdfPrintable(value), style);
}

// Returns several nodes, not one, so that a long update can run over pages. Only the opening part
// is held together.
Nodes registerPdfExpandedBlock(const RegisterPdfPlan& plan, const RegisterPdfLine& line) {
    // Uses the line's own project name first, then the name known for its group, then the
    // document's project.
    const QString project = line.projectName.isEmpty()
                                ? plan.projectNames.value(line.group ? line.group->project.id : QString(),
                                                          plan.documentProjectName)
                                : line.projectName;
    BoxStyle band;
    band.fill = kRegisterPdfGrey;
    band.padding = QMarginsF(8, 6, 8, 6);
    // Title band, owner and first paragraph form one unit, so the band can't be left alone at the
    // foot of a page.
    Nodes first{box(pdf::text(registerPdfPrintable(QStringLiteral("ACTION ") + QString::number(line.number) +
                                                   QStringLiteral(" | ") + project + QLatin1Char('\n') +
                                                   line.record.title),
                              registerPdfStyle(10, true, Qt::white)),
                    band),
                registerPdfParagraph(QStringLiteral("Assigned to: ") + registerPdfOwner(line.record))};
    const QStringList paragraphs = registerPdfParagraphs(line.updateText);
    if (!paragraphs.isEmpty()) {
        first.push_back(registerPdfParagraph(paragraphs.front()));
    }
    Nodes out{keepTogether(column(std::move(first), 4))};
    // Starts at the second paragraph, because the first is already in the unit above.
    for (qsizetype i = 1; i < paragraphs.size(); ++i) {
        out.push_back(registerPdfParagraph(paragraphs[i]));
    }
    return out;
}

// Collects the filled-in fields, cuts long values into pieces with headings, then decides whether
// the whole block or only its start stays together.
Nodes registerPdfRecordBlock(const RegisterPdfPlan& plan, const RegisterPdfLine& line) {
    const DesignRecord& record = line.record;
    QList<std::pair<QString, QString>> entries;
    // Blank values are left out together with their heading.
    auto add = [&entries](const QString& name, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            entries.append({name, value});
        }
    };
    // The band below cuts the title to 160 units, so only a longer one needs to be repeated in
    // full.
    if (record.title.size() > kRegisterPdfTitleCut) {
        add(QStringLiteral("Title"), record.title);
    }
    if (!plan.healthChecklist) {
        add(QStringLiteral("Design section"), designRecordKindLabel(record.kind));
    }
    if (record.ribaStage) {
        add(QStringLiteral("RIBA stage"), designStageLabel(*record.ribaStage));
    }
    add(QStringLiteral("Linked responsibility"), record.responsibilityTitle);
    add(QStringLiteral("Package / discipline"), record.package);
    add(QStringLiteral("Responsible person"), record.owner);
    add(QStringLiteral("Reference / revision"), registerPdfReference(record));
    add(QStringLiteral("Current update"), record.currentUpdate);
    add(QStringLiteral("Notes"), record.notes);
    add(QStringLiteral("Evidence / external reference"), record.evidence);

    Nodes pieces;
    for (const auto& [name, value] : entries) {
        qsizetype start = 0;
        int index = 0;
        // A value of 1500 units gives pieces of 700, 700 and 100, the second and third headed
        // "(CONTINUED)".
        while (start < value.size()) {
            const QString piece = registerPdfLeft(value.mid(start), kRegisterPdfBlockPiece);
            // Counted on the raw text, because replacing characters changes the length and would
            // shift the next start. The size is never zero, so the loop always advances.
            const qsizetype size = piece.isEmpty()
                                       ? std::min<qsizetype>(value.size() - start, kRegisterPdfBlockPiece)
                                       : piece.size();
            const QString heading = name.toUpper() + (index > 0 ? QStringLiteral(" (CONTINUED)") : QString());
            // Each heading stays with its own piece of text, even when the block as a whole is
            // split over pages.
            pieces.push_back(keepTogether(
                column({pdf::text(heading, registerPdfStyle(7, true, kRegisterPdfGrey)),
                        pdf::text(registerPdfPrintable(value.mid(start, size)), registerPdfStyle(9, false))},
                       2)));
            start += size;
            ++index;
        }
    }
    BoxStyle band;
    band.fill = kRegisterPdfBlockFill;
    band.padding = QMarginsF(8, 6, 8, 6);
    NodePtr head =
        box(pdf::text(registerPdfPrintable(QString::number(line.number) + QStringLiteral(". ") +
                                           registerPdfShortened(record.title, kRegisterPdfTitleCut)),
                      registerPdfStyle(10, true)),
            band);
    // Title, notes and evidence are weighed by their length, the other fields only through the
    // number of pieces. Four pieces with 900 units in those three stay together, while seven
    // pieces are split however short they are.
    const qsizetype heldText = record.title.size() + record.notes.size() + record.evidence.size();
    if (pieces.size() <= 6 && heldText < 1400) {
        Nodes all{head};
        all.insert(all.end(), pieces.begin(), pieces.end());
        return {keepTogether(column(std::move(all), 5))};
    }
    // In a long block only the band and the first piece are tied together; the remaining pieces
    // may move to the next page one by one.
    Nodes first{head};
    if (!pieces.empty()) {
        first.push_back(pieces.front());
    }
    Nodes out{keepTogether(column(std::move(first), 5))};
    for (size_t i = 1; i < pieces.size(); ++i) {
        out.push_back(pieces[i]);
    }
    return out;
}

// Puts the parts in order: actions by person, main table, expanded updates, record details. The
// options must stay alive until the document is built, since the plan's lines point into their
// groups.
QByteArray registerPdfWrite(const programme::ProgrammeTitleDefaults& defaults,
                            const projects::Project& project, const QList<DesignRecord>& records,
                            const DesignRegisterPdfOptions& options,
                            const QList<QList<DesignRecord>>& groupRows) {
    // Shared, because the footer callback keeps its own hold on the plan while the pages are laid
    // out.
    const auto plan = std::make_shared<const RegisterPdfPlan>(
        registerPdfPlan(defaults, project, records, options, groupRows));
    FlowSection section;
    section.format = PageFormat::a4().landscape().withMargins(28);
    const NodePtr header = registerPdfHeader(*plan);
    // One header node serves every page, as nothing in it depends on the page.
    section.header = [header](const PageInfo&) {
        return header;
    };
    section.footer = [plan](const PageInfo& page) {
        return registerPdfFooter(*plan, page);
    };
    section.headerGap = 12;
    section.footerGap = 8;
    section.spacing = 8;
    Nodes& body = section.body;
    // The list by person fills its own pages ahead of the main table and exists only in the
    // portfolio report.
    if (plan->portfolio && plan->includeActionsByPerson) {
        body.push_back(registerPdfHeading(QStringLiteral("ACTIONS BY PERSON"), 15));
        body.push_back(registerPdfNote(
            QStringLiteral("Outstanding actions in due-date order, matching the selected view."), 9,
            kRegisterPdfGrey));
        body.push_back(registerPdfPeopleTable(*plan));
        body.push_back(pageBreak());
    }
    if (plan->portfolio) {
        body.push_back(registerPdfHeading(QStringLiteral("PHASE & PROJECT REVIEW"), 15));
    }
    body.push_back(registerPdfMainTable(*plan));
    const bool anyExpanded = std::any_of(plan->lines.cbegin(), plan->lines.cend(),
                                         [](const RegisterPdfLine& line) { return line.expanded; });
    if (anyExpanded) {
        body.push_back(pageBreak());
        body.push_back(registerPdfHeading(QStringLiteral("ACTION UPDATE DETAILS"), 15));
        // Goes through the lines in table order, so the blocks follow the numbers that the table
        // cells refer to.
        for (const RegisterPdfLine& line : plan->lines) {
            if (line.expanded) {
                for (NodePtr& node : registerPdfExpandedBlock(*plan, line)) {
                    body.push_back(std::move(node));
                }
            }
        }
    }
    // The main table has already been added, so this note stands below its header row.
    if (plan->lines.isEmpty()) {
        body.push_back(registerPdfNote(QStringLiteral("No records in this view."), 10));
    }
    // The plan fills detailRows only outside the portfolio report. They are indexes, so the blocks
    // reuse the numbers of the main table.
    if (!plan->portfolio && !plan->detailRows.isEmpty()) {
        body.push_back(pageBreak());
        body.push_back(registerPdfHeading(QStringLiteral("RECORD DETAILS & SUPPORTING INFORMATION"), 13));
        for (const int index : plan->detailRows) {
            for (NodePtr& node : registerPdfRecordBlock(*plan, plan->lines[index])) {
                body.push_back(std::move(node));
            }
        }
    }
    pdf::Document document(plan->title, defaults.companyName);
    document.addSection(std::move(section));
    return document.build(corvanePdfTheme());
}

} // namespace

// Takes its arguments by value, as a coroutine should own what it reads. There is no co_await
// inside, so the whole layout runs in one go before the task has its result.
QCoro::Task<QByteArray> DesignRegisterPdfService::build(programme::ProgrammeTitleDefaults defaults,
                                                        projects::Project project,
                                                        QList<DesignRecord> records,
                                                        DesignRegisterPdfOptions options) const {
    QByteArray bytes = buildNow(defaults, project, records, options);
    co_return bytes;
}

QCoro::Task<QByteArray> DesignRegisterPdfService::buildGlobal(programme::ProgrammeTitleDefaults defaults,
                                                              QList<DesignActionGroup> groups,
                                                              bool includeActionsByPerson,
                                                              std::optional<QString> viewLabel) const {
    QByteArray bytes = buildGlobalNow(defaults, groups, includeActionsByPerson, viewLabel);
    co_return bytes;
}

// With groups in the options, their rows are printed as allRows() gives them. Filtering and
// sorting belong to buildGlobalNow.
QByteArray DesignRegisterPdfService::buildNow(const programme::ProgrammeTitleDefaults& defaults,
                                              const projects::Project& project,
                                              const QList<DesignRecord>& records,
                                              const DesignRegisterPdfOptions& options) const {
    QList<QList<DesignRecord>> groupRows;
    if (options.groups) {
        for (const DesignActionGroup& group : *options.groups) {
            groupRows << group.allRows();
        }
    }
    return registerPdfWrite(defaults, project, records, options, groupRows);
}

QByteArray DesignRegisterPdfService::buildGlobalNow(const programme::ProgrammeTitleDefaults& defaults,
                                                    const QList<DesignActionGroup>& groups,
                                                    bool includeActionsByPerson,
                                                    const std::optional<QString>& viewLabel) const {
    // Must come first: the call at the end takes the first copy's project, which needs at least
    // one group.
    if (groups.isEmpty()) {
        throw DesignRegisterPdfError("No actions to export");
    }
    // Keeps a group and its rows together, so the sort below moves both and the two lists built
    // afterwards still match by index.
    struct Copy {
        DesignActionGroup group;
        QList<DesignRecord> rows;
    };
    std::vector<Copy> copies;
    for (const DesignActionGroup& group : groups) {
        Copy copy{group, visibleDesignActions(group.allRows())};
        // Open rows go before closed ones with the order inside each part kept: open A, closed B,
        // open C becomes A, C, B. Each project thus has at most one live and one completed section
        // in the main table.
        std::stable_partition(copy.rows.begin(), copy.rows.end(),
                              [](const DesignRecord& row) { return !registerPdfClosed(row); });
        // Stores the phase worked out from the source group in the copy before the groups are
        // compared.
        copy.group.phaseLabel = group.phase();
        copies.push_back(std::move(copy));
    }
    // Groups that compare equal stay in the order the caller gave.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy& a, const Copy& b) { return compareActionGroups(a.group, b.group) < 0; });
    DesignRegisterPdfOptions options;
    options.combined = true;
    options.includeActionsByPerson = includeActionsByPerson;
    options.viewLabel = viewLabel;
    // An empty list is set first, because this is what turns on the portfolio layout and gives the
    // loop something to append to.
    options.groups = QList<DesignActionGroup>();
    QList<QList<DesignRecord>> groupRows;
    for (const Copy& copy : copies) {
        options.groups->append(copy.group);
        groupRows << copy.rows;
    }
    // The portfolio layout ignores the record list, hence the empty one. It uses the project only
    // as a last fallback for a name in the expanded blocks.
    return registerPdfWrite(defaults, copies.front().group.project, {}, options, groupRows);
}

} // namespace corvane::design
