#pragma once

// The name tables between the tools' words and the enumerations.

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>

namespace kvt {

// Readers trim and ignore case; an unknown name gives the table's default.

TKVTUnits UnitsFromName(const QString& aName);
QString UnitsName(TKVTUnits aValue);
TKVTEditorMode EditorModeFromName(const QString& aName);
QString EditorModeName(TKVTEditorMode aValue);
TKVTFlowType FlowTypeFromName(const QString& aName);
TKVLinkType LinkTypeFromName(const QString& aName);
TKVTBarType BarTypeFromName(const QString& aName);
QString BarTypeName(TKVTBarType aValue);
TKVLineType LineTypeFromName(const QString& aName);
TKVTTermType TermTypeFromName(const QString& aName);
TKVTTextPos TextPosFromName(const QString& aName);
TKVTHorzAlign HorzAlignFromName(const QString& aName);
TKVTVertAlign VertAlignFromName(const QString& aName);
TKVTExportSVG SvgExportTypeFromName(const QString& aName);
// The kind's word from the kinds' list (ItemKindList.h); "unknown" for a value it has no
// entry for.
QString ItemTypeName(TKVTItemType aValue);
TKVTMapProvider MapProviderFromName(const QString& aName);

// The words the tools offer, in schema order.
const QStringList& UnitsNames();
const QStringList& EditorModeNames();
const QStringList& LineTypeNames();
const QStringList& TermTypeNames();
const QStringList& TextPosNames();
const QStringList& BarTypeNames();
const QStringList& MapProviderNames();

// Whether a reading table knows the word (trimmed, case ignored); the tables themselves take
// any word.
bool IsKnownName(const QStringList& aNames, const QString& aName);

} // namespace kvt
