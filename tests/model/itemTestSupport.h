#pragma once

// Helpers of the item document tests: fixtures, the schema check, and an
// open document with a fixed set of dynamic variables.

#include "CToviItemDocument.h"
#include "CToviPropModel.h"
#include "CToviXmlDocument.h"
#include "CToviXmlProc.h"
#include "toviModelLayout.h"
#include "toviQStringPrint.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

inline QString itemFixture(const QString& relative)
{
    return xmlFixture(QStringLiteral("items/") + relative);
}

// Empty when text is an item document that the shipped item.xsd accepts,
// else why not.
inline QString itemSchemaProblem(const QString& text)
{
    CToviXmlDocument document;
    if (!document.LoadXML(text))
        return document.GetParseError();
    CToviXmlNode root = document.AsNode();
    root.SetValue(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.SetValue(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("item.xsd"));
    const toviXmlResultTag valid = CToviXmlProc::GetXmlValidation(document.GetXML());
    if (valid.error != toviSuccess)
        return valid.description;
    return QString();
}

// Two dynamic variables whose names overlap, so the longest match counts.
inline QList<toviDynVarTextTag> testDynVars()
{
    return {{QStringLiteral("$DYNVAR_TOTAL_ENERGY"), QStringLiteral("0 kcal"), QStringLiteral("Energy"),
             QStringLiteral("%.0f kcal")},
            {QStringLiteral("$DYNVAR_TOTAL_E"), QStringLiteral("0 e"), QStringLiteral("E"), QString()},
            {QStringLiteral("$DYNVAR_TOTAL_FAT"), QStringLiteral("0 g"), QStringLiteral("Fat"),
             QStringLiteral("%.1f g")}};
}

// An open item: a model and its document, with the display table of a file
// just opened.
struct OpenItem
{
    CToviPropModel model;
    CToviItemDocument document{model};

    OpenItem()
    {
        document.SetDynVars(testDynVars());
        document.ResetDisplayTable();
    }
    bool Read(const QString& text) { return document.ReadXML(text); }
    bool ReadFile(const QString& path)
    {
        CToviXmlDocument loaded;
        return loaded.Load(path) && document.Read(loaded);
    }
    // Column 0 of the node at the path of names from the top ("Workout A/Bench Press").
    QModelIndex Node(const QString& path) const
    {
        QModelIndex node;
        for (const QString& name : path.split(QLatin1Char('/')))
        {
            QModelIndex found;
            for (int row = 0; row < model.rowCount(node) && !found.isValid(); ++row)
                if (model.index(row, 0, node).data(CToviPropModel::NameRole).toString() == name)
                    found = model.index(row, 0, node);
            if (!found.isValid())
                return QModelIndex();
            node = found;
        }
        return node;
    }
    // "name(child,child(...))" of every node below parent.
    QString Layout(const QModelIndex& parent = QModelIndex()) const
    {
        return toviModelLayout(model, CToviPropModel::NameRole, parent);
    }
};
