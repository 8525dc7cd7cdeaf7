// Trees for the layouts: JSON and YAML data nested by indentation, folder trees from slash
// paths, and networks with their hosts.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <QSet>

namespace kvt {

namespace {

// The item without its YAML list marks: a "-" followed by a blank, or a "-" alone. A "-" that
// begins a value ("-3", "-x") is the value's own.
QString StripListMarks(const QString& aTrimmed) {
    qsizetype at = 0;
    const qsizetype n = aTrimmed.size();
    while (at < n && aTrimmed[at] == u'-' && (at + 1 == n || aTrimmed[at + 1].unicode() <= 32)) {
        ++at;
        while (at < n && aTrimmed[at].unicode() <= 32)
            ++at;
    }
    return aTrimmed.mid(at);
}

} // namespace

void TVLRPlantUMLParser::ParseData(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression keyValue =
        DiagramRegex(QStringLiteral(R"re(^"?([^":=]+)"?\s*[:=]\s*(.*)$)re"), false);
    const QString comma = QStringLiteral(",");
    const QString valueMarks = QStringLiteral("\"'{}[]");

    aModel.SetKind(dkMindMap);
    aModel.SetDirection(fdLeftRight);

    const QString rootId = QStringLiteral("data_root");
    aModel.AddNode(rootId, QStringLiteral("Data"), ftDatabase, true);
    // The root is shallower than any line, so it stays open.
    TDiagramOpenTree open;
    open.Push(-1, rootId);
    int64_t counter = 0;

    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        QString t = StripDiagramEnds(TrimDiagramLine(line), comma);
        if (t.isEmpty() || t == u"{" || t == u"}" || t == u"[" || t == u"]") continue;
        const qsizetype indent = DiagramIndentWeight(line);
        t = StripListMarks(t);

        QString key;
        QString value;
        if (const QRegularExpressionMatch m = keyValue.match(t); m.hasMatch()) {
            key = TrimDiagramLine(m.captured(1));
            value = TrimDiagramLine(m.captured(2));
        } else {
            key = t;
        }
        value = StripDiagramEnds(TrimDiagramLine(value), comma);
        const bool container = value.isEmpty() || value == u"{" || value == u"[";
        value = StripDiagramEnds(value, valueMarks);

        const QString parent = open.ParentFor(indent);
        const QString id = DiagramNumberedID("data_", ++counter);
        const QString text = value.isEmpty() ? key : key + DiagramCrLf() + value;
        aModel.AddNode(id, text, container ? ftPredefined : ftProcess, true);
        aModel.AddEdge(parent, id, QString(), false, TKVTDiagEdgeArrow::eaNone);
        if (container) open.Push(indent, id);
    }
}

void TVLRPlantUMLParser::ParseFiles(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression markup = DiagramRegex(QStringLiteral(R"(<[^>]+>)"), false);

    aModel.SetKind(dkMindMap);
    aModel.SetDirection(fdLeftRight);

    const QString rootId = QStringLiteral("files_root");
    aModel.AddNode(rootId, QStringLiteral("/"), ftPredefined, true);
    QSet<QString> created = {rootId};

    // Node IDs are whole paths, so their total size grows with the square of the depth: a
    // path deeper than any real file tree is cut, or one long line could exhaust memory.
    constexpr qsizetype kMaxDepth = 256;

    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        QString t = TrimDiagramLine(aLines[lineIndex]);
        if (!t.startsWith(u'/')) {
            if (!t.isEmpty()) ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }
        if (t.contains(u'<')) t.remove(markup);
        QStringList parts = t.split(u'/', Qt::SkipEmptyParts);
        const bool truncated = parts.size() > kMaxDepth;
        const bool endsWithSlash = truncated || t.endsWith(u'/');
        if (truncated) {
            parts.resize(kMaxDepth);
            aModel.AddDiagnostic(
                dsWarning, DiagramLineNumber(lineIndex), QStringLiteral("PLANTUML_PATH_TOO_DEEP"),
                QStringLiteral(
                    "The path is deeper than 256 folders; its deeper parts were ignored."),
                t.left(80));
        }

        QString parent = rootId;
        QString path;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString name = CleanDiagramLabel(TrimDiagramLine(parts[i]));
            if (name.isEmpty()) continue;
            path += u'/' + name;
            const bool folder = i < parts.size() - 1 || endsWithSlash;
            if (!created.contains(path)) {
                aModel.AddNode(path, folder ? name + u'/' : name,
                               folder ? ftPredefined : ftDocument, true);
                aModel.AddEdge(parent, path, QString(), false, TKVTDiagEdgeArrow::eaNone);
                created.insert(path);
            }
            parent = path;
        }
    }
}

void TVLRPlantUMLParser::ParseNetwork(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression networkLine =
        DiagramRegex(QStringLiteral(R"(^network\s+([\w.-]+)\s*\{?)"), true);
    static const QRegularExpression hostLine =
        DiagramRegex(QStringLiteral(R"(^([\w.-]+)\s*+(?:\[([^\]]*)\])?\s*;?$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    QString network;
    int64_t counter = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty() || t == u"{" ||
            t.compare(QLatin1String("nwdiag"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("nwdiag {"), Qt::CaseInsensitive) == 0)
            continue;

        if (const QRegularExpressionMatch m = networkLine.match(t); m.hasMatch()) {
            network = DiagramNumberedID("network_", ++counter);
            aModel.AddNode(network, m.captured(1), ftPredefined, true);
            continue;
        }
        if (t == u"}") {
            network.clear();
            continue;
        }
        const QString low = t.toLower();
        if (low.startsWith(QLatin1String("address ")) ||
            low.startsWith(QLatin1String("description ")) ||
            low.startsWith(QLatin1String("group ")))
            continue;
        if (network.isEmpty()) {
            ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }
        if (const QRegularExpressionMatch m = hostLine.match(t); m.hasMatch()) {
            const QString host = m.captured(1);
            const QString attributes = TrimDiagramLine(m.captured(2));
            QString text = host;
            if (!attributes.isEmpty())
                text += DiagramCrLf() + QString(attributes).replace(u',', DiagramCrLf());
            aModel.AddNode(host, text, ftProcess, true);
            aModel.AddEdge(network, host, QString(), false, TKVTDiagEdgeArrow::eaNone);
        } else {
            ReportUnreadPumlLine(aModel, lineIndex, t);
        }
    }
}

} // namespace kvt
