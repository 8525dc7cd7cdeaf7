#include "core/foundation/Msg.h"

#include "core/rtl/IniFile.h"
#include "core/tests/rtl/TestFiles.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace kvt;

namespace {

const QString kSpanish = QStringLiteral(VELLORA_TEST_DATA "/messages/lang-es.ini");

// The catalogue is process-wide: every test starts and ends with the built-in texts.
class MsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        TVLRMsg::LoadResources(QString());
    }
    void TearDown() override { TVLRMsg::LoadResources(QString()); }

    QString TempFile(const char* name) const { return fDir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir fDir;
};

using Lookup = std::function<QString(const QString&)>;

struct LookupCase {
    const char* Category;
    Lookup Get;
    const char* Name;
    QString Text;
};

} // namespace

TEST_F(MsgTest, BuiltInRowsPerCategory) {
    const QString path = TempFile("english.ini");
    TVLRMsg::SaveToIniFile(path);
    const IniFile ini = IniFile::LoadFromFile(path);

    // The reference table's rows by prefix, plus our own "DelDefLayer" error (the layer list's
    // refusal to delete the first layer) and the five tracker status texts in "Actions".
    const std::map<QString, size_t> expected = {
        {"Error", 16},  {"Info", 4},     {"Properties", 166}, {"Dialogs", 76},
        {"Editor", 34}, {"Actions", 71}, {"List", 57}};
    size_t total = 0;
    for (const auto& [section, count] : expected) {
        const auto rows = ini.ReadSectionValues(section);
        EXPECT_EQ(rows.size(), count) << section.toStdString();
        total += rows.size();
    }
    EXPECT_EQ(total, 418u + 1u + 5u);
    EXPECT_FALSE(ini.SectionExists("Commands"));
    EXPECT_EQ(ini.Sections(), QStringList({"language", "Actions", "Dialogs", "Editor", "Error",
                                           "Info", "List", "Properties"}));

    // Within a section the lines are sorted without regard to case.
    const auto actions = ini.ReadSectionValues("Actions");
    const auto at = [&](const char* key) {
        return std::find_if(actions.begin(), actions.end(),
                            [&](const IniFile::Entry& e) { return e.Name == key; }) -
               actions.begin();
    };
    EXPECT_LT(at("actSelectRect"), at("actSelFirstPoint"));
    EXPECT_LT(at("actDeleteQuest"), at("actDrawArc"));
    EXPECT_EQ(actions.front().Name, "actDeleteList");
}

