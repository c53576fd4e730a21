#include "CToviItemDocument.h"

#include "CToviDynVarCollection.h"
#include "CToviPathBuilder.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

#include <algorithm>

namespace
{
const QString kSnapshotPrefix = QStringLiteral("_EVE_");
const QString kProcessedName = QStringLiteral("$ITEM__PROCESSED__");
const QString kBeginCdata = QStringLiteral("<![CDATA[");
const QString kEndCdata = QStringLiteral("]]>");
const QString kBeginMarker = QStringLiteral("___$BEGINCDATA$___");
const QString kEndMarker = QStringLiteral("___$ENDCDATA$___");

// An attribute value that reads back exactly: besides the entities, tabs
// and line breaks as character references (a parser turns them into blanks).
void appendEscaped(QString& out, const QString& text)
{
    const auto special = [](QChar c)
    {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c == u'\t' || c == u'\n' ||
               c == u'\r';
    };
    if (std::none_of(text.begin(), text.end(), special))
    {
        out += text;
        return;
    }
    out += toviXMLGetValidString(text)
               .replace(QLatin1Char('\t'), QLatin1String("&#9;"))
               .replace(QLatin1Char('\n'), QLatin1String("&#10;"))
               .replace(QLatin1Char('\r'), QLatin1String("&#13;"));
}

QString escaped(const QString& text)
{
    QString out;
    appendEscaped(out, text);
    return out;
}

// A property's value as it reads back exactly: a CDATA section, closed
// between "]]" and ">" of a "]]>" in the text and opened again. A carriage
// return cannot sit in a CDATA section (a parser turns it into a line feed),
// so such a value is written as escaped text with "&#13;".
void appendValue(QString& out, const QString& text)
{
    if (text.contains(QLatin1Char('\r')))
    {
        appendEscaped(out, text);
        return;
    }
    out += kBeginCdata;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(kEndCdata); at >= 0; at = text.indexOf(kEndCdata, from))
    {
        out += QStringView(text).mid(from, at + 2 - from);
        out += QLatin1String("]]><![CDATA[>");
        from = at + 3;
    }
    out += QStringView(text).mid(from);
    out += kEndCdata;
}

// Text of blanks alone is dropped on loading unless its element says
// xml:space="preserve".
bool onlyBlanks(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
}

// The item's processed copy: its meta element named "processed".
CToviXmlNode processedMeta(const CToviXmlNode& item)
{
    CToviXmlNode found;
    toviForEachChild(item, QLatin1String("meta"),
                     [&found](const CToviXmlNode& meta)
                     {
                         if (!found.IsValid() &&
                             meta.GetValue(QStringLiteral("name")) == QLatin1String("processed"))
                             found = meta;
                     });
    return found;
}

const char* elementOf(int kind)
{
    switch (kind)
    {
    case PropNodeHeader:
        return "header";
    case PropNodeHeaderSet:
    case PropNodeLibrarySet:
        return "set";
    case PropNodePart:
        return "part";
    case PropNodeProperty:
        return "property";
    default:
        return nullptr;
    }
}
} // namespace

CToviItemDocument::CToviItemDocument(CToviPropModel& model) : m_Model(model), m_DynVars(GetInstalledDynVars())
{
    m_Edited = QObject::connect(&m_Model, &CToviPropModel::valueEdited, [this] { m_bModified = true; });
}

CToviItemDocument::~CToviItemDocument()
{
    QObject::disconnect(m_Edited);
}

QList<toviDynVarTextTag> CToviItemDocument::GetInstalledDynVars()
{
    QList<toviDynVarTextTag> result;
    CToviDynVarCollection collection(CToviPathBuilder::GetDynVarDefinitionPath());
    for (const CToviDynVar* var = collection.GetFirst(); var; var = collection.GetNext())
        result.append({var->GetName(), var->GetDisplayText()});
    return result;
}

void CToviItemDocument::ResetDisplayTable()
{
    m_Model.ClearCallBackValues();
    for (const toviDynVarTextTag& var : m_DynVars)
        m_Model.SetCallBackValue(var.csName, var.csText);
    m_Model.AddSetRowTexts(30);
}

bool CToviItemDocument::IsSnapshotId(const QString& id)
{
    return id.startsWith(kSnapshotPrefix);
}

bool CToviItemDocument::IsSnapshot() const
{
    return IsSnapshotId(m_csId);
}

