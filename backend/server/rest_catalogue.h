#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::backend {

class PgConnection;

struct CatalogueColumn {
    QString name;
    QString type;       // format_type(), e.g. "text[]", "jsonb", "timestamp with time zone"
    bool isArray = false;
    bool isJson = false;
};

struct CatalogueRelation {
    QString name;
    bool isView = false;
    std::vector<CatalogueColumn> columns;
    QStringList primaryKey;
    const CatalogueColumn* column(const QString& name) const;
};

struct CatalogueForeignKey {
    QString name;
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
};

struct CatalogueFunctionArgument {
    QString name;
    QString type;
    bool hasDefault = false;
};

struct CatalogueFunction {
    QString name;
    std::vector<CatalogueFunctionArgument> arguments;  // the input arguments, in order
    QString returnType;
    bool returnsSet = false;
    bool returnsVoid = false;
    bool returnsRows = false;   // a composite, a table or OUT columns
    QStringList resultColumns;  // for returnsRows
    bool isVolatile = true;
};

// The public schema as PostgREST's schema cache sees it: relations, their columns and keys, the
// foreign keys between them and the callable functions.
class Catalogue {
public:
    void load(PgConnection& db);
    const CatalogueRelation* relation(const QString& name) const;
    std::vector<const CatalogueFunction*> functions(const QString& name) const;
    const std::vector<CatalogueForeignKey>& foreignKeys() const { return m_foreignKeys; }
    // The relation name nearest to `name`, for "Perhaps you meant" hints.
    QString closestRelation(const QString& name) const;

private:
    QHash<QString, CatalogueRelation> m_relations;
    std::vector<CatalogueForeignKey> m_foreignKeys;
    QMultiHash<QString, CatalogueFunction> m_functions;
};

} // namespace corvane::backend
