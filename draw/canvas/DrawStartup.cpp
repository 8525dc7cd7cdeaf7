#include "draw/canvas/DrawStartup.h"

#include "draw/canvas/TextMetrics.h"

#include <QFont>
#include <QRawFont>

namespace kvt {

namespace {

struct TSubstitution {
    const char* family;
    const char* with;
};

// Metric-compatible faces: layouts measured here match the documents' own.
constexpr TSubstitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"}, {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
};

} // namespace

void KVTDrawStartup() {
    for (const TSubstitution& s : kSubstitutions)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.with));
    TVLRCalc::Reset();
}

QString KVTDrawFontProblem() {
    const QString family = QRawFont::fromFont(QFont(QStringLiteral("Arial"))).familyName();
    if (family.compare(QLatin1String("Liberation Sans"), Qt::CaseInsensitive) == 0) return {};
    return QStringLiteral("\"Arial\" resolves to \"%1\", not \"Liberation Sans\": text metrics "
                          "would differ. Install fonts-liberation2 (scripts/deps).")
        .arg(family);
}

} // namespace kvt
