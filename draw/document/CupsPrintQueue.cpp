#include "core/rtl/Exception.h"
#include "draw/document/PrintQueue.h"

#include <QFile>
#include <cstring>
#include <cups/cups.h>
#include <memory>
#include <utility>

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

// The scheduler the environment names, as the user knows it: a socket's path, or host:port.
QString ServerName() {
    const QString server = QString::fromUtf8(cupsServer());
    return server.startsWith(u'/') ? server : QStringLiteral("%1:%2").arg(server).arg(ippPort());
}

QString UnreachableText() {
    return QStringLiteral("the print system at %1 cannot be reached").arg(ServerName());
}

// A connection of the calling thread's own to the scheduler the environment names; nullptr
// when it cannot be reached.
THttp TryConnect() {
    return THttp(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr));
}

THttp Connect(const QString& aPrinter) {
    THttp http = TryConnect();
    if (!http) Refuse(aPrinter, UnreachableText());
    return http;
}

struct TIppDelete {
    void operator()(ipp_t* aIpp) const { ippDelete(aIpp); }
};
using TIpp = std::unique_ptr<ipp_t, TIppDelete>;

// The request of operation aOperation about aPrinter's queue (and job aJob when > 0), answered;
// nullptr when the scheduler did not answer it.
TIpp Ask(http_t* aHttp, ipp_op_t aOperation, const QString& aPrinter, int32_t aJob) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                     "/printers/%s", aPrinter.toUtf8().constData());
    ipp_t* request = ippNewRequest(aOperation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    if (aJob > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", aJob);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    TIpp response(cupsDoRequest(aHttp, request, "/"));
    if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

// The values of attribute aName in aResponse, joined by ", "; "none" counts as no value.
QString Values(ipp_t* aResponse, const char* aName) {
    QStringList values;
    if (ipp_attribute_t* a = ippFindAttribute(aResponse, aName, IPP_TAG_ZERO))
        for (int i = 0; i < ippGetCount(a); ++i)
            if (const char* v = ippGetString(a, i, nullptr); v && *v && strcmp(v, "none") != 0)
                values << QString::fromUtf8(v);
    return values.join(QStringLiteral(", "));
}

int StateOf(ipp_t* aResponse, const char* aName) {
    ipp_attribute_t* a = ippFindAttribute(aResponse, aName, IPP_TAG_ENUM);
    return a ? ippGetInteger(a, 0) : 0;
}

// Why aPrinter did not take a job: its refusal with the reason it was given, when it rejects
// jobs; else the scheduler's last error.
QString RejectedReason(http_t* aHttp, const QString& aPrinter) {
    const QString error = LastError();
    TIpp printer = Ask(aHttp, IPP_OP_GET_PRINTER_ATTRIBUTES, aPrinter, 0);
    if (!printer) return error;
    ipp_attribute_t* accepting =
        ippFindAttribute(printer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (!accepting || ippGetBoolean(accepting, 0)) return error;
    const QString why = Values(printer.get(), "printer-state-message");
    return why.isEmpty() ? QStringLiteral("the printer rejects jobs")
                         : QStringLiteral("the printer rejects jobs (%1)").arg(why);
}

// Why a job is on hold, in words: the scheduler's reason keywords as the user reads them.
QString HoldText(const QString& aReasons) {
    static const std::pair<const char*, const char*> kWords[] = {
        {"job-hold-until-specified", "until it is released"},
        {"job-held-for-authentication", "until its user is authenticated"},
        {"job-held-for-review", "until it is reviewed"},
        {"job-incoming", "while it arrives"},
        {"job-data-insufficient", "until all of its data has arrived"},
    };
    QStringList words;
    for (const QString& reason : aReasons.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        for (const auto& [key, text] : kWords)
            if (reason == QLatin1String(key)) words << QString::fromLatin1(text);
    if (words.isEmpty()) return QStringLiteral("the job is on hold");
    return QStringLiteral("the job is on hold %1").arg(words.join(QStringLiteral(" and ")));
}

class TCupsQueue final : public TVLRPrintQueue {
public:
    TVLRPrinterOffer Offer() override {
        TVLRPrinterOffer offer;
        THttp http = TryConnect();
        if (!http) {
            offer.Unreachable = UnreachableText();
            return offer;
        }
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(http.get(), &dests);
        // No queue and a failed request: the scheduler went while it was asked.
        if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
            cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            offer.Unreachable = UnreachableText();
        for (int i = 0; i < count; ++i) {
            if (dests[i].instance) continue;
            offer.Printers << QString::fromUtf8(dests[i].name);
            if (dests[i].is_default) offer.Default = offer.Printers.constLast();
        }
        cupsFreeDests(count, dests);
        return offer;
    }

    TVLRQueuedJob Follow(const QString& aPrinter, int32_t aJob) override {
        TVLRQueuedJob out;
        THttp http = TryConnect();
        if (!http) return out;
        TIpp job = Ask(http.get(), IPP_OP_GET_JOB_ATTRIBUTES, aPrinter, aJob);
        if (!job) return out;
        const auto said = [&](const QString& aWhat, const QString& aWhy) {
            return aWhy.isEmpty() ? aWhat : QStringLiteral("%1 (%2)").arg(aWhat, aWhy);
        };
        const int state = StateOf(job.get(), "job-state");
        switch (state) {
        case IPP_JSTATE_COMPLETED: out.State = TVLRQueuedJob::Printed; return out;
        case IPP_JSTATE_ABORTED: {
            QString why = Values(job.get(), "job-printer-state-message");
            if (why.isEmpty()) why = Values(job.get(), "job-state-reasons");
            out.State = TVLRQueuedJob::Failed;
            out.Reason = said(QStringLiteral("the print system gave the job up"), why);
            return out;
        }
        case IPP_JSTATE_CANCELED:
            out.State = TVLRQueuedJob::Failed;
            out.Reason = QStringLiteral("the job was cancelled at the print system");
            return out;
        default: break;
        }
        // Pending, printing or held: a stopped printer says why first (a back end that failed
        // stops it, as a user does), then a job on hold; else the printer is working on it.
        out.State = TVLRQueuedJob::Waiting;
        TIpp printer = Ask(http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, aPrinter, 0);
        if (printer && StateOf(printer.get(), "printer-state") == IPP_PSTATE_STOPPED) {
            QString why = Values(printer.get(), "printer-state-message");
            if (why.isEmpty()) why = Values(printer.get(), "printer-state-reasons");
            out.State = TVLRQueuedJob::Held;
            out.Reason = said(QStringLiteral("the printer is stopped"), why);
        } else if (state == IPP_JSTATE_HELD) {
            out.State = TVLRQueuedJob::Held;
            out.Reason = HoldText(Values(job.get(), "job-state-reasons"));
        } else {
            QString message = Values(job.get(), "job-printer-state-message");
            if (message.isEmpty() && printer)
                message = Values(printer.get(), "printer-state-message");
            out.Message = message;
            if (ipp_attribute_t* a =
                    ippFindAttribute(job.get(), "time-at-processing", IPP_TAG_INTEGER))
                out.Started = ippGetInteger(a, 0);
        }
        return out;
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
        if (job <= 0) Refuse(aPrinter, RejectedReason(http.get(), aPrinter));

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
