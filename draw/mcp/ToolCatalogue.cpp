// The schema builders the catalogue's groups are written with.

#include "draw/mcp/ToolCatalogue.h"

namespace kvt::mcpcatalogue {

TJson Obj(std::initializer_list<P> aProperties, QStringList aRequired) {
    TJson s = SchemaObject();
    TJson properties = TJson::object();
    for (const P& p : aProperties)
        AddPair(properties, p.Name, p.Schema);
    AddPair(s, "properties", std::move(properties));
    if (!aRequired.isEmpty()) AddPair(s, "required", JsonStringArray(aRequired));
    return s;
}

TJson S(const char* d) {
    return SchemaString(QString::fromUtf8(d));
}
TJson N(const char* d) {
    return SchemaNumber(QString::fromUtf8(d));
}
TJson N(const char* d, double aMinimum, double aMaximum) {
    TJson s = N(d);
    AddPair(s, "minimum", TJson(aMinimum));
    AddPair(s, "maximum", TJson(aMaximum));
    return s;
}
TJson I(const char* d) {
    return SchemaInteger(QString::fromUtf8(d));
}
TJson B(const char* d) {
    return SchemaBoolean(QString::fromUtf8(d));
}
TJson E(const char* d, const QStringList& v) {
    return SchemaEnum(QString::fromUtf8(d), v);
}
TJson A(const char* d, const char* t) {
    return SchemaArray(QString::fromUtf8(d), t);
}
QStringList L(std::initializer_list<const char*> aNames) {
    QStringList l;
    for (const char* n : aNames)
        l << QString::fromLatin1(n);
    return l;
}

TJson NoArguments() {
    return Obj({});
}

TJson IndexOrId(const char* aIndex, const char* aId) {
    return Obj({{"index", I(aIndex)}, {"id", S(aId)}});
}

} // namespace kvt::mcpcatalogue
