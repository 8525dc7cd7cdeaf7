#pragma once

// The default tools' catalogue, one file per tool group: each group lists its tools' names,
// descriptions, input schemas and handlers in registration order, written with the small
// schema builders below. Sizes that go to millimetre setters say so whatever the document's
// units.

#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QStringList>
#include <initializer_list>
#include <span>

namespace kvt::mcpcatalogue {

struct TCatalogueEntry {
    const char* Name;
    const char* Description;
    TJson (*Schema)();
    TMCPDefaultTool Handler; // nullptr: not available in this build yet
    // A description made when the tools are registered, in place of Description, for a tool
    // whose text names what a table holds (the export formats).
    QString (*Describe)() = nullptr;
};

// One property of an object schema.
struct P {
    const char* Name;
    TJson Schema;
};

// An object schema of these properties, aRequired naming those a call must give.
TJson Obj(std::initializer_list<P> aProperties, QStringList aRequired = {});
// String, number, integer, Boolean, enumeration and array properties with their description.
TJson S(const char* d);
TJson N(const char* d);
// A number property with the bounds it must keep (a call outside them is refused).
TJson N(const char* d, double aMinimum, double aMaximum);
TJson I(const char* d);
TJson B(const char* d);
TJson E(const char* d, const QStringList& v);
TJson A(const char* d, const char* t);
QStringList L(std::initializer_list<const char*> aNames);
TJson NoArguments();
TJson IndexOrId(const char* aIndex, const char* aId);

// The groups, in the catalogue's order.
std::span<const TCatalogueEntry> DocumentTools();  // information, set-up, items, layers
std::span<const TCatalogueEntry> ShapeTools();     // shapes and lines
std::span<const TCatalogueEntry> TextTools();      // texts and codes
std::span<const TCatalogueEntry> SpecialTools();   // pictures, tables, gauges, flows, links
std::span<const TCatalogueEntry> SymbolTools();    // symbols and their libraries
std::span<const TCatalogueEntry> DimensionTools(); // dimensions
std::span<const TCatalogueEntry> FileTools();      // diagrams, export and files

} // namespace kvt::mcpcatalogue
