#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kvt::test {

namespace {

void Prepare(TVLRDraw& draw, int32_t dpi) {
    draw.SetDpix(dpi);
    draw.SetDpiy(dpi);
    draw.SetMMyToPto(static_cast<float>(dpi / 25.4));
    draw.SetDashUnits();
}

} // namespace

TRecordingContext::TRecordingContext(int32_t dpi) {
    Prepare(draw, dpi);
    draw.kC = &canvas;
    draw.kP = &paint;
    draw.aG = &graphics;
    draw.aP = &pen;
    draw.aB = &brush;
    draw.aC = &text;
}

TImageContext::TImageContext(int w, int h, int32_t dpi)
    : image(w, h, QImage::Format_ARGB32_Premultiplied) {
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    canvas = std::make_unique<TVLRPainterCanvas>(painter.get());
    graphics = std::make_unique<TVLRPainterGraphics>(painter.get());
    text = std::make_unique<TVLRPainterTextCanvas>(painter.get());
    Prepare(draw, dpi);
    draw.kC = canvas.get();
    draw.kP = &paint;
    draw.aG = graphics.get();
    draw.aP = &pen;
    draw.aB = &brush;
    draw.aC = text.get();
}

TImageContext::~TImageContext() {
    if (painter->isActive()) painter->end();
}

QImage TImageContext::Grey() {
    if (painter->isActive()) painter->end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

namespace {

bool NumberWord(const QString& w, double& v) {
    bool ok = false;
    v = w.toDouble(&ok);
    return ok;
}

// Splits a line into words, keeping a quoted text (which may hold spaces) as one word.
QStringList Words(const QString& line) {
    static const QRegularExpression re(QStringLiteral(R"([^\s"]*"[^"]*"\S*|\S+)"));
    QStringList words;
    auto it = re.globalMatch(line);
    while (it.hasNext())
        words << it.next().captured(0);
    return words;
}

bool ValuesMatch(const QString& want, const QString& got, double tol) {
    if (want == got) return true;
    const QStringList a = want.split(QRegularExpression(QStringLiteral("[,@]")));
    const QStringList b = got.split(QRegularExpression(QStringLiteral("[,@]")));
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        double x, y;
        if (a[i] == b[i]) continue;
        if (!NumberWord(a[i], x) || !NumberWord(b[i], y) || std::abs(x - y) > tol) return false;
    }
    return true;
}

} // namespace

std::vector<const TVLROp*> Named(const TVLROpLog& log, const QString& name) {
    std::vector<const TVLROp*> ops;
    for (const TVLROp& op : log.Ops)
        if (op.Name == name) ops.push_back(&op);
    return ops;
}

QRectF ArgsRect(const TVLROp& op) {
    return QRectF(QPointF(op.Args[0], op.Args[1]), QPointF(op.Args[2], op.Args[3]));
}

::testing::AssertionResult OpMatches(const TVLROp& op, const QString& expected, double tol) {
    const QString line = op.Line();
    const QStringList want = Words(expected);
    auto fail = [&](const QString& why) {
        return ::testing::AssertionFailure()
               << why.toStdString() << "\n  expected: " << expected.toStdString()
               << "\n  recorded: " << line.toStdString();
    };
    if (want.isEmpty() || want[0] != op.Name) return fail(QStringLiteral("another operation"));
    QHash<QString, QString> state;
    for (const QString& w : Words(op.State + QStringLiteral(" ") + op.Line().section(' ', -1))) {
        const qsizetype eq = w.indexOf(QLatin1Char('='));
        if (eq > 0) state.insert(w.left(eq), w.mid(eq + 1));
    }
    size_t arg = 0;
    for (qsizetype i = 1; i < want.size(); ++i) {
        const QString& w = want[i];
        double v;
        if (w.startsWith(QLatin1Char('"'))) {
            if (w.mid(1, w.size() - 2) != op.Text) return fail(QStringLiteral("another text"));
        } else if (const qsizetype eq = w.indexOf(QLatin1Char('=')); eq > 0) {
            const QString key = w.left(eq);
            if (!state.contains(key)) return fail(QStringLiteral("no ") + key);
            if (!ValuesMatch(w.mid(eq + 1), state.value(key), tol))
                return fail(QStringLiteral("another ") + key);
        } else if (NumberWord(w, v)) {
            if (arg >= op.Args.size()) return fail(QStringLiteral("fewer numbers"));
            if (std::abs(op.Args[arg] - v) > tol)
                return fail(QStringLiteral("number %1 differs").arg(arg + 1));
            ++arg;
        } else {
            return fail(QStringLiteral("cannot read the word ") + w);
        }
    }
    if (arg != op.Args.size() && arg != 0) return fail(QStringLiteral("more numbers"));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OpsMatch(const TVLROpLog& log, const QStringList& expected, double tol) {
    if (log.Ops.size() != size_t(expected.size())) {
        return ::testing::AssertionFailure()
               << expected.size() << " operations expected, " << log.Ops.size() << " recorded:\n  "
               << log.Lines().join(QStringLiteral("\n  ")).toStdString();
    }
    for (qsizetype i = 0; i < expected.size(); ++i) {
        auto r = OpMatches(log.Ops[size_t(i)], expected[i], tol);
        if (!r) return r << "\n  (operation " << (i + 1) << ")";
    }
    return ::testing::AssertionSuccess();
}

bool Painted(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QRgb p = image.pixel(x, y);
    return qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250;
}

::testing::AssertionResult RunProgram(const QString& program, const QStringList& args,
                                      QByteArray& output) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return ::testing::AssertionFailure()
               << program.toStdString() << " cannot be run (scripts/deps installs it)";
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return ::testing::AssertionFailure() << program.toStdString() << " did not finish";
    }
    output = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return ::testing::AssertionFailure()
               << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

QHash<QString, QString> PdfInfo(const QString& path) {
    QHash<QString, QString> info;
    QByteArray out;
    if (!RunProgram(QStringLiteral("pdfinfo"), {path}, out)) return info;
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0) info.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return info;
}

namespace {

QImage LoadGrey(const QString& file) {
    QImage image(file);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

QImage PdfPage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    QByteArray out;
    const QString base = dir.filePath(QStringLiteral("page"));
    if (!RunProgram(QStringLiteral("pdftoppm"),
                    // Uncompressed grey: PNG encoding was most of the time of PDF tests.
                    {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                     QString::number(page), QStringLiteral("-singlefile"), path, base},
                    out))
        return {};
    return LoadGrey(base + QStringLiteral(".pgm"));
}

QImage XpsPage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    QByteArray out;
    const QString base = dir.filePath(QStringLiteral("page"));
    if (!RunProgram(QStringLiteral("xpstopng"),
                    {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page), path,
                     base},
                    out))
        return {};
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    return files.isEmpty() ? QImage() : LoadGrey(dir.filePath(files.first()));
}

QString PythonWithPil() {
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QByteArray out;
        if (RunProgram(python, {QStringLiteral("-c"), QStringLiteral("import PIL")}, out))
            return python;
    }
    return {};
}

} // namespace kvt::test
