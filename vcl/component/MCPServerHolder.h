#pragma once

// The MCP server component as a widget for forms laid out in Designer: the holder owns a
// TVLRMCPServer and carries its settings. At run time, after setupUi (a posted call), it binds
// the server to the document of the holder named by documentName and starts it when Active
// is set; in design mode it never starts it. The bearer token and the AI key are not
// designable: secrets come from code or configuration, never from a form file.

#include "core/mcp/MCPServer.h"

#include <QString>
#include <QWidget>

namespace kvt {

class TVLRMCPServerHolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString BindAddress READ BindAddress WRITE SetBindAddress)
    Q_PROPERTY(QString EndpointPath READ EndpointPath WRITE SetEndpointPath)
    Q_PROPERTY(QString ServerName READ ServerName WRITE SetServerName)
    Q_PROPERTY(QString ServerVersion READ ServerVersion WRITE SetServerVersion)
    Q_PROPERTY(QString AllowedOrigins READ AllowedOrigins WRITE SetAllowedOrigins)
    Q_PROPERTY(bool LogPayloads READ LogPayloads WRITE SetLogPayloads)
    Q_PROPERTY(int MaxRequestBytes READ MaxRequestBytes WRITE SetMaxRequestBytes)
    Q_PROPERTY(int ToolListCacheTTL READ ToolListCacheTTL WRITE SetToolListCacheTTL)
    Q_PROPERTY(QString Instructions READ Instructions WRITE SetInstructions)
    Q_PROPERTY(TMCPAIProvider AIProvider READ AIProvider WRITE SetAIProvider)
    Q_PROPERTY(QString AIModel READ AIModel WRITE SetAIModel)
    Q_PROPERTY(int AIMaxTokens READ AIMaxTokens WRITE SetAIMaxTokens)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QString documentName READ documentName WRITE setDocumentName)
    Q_PROPERTY(QString AuthToken READ AuthToken WRITE SetAuthToken DESIGNABLE false)
    Q_PROPERTY(QString AIApiKey READ AIApiKey WRITE SetAIApiKey DESIGNABLE false)

public:
    enum TMCPAIProvider { aiAnthropic, aiOpenAI, aiGemini, aiOpenRouter };
    Q_ENUM(TMCPAIProvider)

    explicit TVLRMCPServerHolder(QWidget* aParent = nullptr);
    ~TVLRMCPServerHolder() override;

    TVLRMCPServer* server() { return fServer; }
    // Designer's face: shown, the server never started.
    void SetDesignMode(bool aValue);
    bool DesignMode() const { return fDesignMode; }

    int Port() const { return fServer->Port(); }
    void SetPort(int aValue);
    QString BindAddress() const { return fServer->BindAddress(); }
    void SetBindAddress(const QString& aValue) { fServer->SetBindAddress(aValue); }
    QString EndpointPath() const { return fServer->EndpointPath(); }
    void SetEndpointPath(const QString& aValue) { fServer->SetEndpointPath(aValue); }
    QString ServerName() const { return fServer->ServerName(); }
    void SetServerName(const QString& aValue) { fServer->SetServerName(aValue); }
    QString ServerVersion() const { return fServer->ServerVersion(); }
    void SetServerVersion(const QString& aValue) { fServer->SetServerVersion(aValue); }
    QString AllowedOrigins() const { return fServer->AllowedOrigins(); }
    void SetAllowedOrigins(const QString& aValue) { fServer->SetAllowedOrigins(aValue); }
    bool LogPayloads() const { return fServer->LogPayloads(); }
    void SetLogPayloads(bool aValue) { fServer->SetLogPayloads(aValue); }
    int MaxRequestBytes() const { return fServer->MaxRequestBytes(); }
    void SetMaxRequestBytes(int aValue) { fServer->SetMaxRequestBytes(aValue); }
    int ToolListCacheTTL() const { return fServer->ToolListCacheTTL(); }
    void SetToolListCacheTTL(int aValue) { fServer->SetToolListCacheTTL(aValue); }
    QString Instructions() const { return fServer->Instructions(); }
    void SetInstructions(const QString& aValue) { fServer->SetInstructions(aValue); }
    TMCPAIProvider AIProvider() const { return static_cast<TMCPAIProvider>(fServer->AIProvider()); }
    void SetAIProvider(TMCPAIProvider aValue);
    QString AIModel() const { return fServer->AIModel(); }
    void SetAIModel(const QString& aValue) { fServer->SetAIModel(aValue); }
    int AIMaxTokens() const { return fServer->AIMaxTokens(); }
    void SetAIMaxTokens(int aValue) { fServer->SetAIMaxTokens(aValue); }
    QString AuthToken() const { return fServer->AuthToken(); }
    void SetAuthToken(const QString& aValue) { fServer->SetAuthToken(aValue); }
    QString AIApiKey() const { return fServer->AIApiKey(); }
    void SetAIApiKey(const QString& aValue) { fServer->SetAIApiKey(aValue); }
    // The stored wish: the server runs only at run time, once loaded.
    bool Active() const { return fActive; }
    void SetActive(bool aValue);
    QString documentName() const { return fDocumentName; }
    void setDocumentName(const QString& aValue);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void Load();
    void BindDocument();
    void Run();

    TVLRMCPServer* fServer;
    bool fLoaded = false;
    bool fDesignMode = false;
    bool fActive = false;
    QString fDocumentName;
};

} // namespace kvt
