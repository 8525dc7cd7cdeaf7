#include "vcl/component/VelloraVCLHolder.h"

#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/dialogs/DataSettings.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"

#include <QPainter>
#include <QPainterPath>

namespace kvt {

namespace {
// A setter that fails (a name the paper table refuses for the drawing scale, a JSON text that
// is not an object) must not stop a form from opening: the form's value stays, the document
// keeps its own, and the reason is reported.
template <typename F> void Guarded(const char* aWhat, F&& aSet) {
    try {
        aSet();
    } catch (const Exception& e) {
        qWarning("Vellora document holder: %s: %s", aWhat, qPrintable(e.Message()));
    }
}
} // namespace

TVelloraVCLHolder::TVelloraVCLHolder(QWidget* aParent)
    : QWidget(aParent), fDocument(new TVelloraVCL(this)) {
    // Start from the document's own values, so an unset property changes nothing.
    fUnits = static_cast<TKVTUnits>(fDocument->Units());
    fLayerZOrder = fDocument->LayerZOrder();
    fEditable = fDocument->Editable();
    fEditorMode = static_cast<TKVTEditorMode>(fDocument->EditorMode());
    fPaperName = fDocument->Measure()->PaperName();
    setVisible(false);
    // setupUi sets the properties after construction: they go to the document afterwards.
    QMetaObject::invokeMethod(this, &TVelloraVCLHolder::Load, Qt::QueuedConnection);
}

TVelloraVCLHolder::~TVelloraVCLHolder() = default;

TVelloraVCL* TVelloraVCLHolder::document() {
    Load();
    return fDocument;
}

void TVelloraVCLHolder::SetDesignMode(bool aValue) {
    fDesignMode = aValue;
    fDocument->SetDesigning(aValue);
    setVisible(aValue);
    updateGeometry();
}

QSize TVelloraVCLHolder::sizeHint() const {
    return fDesignMode ? QSize(120, 40) : QSize(0, 0);
}

QSize TVelloraVCLHolder::minimumSizeHint() const {
    return fDesignMode ? QSize(40, 32) : QSize(0, 0);
}

void TVelloraVCLHolder::paintEvent(QPaintEvent*) {
    PaintHolder(*this, QStringLiteral("V"));
}

void TVelloraVCLHolder::Load() {
    if (fLoaded) return;
    fLoaded = true;
    TVelloraVCL& doc = *fDocument;
    doc.SetLoading(true);
    doc.SetUnits(static_cast<kvt::TKVTUnits>(fUnits));
    doc.SetLayerZOrder(fLayerZOrder);
    doc.SetLanguageFileName(fLanguageFileName);
    doc.SetEditable(fEditable);
    doc.SetImageFolder(fImageFolder);
    doc.SetOpenImgFolder(fOpenImgFolder);
    doc.SetLibraryFolder(fLibraryFolder);
    doc.SetEditorMode(static_cast<kvt::TKVTEditorMode>(fEditorMode));
    doc.Data()->SetJson(fDataJson);
    // A sheet that does not fit is refused and the sheet before loading kept.
    Guarded("Loaded", [&] { doc.Loaded(); });
    // A designing document skips the data check of Loaded; the data-settings dialog in
    // Designer needs the bindings the text gives all the same.
    if (fDesignMode && !doc.Data()->Json().isEmpty()) doc.Data()->CheckJsonAfterRead();
    // A paper name given while loading only stores the name: set afterwards, the paper takes
    // the table's size.
    Guarded("PaperName", [&] { doc.Measure()->SetPaperName(fPaperName); });
    ApplyBindings();
    if (!fDesignMode) AttachControls();
}

void TVelloraVCLHolder::ApplyBindings() {
    Guarded("DataBindings", [&] {
        ApplyDataBindings(
            fDataBindings, *fDocument->Data()->Datasets(),
            [this](const QString& aName) -> TDataSet* {
                for (const TDataCandidate& c : fDatasets)
                    if (c.Dataset && c.FullName.compare(aName, Qt::CaseInsensitive) == 0)
                        return c.Dataset;
                return nullptr;
            },
            true);
    });
}

void TVelloraVCLHolder::AttachControls() {
    const QString name = objectName();
    if (name.isEmpty()) return;
    for (QWidget* w : window()->findChildren<QWidget*>()) {
        if (w->property("documentName").toString() != name) continue;
        if (auto* editor = qobject_cast<TVLRBaseEditor*>(w))
            editor->SetLabel(fDocument);
        else if (auto* inspector = qobject_cast<TVLRBaseInspector*>(w))
            inspector->SetVellora(fDocument);
        else if (auto* library = qobject_cast<TVLRBaseViewLib*>(w))
            library->SetVellora(fDocument);
    }
}

void TVelloraVCLHolder::SetUnits(TKVTUnits aValue) {
    if (aValue < unMM || aValue > unYd) return;
    fUnits = aValue;
    if (fLoaded) fDocument->SetUnits(static_cast<kvt::TKVTUnits>(aValue));
}

void TVelloraVCLHolder::SetLayerZOrder(bool aValue) {
    fLayerZOrder = aValue;
    if (fLoaded) fDocument->SetLayerZOrder(aValue);
}

void TVelloraVCLHolder::SetLanguageFileName(const QString& aValue) {
    fLanguageFileName = aValue;
    if (fLoaded) fDocument->SetLanguageFileName(aValue);
}

void TVelloraVCLHolder::SetEditable(bool aValue) {
    fEditable = aValue;
    if (fLoaded) fDocument->SetEditable(aValue);
}

void TVelloraVCLHolder::SetImageFolder(const QString& aValue) {
    fImageFolder = aValue;
    if (fLoaded) fDocument->SetImageFolder(aValue);
}

void TVelloraVCLHolder::SetOpenImgFolder(const QString& aValue) {
    fOpenImgFolder = aValue;
    if (fLoaded) fDocument->SetOpenImgFolder(aValue);
}

void TVelloraVCLHolder::SetLibraryFolder(const QString& aValue) {
    fLibraryFolder = aValue;
    if (fLoaded) fDocument->SetLibraryFolder(aValue);
}

void TVelloraVCLHolder::SetEditorMode(TKVTEditorMode aValue) {
    if (aValue < emLabelling || aValue > emInteractive) return;
    fEditorMode = aValue;
    if (fLoaded) fDocument->SetEditorMode(static_cast<kvt::TKVTEditorMode>(aValue));
}

void TVelloraVCLHolder::SetPaperName(const QString& aValue) {
    fPaperName = aValue;
    if (fLoaded) Guarded("PaperName", [&] { fDocument->Measure()->SetPaperName(aValue); });
}

void TVelloraVCLHolder::SetDataJson(const QString& aValue) {
    fDataJson = aValue;
    if (!fLoaded) return;
    Guarded("DataJson", [&] { fDocument->Data()->SetJson(aValue); });
    // New JSON bindings start from the text; the stored aliases go over them again.
    ApplyBindings();
}

void TVelloraVCLHolder::SetDataBindings(const QString& aValue) {
    fDataBindings = aValue;
    if (!fLoaded) return;
    // The tables of the JSON data start again from the text, then take the stored set.
    if (!fDocument->Data()->Json().isEmpty()) fDocument->Data()->CheckJsonAfterRead();
    ApplyBindings();
}

void TVelloraVCLHolder::AttachDatasets(std::vector<TDataCandidate> aDatasets) {
    fDatasets = std::move(aDatasets);
    if (fLoaded) ApplyBindings();
}

std::vector<TDataCandidate> TVelloraVCLHolder::DataCandidates() {
    std::vector<TDataCandidate> list = fDatasets;
    for (TDataCandidate& c : JsonDataCandidates(document()->Data()->Json()))
        list.push_back(std::move(c));
    return list;
}

QString TVelloraVCLHolder::DatasetName(const TDataSet* aDataset) const {
    for (const TDataCandidate& c : fDatasets)
        if (c.Dataset == aDataset) return c.FullName;
    return aDataset ? aDataset->Name() : QString();
}

bool TVelloraVCLHolder::ShowDataSettings(QWidget* aParent) {
    TVelloraVCL& doc = *document();
    TVLRDataSettingsDialog dialog(aParent ? aParent : this);
    dialog.IniDialog(*doc.Data()->Datasets(), DataCandidates());
    if (DialogServices().Exec(dialog, &doc) != QDialog::Accepted) return false;
    if (!dialog.Model().Changed()) return true;
    const std::unique_ptr<TVLRDatasets> result = dialog.Model().Result();
    doc.Data()->SetDatasets(*result);
    doc.SetModified(true);
    fDataBindings = WriteDataBindings(
        *result, [this](const TDataSet* aDataset) { return DatasetName(aDataset); });
    return true;
}

void PaintHolder(QWidget& aHolder, const QString& aGlyph) {
    QPainter p(&aHolder);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(aHolder.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(0xf4, 0xf6, 0xfa));
    p.drawRoundedRect(r, 4, 4);
    const qreal side = std::min<qreal>(24, r.height() - 8);
    const QRectF icon(r.left() + 4, r.center().y() - side / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x6f, 0xb8));
    p.drawRoundedRect(icon, 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, int(side * 0.6)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(icon, Qt::AlignCenter, aGlyph);
    p.setFont(aHolder.font());
    p.setPen(aHolder.palette().color(QPalette::WindowText));
    const QRectF text(icon.right() + 6, r.top(), r.right() - icon.right() - 8, r.height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(aHolder.objectName(), Qt::ElideRight, int(text.width())));
}

} // namespace kvt
