#pragma once

// How a document tells the outside: the change notices and their payloads, the observer
// interface, and the event types of the components.

#include "core/foundation/DocumentEnums.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QObject;

namespace kvt {

// The change notice sent to observers.
enum TKVChange : uint8_t {
    chLabelDef,
    chBackSurf,
    chAligns,
    chMeasure,
    chPropItem,
    chUnits,
    chPaint,
    chDraw,
    chSelect,
    chScrollSelect,
    chClearSelect,
    chCursor,
    chSelCur,
    chInspect,
    chEditInspect,
    chEndInspect,
    chInspectPoint,
    chText,
    chChText,
    chPickSel,
    chSelSymbol
};

// The kind of an observer.
enum TKVDestUpdate : uint8_t { duEditor, duInspector, duPreview, duSymbol };

// Event types. Each is called with the sending object first; a non-const reference is a value
// the handler sets. An empty function means no handler is assigned.
using TKVTGetFontListEvent = std::function<void(QObject* Sender, QStringList& List)>;
using TKVTInfoMsgEvent =
    std::function<void(QObject* Sender, const QString& Action, const QString& State)>;
using TKVTInfoSymEvent =
    std::function<void(QObject* Sender, const QString& Name, const QString& Note, TKVTUnits units)>;
using TKVTReadSymEvent = std::function<void(QObject* Sender, const QString& aFile, bool& aRead)>;
using TKVTUndoRedoEvent = std::function<void(QObject* Sender, bool emptyUndo, bool emptyRedo)>;
using TKVTMouseEvent =
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)>;
using TKVTMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, float X, float Y)>;
using TKVTGetListValues = std::function<void(QObject* Sender, const QString& aName,
                                             QStringList& ListValues, bool& aFill)>;
using TKVTGMLCoordinateTransformEvent =
    std::function<void(QObject* Sender, int32_t EPSG, double X, double Y, double& Latitude,
                       double& Longitude, bool& Handled)>;

// The payload of a change notice; which fields a notice fills depends on the notice.
struct TKVChangeValue {
    int64_t fInt1 = 0;
    int64_t fInt2 = 0;
    float fSing = 0;
    bool fBool = false;
    QString fStr;
};

// A pointer position with its modifiers.
struct TKVSelectionValue {
    float X = 0;
    float Y = 0;
    TShiftState Shift;
};

// The observer through which a document notifies its editors, inspectors and previews.
class IKVObserver {
public:
    virtual ~IKVObserver() = default;
    virtual TKVDestUpdate TypeDest() const = 0;
    virtual void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) = 0;
};

} // namespace kvt
