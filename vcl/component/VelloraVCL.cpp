#include "vcl/component/VelloraVCL.h"

#include "draw/mcp/MCPDefaultTools.h"
#include "vcl/component/DocumentDialogsVCL.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/Settings.h"
#include "vcl/editor/Editor.h"

#include <QGuiApplication>
#include <QScreen>

namespace kvt {

TVelloraVCL::TVelloraVCL(QObject* aOwner) : TVLRShared(aOwner) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetDPI(static_cast<int32_t>(screen->logicalDotsPerInchX()),
               static_cast<int32_t>(screen->logicalDotsPerInchY()));
    SetDialogs(std::make_unique<TVLRDocumentDialogsVCL>(*this));
    KVTMCPInstallDefaultTools();
    ConnectEvents(true);
}

TVelloraVCL::~TVelloraVCL() {
    // The core goes on raising events while it takes itself apart; the signals are gone by
    // then.
    ConnectEvents(false);
}

void TVelloraVCL::SetUnitsValue(int aValue) {
    if (aValue >= unMM && aValue <= unYd) SetUnits(static_cast<TKVTUnits>(aValue));
}

void TVelloraVCL::SetEditorModeValue(int aValue) {
    if (aValue >= emLabelling && aValue <= emInteractive)
        SetEditorMode(static_cast<TKVTEditorMode>(aValue));
}

void TVelloraVCL::ConnectEvents(bool aOn) {
    TVLRBaseLabel& doc = *this;
    if (!aOn) {
        doc.OnAfterPrint = nullptr;
        doc.OnBeforePrint = nullptr;
        doc.OnInfoMsg = nullptr;
        doc.OnUndoRedoEvent = nullptr;
        TVLRShared::OnComposeImage = nullptr;
        doc.OnSelectItem = nullptr;
        doc.OnUnSelectItem = nullptr;
        doc.OnLabelRotate = nullptr;
        return;
    }
    doc.OnAfterPrint = [this](QObject* aSender) { emit OnAfterPrint(aSender); };
    doc.OnBeforePrint = [this](QObject* aSender) { emit OnBeforePrint(aSender); };
    doc.OnInfoMsg = [this](QObject* aSender, const QString& aAction, const QString& aState) {
        emit OnInfoMsg(aSender, aAction, aState);
    };
    doc.OnUndoRedoEvent = [this](QObject* aSender, bool aEmptyUndo, bool aEmptyRedo) {
        emit OnUndoRedoEvent(aSender, aEmptyUndo, aEmptyRedo);
    };
    TVLRShared::OnComposeImage = [this](QObject* aSender) { emit OnComposeImage(aSender); };
    doc.OnSelectItem = [this](QObject* aSender, TVLRBaseItem* aItem) {
        emit OnSelectItem(aSender, aItem);
    };
    doc.OnUnSelectItem = [this](QObject* aSender, TVLRBaseItem* aItem) {
        emit OnUnSelectItem(aSender, aItem);
    };
    doc.OnLabelRotate = [this](QObject* aSender) { emit OnLabelRotate(aSender); };
}

void InstallSettingsDialog(TVLRBaseEditor& aEditor) {
    aEditor.SettingsDialog = [&aEditor](TEditorSettingsModel& aModel) {
        TfSettings form(&aEditor);
        form.Ini(aModel);
        if (DialogServices().Exec(form, aEditor.Vellora()) != QDialog::Accepted) return false;
        aModel = form.Model();
        return true;
    };
}

} // namespace kvt
