#include "core/rtl/Exception.h"
#include "draw/document/PrintQueue.h"

#include <QFile>
#include <cups/cups.h>
#include <memory>

namespace kvt {

namespace {

struct THttpClose {
    void operator()(http_t* aHttp) const { httpClose(aHttp); }
};
using THttp = std::unique_ptr<http_t, THttpClose>;

[[noreturn]] void Refuse(const QString& aPrinter, const QString& aReason) {
    throw Exception(QStringLiteral("Cannot print on \"%1\": %2").arg(aPrinter, aReason));
}

QString LastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? QString::fromUtf8(text)
                         : QStringLiteral("the print system gave no reason");
}

// A connection of the calling thread's own to the scheduler the environment names.
THttp Connect(const QString& aPrinter) {
    THttp http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                            nullptr));
    if (!http)
        Refuse(aPrinter, QStringLiteral("the print system at %1 cannot be reached")
                             .arg(QString::fromUtf8(cupsServer())));
    return http;
}

class TCupsQueue final : public TVLRPrintQueue {
public:
    QStringList Printers() override {
        QStringList names;
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < count; ++i)
            if (!dests[i].instance) names << QString::fromUtf8(dests[i].name);
        cupsFreeDests(count, dests);
        return names;
    }

    int32_t Submit(const QString& aPrinter, const QString& aFile, const QString& aTitle,
                   const TVLRQueueSettings& aSettings,
                   const std::function<bool()>& aCancelled) override {
        QFile file(aFile);
        if (!file.open(QIODevice::ReadOnly))
            Refuse(aPrinter,
                   QStringLiteral("the spooled pages cannot be read (%1)").arg(file.errorString()));
        const QByteArray name = aPrinter.toUtf8();
        const QByteArray title = aTitle.toUtf8();
        cups_option_t* options = nullptr;
        int count = 0;
        count = cupsAddIntegerOption("copies", std::max(1, aSettings.Copies), count, &options);
        const QByteArray media = !aSettings.PaperKey.isEmpty() ? aSettings.PaperKey.toUtf8()
                                 : aSettings.PaperShortMM > 0
                                     ? QStringLiteral("Custom.%1x%2mm")
                                           .arg(aSettings.PaperShortMM, 0, 'f', 2)
                                           .arg(aSettings.PaperLongMM, 0, 'f', 2)
                                           .toUtf8()
                                     : QByteArray();
        if (!media.isEmpty()) count = cupsAddOption("media", media.constData(), count, &options);

        THttp http = Connect(aPrinter);
        const int job =
            cupsCreateJob(http.get(), name.constData(), title.constData(), count, options);
        cupsFreeOptions(count, options);
        if (job <= 0) Refuse(aPrinter, LastError());

        // From here on a job exists: every way out but the last withdraws it.
        bool withdraw = true;
        QString error;
        if (cupsStartDocument(http.get(), name.constData(), job, title.constData(), CUPS_FORMAT_PDF,
                              1) != HTTP_STATUS_CONTINUE) {
            error = LastError();
        } else {
            QByteArray chunk;
            while (error.isEmpty() && !(aCancelled && aCancelled())) {
                chunk = file.read(64 * 1024);
                if (chunk.isEmpty()) {
                    if (file.error() != QFileDevice::NoError) error = file.errorString();
                    break;
                }
                if (cupsWriteRequestData(http.get(), chunk.constData(),
                                         static_cast<size_t>(chunk.size())) != HTTP_STATUS_CONTINUE)
                    error = LastError();
            }
            if (error.isEmpty() && file.atEnd() && !(aCancelled && aCancelled())) {
                const ipp_status_t status = cupsFinishDocument(http.get(), name.constData());
                if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
                    withdraw = false;
                else
                    error = LastError();
            }
        }
        if (withdraw) {
            // The request in flight is abandoned with its connection; the job goes on another.
            http.reset();
            try {
                Withdraw(aPrinter, job);
            } catch (const Exception&) {
                if (error.isEmpty()) throw;
            }
            if (!error.isEmpty()) Refuse(aPrinter, error);
            return 0;
        }
        return job;
    }

    void Withdraw(const QString& aPrinter, int32_t aJob) override {
        THttp http = Connect(aPrinter);
        if (cupsCancelJob2(http.get(), aPrinter.toUtf8().constData(), aJob, 0) >
            IPP_STATUS_OK_EVENTS_COMPLETE)
            throw Exception(QStringLiteral("Cannot withdraw job %1 from \"%2\": %3")
                                .arg(aJob)
                                .arg(aPrinter, LastError()));
    }
};

} // namespace

TVLRPrintQueue& TVLRPrintQueue::System() {
    static TCupsQueue queue;
    return queue;
}

} // namespace kvt
