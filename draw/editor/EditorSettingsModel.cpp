#include "draw/editor/EditorSettingsModel.h"

namespace kvt {

TFieldTable EditorSettingsFields(TEditorSettingsModel& aModel) {
    TFieldTable table;
    TEditorSettingsModel* m = &aModel;
    const auto length = [&](const char* aId, const char* aCaption, TFieldUnit aUnit, double aStep,
                            std::function<TFieldRange()> aRange, float& aField) {
        table.Add({QString::fromLatin1(aId),
                   QString::fromLatin1(aCaption),
                   aUnit,
                   2,
                   aStep,
                   std::move(aRange),
                   [&aField] { return double(aField); },
                   [&aField](double aValue) { aField = float(aValue); },
                   {}});
    };
    const auto grid = [m] { return TFieldRange{m->GridMin, m->GridMax}; };
    const auto move = [m] { return TFieldRange{m->MoveMin, m->MoveMax}; };
    length("gridX", "ediGridX", fuDocument, 0.5, grid, aModel.GridX);
    length("gridY", "ediGridY", fuDocument, 0.5, grid, aModel.GridY);
    length("moveX", "ediMoveX", fuDocument, 0.5, move, aModel.MoveX);
    length("moveY", "ediMoveY", fuDocument, 0.5, move, aModel.MoveY);
    table.Add({QStringLiteral("gap"),
               QStringLiteral("ediPickGap"),
               fuPixel,
               0,
               1,
               FixedRange(0, 30),
               [m] { return double(m->Gap); },
               [m](double aValue) { m->Gap = int32_t(aValue); },
               {}});
    length("termSize", "proSize", fuMillimetre, 0.1, FixedRange(0.5, 10), aModel.TermSize);
    return table;
}

} // namespace kvt