TEST_F(MsgTest, LookupsUseTheirPrefix) {
    using M = TVLRMsg;
    const LookupCase cases[] = {
        {"err", M::GetErrorValue, "NoFile", "File does not exist"},
        {"err", M::GetErrorValue, "Polygon", "Polygon needs at leat three points"},
        {"err", M::GetErrorValue, "Geocoding", "Geocoding error"},
        {"inf", M::GetInfoValue, "BoxLayer", "Box Layer"},
        {"pro", M::GetPropValue, "Embeded", "Embeded"},
        {"pro", M::GetPropValue, "ZOrderLayer", "Display items acording layer position"},
        {"pro", M::GetPropValue, "NumLabs", "N\u00BA labels"},
        {"pro", M::GetPropValue, "Iterline", "Iterline"},
        {"pro", M::GetPropValue, "Radio", "Radio"},
        {"pro", M::GetPropValue, "Transparent", "Transparent"},
        {"dia", M::GetDialogsValue, "FilterJson", "JSON file|*.json"},
        {"dia", M::GetDialogsValue, "CsvFiles", "CSV Files"},
        {"edi", M::GetEditorValue, "OrtoLines", "Ortogonal Lines"},
        {"edi", M::GetEditorValue, "Zoom", "Zoom"},
        {"act", M::GetActionsValue, "TrimLines", "Trime Lines"},
        {"act", M::GetActionsValue, "Equidist", "Equidist"},
        {"act", M::GetActionsValue, "DrawCirclePR", "Draw Circle Point and Radio"},
        {"act", M::GetActionsValue, "DeleteQuest", "Delete selected question?"},
        {"lis", M::GetListValue, "CropCircle", "CropCircle"},
        {"lis", M::GetListValue, "DiagonalLeft", "Diagonal left"},
        {"lis", M::GetListValue, "PartDrillDim", "Parts and drills with sizes"},
        // Not found: case matters, nothing is trimmed, a category holds only its own keys.
        {"err", M::GetErrorValue, "noFile", "not found"},
        {"err", M::GetErrorValue, " NoFile", "not found"},
        {"err", M::GetErrorValue, "", "not found"},
        {"pro", M::GetPropValue, "NoFile", "not found"},
        {"cmd", M::GetCommandValue, "Undo", "not found"},
        {"lis", M::GetListValue, "lisNone", "not found"},
        // A valid JSON that is not an object is refused with "NoJson" like any other.
        {"err", M::GetErrorValue, "JsonNotObject", "not found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Get(QString::fromUtf8(c.Name)), c.Text) << c.Category << c.Name;
}

// The English texts are the system's own, as language files were translated from them: each
// stands as it has always read, its spelling included, in the catalogue and in a saved file.
TEST_F(MsgTest, EnglishTextsStandAsWritten) {
    const struct {
        const char* Section;
        const char* Key;
        const char* Text;
    } cases[] = {
        {"Error", "errPolygon", "Polygon needs at leat three points"},
        {"Editor", "ediOrtoLines", "Ortogonal Lines"},
        {"Actions", "actDrawCirclePR", "Draw Circle Point and Radio"},
        {"Actions", "actDrawSectorPR", "Draw Sector Point and Radio"},
        {"Actions", "actRadio", "Radio"},
        {"Actions", "actTrimLines", "Trime Lines"},
        {"Actions", "actEquidist", "Equidist"},
        {"Actions", "actSelRadio", "Select radio"},
        {"Actions", "actSelRadioX", "Select radio x"},
        {"Actions", "actSelRadioY", "Select radio y"},
        {"Properties", "proRadio", "Radio"},
        {"Properties", "proInnerRadio", "Char Radio"},
        {"Properties", "proEmbeded", "Embeded"},
        {"Properties", "proNumLabs", "N\u00BA labels"},
        {"Properties", "proRadioX", "Radio X"},
        {"Properties", "proRadioY", "Radio Y"},
        {"Properties", "proIterline", "Iterline"},
        {"Properties", "proZOrderLayer", "Display items acording layer position"},
    };
    const QString path = TempFile("english.ini");
    TVLRMsg::SaveToIniFile(path);
    const IniFile ini = IniFile::LoadFromFile(path);
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.Key);
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.Section), key, QString()), text) << c.Key;
        // Through the lookup of its category.
        const QString name = key.mid(3);
        const QString got = key.startsWith(u"err")   ? TVLRMsg::GetErrorValue(name)
                            : key.startsWith(u"edi") ? TVLRMsg::GetEditorValue(name)
                            : key.startsWith(u"act") ? TVLRMsg::GetActionsValue(name)
                                                     : TVLRMsg::GetPropValue(name);
        EXPECT_EQ(got, text) << c.Key;
    }
}

TEST_F(MsgTest, TrackerStatusTextsExist) {
    for (const char* key : {"DrawFlow", "DrawDimRad1", "DrawDimRad2", "DrawDimDia1", "DrawDimDia2"})
        EXPECT_NE(TVLRMsg::GetActionsValue(key), "not found") << key;
    EXPECT_EQ(TVLRMsg::GetActionsValue("DrawFlow"), "Draw Flow Diagram");
    EXPECT_EQ(TVLRMsg::GetActionsValue("DrawDimRad1"), "Draw Radial Dimension");
    EXPECT_EQ(TVLRMsg::GetActionsValue("DrawDimDia2"), "Draw Diameter Dimension with Shelf");
}