void CToviItemDocument::Clear()
{
    m_Model.Reset();
    m_csId.clear();
    m_csType.clear();
    m_csName.clear();
    m_bReadOnly = false;
    m_bModified = false;
}

// Reading ------------------------------------------------------------------------

int CToviItemDocument::ControlKind(const QString& word, bool allKinds)
{
    if (word.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        return PropCtrlDate;
    if (word.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0)
        return PropCtrlTime;
    if (allKinds && word.compare(QLatin1String("grid"), Qt::CaseInsensitive) == 0)
        return PropCtrlGrid;
    if (allKinds && word.compare(QLatin1String("gridheader"), Qt::CaseInsensitive) == 0)
        return PropCtrlGridHeader;
    return PropCtrlText;
}

QString CToviItemDocument::ControlWord(int ctrlType)
{
    switch (ctrlType)
    {
    case PropCtrlDate:
        return QStringLiteral("date");
    case PropCtrlTime:
        return QStringLiteral("time");
    case PropCtrlGrid:
        return QStringLiteral("grid");
    case PropCtrlGridHeader:
        return QStringLiteral("gridheader");
    default:
        return QStringLiteral("default");
    }
}

void CToviItemDocument::SplitChoices(const QString& stored, QStringList& choices, QString& selected)
{
    choices.clear();
    selected.clear();
    if (!stored.contains(QLatin1Char('|')))
        return;
    QStringList pieces = stored.split(QLatin1Char('|'));
    pieces.removeLast(); // what follows the last "|"
    for (QString& piece : pieces)
    {
        const qsizetype before = piece.size();
        piece.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (before - piece.size() == 2)
            selected = piece;
        choices.append(piece);
    }
}

QString CToviItemDocument::KeyDynVar(const QString& value, const QModelIndex& top)
{
    const toviDynVarTextTag* found = nullptr;
    for (const toviDynVarTextTag& var : m_DynVars)
        if (!var.csName.isEmpty() && value.contains(var.csName) &&
            (!found || var.csName.size() > found->csName.size()))
            found = &var;
    if (!found)
        return value;
    const QString key = found->csName + QString::asprintf("_%08X", m_Model.GetHandle(top));
    QString shown;
    if (!m_Model.GetCallBackValue(key, shown))
        m_Model.SetCallBackValue(key, found->csText);
    return key;
}

QModelIndex CToviItemDocument::InsertProperty(const QModelIndex& parent, const QString& name,
                                              const QString& stored, int ctrlType, bool readOnly,
                                              bool splitChoices)
{
    PROPITEM_DATA data;
    data.csName = name;
    data.nItemType = PropNodeProperty;
    data.nCtrlType = ctrlType;
    data.bReadOnly = readOnly;
    if (ctrlType == PropCtrlGrid || ctrlType == PropCtrlGridHeader)
    {
        // A grid's current value is empty: "[]" is an empty cell.
        QString ignored;
        SplitChoices(stored, data.csaChoices, ignored);
    }
    else if (ctrlType == PropCtrlText && splitChoices && stored.contains(QLatin1Char('|')))
        SplitChoices(stored, data.csaChoices, data.csValue);
    else if (ctrlType == PropCtrlText)
    {
        QModelIndex top = parent;
        while (top.parent().isValid())
            top = top.parent();
        data.csValue = top.isValid() ? KeyDynVar(stored, top) : stored;
    }
    else
        data.csValue = stored;
    return m_Model.InsertNode(parent, -1, data);
}

void CToviItemDocument::_ReadGroup(const CToviXmlNode& element, const QModelIndex& parent, bool allKinds,
                                   int setKind)
{
    const auto readProperties = [this](const CToviXmlNode& owner, const QModelIndex& node, bool kinds)
    {
        toviForEachChild(owner, QLatin1String("property"),
                         [&](const CToviXmlNode& property)
                         {
                             InsertProperty(node, property.GetValue(QStringLiteral("name")),
                                            property.GetText(),
                                            ControlKind(property.GetValue(QStringLiteral("control")), kinds),
                                            m_bReadOnly || property.GetValue(QStringLiteral("readonly")) ==
                                                               QLatin1String("1"),
                                            !m_bReadOnly);
                         });
    };
    readProperties(element, parent, false);
    toviForEachChild(element, QLatin1String("set"),
                     [&](const CToviXmlNode& set)
                     {
                         const QModelIndex node =
                             m_Model.InsertItem(parent, QModelIndex(), set.GetValue(QStringLiteral("name")),
                                                QString(), 0, setKind, QStringList(), m_bReadOnly);
                         readProperties(set, node, allKinds);
                     });
}

bool CToviItemDocument::Read(const CToviXmlDocument& document)
{
    // Views see one reset instead of a row at a time.
    struct Filling
    {
        CToviPropModel& model;
        explicit Filling(CToviPropModel& m) : model(m) { model.BeginFill(); }
        ~Filling() { model.EndFill(); }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;
    } filling(m_Model);

    Clear();
    const CToviXmlNode item = document.AsNode();
    if (!item.IsValid() || item.Name() != QLatin1String("item"))
        return false;
    m_csId = item.GetValue(QStringLiteral("id"));
    m_csType = item.GetValue(QStringLiteral("type"));
    m_csName = item.GetValue(QStringLiteral("name"));
    m_bReadOnly = item.GetValue(QStringLiteral("readonly")) == QLatin1String("1");

    const CToviXmlNode header = toviFirstChild(item, QLatin1String("header"));
    if (header.IsValid())
    {
        const QModelIndex node =
            m_Model.InsertItem(QModelIndex(), QModelIndex(), header.GetValue(QStringLiteral("name")),
                               QString(), 0, PropNodeHeader, QStringList(), m_bReadOnly);
        _ReadGroup(header, node, false, PropNodeHeaderSet);
    }
    toviForEachChild(item, QLatin1String("part"),
                     [this](const CToviXmlNode& part)
                     {
                         const QModelIndex node = m_Model.InsertItem(
                             QModelIndex(), QModelIndex(), part.GetValue(QStringLiteral("name")), QString(),
                             0, PropNodePart, QStringList(), m_bReadOnly);
                         _ReadGroup(part, node, true, PropNodeLibrarySet);
                     });
    m_bModified = false;
    return true;
}

bool CToviItemDocument::ReadXML(const QString& text)
{
    CToviXmlDocument document;
    if (!document.LoadXML(text))
    {
        Clear();
        return false;
    }
    return Read(document);
}

// Writing ----------------------------------------------------------------------------

QString CToviItemDocument::_ProcessedValue(const PROPITEM_DATA& data) const
{
    if (data.nCtrlType == PropCtrlGrid || data.nCtrlType == PropCtrlGridHeader)
    {
        QString cells;
        for (const QString& cell : data.csaChoices)
            cells += m_Model.DisplayText(cell) + QLatin1Char('|');
        return cells;
    }
    QString shown;
    if (m_Model.GetCallBackValue(data.csValue, shown))
        return shown;
    if (data.nCtrlType == PropCtrlDate)
        return CToviPropModel::DateDisplayText(data.csValue);
    return data.csValue;
}

void CToviItemDocument::_WriteNode(QString& out, const QModelIndex& node, bool processed) const
{
    const PROPITEM_DATA data = m_Model.GetItemData(node);
    const char* element = elementOf(data.nItemType);
    if (!element)
        return;
    if (data.nItemType == PropNodeProperty)
    {
        QString value;
        if (processed)
            value = _ProcessedValue(data);
        else if (!data.csaChoices.isEmpty())
        {
            // Options, or cells, each followed by "|"; the current one in brackets.
            for (const QString& choice : data.csaChoices)
            {
                if (choice == data.csValue)
                    value += QLatin1Char('[') + choice + QLatin1Char(']');
                else
                    value += choice;
                value += QLatin1Char('|');
            }
        }
        else
            value = data.csValue;
        out += QLatin1String("<property name=\"");
        if (!processed)
            appendEscaped(out, data.csName);
        else if (data.nCtrlType != PropCtrlGridHeader)
            appendEscaped(out, m_Model.DisplayText(data.csName));
        out +=
            QLatin1String(data.bReadOnly ? "\" readonly=\"1\" control=\"" : "\" readonly=\"0\" control=\"");
        out += ControlWord(data.nCtrlType);
        out += QLatin1Char('"');
        if (value.contains(QLatin1Char('\r')) && onlyBlanks(value))
            out += QLatin1String(" xml:space=\"preserve\"");
        out += QLatin1Char('>');
        appendValue(out, value);
    }
    else
    {
        out += QLatin1Char('<');
        out += QLatin1String(element);
        out += QLatin1String(" name=\"");
        appendEscaped(out, data.csName);
        out += QLatin1String("\">\n");
    }
    const int children = m_Model.rowCount(node);
    for (int row = 0; row < children; ++row)
        _WriteNode(out, m_Model.index(row, 0, node), processed);
    out += QLatin1String("</");
    out += QLatin1String(element);
    out += QLatin1String(">\n");
}

QString CToviItemDocument::_Write(bool processed) const
{
    QString out = toviXMLGetEncodingString(true);
    out.reserve(4096);
    out += QLatin1String("<item id=\"");
    appendEscaped(out, m_csId);
    out += QLatin1String("\" type=\"");
    appendEscaped(out, m_csType);
    out += QLatin1String("\" name=\"");
    if (processed)
        out += kProcessedName;
    else
        appendEscaped(out, m_csName);
    out += QLatin1String("\" readonly=\"0\">\n");
    const int roots = m_Model.rowCount();
    for (int row = 0; row < roots; ++row)
        _WriteNode(out, m_Model.index(row, 0), processed);
    if (!processed && !IsSnapshot())
    {
        out += QLatin1String("<meta name=\"processed\">");
        out += kBeginCdata;
        out += MarkProcessed(_Write(true));
        out += kEndCdata;
        out += QLatin1String("</meta>\n");
    }
    out += QLatin1String("</item>\n");
    return out;
}

QString CToviItemDocument::GetXML() const
{
    return _Write(false);
}

QString CToviItemDocument::GetProcessedXML() const
{
    return _Write(true);
}

QString CToviItemDocument::GetPrintText(const QString& name) const
{
    return NameProcessed(GetProcessedXML(), name);
}

bool CToviItemDocument::Save(const QString& path, QString* error)
{
    CToviXmlDocument document;
    if (!document.LoadXML(GetXML()))
    {
        if (error)
            *error = document.GetParseError();
        return false;
    }
    if (!document.Save(path))
    {
        if (error)
            *error = document.GetSaveError();
        return false;
    }
    m_bModified = false;
    return true;
}

// The processed copy ---------------------------------------------------------------

QString CToviItemDocument::MarkProcessed(const QString& processed)
{
    QString stored = processed;
    return stored.replace(kBeginCdata, kBeginMarker).replace(kEndCdata, kEndMarker);
}

QString CToviItemDocument::UnmarkProcessed(const QString& stored)
{
    QString processed = stored;
    return processed.replace(kBeginMarker, kBeginCdata).replace(kEndMarker, kEndCdata);
}

QString CToviItemDocument::NameProcessed(const QString& processed, const QString& name)
{
    // The placeholder stands in the item's name attribute; a value that
    // happens to hold the same text is left alone.
    QString result = processed;
    const QString attribute = QStringLiteral("name=\"") + kProcessedName + QLatin1Char('"');
    const qsizetype at = result.indexOf(attribute);
    if (at >= 0)
        return result.replace(at, attribute.size(),
                              QStringLiteral("name=\"") + escaped(name) + QLatin1Char('"'));
    return result.replace(kProcessedName, escaped(name));
}

QString CToviItemDocument::BuildProcessedXML(const CToviXmlDocument& document)
{
    CToviPropModel model;
    CToviItemDocument item(model);
    item.ResetDisplayTable();
    return item.Read(document) ? item.GetProcessedXML() : QString();
}

QString CToviItemDocument::GetPrintText(const CToviXmlDocument& document, const QString& name)
{
    const CToviXmlNode meta = processedMeta(document.AsNode());
    const QString stored = meta.IsValid() ? meta.GetText() : QString();
    const QString processed =
        stored.trimmed().isEmpty() ? BuildProcessedXML(document) : UnmarkProcessed(stored);
    return processed.isEmpty() ? QString() : NameProcessed(processed, name);
}

bool CToviItemDocument::AddProcessedCopy(CToviXmlDocument& document)
{
    CToviXmlNode item = document.AsNode();
    if (!item.IsValid() || item.Name() != QLatin1String("item") ||
        IsSnapshotId(item.GetValue(QStringLiteral("id"))))
        return false;
    if (processedMeta(item).IsValid())
        return true;
    const QString processed = BuildProcessedXML(document);
    CToviXmlNode meta = item.InsertNode(item.NumNodes(), QStringLiteral("meta"));
    meta.SetValue(QStringLiteral("name"), QStringLiteral("processed"));
    meta.SetText(MarkProcessed(processed));
    return true;
}
