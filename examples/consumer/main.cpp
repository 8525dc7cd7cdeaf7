// vellora-consumer OUT.png: a label with a text and a QR code, written to a PNG.
#include "core/document/settings/Measure.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    kvt::KVTDrawStartup(); // after the QGuiApplication exists
    if (argc != 2) return std::fprintf(stderr, "usage: vellora-consumer OUT.png\n"), 2;
    kvt::TVLRShared doc;
    doc.Measure()->SetLabelSizeMM(60, 30);
    auto* text = kvt::TVLRFactory::AddBaseText(doc, 4000, 6000); // micrometres
    dynamic_cast<kvt::IKVTText&>(*text).SetText(QStringLiteral("Hello from Vellora"));
    dynamic_cast<kvt::IKVTFont&>(*text).SetFontHeight(3.5f); // millimetres
    kvt::TVLRFactory::AddBaseQRCode(doc, 40000, 8000, QStringLiteral("https://example.org/"));

    kvt::TVLRExportOptions png;
    png.Kind = kvt::exPNG;
    png.FileName = QString::fromLocal8Bit(argv[1]);
    png.Scale = 2;                                  // 192 dpi
    png.Fit = true;                                 // the drawing, not the whole paper
    auto job = kvt::TVLRExportJob::Start(doc, png); // renders on a worker thread
    job->Wait();                                    // or connect to its Finished signal
    const kvt::TVLRJobResult result = job->Result();
    if (result.Outcome != kvt::TVLRJobOutcome::Done)
        return std::fprintf(stderr, "%s\n", qPrintable(result.Error)), 1;
    return 0;
}