TEST_F(MsgTest, LanguageFileOverridesBuiltInTexts) {
    TVLRMsg::LoadResources(kSpanish);

    // Replaced in its own section, blanks around "=" dropped, UTF-8 kept.
    EXPECT_EQ(TVLRMsg::GetErrorValue("NoFile"), "El archivo no existe");
    EXPECT_EQ(TVLRMsg::GetErrorValue("Polygon"),
              QStringLiteral("El pol\u00EDgono necesita al menos tres puntos"));
    EXPECT_EQ(TVLRMsg::GetPropValue("NumLabs"), QStringLiteral("N\u00BA etiquetas"));
    // A key placed in another of the eight sections applies all the same.
    EXPECT_EQ(TVLRMsg::GetErrorValue("EmptyText"),
              QStringLiteral("El texto no puede estar vac\u00EDo"));
    // The later of two lines wins; section names ignore case; values keep their quotes.
    EXPECT_EQ(TVLRMsg::GetPropValue("Label"), "Propiedades de la etiqueta");
    EXPECT_EQ(TVLRMsg::GetCommandValue("Undo"), "Deshacer");
    EXPECT_EQ(TVLRMsg::GetActionsValue("TrimLines"), QStringLiteral("\"Recortar l\u00EDneas\""));
    // A name without its prefix adds a key no lookup reaches; unknown sections are not read.
    EXPECT_EQ(TVLRMsg::GetErrorValue("NoSep"), "Need to assign the csv separator");
    EXPECT_EQ(TVLRMsg::GetErrorValue("NoJson"), "Not a valid JSON");
    // Keys the file lacks keep their English texts.
    EXPECT_EQ(TVLRMsg::GetDialogsValue("Ok"), "Ok");
    EXPECT_EQ(TVLRMsg::GetActionsValue("DrawDimRad2"), "Draw Radial Dimension with Shelf");
}

TEST_F(MsgTest, LoadResourcesAlwaysRestartsFromBuiltInTexts) {
    TVLRMsg::LoadResources(kSpanish);
    ASSERT_EQ(TVLRMsg::GetCommandValue("Undo"), "Deshacer");

    const QString other = TempFile("other.ini");
    {
        IniFile ini;
        ini.WriteString("Info", "infNewLayer", "Nouvelle couche");
        ini.SaveToFile(other);
    }
    TVLRMsg::LoadResources(other);
    EXPECT_EQ(TVLRMsg::GetInfoValue("NewLayer"), "Nouvelle couche");
    EXPECT_EQ(TVLRMsg::GetErrorValue("NoFile"), "File does not exist");
    EXPECT_EQ(TVLRMsg::GetCommandValue("Undo"), "not found");

    // A missing file, a folder and an empty name all leave just the built-in texts.
    for (const QString& name : {TempFile("missing.ini"), fDir.path(), QString()}) {
        TVLRMsg::LoadResources(kSpanish);
        TVLRMsg::LoadResources(name);
        EXPECT_EQ(TVLRMsg::GetErrorValue("NoFile"), "File does not exist") << name.toStdString();
        EXPECT_EQ(TVLRMsg::GetInfoValue("NewLayer"), "New Layer");
    }
}

TEST_F(MsgTest, SavedFileLoadsBackToTheSameCatalogue) {
    TVLRMsg::LoadResources(kSpanish);
    const QString first = TempFile("first.ini");
    TVLRMsg::SaveToIniFile(first);

    const QByteArray bytes = test::ReadFileBytes(first);
    EXPECT_TRUE(bytes.startsWith("[language]\nname=english\n")) << bytes.left(40).constData();
    // Keys without a known prefix are not written; texts are written as they are.
    EXPECT_FALSE(bytes.contains("\nNoSep="));
    EXPECT_TRUE(bytes.contains("[Commands]\ncmdUndo=Deshacer\n"));
    EXPECT_TRUE(bytes.contains("proNumLabs=N\xC2\xBA etiquetas\n"));

    TVLRMsg::LoadResources(QString());
    TVLRMsg::LoadResources(first);
    const QString second = TempFile("second.ini");
    TVLRMsg::SaveToIniFile(second);
    EXPECT_EQ(test::ReadFileBytes(second), bytes);
    EXPECT_EQ(TVLRMsg::GetErrorValue("NoFile"), "El archivo no existe");
    EXPECT_EQ(TVLRMsg::GetListValue("GrayScale"), "Escala de grises");

    // Saving over an existing file replaces it.
    TVLRMsg::LoadResources(QString());
    TVLRMsg::SaveToIniFile(second);
    EXPECT_FALSE(test::ReadFileBytes(second).contains("Deshacer"));
}

TEST_F(MsgTest, UnwritableFileThrows) {
    EXPECT_THROW(TVLRMsg::SaveToIniFile(TempFile("no/such/folder/lang.ini")), EIniFileError);
}
