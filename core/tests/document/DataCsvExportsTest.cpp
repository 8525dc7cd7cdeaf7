// The CSV source over files as spreadsheets export them: RFC 4180 quoting with separators,
// doubled quotes and line breaks inside cells, CRLF and LF, a byte-order mark, empty cells, a
// last line without a line break, and a large file.
//
// The three exports were written by Python's csv module (Excel and Excel-tab dialects) from the
// rows of kRows; its reader gives back exactly these rows.

#include "TestFiles.h"
#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::Fixture;
using test::TTestLabel;

const QStringList kRows[] = {
    {"Name", "Address", "Note", "Qty"},
    {u"Zoë Müller"_qs, u"Hauptstraße 5\nKöln"_qs, "says \"hi\", twice", "2"},
    {"Bob", "", "", ""},
    {"Ann, Jr.", "Line1\r\nLine2", u"€ 5"_qs, "1"},
};

class DataCsvExports : public ::testing::Test {
protected:
    TVLRData& Open(const QString& file, TKVTCsvSep sep, bool header = true) {
        TVLRData& d = *doc.Data();
        EXPECT_TRUE(d.SetCsvData(file, header, sep, scqDoubleQuotes));
        d.SetDataSel(QStringLiteral("CsvFile"));
        d.SetLinkData(true);
        d.Reset();
        return d;
    }
    QTemporaryDir fDir;
    TTestLabel doc;
};

TEST_F(DataCsvExports, SpreadsheetExportsGiveTheirRows) {
    const struct {
        const char* File;
        TKVTCsvSep Sep;
    } cases[] = {
        // comma, CRLF, BOM, no line break after the last line
        {"excel_utf8_bom_multiline.csv", scvComma},
        // semicolon, LF, Windows-1252 without BOM
        {"semicolon_win1252_multiline.csv", scvSemicolon},
        // tab, CRLF, BOM
        {"tab_utf8_bom_multiline.csv", scvTabulator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TVLRData& d = Open(Fixture(c.File), c.Sep);
        const TVLRDatasetItem* b = d.GetDataset(QStringLiteral("CsvFile"));
        ASSERT_TRUE(b);
        ASSERT_EQ(b->Fields()->Count(), 4);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(b->Fields()->Items(i)->Caption(), kRows[0][i]);
        EXPECT_EQ(d.Numlabels(), 3) << "a quoted line break does not start a record";
        d.First();
        for (int r = 1; r <= 3; ++r, d.Next()) {
            EXPECT_EQ(d.CsvFields(), kRows[r]) << "record " << r;
            EXPECT_EQ(d.DataValue(QStringLiteral("address"), {}), kRows[r][1]);
        }
        // The walk stays on the last record.
        EXPECT_EQ(d.CsvFields(), kRows[3]);
        d.SetPos(2);
        EXPECT_EQ(d.DataValue(QStringLiteral("Qty"), {}), QString());
        // Copies from the Qty column: an empty cell is no number and prints once.
        d.SetFieldRepeat(QStringLiteral("Qty"));
        d.Reset();
        EXPECT_EQ(d.Numlabels(), 2 + 1 + 1);
        d.SetFieldRepeat({});
    }
}

// Without a header the first record is the header line, its multi-line cells intact.
TEST_F(DataCsvExports, MultiLineCellsWithoutHeader) {
    TVLRData& d = Open(Fixture("excel_utf8_bom_multiline.csv"), scvComma, false);
    EXPECT_EQ(d.Numlabels(), 4);
    d.SetPos(4);
    EXPECT_EQ(d.CsvFields(), kRows[3]);
}

// 100,000 records with a long cell, quoted separators and line breaks.
TEST_F(DataCsvExports, LargeFile) {
    const int32_t rows = 100000;
    const QByteArray longCell(1 << 20, 'x');
    QByteArray bytes = "id,text,copies\r\n";
    bytes.reserve(rows * 24 + longCell.size());
    for (int32_t r = 1; r <= rows; ++r) {
        bytes += QByteArray::number(r);
        if (r == 50000)
            bytes += ",\"" + longCell + "\"";
        else if (r % 3 == 0)
            bytes += ",\"a,\"\"b\"\"\r\nc\"";
        else
            bytes += ",plain";
        bytes += r % 2 ? ",1" : ",2";
        if (r < rows) bytes += "\r\n";
    }
    const QString path = fDir.filePath(QStringLiteral("large.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TVLRData& d = Open(path, scvComma);
    EXPECT_EQ(d.Numlabels(), rows);
    d.SetPos(rows);
    EXPECT_EQ(d.CsvFields(), (QStringList{"100000", "plain", "2"}));
    d.SetPos(99999);
    EXPECT_EQ(d.CsvFields(), (QStringList{"99999", "a,\"b\"\r\nc", "1"}));
    d.SetPos(50000);
    EXPECT_EQ(d.DataValue(QStringLiteral("text"), {}).size(), longCell.size());
    d.SetFieldRepeat(QStringLiteral("copies"));
    d.Reset();
    EXPECT_EQ(d.Numlabels(), rows / 2 * 3);
}

} // namespace
} // namespace kvt
