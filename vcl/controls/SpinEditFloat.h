#pragma once

// The numeric edit box of the dialogs: a single-line edit whose text is the value, with an
// up/down button at its right edge. Typing follows TSpinFloatModel.

#include "draw/dialogs/SpinFloatModel.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

namespace kvt {

// The up/down button: a click on the upper half steps up, on the lower half down.
class TVLRUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TVLRUpDown(QWidget* aParent);
    ~TVLRUpDown() override;
    // The system's vertical scroll-bar width, at most 16 pixels.
    static int ButtonWidth(const QWidget* aWidget);

    std::function<void(bool aUpper)> OnClick;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
};

class TVLRSpinEditFloat : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Digits READ Digits WRITE SetDigits)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(qlonglong AsInteger READ AsInteger WRITE SetAsInteger)

public:
    explicit TVLRSpinEditFloat(QWidget* aParent = nullptr);
    ~TVLRSpinEditFloat() override;

    int Digits() const { return fModel.Digits(); }
    void SetDigits(int aValue);
    int Precision() const { return fModel.Precision(); }
    void SetPrecision(int aValue);
    bool EditorEnabled() const { return fModel.EditorEnabled; }
    void SetEditorEnabled(bool aValue) { fModel.EditorEnabled = aValue; }
    bool AutoSelect() const { return fAutoSelect; }
    void SetAutoSelect(bool aValue) { fAutoSelect = aValue; }
    // Plain fields: setting them does not re-check the value shown.
    double Increment() const { return fModel.Increment; }
    void SetIncrement(double aValue) { fModel.Increment = aValue; }
    double MaxValue() const { return fModel.MaxValue; }
    void SetMaxValue(double aValue) { fModel.MaxValue = aValue; }
    double MinValue() const { return fModel.MinValue; }
    void SetMinValue(double aValue) { fModel.MinValue = aValue; }

    double Value() const { return fModel.GetValue(text()); }
    void SetValue(double aValue);
    qlonglong AsInteger() const { return fModel.GetValInt64(text()); }
    void SetAsInteger(qlonglong aValue);
    void ShowValue();

    // Copies Increment, Digits and Precision, then the value; not the limits.
    void Assign(const TVLRSpinEditFloat& aSource);

    virtual void UpClick();
    virtual void DownClick();
    virtual bool IsValidChar(QChar aKey) const { return fModel.IsValidChar(aKey); }

    TVLRUpDown* Button() const { return fButton; }
    const TSpinFloatModel& Model() const { return fModel; }
    // Tests and dialogs on a fixed locale.
    void SetLocale(const QLocale& aLocale);

    std::function<void(QObject* Sender)> OnChange;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void contextMenuEvent(QContextMenuEvent* aEvent) override;

private:
    void SetState(const TSpinEditState& aState);
    TSpinEditState State() const;
    void PressEnter();
    void PlaceButton();

    TSpinFloatModel fModel;
    TVLRUpDown* fButton = nullptr;
    bool fAutoSelect = true;
    bool fFocused = false;
    bool fSilent = false;
};

} // namespace kvt
