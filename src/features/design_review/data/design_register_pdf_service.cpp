#include "features/design_review/data/design_register_pdf_service.h"

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_theme.h"

namespace corvane::design {

QCoro::Task<QByteArray> DesignRegisterPdfService::build(programme::ProgrammeTitleDefaults defaults,
                                                        projects::Project project, QList<DesignRecord> records,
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

QByteArray DesignRegisterPdfService::buildNow(const programme::ProgrammeTitleDefaults&, const projects::Project&,
                                              const QList<DesignRecord>&, const DesignRegisterPdfOptions&) const {
    return pdf::Document(QStringLiteral("Design Management Register")).build(corvanePdfTheme());
}

QByteArray DesignRegisterPdfService::buildGlobalNow(const programme::ProgrammeTitleDefaults&,
                                                    const QList<DesignActionGroup>& groups, bool,
                                                    const std::optional<QString>&) const {
    if (groups.isEmpty())
        throw DesignRegisterPdfError("No actions to export");
    return pdf::Document(QStringLiteral("Portfolio Review & Action Report")).build(corvanePdfTheme());
}

} // namespace corvane::design
