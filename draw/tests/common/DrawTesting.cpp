#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Spawned with posix_spawn rather than QProcess: the race detector follows posix_spawn, while
// QProcess's own way of starting a child leaves the detector blind to this thread's locks
// afterwards, so every threaded test after a probe would report false races.
::testing::AssertionResult RunProgram(const QString& program, const QStringList& args,
                                      QByteArray& output) {
    output.clear();
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return ::testing::AssertionFailure() << "no pipe";
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return ::testing::AssertionFailure() << "no pipe";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const std::string name = program.toStdString();
    std::vector<std::string> words{name};
    for (const QString& a : args)
        words.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        return ::testing::AssertionFailure()
               << name << " cannot be run (scripts/test-deps installs it)";
    }
    QByteArray errors;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    int open = 2;
    while (open > 0) {
        const qint64 left = 120000 - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        const int ready = poll(fds, 2, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        for (pollfd& f : fds) {
            if (f.fd < 0 || f.revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(f.fd, buffer, sizeof buffer);
            if (n > 0) {
                (f.fd == out[0] ? output : errors).append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                close(f.fd);
                f.fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return ::testing::AssertionFailure() << name << " did not finish";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << name << " failed: " << errors.toStdString();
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
