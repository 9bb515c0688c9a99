#pragma once

#include "db/Schema.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace DbGen
{

struct TableModel;
struct ViewModel;

// One generated member function that reads or writes a row (a property getter or setter, a list helper, an
// inbound query). The DB_ and MB_ classes emit the same accessors over different handles and rows: the body
// sees `column` (the class's handle of the column, when UsesColumn) and `row` (a const Db::TableRow&).
struct Accessor
{
    std::string ReturnType;
    std::string Name;
    std::string Params;
    bool IsConst = true;
    bool UsesColumn = true;
    // The view interfaces declare name() and SetName(): member tables override them.
    bool IsViewMember = false;
    std::vector<std::string> Body;
};

struct ColumnModel
{
    const Db::ColumnSchema* Schema = nullptr;
    std::string Member;      // C++ name of the property
    std::string ColumnClass; // class of the runtime column, e.g. Db::BigIntegerColumn
    std::string KindEnum;    // e.g. Db::eColumnKind::BigInteger
    std::vector<Accessor> Accessors;
};

struct InboundQuery
{
    const TableModel* Source = nullptr;
    const ColumnModel* Column = nullptr;
    Accessor Query;
    Accessor Fill;
};

struct TableModel
{
    const Db::TableSchema* Schema = nullptr;
    std::string Name;    // table name (class DB_<Name>)
    std::string Class;   // DB_<Name>
    std::string Binding; // MB_<Name>
    const TableModel* Owner = nullptr;
    std::vector<ColumnModel> Columns;
    std::vector<std::pair<std::string, std::string>> NamedRows; // accessor, row name
    std::vector<const ViewModel*> Views;
    std::vector<InboundQuery> Inbound;

    // What the generated files need besides the class itself.
    std::set<std::string> RowClasses;    // other DB_ classes named in member signatures or bodies
    std::set<std::string> ViewClasses;   // view classes named in member signatures (not the member views)
    std::set<std::string> EnumTypes;     // enum types of enum columns
    std::set<std::string> ColumnHeaders; // runtime headers of the column classes
    std::set<std::string> SourceHeaders; // further headers of the .cpp files
    bool UsesRowArg = false;
};

struct ViewModel
{
    const Db::ViewSchema* Schema = nullptr;
    std::string Class; // DB_<Name>
    std::vector<const TableModel*> Members;
};

struct EnumModel
{
    const Db::EnumSchema* Schema = nullptr;
    std::string Name;
    std::vector<std::pair<std::string, std::int32_t>> Values;
};

// The schema with its C++ names and derived facts. Refuses (GeneratorError) a schema whose names cannot be
// generated or collide within a class.
class SchemaModel
{
public:
    explicit SchemaModel(const Db::DatabaseSchema& _schema);
    SchemaModel(const SchemaModel&) = delete;
    SchemaModel& operator=(const SchemaModel&) = delete;

    const Db::DatabaseSchema& Schema() const { return m_Schema; }
    const std::vector<TableModel>& Tables() const { return m_Tables; }
    const std::vector<ViewModel>& Views() const { return m_Views; }
    const std::vector<EnumModel>& Enums() const { return m_Enums; }

    const TableModel* FindTable(std::string_view _name) const;
    const ViewModel* FindView(std::string_view _name) const;

private:
    void BuildColumns(TableModel& _table);
    void BuildInbound(TableModel& _target);
    void CheckMemberNames(const TableModel& _table) const;

    const Db::DatabaseSchema& m_Schema;
    std::vector<TableModel> m_Tables;
    std::vector<ViewModel> m_Views;
    std::vector<EnumModel> m_Enums;
};

} // namespace DbGen
