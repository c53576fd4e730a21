#pragma once

// A profile for the tests of the builder's files: its index, tree,
// favorites and item files read back as short texts, every file of the
// profile as bytes (to see that a failure changed nothing), the schema check
// of a written item file, and a count of the saves of each file.

#include "CToviDatabase.h"
#include "CToviModuleData.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNodeList.h"
#include "CToviXmlProc.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"
#include "toviSaveCounter.h"

#include <QDirIterator>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <gtest/gtest.h>

inline const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";

// A workout file as the builder writes it, named name.
inline QByteArray workoutDocument(const QByteArray& name, const QByteArray& readonly = "0",
                                  const QByteArray& type = "workout")
{
    return kDecl + "<item id=\"\" type=\"" + type + "\" name=\"" + name + "\" readonly=\"" + readonly +
           "\">\n<header name=\"General\"><property name=\"Author\" readonly=\"0\" "
           "control=\"default\"><![CDATA[$VAR_LOGINNAME]]></property><property name=\"Date\" readonly=\"0\" "
           "control=\"date\"><![CDATA[$VAR_DATENOW]]></property></header>\n<part name=\"Workout "
           "A\"><property "
           "name=\"Notes\" readonly=\"0\" control=\"default\"><![CDATA[x ]]]]><![CDATA[> "
           "y]]></property></part>\n"
           "</item>\n";
}

// The attributes of the root's children named child, one "a=v a=v" line
// each; "<unreadable>" when the file does not load.
inline QStringList childAttributes(const QString& path, const char* child)
{
    CToviXmlDocument document;
    if (!document.Load(path))
        return {"<unreadable>"};
    QStringList rows;
    const CToviXmlNodeList nodes = document.AsNode().FindNodes(child);
    for (int i = 0; i < nodes.Count(); ++i)
    {
        QStringList attributes;
        const CToviXmlNode node = nodes.Node(i);
        for (int a = 0; a < node.NumAttributes(); ++a)
            attributes << node.GetAttribName(a) + '=' + node.GetAttribVal(a);
        rows << attributes.join(' ');
    }
    return rows;
}

// The folders of the tree file: "name/type: id id ...".
inline QStringList treeGroups(const QString& login)
{
    CToviXmlDocument tree;
    if (!tree.Load(CToviPathBuilder::GetProfileModulesTreePath(login)))
        return {"<unreadable>"};
    QStringList rows;
    const CToviXmlNodeList groups = tree.AsNode().FindNodes("group");
    for (int i = 0; i < groups.Count(); ++i)
    {
        QString row = groups.Node(i).GetValue("name") + '/' + groups.Node(i).GetValue("type") + ':';
        const CToviXmlNodeList items = groups.Node(i).FindNodes("item");
        for (int j = 0; j < items.Count(); ++j)
            row += ' ' + items.Node(j).GetValue("id");
        rows << row;
    }
    return rows;
}

// The file tree as indented lines "kind text [id]".
inline void describeTree(const std::vector<toviFileTreeNodeTag>& nodes, QStringList& lines, int depth = 0)
{
    for (const toviFileTreeNodeTag& node : nodes)
    {
        QString line = QString(depth * 2, ' ') + QString::number(node.kind) + ' ' + node.text;
        if (!node.id.isEmpty())
            line += " [" + node.id + ']';
        lines << line;
        describeTree(node.children, lines, depth + 1);
    }
}

inline QStringList describeTree(const std::vector<toviFileTreeNodeTag>& nodes)
{
    QStringList lines;
    describeTree(nodes, lines);
    return lines;
}

// Every calendar snapshot row of the profile as "identifier", in row order;
// with data, "identifier: data".
inline QStringList eventItemRows(const QString& login, bool withData)
{
    CToviDatabase db;
    if (db.Connect(CToviPathBuilder::GetProfileDbPath(login)) != toviSuccess)
        return {"<no database>"};
    const auto rows =
        db.GetRecordset("SELECT EventItemIdentifier, EventItemData FROM EventItem ORDER BY EventItemID");
    QStringList list;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        list << rows->GetValue(0).toString() + (withData ? ": " + rows->GetValue(1).toString() : QString());
    return list;
}

// Every file below the profile folder, by relative path.
inline QMap<QString, QByteArray> profileFiles(const QString& login)
{
    QMap<QString, QByteArray> files;
    const QString folder = toviTestProfileFolder(login);
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        // The database is compared by its rows; the lock file is no data.
        if (!path.endsWith(".db") && !path.endsWith("-wal") && !path.endsWith("-shm") &&
            !path.endsWith("/profile.lock"))
            files.insert(path.mid(folder.size()), toviTestRead(path));
    }
    return files;
}

// "" when the item file at path loads and is valid against item.xsd, else why.
inline QString itemFileProblem(const QString& path)
{
    CToviXmlDocument document;
    if (!document.Load(path))
        return "does not load: " + document.GetParseError();
    if (document.AsNode().Name() != "item")
        return "root is " + document.AsNode().Name();
    document.AsNode().SetValue("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    document.AsNode().SetValue("xsi:noNamespaceSchemaLocation", CToviPathBuilder::GetXmlValidationPath(1));
    const toviXmlResultTag valid = CToviXmlProc::GetXmlValidation(document.GetXML());
    if (valid.error != toviSuccess)
        return "invalid: " + valid.description;
    return "";
}

// A profile with its files; the data folder emptied first.
class BuilderProfile : public testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
    }

    QString IndexPath(toviModuleType type = toviModuleWorkout) const
    {
        return CToviPathBuilder::GetProfileModuleRefPath(login, type);
    }
    QString ItemPath(const QString& id, toviModuleType type = toviModuleWorkout) const
    {
        return CToviPathBuilder::GetProfileModuleDataPath(login, id, type);
    }
    QString TreePath() const { return CToviPathBuilder::GetProfileModulesTreePath(login); }
    QString FavoritesPath() const { return CToviPathBuilder::GetProfileFavoritesPath(login); }
    // The index entries "id name readonly".
    QStringList Index(toviModuleType type = toviModuleWorkout) const
    {
        QStringList rows;
        for (const QString& row : childAttributes(IndexPath(type), "item"))
            rows << QString(row)
                        .remove("id=")
                        .remove("type=workout ")
                        .remove("type=diet ")
                        .remove("name=")
                        .remove("readonly=");
        return rows;
    }

    // A login that would break markup if it were pasted into a document.
    const QString login = QStringLiteral("Zoë & <Co>'s");
};
