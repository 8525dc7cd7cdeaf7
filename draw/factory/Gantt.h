#pragma once

// Gantt text in its three forms (the PlantUML form after "@startgantt", the Mermaid "gantt"
// form and the outline form under "Wrenfold:Gantt:") read into a flat list of tasks with a
// title. Dates are day numbers from 30 December 1899 with the time of day as fraction; money
// is a fixed-point value times 10000.

#include "core/foundation/Types.h"
#include "core/rtl/Format.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kvt {

// Trims, turns "/" into "-" and reads year-month-day; false, aDate untouched, otherwise.
bool TryParseGanttDate(const QString& aText, TDateTime& aDate);

class TGanttElement {
public:
    const QString& Alias() const { return FAlias; }
    const QString& Name() const { return FName; }
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }
    int32_t Duration() const { return FDuration; }
    TAlphaColor Color() const { return FColor; }
    int32_t AssignedPeople() const { return FAssignedPeople; }
    const QString& Responsible() const { return FResponsible; }
    int32_t Progress() const { return FProgress; }
    const QString& Priority() const { return FPriority; }
    const QString& Risk() const { return FRisk; }
    bool IsCritical() const { return FIsCritical; }
    const std::vector<std::unique_ptr<TGanttElement>>& SubTasks() const { return FSubTasks; }
    int64_t Cost() const { return FCost; }
    bool IsMilestone() const { return FIsMilestone; }
    const QString& Section() const { return FSection; }
    // The own cost plus that of every sub-task, recursively.
    int64_t GetTotalCost() const;

private:
    friend class TGanttParser;
    QString FAlias;
    QString FName;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    int32_t FDuration = 0;
    TAlphaColor FColor = 0;
    int32_t FAssignedPeople = 0;
    QString FResponsible;
    int32_t FProgress = 0;
    QString FPriority;
    QString FRisk;
    bool FIsCritical = false;
    std::vector<std::unique_ptr<TGanttElement>> FSubTasks;
    int64_t FCost = 0;
    bool FIsMilestone = false;
    QString FSection;
};

class TGanttParser {
public:
    // "Today" of every parser: the current date at midnight unless a clock is installed
    // (tests fix it); an empty function restores the system clock.
    static void SetClock(std::function<TDateTime()> aClock);
    static TDateTime Today();

    const QString& Title() const { return FTitle; }
    const std::vector<std::unique_ptr<TGanttElement>>& Elements() const { return FElements; }

    // Empties the list and the title, then reads the form the text is in. An invalid colour
    // token of the outline form raises EConvertError; what was read before stays.
    void Parse(const QString& aInput);
    // The outline form, line by line.
    void Parse(const QStringList& aLines);
    void ParseMermaid(const QString& aInput);

    int32_t GetTotalDuration() const;
    int64_t GetTotalCost() const;
    // The largest date value when there is no element.
    TDateTime GetMinStartDate() const;
    // 0 when there is no element.
    TDateTime GetMaxEndDate() const;

private:
    void ParsePlantUML(const QString& aInput);
    // Trimmed, "[" and "]" stripped from both ends, Alias or Name, case ignored: the first
    // element in order that has it.
    TGanttElement* FindElement(const QString& aKey) const;
    // Adds aElement to the list and its alias and name to the lookup.
    TGanttElement* AddElement(std::unique_ptr<TGanttElement> aElement);
    void ParseLine(const QString& aLine, TGanttElement*& aCurrent);
    void ParseElementProperties(const QStringList& aTokens, TGanttElement& aElement);

    QString FTitle;
    std::vector<std::unique_ptr<TGanttElement>> FElements;
    // Alias and name, case folded, to the first element that has it: one look-up per
    // reference, however many tasks there are.
    QHash<QString, TGanttElement*> FLookup;
};

} // namespace kvt
