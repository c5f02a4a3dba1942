/*
 * Writes the XML parts that tie a workbook together and packs them, with the finished sheets and
 * styles, into the bytes of a zip archive. buildWorkbook asks workbookParts for the list of names
 * and contents and adds them to the archive in that order. The parts refer to one another by name
 * and by relationship id, and sheets are numbered from 1 in all of them, so a changed name or
 * number has to change in the content types, the relationships, the workbook and the part list
 * together.
 */
#include "core/xlsx/workbook_package.h"

#include "core/zip/zip_writer.h"

namespace corvane::xlsx {

namespace {

const QString kMainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelationshipsNamespace = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Serves two ends: the base for the types of most relationships, and the namespace bound to the
// prefix r in the workbook part.
const QString kOfficeRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The id becomes "rId" and the number, the form workbookXml uses to refer to a sheet. Ids need to
// be unique only within one relationships part, so rId1 may occur in several. The target is
// escaped here; the type is written as given.
QString relationship(int id, const QString& type, const QString& target) {
    return QStringLiteral(R"(<Relationship Id="rId%1" Type="%2" Target="%3"/>)").arg(id).arg(type, escapeXml(target));
}

QString relationshipsPart(const QStringList& relationships, XmlLayout layout) {
    return xmlPart(layout, QStringLiteral(R"(<Relationships xmlns="%1">)").arg(kRelationshipsNamespace), relationships,
                   QStringLiteral("</Relationships>"));
}

// The result starts with a space so that it can be appended straight to an open tag. Off writes
// nothing rather than "0", which leaves the attribute's default to whatever reads the part.
QString flag(const QString& name, bool on) {
    return on ? QStringLiteral(R"( %1="1")").arg(name) : QString();
}

} // namespace

// A default gives the type of all parts with an extension, and an override that of one named part.
// Relationships parts and the logo image are covered by their extension; the other XML parts need
// an override, since "xml" alone says only application/xml.
QString contentTypesXml(const std::optional<Logo>& logo, int sheetCount, XmlLayout layout) {
    const auto byDefault = [](const QString& extension, const QString& type) {
        return QStringLiteral(R"(<Default Extension="%1" ContentType="%2"/>)").arg(extension, type);
    };
    // "override" has a special meaning only after a member function's declarator, so it is a valid
    // name here.
    const auto override = [](const QString& part, const QString& type) {
        return QStringLiteral(R"(<Override PartName="%1" ContentType="%2"/>)").arg(part, type);
    };
    QStringList children;
    children << byDefault(QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    children << byDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    if (logo) {
        children << byDefault(logo->extension(), logo->contentType());
    }
    children << override(QStringLiteral("/xl/workbook.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"));
    // Part names start with a slash here but not in workbookParts; apart from that, both must
    // number the sheets alike, from 1 to sheetCount.
    for (int n = 1; n <= sheetCount; ++n) {
        children << override(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(n),
                             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"));
    }
    children << override(QStringLiteral("/xl/styles.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
    if (logo) {
        children << override(QStringLiteral("/xl/drawings/drawing1.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml"));
    }
    children << override(QStringLiteral("/docProps/core.xml"), QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    children << override(QStringLiteral("/docProps/app.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"));
    return xmlPart(layout, QStringLiteral(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"), children,
                   QStringLiteral("</Types>"));
}

// Targets are relative to the root of the package. The type for the core properties lies in the
// package namespace, unlike the other two, so it cannot be built from kOfficeRelationships.
QString packageRelationshipsXml(XmlLayout layout) {
    return relationshipsPart(
        {
            relationship(1, kOfficeRelationships + QStringLiteral("/officeDocument"), QStringLiteral("xl/workbook.xml")),
            relationship(2, QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
                         QStringLiteral("docProps/core.xml")),
            relationship(3, kOfficeRelationships + QStringLiteral("/extended-properties"), QStringLiteral("docProps/app.xml")),
        },
        layout);
}

QString appPropertiesXml(const QStringList& sheetNames, bool listSheets, XmlLayout layout) {
    QStringList children{QStringLiteral("<Application>Corvane</Application>"), QStringLiteral("<AppVersion>1.0</AppVersion>")};
    if (listSheets) {
        // The vector's size has to equal the number of names that follow, so both come from the
        // same list. The vt prefix is declared on the root element below.
        QString titles = QStringLiteral(R"(<TitlesOfParts><vt:vector size="%1" baseType="lpstr">)").arg(sheetNames.size());
        for (const QString& name : sheetNames) {
            titles += QStringLiteral("<vt:lpstr>") + escapeXml(name) + QStringLiteral("</vt:lpstr>");
        }
        children << titles + QStringLiteral("</vt:vector></TitlesOfParts>");
    }
    return xmlPart(layout,
                   QStringLiteral(R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
                                  R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"),
                   children, QStringLiteral("</Properties>"));
}

QString corePropertiesXml(const QString& title, const DateTime& now, XmlLayout layout) {
    // Taken once, so that created and modified show the same moment.
    const QString stamp = now.toUtcIsoString();
    return xmlPart(layout,
                   QStringLiteral(R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
                                  R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
                                  R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"),
                   {
                       QStringLiteral("<dc:title>") + escapeXml(title) + QStringLiteral("</dc:title>"),
                       QStringLiteral("<dc:creator>Corvane</dc:creator>"),
                       QStringLiteral("<cp:lastModifiedBy>Corvane</cp:lastModifiedBy>"),
                       QStringLiteral(R"(<dcterms:created xsi:type="dcterms:W3CDTF">%1</dcterms:created>)").arg(stamp),
                       QStringLiteral(R"(<dcterms:modified xsi:type="dcterms:W3CDTF">%1</dcterms:modified>)").arg(stamp),
                   },
                   QStringLiteral("</cp:coreProperties>"));
}

// The schema prescribes the order of the children: views, sheets, defined names, then calculation
// properties.
QString workbookXml(const WorkbookPackage& package, XmlLayout layout) {
    QStringList children;
    children << QStringLiteral(R"(<bookViews><workbookView xWindow="0" yWindow="0" windowWidth="%1" windowHeight="%2"/></bookViews>)")
                    .arg(package.windowWidth)
                    .arg(package.windowHeight);
    QString sheets = QStringLiteral("<sheets>");
    for (size_t i = 0; i < package.sheets.size(); ++i) {
        // The second value is used twice, as the sheet's id and as its relationship id, so the
        // first sheet gets sheetId 1 and rId1, the id workbookRelationshipsXml gives to
        // sheet1.xml. One arg call fills both values, so a "%2" within a sheet name is left alone.
        sheets += QStringLiteral(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)").arg(escapeXml(package.sheets[i].name), QString::number(i + 1));
    }
    children << sheets + QStringLiteral("</sheets>");
    if (!package.definedNames.empty()) {
        QString names = QStringLiteral("<definedNames>");
        for (const DefinedName& name : package.definedNames) {
            names += QStringLiteral(R"(<definedName name="%1")").arg(escapeXml(name.name));
            // Set, it limits the name to one sheet. The format counts these from 0, while sheetId
            // above starts at 1: the first sheet is 0 here.
            if (name.localSheetId) {
                names += QStringLiteral(R"( localSheetId="%1")").arg(*name.localSheetId);
            }
            names += flag(QStringLiteral("hidden"), name.hidden) + QLatin1Char('>') + escapeXml(name.value) + QStringLiteral("</definedName>");
        }
        children << names + QStringLiteral("</definedNames>");
    }
    const CalculationProperties& calc = package.calculation;
    // The calcId is always written; the other attributes appear only when switched on. The tag
    // stays open until the last line adds its end.
    children << QStringLiteral(R"(<calcPr calcId="%1")").arg(calc.calcId) + (calc.calcModeAuto ? QStringLiteral(R"( calcMode="auto")") : QString())
            + flag(QStringLiteral("calcOnSave"), calc.calcOnSave) + flag(QStringLiteral("fullCalcOnLoad"), calc.fullCalcOnLoad)
            + flag(QStringLiteral("forceFullCalc"), calc.forceFullCalc) + flag(QStringLiteral("fullPrecision"), calc.fullPrecision)
            + QStringLiteral("/>");
    return xmlPart(layout, QStringLiteral(R"(<workbook xmlns="%1" xmlns:r="%2">)").arg(kMainNamespace, kOfficeRelationships), children,
                   QStringLiteral("</workbook>"));
}

// The sheets take the first ids, as workbookXml expects, and the styles the next one: with three
// sheets the styles are rId4. Targets are relative to the xl folder, where the workbook part lies.
QString workbookRelationshipsXml(int sheetCount, XmlLayout layout) {
    QStringList relationships;
    for (int n = 1; n <= sheetCount; ++n) {
        relationships << relationship(n, kOfficeRelationships + QStringLiteral("/worksheet"), QStringLiteral("worksheets/sheet%1.xml").arg(n));
    }
    relationships << relationship(sheetCount + 1, kOfficeRelationships + QStringLiteral("/styles"), QStringLiteral("styles.xml"));
    return relationshipsPart(relationships, layout);
}

// Returns the parts in the order they go into the archive, with the content types first. Styles,
// drawing and sheets are taken from the package as they are; the remaining XML is made here. The
// clock is read for the core properties.
std::vector<PackagePart> workbookParts(const WorkbookPackage& package, const Clock& clock) {
    // Any layout other than Indented is written compact. This choice does not reach the content
    // types and the root relationships, which are indented in both cases.
    const XmlLayout own = package.layout == PackageLayout::Indented ? XmlLayout::Indented : XmlLayout::Compact;
    const int sheetCount = int(package.sheets.size());
    QStringList names;
    for (const WorkbookSheet& sheet : package.sheets) {
        names << sheet.name;
    }
    std::vector<PackagePart> parts;
    // Holds a reference to the list above, so it must not be used once that is gone. It is for
    // text only; sheets and the logo are bytes already and are pushed directly, without a
    // conversion.
    const auto add = [&parts](const QString& name, const QString& text) { parts.push_back({name, text.toUtf8()}); };
    add(QStringLiteral("[Content_Types].xml"), contentTypesXml(package.logo, sheetCount, XmlLayout::Indented));
    add(QStringLiteral("_rels/.rels"), packageRelationshipsXml(XmlLayout::Indented));
    add(QStringLiteral("docProps/app.xml"), appPropertiesXml(names, package.listSheetsInAppProperties, own));
    add(QStringLiteral("docProps/core.xml"), corePropertiesXml(package.title, clock.now(), own));
    add(QStringLiteral("xl/workbook.xml"), workbookXml(package, own));
    add(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationshipsXml(sheetCount, own));
    add(QStringLiteral("xl/styles.xml"), package.stylesXml);
    for (int n = 1; n <= sheetCount; ++n) {
        // Part numbers start at 1 and the vector at 0: sheet1.xml comes from sheets[0].
        parts.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), package.sheets[size_t(n - 1)].xml.utf8});
    }
    // The logo belongs to the first sheet, whose relationships part is added only in this case.
    // The same test in contentTypesXml declares the drawing and the image's extension, so the two
    // conditions have to stay equal.
    if (package.logo) {
        add(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"), sheetDrawingRelationshipsXml(own));
        add(QStringLiteral("xl/drawings/drawing1.xml"), package.drawingXml);
        add(QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"), drawingRelationshipsXml(package.logo->extension(), own));
        parts.push_back({QStringLiteral("xl/media/logo.") + package.logo->extension(), package.logo->bytes});
    }
    return parts;
}

// The one clock serves both the archive writer and the core properties. The bytes are taken after
// the last part has been added.
QByteArray buildWorkbook(const WorkbookPackage& package, const Clock& clock) {
    zip::ZipWriter writer(clock);
    // The returned list is a temporary that the loop keeps alive to its end, so the references to
    // its parts stay valid.
    for (const PackagePart& part : workbookParts(package, clock)) {
        writer.add(part.name, part.content);
    }
    return writer.bytes();
}

} // namespace corvane::xlsx
