#include "core/diagrams/DiagramReaderCommon.h"

#include <QLatin1String>

namespace kvt {

QString DiagramNumberedID(const char* aPrefix, int64_t aCounter) {
    return QLatin1String(aPrefix) + QString::number(aCounter);
}

int32_t DiagramLineNumber(qsizetype aIndex) {
    return aIndex < INT32_MAX ? static_cast<int32_t>(aIndex + 1) : INT32_MAX;
}

void ReportUnreadDiagramLine(TVLRDiagramModel& aModel, int32_t aLine, const QString& aCode,
                             const QString& aSource) {
    aModel.AddDiagnostic(dsWarning, aLine, aCode,
                         QStringLiteral("The line was not recognized and was ignored."), aSource);
}

void UmlRelationEnds(QStringView aToken, TKVTDiagEdgeArrow& aFrom, TKVTDiagEdgeArrow& aTo) {
    using Arrow = TKVTDiagEdgeArrow;
    aFrom = Arrow::eaNone;
    aTo = Arrow::eaNone;
    if (aToken.startsWith(u'<'))
        aFrom = Arrow::eaArrow;
    else if (aToken.endsWith(u'>'))
        aTo = Arrow::eaArrow;
    if (aToken.startsWith(u'*'))
        aFrom = Arrow::eaFillRhombus;
    else if (aToken.endsWith(u'*'))
        aTo = Arrow::eaFillRhombus;
    else if (aToken.startsWith(u'o'))
        aFrom = Arrow::eaRhombus;
    else if (aToken.endsWith(u'o'))
        aTo = Arrow::eaRhombus;
}

QString AddStateTransitionEnd(TVLRDiagramModel& aModel, const QString& aName, bool aSource) {
    if (aName == u"[*]") {
        const QString id = aSource ? QStringLiteral("__start__") : QStringLiteral("__end__");
        aModel.AddNode(id, QString(), aSource ? ftStart : ftEnd, true);
        return id;
    }
    aModel.AddNode(aName, QString(), ftProcess, false);
    return aName;
}

void AddSeqMessage(TVLRDiagramModel& aModel, const QString& aFrom, const QString& aTo,
                   const QString& aText, bool aDotted, TKVTSeqArrow aArrow) {
    TKVTSeqEvent event;
    event.EventType = seMessage;
    event.FromActor = aFrom;
    event.ToActor = aTo;
    event.Text = aText;
    event.Dotted = aDotted;
    event.Arrow = aArrow;
    aModel.AddParticipant(aFrom, QString());
    aModel.AddParticipant(aTo, QString());
    aModel.AddSeqEvent(event);
}

void AddSeqNote(TVLRDiagramModel& aModel, const QString& aPosition, const QString& aFirst,
                const QString& aSecond, const QString& aText) {
    TKVTSeqEvent event;
    event.EventType = seNote;
    event.NotePosition = aPosition;
    event.FromActor = aFirst;
    event.ToActor = aSecond;
    event.Text = aText;
    aModel.AddParticipant(aFirst, QString());
    aModel.AddSeqEvent(event);
}

} // namespace kvt
