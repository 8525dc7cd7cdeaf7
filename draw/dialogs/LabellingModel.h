#pragma once

// The rules of the label-sheet set-up dialog without a window: the sheet values it edits (handed
// back on OK), the paper choice and orientation, labels on a roll, the first label to print,
// the document's counters (changed at once) and what the data page lists.

#include "core/foundation/Types.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/dialogs/FieldTable.h"
#include "draw/dialogs/LabelSheetPreview.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kvt {

class TVLRBaseLabel;
class TVLRCounter;
class TVLRData;

// The fields of one counter as the dialog shows them.
struct TCounterFields {
    QString Name;
    int64_t Step = 1;
    int64_t From = 0;
    int64_t To = 0;
    QString Before;
    QString After;
    QString Format;
    bool operator==(const TCounterFields&) const = default;
};

class TLabellingModel {
public:
    static constexpr int32_t MaxCounters = 5;

    // The least number a counter runs from and to: the Widgets dialog starts a new counter at 0
    // to 0 and takes 0, the Quick dialog keeps its counters at 1 and above.
    static constexpr int64_t LeastCounterNumberWidgets = 0;
    static constexpr int64_t LeastCounterNumberQuick = 1;

    explicit TLabellingModel(TVLRBaseLabel& aDocument,
                             int64_t aLeastCounterNumber = LeastCounterNumberQuick);
    // The field tables refer to this model.
    TLabellingModel(const TLabellingModel&) = delete;
    TLabellingModel& operator=(const TLabellingModel&) = delete;

    // The document's sheet, print start and data choices; the roll-paper rule is not applied
    // to the values (a document read from a file keeps what it holds).
    void Load();
    TVLRLabellingValues& Values() { return fValues; }
    const TVLRLabellingValues& Values() const { return fValues; }

    // Only the user-size entry lets the size be typed.
    bool PaperSizeEnabled() const;
    // Gaps, margins, rows and columns: not on a roll.
    bool SheetEnabled() const { return !fValues.ContinousPaper; }

    // A table paper sets the size from millimetres, across when landscape; the user size
    // keeps what the fields hold.
    void ChoosePaper(int32_t aIndex);
    // A change of orientation swaps the paper's sides.
    void SetVertical(bool aVertical);
    // On a roll the sheet is one label on paper of a size the user gives. With aReset (a click,
    // not the opening) it becomes so: no gaps or margins, one row and column, the paper the
    // label's size (across when landscape).
    void SetContinousPaper(bool aValue, bool aReset);
    // On a roll label and paper follow each other, side for side.
    void SetWidth(float aValue);
    void SetHeight(float aValue);
    void SetPaperWidth(float aValue);
    void SetPaperHeight(float aValue);
    // The first row and column stay within the sheet.
    void SetRows(int32_t aValue);
    void SetColumns(int32_t aValue);

    // Why OK cannot take the sheet as it stands: its labels do not fit the paper, in the words
    // of the rule print and export apply (core/document/settings/SheetFit.h). Empty when it can.
    QString AcceptError() const;

    // The sheet's and the print run's numbers (width, height, gapX, gapY, margLeft, margTop,
    // rows, columns, paperWidth, paperHeight, firstRow, firstCol, numLabs, repetition), the
    // label's name (labelName), the paper choice, and the checks vertical and continousPaper.
    const TFieldTable& Fields() const { return fFields; }
    // The data page's checks handed back on OK: linkData and saveJson.
    const TFieldTable& DataFields() const { return fDataFields; }

    TLabelSheetInput PreviewInput(int32_t aBoxWidth, int32_t aBoxHeight) const;
    // A click on the preview picks the first label to print; false when it named none.
    bool ClickPreview(const TLabelSheetPreview& aPreview, QPoint aPoint);

    // --- Counters (changed in the document at once) -----------------------------------------
    static constexpr int64_t MaxCounterStep = 20000;
    static constexpr int64_t MaxCounterNumber = 200000000;

    static TCounterFields CounterFields(const TVLRCounter* aCounter);
    bool CanAddCounter() const;
    enum TSaveAnswer { saSaved, saRepeatName };
    // Writes aFields into aCounter, or into a new counter when aCounter is null (aCounter
    // then points to it). A name another counter has in any case is refused and nothing is
    // written or created. aFields takes what the counter kept (its limits may correct them).
    TSaveAnswer SaveCounter(TVLRCounter*& aCounter, TCounterFields& aFields);

    // The counter being edited: what the counter fields show until it is saved.
    const TCounterFields& Counter() const { return fCounter; }
    // Edits aCounter's fields as it holds them, or with none an empty counter whose numbers are
    // at their least; either way not modified.
    void ShowCounter(const TVLRCounter* aCounter);
    // The edited counter's name, its numbers step (1 to 20000), from and to (the least counter
    // number to 200000000, whole), and its texts before, after and format. Setting one marks the
    // counter modified.
    const TFieldTable& CounterFieldTable() const { return fCounterFields; }
    // One of the edited counter's texts (name, before, after, format) typed; marks the counter
    // modified. False for another id.
    bool SetCounterText(QStringView aId, const QString& aValue);
    // Edits since the counter was shown or saved: the dialog offers Save and asks before they
    // are lost. Cleared by the dialog once it asked.
    bool CounterModified() const { return fCounterModified; }
    void SetCounterModified(bool aValue) { fCounterModified = aValue; }
    // Saves the edited counter into aCounter, or into a new one when aCounter is null, as the
    // call above; saved, the fields show what the counter kept and are no longer modified.
    TSaveAnswer SaveCounter(TVLRCounter*& aCounter);
    // A new counter of that name, numbers at their least and no texts, then the one edited. A
    // name in use creates nothing and leaves the edited counter as it was.
    TSaveAnswer AddCounter(const QString& aName, TVLRCounter*& aCreated);
    // The counter's name texts, in document order.
    QStringList CounterNames() const;

    // --- Data page ----------------------------------------------------------------------------
    static QStringList DatasetCaptions(const TVLRData& aData);
    // The whole-number fields of the dataset of that caption, the fields a repetition can
    // come from.
    static QStringList RepeatFields(const TVLRData& aData, const QString& aDataset);
    // The CSV dataset's fields: caption and type text.
    static std::vector<std::pair<QString, QString>> CsvRows(const TVLRData& aData);
    static QString FieldTypeText(TKVTFieldType aType);
    // The types a CSV field can take, by index of SetCsvField.
    static QStringList FieldTypeItems();
    static QString CsvCaption();

private:
    void BuildFields();
    void BuildCounterFields();
    void BuildDataFields();
    TCounterFields NewCounter(const QString& aName) const;

    TVLRBaseLabel& fDocument;
    int64_t fLeastCounterNumber;
    TVLRLabellingValues fValues;
    TFieldTable fFields;
    TCounterFields fCounter;
    bool fCounterModified = false;
    TFieldTable fCounterFields;
    TFieldTable fDataFields;
};

} // namespace kvt
