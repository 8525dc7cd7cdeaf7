#include "core/barcodes/Barcode1D.h"
#include "core/rtl/CodePage.h"

namespace kvt {

namespace {

QString SymbologyName(TKVTBarType type) {
    switch (type) {
    case btEAN13: return QStringLiteral("EAN-13");
    case btEAN8: return QStringLiteral("EAN-8");
    case btUPCA: return QStringLiteral("UPC-A");
    case btUPCE0: return QStringLiteral("UPC-E");
    case btCODE39: return QStringLiteral("Code 39");
    case btCODE39EX: return QStringLiteral("Code 39 full ASCII");
    case btCODE93: return QStringLiteral("Code 93");
    case btCODE93EX: return QStringLiteral("Code 93 full ASCII");
    case btCODABAR: return QStringLiteral("Codabar");
    case btEAN128A: return QStringLiteral("GS1-128 set A");
    case btEAN128B: return QStringLiteral("GS1-128 set B");
    case btEAN128C: return QStringLiteral("GS1-128 set C");
    case btEAN128AUTO: return QStringLiteral("GS1-128");
    case btCODE128A: return QStringLiteral("Code 128 set A");
    case btCODE128B: return QStringLiteral("Code 128 set B");
    case btCODE128C: return QStringLiteral("Code 128 set C");
    case btCODE128AUTO: return QStringLiteral("Code 128");
    case btINTER_25: return QStringLiteral("Interleaved 2 of 5");
    case btINDUS_25: return QStringLiteral("Industrial 2 of 5");
    case btMATRIX_25: return QStringLiteral("Matrix 2 of 5");
    case btCODE11: return QStringLiteral("Code 11");
    case btMSI: return QStringLiteral("MSI");
    case btPOSTNET: return QStringLiteral("POSTNET");
    }
    return QStringLiteral("this symbology");
}

// The digits of the fixed-length symbologies without their check digit.
int BodyLength(TKVTBarType type) {
    switch (type) {
    case btEAN13: return 12;
    case btEAN8: return 7;
    case btUPCA: return 11;
    case btUPCE0: return 7;
    default: return 0;
    }
}

} // namespace

QString TBarcode::InvalidCodeReason(const QByteArray& Cod, TKVTBarType CodeType, bool fCheckSum,
                                    bool fIgnoreParentheses) {
    if (IsValidCode(Cod, CodeType, fCheckSum, fIgnoreParentheses)) return {};
    if (Cod.isEmpty() && !HasFixedLength(CodeType))
        return QStringLiteral("The text is empty: %1 needs at least one character")
            .arg(SymbologyName(CodeType));
    // Every symbology takes a character for itself alone, whatever stands around it; a
    // character refused alone is the one to change.
    for (qsizetype i = 0; i < Cod.size(); ++i) {
        const QByteArray one(1, Cod[i]);
        if (IsValidCode(one, CodeType, true, fIgnoreParentheses)) continue;
        const auto code = static_cast<unsigned char>(Cod[i]);
        // Printable characters as themselves (the text is Windows-1252), controls by code.
        const QString shown =
            code >= 0x20 && code != 0x7F
                ? QStringLiteral("\"%1\" (code %2)").arg(QChar(Win1252ToUnicode(code))).arg(code)
                : QStringLiteral("code %1").arg(code);
        return QStringLiteral("The character %1 at position %2 cannot be written in %3")
            .arg(shown)
            .arg(i + 1)
            .arg(SymbologyName(CodeType));
    }
    const int body = BodyLength(CodeType);
    if (CodeType == btUPCE0 && Cod.size() >= 7 && Cod[0] != '0')
        return QStringLiteral("UPC-E takes number system 0: the text must start with 0");
    if (body > 0)
        return fCheckSum ? QStringLiteral("%1 takes at most %2 digits (the check digit is "
                                          "computed); the text has %3")
                               .arg(SymbologyName(CodeType))
                               .arg(body + 1)
                               .arg(Cod.size())
                         : QStringLiteral("%1 takes exactly %2 digits, the check digit "
                                          "included; the text has %3")
                               .arg(SymbologyName(CodeType))
                               .arg(body + 1)
                               .arg(Cod.size());
    return QStringLiteral("The text cannot be written in %1").arg(SymbologyName(CodeType));
}

} // namespace kvt
