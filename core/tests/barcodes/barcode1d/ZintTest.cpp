// The symbologies zxing-cpp does not read are compared, element by element, with the symbols of
// the zint tool (narrow or wide, bar or space; the ratio of wide to narrow is the item's).
#include "core/barcodes/Barcode1D.h"
#include "core/tests/barcodes/barcode1d/SymbolReaders.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace kvt {
namespace {

using test::TElementClass;

struct ZintCase {
    QByteArray text;
    TKVTBarType type;
    bool check;
    QStringList zint; // zint's symbology and options; the data is appended
};

std::vector<std::vector<bool>> ZintOrFail(const QStringList& args) {
    const auto rows = test::ZintRows(args);
    if (!rows) {
        ADD_FAILURE() << "zint could not be run (scripts/test-deps installs it): "
                      << args.join(' ').toStdString();
        return {};
    }
    return *rows;
}

TEST(BarcodeZint, ModuleSequencesMatch) {
    const QStringList code11 = {"-b", "CODE11"};
    const QStringList msi = {"-b", "MSI_PLESSEY"};
    const QStringList indus = {"-b", "C25IND"};
    const QStringList matrix = {"-b", "C25STANDARD"};
    const ZintCase cases[] = {
        // Code 11: without our check, zint without its own; with it, zint's one check digit
        // below 10 characters and its default two from 10 on.
        {"0123456789-", btCODE11, false, code11 + QStringList{"--vers=2"}},
        {"123", btCODE11, true, code11 + QStringList{"--vers=1"}},
        {"123456789", btCODE11, true, code11 + QStringList{"--vers=1"}},
        {"1234567890", btCODE11, true, code11},
        {"12345678901", btCODE11, true, code11},
        {"98-7654-3210-55", btCODE11, true, code11},
        // MSI with and without its modulo-10 check.
        {"0123456789", btMSI, false, msi},
        {"1234567", btMSI, true, msi + QStringList{"--vers=1"}},
        {"80523", btMSI, true, msi + QStringList{"--vers=1"}},
        // Industrial and Matrix 2 of 5, with and without the check digit.
        {"0123456789", btINDUS_25, false, indus},
        {"123", btINDUS_25, true, indus + QStringList{"--vers=1"}},
        {"0123456789", btMATRIX_25, false, matrix},
        {"87654", btMATRIX_25, true, matrix + QStringList{"--vers=1"}},
    };
    for (const auto& c : cases) {
        const test::TEncoded e = test::Encode(c.text, c.type, c.check);
        ASSERT_TRUE(e.valid) << c.text.toStdString();
        const auto rows = ZintOrFail(c.zint + QStringList{"-d", QString::fromLatin1(c.text)});
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<TElementClass> ours = test::PatternElements(e.pattern);
        const std::vector<TElementClass> theirs = test::ZintElements(rows[0]);
        EXPECT_EQ(test::Describe(ours), test::Describe(theirs))
            << c.zint.join(' ').toStdString() << " " << c.text.toStdString();
    }
}

// Matrix 2 of 5 module by module at zint's wide-to-narrow ratio of 3: the start and stop bars
// are four modules wide, the data characters and the check digit as zint draws them.
TEST(BarcodeZint, Matrix25ModuleWidthsMatch) {
    const auto widths = [](const QByteArray& pattern) {
        std::string out;
        for (char c : pattern) {
            TKVTDrawWidth w = dw1;
            TKVTDrawBar kind = dbW;
            TBarcode::FillBarData(c, w, kind);
            const char* const modules[] = {"1", "3", "2", "3", "4", "1.5"}; // by TKVTDrawWidth
            out += modules[w];
            out += ' ';
        }
        return out;
    };
    const struct {
        QByteArray text;
        bool check;
    } cases[] = {{"0123456789", false}, {"87654", true}, {"1", false}};
    for (const auto& c : cases) {
        const test::TEncoded e = test::Encode(c.text, btMATRIX_25, c.check);
        ASSERT_TRUE(e.valid) << c.text.toStdString();
        QStringList args = {"-b", "C25STANDARD", "-d", QString::fromLatin1(c.text)};
        if (c.check) args << "--vers=1";
        const auto rows = ZintOrFail(args);
        ASSERT_EQ(rows.size(), 1u);
        std::string theirs;
        const std::vector<bool>& row = rows[0];
        for (std::size_t i = 0; i < row.size();) {
            std::size_t j = i;
            while (j < row.size() && row[j] == row[i])
                ++j;
            theirs += std::to_string(j - i) + ' ';
            i = j;
        }
        QByteArray ours = e.pattern;
        while (!ours.isEmpty() && !std::isalpha(static_cast<unsigned char>(ours.back())))
            ours.chop(1); // trailing spaces only widen the quiet zone
        // zint's last hex digit may pad with light modules: compare up to our last bar.
        EXPECT_EQ(theirs.substr(0, widths(ours).size()), widths(ours)) << c.text.toStdString();
        EXPECT_TRUE(ours.startsWith("W1N1N1") && ours.endsWith("W1N1N"));
    }
}

// POSTNET carries its information in the bar heights: compare full and half bars. The data
// given to us includes the check digit that zint adds itself.
TEST(BarcodeZint, PostnetBarHeightsMatch) {
    for (const QByteArray zip : {"12345", "555551237", "12345678901", "00000"}) {
        int sum = 0;
        for (char c : zip)
            sum += c - '0';
        const QByteArray text = zip + char('0' + (10 - sum % 10) % 10);
        const test::TEncoded e = test::Encode(text, btPOSTNET, false);
        ASSERT_TRUE(e.valid);
        std::string ours;
        for (char c : e.pattern)
            if (c == 'N' || c == 'A') ours += c == 'N' ? 'T' : 's';

        const auto rows = ZintOrFail({"-b", "POSTNET", "-d", QString::fromLatin1(zip)});
        ASSERT_EQ(rows.size(), 2u);
        std::string theirs;
        for (std::size_t x = 0; x < rows[1].size(); ++x)
            if (rows[1][x]) theirs += x < rows[0].size() && rows[0][x] ? 'T' : 's';
        EXPECT_EQ(ours, theirs) << zip.toStdString();
    }
}

} // namespace
} // namespace kvt
