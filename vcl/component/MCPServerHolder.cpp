#include "vcl/component/MCPServerHolder.h"

#include "core/rtl/Exception.h"
#include "vcl/component/VelloraVCLHolder.h"
#include "vcl/document/VelloraVCL.h"

#include <limits>

namespace kvt {

TVLRMCPServerHolder::TVLRMCPServerHolder(QWidget* aParent)
    : QWidget(aParent), fServer(new TVLRMCPServer(this)) {
    setVisible(false);
    QMetaObject::invokeMethod(this, &TVLRMCPServerHolder::Load, Qt::QueuedConnection);
}

TVLRMCPServerHolder::~TVLRMCPServerHolder() {
    // The server stops its workers before the document it serves can go.
    fServer->Stop();
}

void TVLRMCPServerHolder::SetDesignMode(bool aValue) {
    fDesignMode = aValue;
    if (aValue) fServer->Stop();
    setVisible(aValue);
    updateGeometry();
}

QSize TVLRMCPServerHolder::sizeHint() const {
    return fDesignMode ? QSize(120, 40) : QSize(0, 0);
}

QSize TVLRMCPServerHolder::minimumSizeHint() const {
    return fDesignMode ? QSize(40, 32) : QSize(0, 0);
}

void TVLRMCPServerHolder::paintEvent(QPaintEvent*) {
    PaintHolder(*this, QStringLiteral("M"));
}

void TVLRMCPServerHolder::SetPort(int aValue) {
    if (aValue < 0 || aValue > std::numeric_limits<uint16_t>::max()) return;
    fServer->SetPort(static_cast<uint16_t>(aValue));
}

void TVLRMCPServerHolder::SetAIProvider(TMCPAIProvider aValue) {
    if (aValue < aiAnthropic || aValue > aiOpenRouter) return;
    fServer->SetAIProvider(static_cast<kvt::TMCPAIProvider>(aValue));
}

void TVLRMCPServerHolder::SetActive(bool aValue) {
    fActive = aValue;
    if (fLoaded) Run();
}

void TVLRMCPServerHolder::setDocumentName(const QString& aValue) {
    fDocumentName = aValue;
    if (fLoaded) BindDocument();
}

void TVLRMCPServerHolder::Load() {
    if (fLoaded) return;
    fLoaded = true;
    BindDocument();
    Run();
}

void TVLRMCPServerHolder::BindDocument() {
    if (fDesignMode) return;
    auto* holder =
        fDocumentName.isEmpty() ? nullptr : window()->findChild<TVelloraVCLHolder*>(fDocumentName);
    fServer->SetDrawLabel(holder ? holder->document() : nullptr);
}

void TVLRMCPServerHolder::Run() {
    // A form stored with Active opens no port inside Designer.
    if (fDesignMode || !fActive) {
        fServer->Stop();
        return;
    }
    try {
        fServer->Start();
    } catch (const Exception& e) {
        qWarning("Vellora MCP server holder: %s", qPrintable(e.Message()));
    }
}

} // namespace kvt
