#pragma once

// The typing rules of the Quick number boxes, VelloraNumberRules: the float spin edit's rules
// (TSpinFloatModel) over a box's text, selection and caret, so that both front ends' boxes
// take the same keys the same way. The box asks before its text field handles a key and
// applies the answer; the value is read and shown back through the same rules.

#include "draw/dialogs/SpinFloatModel.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TNumberBoxRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraNumberRules)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY rulesChanged)
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY rulesChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY rulesChanged)
    Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize NOTIFY rulesChanged)

public:
    explicit TNumberBoxRules(QObject* aParent = nullptr);

    const TSpinFloatModel& Model() const { return fModel; }

    int decimals() const { return fModel.Digits(); }
    void setDecimals(int aValue);
    double from() const { return fModel.MinValue; }
    void setFrom(double aValue);
    double to() const { return fModel.MaxValue; }
    void setTo(double aValue);
    double stepSize() const { return fModel.Increment; }
    void setStepSize(double aValue);

    // The number a text stands for; a text that does not read as a number reads as the lower
    // limit. The owner brings it into range. Whole-number boxes read decimals too: their owner
    // rounds.
    Q_INVOKABLE double valueOf(const QString& aText) const;
    // The text a value shows as (the limits do not apply: the box shows what its owner kept).
    Q_INVOKABLE QString textOf(double aValue) const;
    // The value one step up or down from the text's, within the limits.
    Q_INVOKABLE double step(const QString& aText, bool aUp) const;
    // A typed character (aKey, one character) on the text with the selection aSelStart,
    // aSelLength: {handled, text, selStart, selLength, beep}. Not handled: the text field
    // takes the key as usual.
    Q_INVOKABLE QVariantMap keyPress(const QString& aText, int aSelStart, int aSelLength,
                                     const QString& aKey) const;
    // Backspace or Delete (Qt key codes): {handled, text, selStart, selLength, move}; move is
    // the caret's step (-1, 0, 1) when the key only moves it.
    Q_INVOKABLE QVariantMap keyDown(const QString& aText, int aSelStart, int aSelLength,
                                    int aQtKey) const;

signals:
    void rulesChanged();

private:
    TSpinFloatModel fModel;
};

} // namespace kvt
