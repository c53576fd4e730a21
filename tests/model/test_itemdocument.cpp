// Item documents read into the property model and written back: the writer's
// exact text, save and reload of any text, value forms, controls per level,
// the processed copy and the print text built from it.

#include "CToviItemDocument.h"
#include "itemTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
QString scratch(const QString& name)
{
    return qEnvironmentVariable("TOVI_TEST_TMP", QDir::tempPath()) + QLatin1Char('/') + name;
}

// A file's bytes, one character each (readable when a comparison fails).
QString fileBytes(const QString& path)
{
    return QString::fromLatin1(readBytes(path));
}

// What the XML layer writes for an item text: the bytes a save of the
// document that the text describes must put in its file.
QString savedThroughXmlLayer(const QString& text)
{
    const QString path = scratch(QStringLiteral("through-xml-layer.xml"));
    CToviXmlDocument document;
    if (!document.LoadXML(text) || !document.Save(path))
        return QString();
    return fileBytes(path);
}

int fileMode(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The one property of a file "<part name="P"><set name="S"><property .../>".
QString oneProperty(const QString& control, const QString& value, bool inSet = true)
{
    const QString property =
        QStringLiteral("<property name=\"x\" control=\"%1\"><![CDATA[%2]]></property>").arg(control, value);
    return QStringLiteral(
               "<item id=\"1\" type=\"workout\" name=\"n\" readonly=\"0\"><part name=\"P\">%1</part></item>")
        .arg(inSet ? QStringLiteral("<set name=\"S\">") + property + QStringLiteral("</set>") : property);
}

// The text written inside the first CDATA section after `<property name="x"`.
QString writtenValue(const QString& xml)
{
    const qsizetype start = xml.indexOf(QLatin1String("<property name=\"x\""));
    const qsizetype open = xml.indexOf(QLatin1String("<![CDATA["), start) + 9;
    return xml.mid(open, xml.indexOf(QLatin1String("]]></property>"), open) - open);
}

// Files in the writer's own form come back byte for byte, and are valid.
TEST(ItemDocument, WriterFormFilesComeBackByteForByte)
{
    // The processed copy shows dates in the user's short format.
    const QString dateShown = CToviPropModel::DateDisplayText(QStringLiteral("05/04/2006"));
    for (const char* name :
         {"written/workout.xml", "written/diet.xml", "written/snapshot.xml", "valid/empty-file.xml"})
    {
        const QString path = itemFixture(name);
        QString expected = QString::fromUtf8(readBytes(path));
        ASSERT_FALSE(expected.isEmpty()) << name;
        expected.replace(QLatin1String("___5/4/2006___"), QStringLiteral("___%1___").arg(dateShown));
        OpenItem item;
        ASSERT_TRUE(item.ReadFile(path)) << name;
        EXPECT_EQ(item.document.GetXML(), expected) << name;
        EXPECT_EQ(itemSchemaProblem(item.document.GetXML()), QString()) << name;
        EXPECT_FALSE(item.document.IsModified());
        // The file holds that text as the XML layer writes it.
        const QString saved = scratch(QStringLiteral("fixture.xml"));
        ASSERT_TRUE(item.document.Save(saved)) << name;
        EXPECT_EQ(fileBytes(saved), savedThroughXmlLayer(expected)) << name;
    }
}

// Every item document of the fixtures, once written, is valid and (unless a
// template) reads back into the same text: reading and writing agree.
TEST(ItemDocument, WrittenFormIsValidAndAFixedPoint)
{
    for (const char* folder : {"valid", "written"})
    {
        const QStringList files = QDir(itemFixture(folder)).entryList({"*.xml"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty()) << folder;
        for (const QString& file : files)
        {
            OpenItem first;
            ASSERT_TRUE(first.ReadFile(itemFixture(folder) + '/' + file)) << file;
            const QString written = first.document.GetXML();
            EXPECT_EQ(itemSchemaProblem(written), QString()) << file;
            // A template shows its choice lists as stored, a file as choices.
            if (first.document.IsReadOnly())
                continue;
            OpenItem second;
            ASSERT_TRUE(second.Read(written)) << file;
            EXPECT_EQ(second.document.GetXML(), written) << file;
        }
    }
}

// Names and values of any script, and the characters XML and the file
// format care about, survive a save to a file and a reload.
TEST(ItemDocument, AnyTextSavesAndReloadsExactly)
{
    const struct
    {
        const char* text;
        bool asValue; // "|" in a value is a choice list, which editors refuse
    } cases[] = {
        {"Zażółć gęślą jaźń ł", true},
        {"日本語のメモ：ベンチプレス", true},
        {"💪🏽 🏋️‍♀️", true},
        {"a]]>b", true},
        {"]]>", true},
        {"x]]", true},
        {"]]]]>><![CDATA[", true},
        {"Tom's \"best\" <day> & night", true},
        {"€ – “quoted” ©", true},
        {"tab\tand\nnew line", true},
        {"carriage\r\nreturn\r", true},
        {"\r\n ", true},
        {" ", true},
        {"a|b|", false},
        {"$ITEM__PROCESSED__", true},
        {"", true},
        {"caf\xc3\xa9 \xc2\xa0\xc2\xb0 \xc2\x81 \x7f \xe2\x80\xa8 &#13; &amp;", true},
    };
    for (const auto& c : cases)
    {
        const QString text = QString::fromUtf8(c.text);
        OpenItem item;
        item.document.SetId(QStringLiteral("00002af9"));
        item.document.SetType(QStringLiteral("workout"));
        item.document.SetName(text);
        CToviPropModel& m = item.model;
        const QModelIndex header =
            m.InsertItem({}, {}, QStringLiteral("General"), {}, 0, PropNodeHeader, {}, false);
        m.InsertItem(header, {}, text, c.asValue ? text : QStringLiteral("v"), 0, PropNodeProperty, {},
                     false);
        const QModelIndex part = m.InsertItem({}, {}, text, {}, 0, PropNodePart, {}, false);
        const QModelIndex set = m.InsertItem(part, {}, text, {}, 0, PropNodeLibrarySet, {}, false);
        m.InsertItem(set, {}, QStringLiteral("Notes"), c.asValue ? text : QStringLiteral("v"), 0,
                     PropNodeProperty, {}, false);
        // Grid cells never hold "[", "]" or "|" (the editor refuses them).
        QString cell = text;
        cell.remove('[').remove(']').remove('|');
        const QModelIndex row = m.InsertItem(set, {}, QStringLiteral("$SET_NUM_1"), {}, 0, PropNodeProperty,
                                             {cell, QString()}, false);
        m.SetCtrlType(row, PropCtrlGrid);

        const QString written = item.document.GetXML();
        EXPECT_EQ(itemSchemaProblem(written), QString()) << c.text;
        // The stored processed copy is the processed form with its markers.
        EXPECT_TRUE(written.endsWith(QStringLiteral("<meta name=\"processed\"><![CDATA[") +
                                     CToviItemDocument::MarkProcessed(item.document.GetProcessedXML()) +
                                     QStringLiteral("]]></meta>\n</item>\n")))
            << c.text;
        const QString path = scratch(QStringLiteral("roundtrip.xml"));
        QString error;
        QFile::remove(path);
        ASSERT_TRUE(item.document.Save(path, &error)) << c.text << ": " << error;
        EXPECT_TRUE(readBytes(path).startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item"));
        EXPECT_EQ(fileBytes(path), savedThroughXmlLayer(written)) << c.text;
        EXPECT_EQ(fileMode(path), 0600) << c.text;

        OpenItem reopened;
        ASSERT_TRUE(reopened.ReadFile(path)) << c.text;
        EXPECT_EQ(reopened.document.GetName(), text);
        EXPECT_EQ(reopened.Layout(), item.Layout()) << c.text;
        EXPECT_EQ(reopened.document.GetXML(), written) << c.text;
        CToviXmlDocument stored;
        ASSERT_TRUE(stored.Load(path));
        EXPECT_EQ(itemSchemaProblem(stored.GetXML()), QString()) << c.text;
    }
}

TEST(ItemDocument, ValueFormsReadAndWriteAsTheFormatSays)
{
    const struct
    {
        const char* control;
        const char* stored;
        bool inSet;
        int ctrl;
        QStringList choices;
        const char* value;
        const char* written;
    } cases[] = {
        {"default", "a|[b]|c|", true, PropCtrlText, {"a", "b", "c"}, "b", "a|[b]|c|"},
        {"default", "a|[b]|c", true, PropCtrlText, {"a", "b"}, "b", "a|[b]|"}, // after the last "|": ignored
        {"default", "[abc]", true, PropCtrlText, {}, "[abc]", "[abc]"},        // no "|": plain text
        {"default", "[]|N/A|Beginner|", true, PropCtrlText, {"", "N/A", "Beginner"}, "", "[]|N/A|Beginner|"},
        {"default", "[[x]]|y|", true, PropCtrlText, {"x", "y"}, "", "x|y|"}, // four brackets: not selected
        {"default", "a[b]c|d|", true, PropCtrlText, {"abc", "d"}, "abc", "[abc]|d|"},
        {"default", "|", true, PropCtrlText, {""}, "", "[]|"},
        {"grid", "10|60|[]|80|", true, PropCtrlGrid, {"10", "60", "", "80"}, "", "10|60|[]|80|"},
        {"grid", "[5]|[]|", true, PropCtrlGrid, {"5", ""}, "", "5|[]|"},
        {"gridheader", "Reps|Rest|", true, PropCtrlGridHeader, {"Reps", "Rest"}, "", "Reps|Rest|"},
        // A part's own property knows no grids: the cells read as a choice list.
        {"grid", "10|60|", false, PropCtrlText, {"10", "60"}, "", "10|60|"},
        {"date", "05/04/2006", false, PropCtrlDate, {}, "05/04/2006", "05/04/2006"},
        {"time", "a|b|", true, PropCtrlTime, {}, "a|b|", "a|b|"},
    };
    for (const auto& c : cases)
    {
        OpenItem item;
        ASSERT_TRUE(item.Read(oneProperty(c.control, c.stored, c.inSet))) << c.stored;
        const QModelIndex x = item.Node(c.inSet ? "P/S/x" : "P/x");
        const PROPITEM_DATA data = item.model.GetItemData(x);
        EXPECT_EQ(data.nCtrlType, c.ctrl) << c.stored;
        EXPECT_EQ(data.csaChoices, c.choices) << c.stored;
        EXPECT_EQ(data.csValue, c.value) << c.stored;
        EXPECT_EQ(writtenValue(item.document.GetXML()), c.written) << c.stored;
    }
}

// Header, header sets and parts know only "date" and "time"; the sets inside
// parts know all four kinds; the word's case does not matter.
TEST(ItemDocument, ControlsAreRecognisedPerLevel)
{
    const QString text = QStringLiteral("<item id=\"1\" type=\"workout\" name=\"n\" readonly=\"0\">"
                                        "<header name=\"H\">%1<set name=\"HS\">%1</set></header>"
                                        "<part name=\"P\">%1<set name=\"S\">%1</set></part></item>");
    const struct
    {
        const char* word;
        int outside; // header, header set, part
        int inSet;   // a set inside a part
    } cases[] = {
        {"date", PropCtrlDate, PropCtrlDate},    {"TIME", PropCtrlTime, PropCtrlTime},
        {"Grid", PropCtrlText, PropCtrlGrid},    {"gridHeader", PropCtrlText, PropCtrlGridHeader},
        {"default", PropCtrlText, PropCtrlText}, {"slider", PropCtrlText, PropCtrlText},
        {"", PropCtrlText, PropCtrlText},
    };
    for (const auto& c : cases)
    {
        OpenItem item;
        const QString property =
            QStringLiteral("<property name=\"x\" control=\"%1\">1|</property>").arg(c.word);
        ASSERT_TRUE(item.Read(text.arg(property)));
        for (const char* path : {"H/x", "H/HS/x", "P/x"})
            EXPECT_EQ(item.Node(path).data(CToviPropModel::CtrlTypeRole).toInt(), c.outside)
                << c.word << path;
        EXPECT_EQ(item.Node("P/S/x").data(CToviPropModel::CtrlTypeRole).toInt(), c.inSet) << c.word;
        EXPECT_EQ(item.Node("H/HS").data(CToviPropModel::NodeKindRole).toInt(), PropNodeHeaderSet);
        EXPECT_EQ(item.Node("P/S").data(CToviPropModel::NodeKindRole).toInt(), PropNodeLibrarySet);
    }
}

TEST(ItemDocument, ReadsWhatTheFormatShowsAndIgnoresTheRest)
{
    OpenItem item;
    ASSERT_TRUE(item.Read(QStringLiteral(
        "<item id=\"00002af9\" type=\"workout\" name=\"n\" readonly=\"0\" extra=\"1\"><unknown/>"
        "<part name=\"B\"><set name=\"S\"><meta name=\"m\">z</meta><property "
        "name=\"y\">2</property><foo/></set>"
        "<property name=\"x\" readonly=\"1\">1</property></part>"
        "<header name=\"H\"><set name=\"HS\"/><property name=\"h\"/></header>"
        "<header name=\"Second\"/>"
        "<meta name=\"processed\"><![CDATA[whatever]]></meta></item>")));
    // The header first, then the parts; properties before sets.
    EXPECT_EQ(item.Layout(), "H(h,HS),B(x,S(y))");
    EXPECT_TRUE(item.Node("B/x").data(CToviPropModel::ReadOnlyRole).toBool());
    EXPECT_FALSE(item.Node("B/S/y").data(CToviPropModel::ReadOnlyRole).toBool());
    EXPECT_FALSE(item.document.IsReadOnly());
    EXPECT_FALSE(item.document.GetXML().contains("unknown"));
    EXPECT_FALSE(item.document.GetXML().contains("extra"));

    // A template: every property is read-only and choice lists stay as stored.
    OpenItem templ;
    ASSERT_TRUE(templ.ReadFile(itemFixture("valid/template.xml")));
    EXPECT_TRUE(templ.document.IsReadOnly());
    const QModelIndex level = templ.Node("Part/Level");
    EXPECT_EQ(level.data(CToviPropModel::ValueRole).toString(), "[]|N/A|Beginner|Intermediate|Expert|");
    EXPECT_TRUE(level.data(CToviPropModel::ChoicesRole).toStringList().isEmpty());
    EXPECT_TRUE(templ.Node("General/Author/Name").data(CToviPropModel::ReadOnlyRole).toBool());
    EXPECT_EQ(templ.Node("General/Date").data(CToviPropModel::CtrlTypeRole).toInt(), PropCtrlDate);
    // Written back by the builder, a file is never read-only.
    EXPECT_TRUE(templ.document.GetXML().contains("name=\"Base Template\" readonly=\"0\">"));
}

TEST(ItemDocument, WhatIsNoItemOpensAsAnEmptyTree)
{
    for (const char* text : {"not xml", "<items><item/></items>", "<item><part name=\"P\">"})
    {
        OpenItem item;
        item.Read(QStringLiteral("<item id=\"1\" name=\"old\"><part name=\"P\"/></item>"));
        item.document.SetModified(true);
        EXPECT_FALSE(item.Read(QString::fromUtf8(text))) << text;
        EXPECT_EQ(item.model.rowCount(), 0) << text;
        EXPECT_EQ(item.document.GetName(), QString());
        EXPECT_FALSE(item.document.IsModified());
    }
}

// A value holding a dynamic variable's name gets the key of its part or
// header, and the variable's text until a total is computed.
TEST(ItemDocument, DynamicVariablesAreKeyedToTheirPartOrHeader)
{
    OpenItem item;
    ASSERT_TRUE(item.ReadFile(itemFixture("valid/diet.xml")));
    const QModelIndex header = item.Node("General");
    const QModelIndex part = item.Node("Meal 1");
    const QString headerKey = QString::asprintf("$DYNVAR_TOTAL_ENERGY_%08X", item.model.GetHandle(header));
    const QString partKey = QString::asprintf("$DYNVAR_TOTAL_ENERGY_%08X", item.model.GetHandle(part));
    const QModelIndex headerTotal = item.Node("General/Total Energy");
    const QModelIndex partTotal = item.Node("Meal 1/Total Energy");
    EXPECT_EQ(headerTotal.data(CToviPropModel::ValueRole).toString(), headerKey);
    EXPECT_EQ(partTotal.data(CToviPropModel::ValueRole).toString(), partKey);
    EXPECT_EQ(partTotal.siblingAtColumn(1).data().toString(), "0 kcal");
    // Totals shown replace the start text in the processed copy.
    item.model.SetCallBackValue(partKey, QStringLiteral("1234 kcal"));
    EXPECT_TRUE(item.document.GetProcessedXML().contains(
        "<property name=\"Total Energy\" readonly=\"1\" control=\"default\"><![CDATA[1234 kcal]]>"));
    EXPECT_TRUE(item.document.GetXML().contains(QStringLiteral("<![CDATA[%1]]>").arg(partKey)));
    // A value without a variable's name stays as it is.
    EXPECT_EQ(item.Node("Meal 1/Time").data(CToviPropModel::ValueRole).toString(), "07:30:00");
}

// Characters that XML cannot hold make the save fail with a reason and
// leave the file as it was.
TEST(ItemDocument, TextXmlCannotHoldIsRefusedAndTheFileStays)
{
    const QString path = scratch(QStringLiteral("refused.xml"));
    for (const QString& bad :
         {QStringLiteral("a\x01b"), QString::fromUtf16(u"a\u0000b", 3), QStringLiteral("a\uFFFEb")})
    {
        for (const bool inName : {false, true})
        {
            OpenItem item;
            ASSERT_TRUE(item.Read(oneProperty(QStringLiteral("default"), QStringLiteral("v"))));
            ASSERT_TRUE(item.document.Save(path));
            const QByteArray before = readBytes(path);
            const QModelIndex x = item.Node("P/S/x");
            if (inName)
                item.model.SetItemName(x, bad);
            else
                item.model.SetItemValue(x, bad);
            QString error;
            EXPECT_FALSE(item.document.Save(path, &error)) << inName;
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(readBytes(path), before);
        }
    }
}

TEST(ItemDocument, EmptyTreeWritesTheItemAndItsProcessedCopy)
{
    OpenItem item;
    item.document.SetId(QStringLiteral("00002b5d"));
    item.document.SetType(QStringLiteral("diet"));
    item.document.SetName(QStringLiteral("A & B"));
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>");
    EXPECT_EQ(item.document.GetXML(),
              declaration + "<item id=\"00002b5d\" type=\"diet\" name=\"A &amp; B\" readonly=\"0\">\n" +
                  "<meta name=\"processed\"><![CDATA[" + declaration +
                  "<item id=\"00002b5d\" type=\"diet\" name=\"$ITEM__PROCESSED__\" readonly=\"0\">\n"
                  "</item>\n]]></meta>\n</item>\n");
    EXPECT_EQ(itemSchemaProblem(item.document.GetXML()), QString());
    item.document.SetId(QStringLiteral("_EVE_01012006_00002b5d"));
    EXPECT_EQ(item.document.GetXML(),
              declaration +
                  "<item id=\"_EVE_01012006_00002b5d\" type=\"diet\" name=\"A &amp; B\" readonly=\"0\">\n"
                  "</item>\n");
    EXPECT_TRUE(item.document.IsSnapshot());
}

// "]]>" in a value never breaks the file, shows in the processed copy as its
// marker, and comes back whole in the print text.
TEST(ItemDocument, CdataEndInAValueStaysWellFormedEverywhere)
{
    OpenItem item;
    ASSERT_TRUE(item.Read(oneProperty(QStringLiteral("default"), QStringLiteral("a]]]]><![CDATA[>b"))));
    const QModelIndex x = item.Node("P/S/x");
    ASSERT_EQ(x.data(CToviPropModel::ValueRole).toString(), "a]]>b");
    item.document.SetName(QStringLiteral("Tom's <b>"));
    const QString written = item.document.GetXML();
    EXPECT_TRUE(written.contains("<![CDATA[a]]]]><![CDATA[>b]]></property>"));
    EXPECT_TRUE(
        written.contains("___$BEGINCDATA$___a]]___$ENDCDATA$______$BEGINCDATA$___>b___$ENDCDATA$___"));
    EXPECT_EQ(itemSchemaProblem(written), QString());

    const QString path = scratch(QStringLiteral("cdata.xml"));
    ASSERT_TRUE(item.document.Save(path));
    CToviXmlDocument stored;
    ASSERT_TRUE(stored.Load(path));
    const QString print = CToviItemDocument::GetPrintText(stored, QStringLiteral("Tom's <b>"));
    CToviXmlDocument printed;
    ASSERT_TRUE(printed.LoadXML(print)) << print;
    EXPECT_EQ(printed.AsNode().GetValue("name"), "Tom's <b>");
    EXPECT_EQ(printed.AsNode().FindNode("part/set/property").GetText(), "a]]>b");
    EXPECT_EQ(item.document.GetPrintText(QStringLiteral("Tom's <b>")), print);
}

TEST(ItemDocument, ProcessedCopyShowsDisplayTexts)
{
    OpenItem item;
    ASSERT_TRUE(item.Read(QStringLiteral(
        "<item id=\"1\" type=\"workout\" name=\"n\" readonly=\"0\"><header name=\"H\">"
        "<property name=\"Date\" control=\"date\">31/02/2005</property>"
        "<property name=\"Day\" control=\"date\">05/04/2006</property></header>"
        "<part name=\"P\"><property name=\"Level\">a|[b]|</property><set name=\"S\">"
        "<property name=\"$SET_LABELS\" control=\"gridheader\">Reps|Weight|</property>"
        "<property name=\"$SET_NUM_1\" control=\"grid\">10|[]|</property></set></part></item>")));
    item.model.SetCallBackValue(QStringLiteral("10"), QStringLiteral("ten"));
    const QString processed = item.document.GetProcessedXML();
    EXPECT_TRUE(processed.contains("name=\"$ITEM__PROCESSED__\""));
    EXPECT_TRUE(
        processed.contains("<property name=\"Date\" readonly=\"0\" control=\"date\"><![CDATA[31/02/2005]]>"));
    EXPECT_TRUE(processed.contains("<property name=\"Day\" readonly=\"0\" control=\"date\"><![CDATA[" +
                                   CToviPropModel::DateDisplayText(QStringLiteral("05/04/2006")) + "]]>"));
    EXPECT_TRUE(
        processed.contains("<property name=\"Level\" readonly=\"0\" control=\"default\"><![CDATA[b]]>"));
    EXPECT_TRUE(processed.contains(
        "<property name=\"\" readonly=\"0\" control=\"gridheader\"><![CDATA[Reps|Weight|]]>"));
    EXPECT_TRUE(
        processed.contains("<property name=\"Set 1\" readonly=\"0\" control=\"grid\"><![CDATA[ten||]]>"));
}

// Files without a processed copy (new, snapshots, imported) still print,
// and the copy can be added to them.
TEST(ItemDocument, ProcessedCopyIsBuiltWhereItIsMissing)
{
    for (const char* name :
         {"valid/calendar-snapshot.xml", "valid/event-item-data.xml", "written/workout.xml"})
    {
        CToviXmlDocument document;
        ASSERT_TRUE(document.Load(itemFixture(name))) << name;
        const QString print = CToviItemDocument::GetPrintText(document, QStringLiteral("Printed"));
        CToviXmlDocument printed;
        ASSERT_TRUE(printed.LoadXML(print)) << name << print;
        EXPECT_EQ(printed.AsNode().GetValue("name"), "Printed");
        EXPECT_TRUE(printed.AsNode().FindNode("part").IsValid()) << name;
        EXPECT_EQ(printed.AsNode().FindNodes("meta").Count(), 0) << name;

        const bool snapshot = CToviItemDocument::IsSnapshotId(document.AsNode().GetValue("id"));
        EXPECT_EQ(CToviItemDocument::AddProcessedCopy(document), !snapshot) << name;
        if (snapshot)
            continue;
        const CToviXmlNode meta = document.AsNode().FindNode("meta[@name='processed']");
        ASSERT_TRUE(meta.IsValid()) << name;
        EXPECT_EQ(itemSchemaProblem(document.GetXML()), QString()) << name;
        EXPECT_EQ(CToviItemDocument::GetPrintText(document, QStringLiteral("Printed")), print) << name;
    }
    // A processed copy as stored turns back into the processed form.
    const QString processed = QStringLiteral("<p><![CDATA[x]]></p>");
    EXPECT_EQ(CToviItemDocument::MarkProcessed(processed), "<p>___$BEGINCDATA$___x___$ENDCDATA$___</p>");
    EXPECT_EQ(CToviItemDocument::UnmarkProcessed(CToviItemDocument::MarkProcessed(processed)), processed);
    EXPECT_TRUE(CToviItemDocument::BuildProcessedXML(CToviXmlDocument()).isEmpty());
}

TEST(ItemDocument, ValueEditsMarkTheFileModified)
{
    OpenItem item;
    ASSERT_TRUE(item.ReadFile(itemFixture("written/workout.xml")));
    EXPECT_FALSE(item.document.IsModified());
    const QModelIndex duration = item.Node("Workout A/Duration").siblingAtColumn(1);
    EXPECT_FALSE(item.model.setData(duration, QStringLiteral("00|45")));
    EXPECT_FALSE(item.document.IsModified());
    EXPECT_TRUE(item.model.setData(duration, QStringLiteral("01:00:00")));
    EXPECT_TRUE(item.document.IsModified());
    ASSERT_TRUE(item.document.Save(scratch(QStringLiteral("modified.xml"))));
    EXPECT_FALSE(item.document.IsModified());
    // A save that fails keeps the mark and says why.
    item.document.SetModified(true);
    QString error;
    EXPECT_FALSE(item.document.Save(scratch(QStringLiteral("no/such/folder/x.xml")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(item.document.IsModified());
}
} // namespace
