#include "CToviItemDocument.h"

#include "CToviDynVarCollection.h"
#include "CToviPathBuilder.h"
#include "CToviXmlWriter.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

#include <QHash>
#include <QMutex>

#include <libxml/tree.h>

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
//
// Marked, for the stored processed copy: the markers stand for the section's
// delimiters and for every "<![CDATA[" inside it. That is what MarkProcessed
// makes of the unmarked text, as its two only hold those: names are escaped,
// a value's own "]]>" became delimiters, and no other markup has "<!" or "]".
void appendValue(QString& out, const QString& text, bool marked = false)
{
    if (text.contains(QLatin1Char('\r')))
    {
        appendEscaped(out, text);
        return;
    }
    const QString& begin = marked ? kBeginMarker : kBeginCdata;
    const QString& end = marked ? kEndMarker : kEndCdata;
    const auto appendPiece = [&](QStringView piece)
    {
        if (marked && piece.contains(kBeginCdata))
            out += piece.toString().replace(kBeginCdata, kBeginMarker);
        else
            out += piece;
    };
    out += begin;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(kEndCdata); at >= 0; at = text.indexOf(kEndCdata, from))
    {
        appendPiece(QStringView(text).mid(from, at + 2 - from));
        out += end;
        out += begin;
        from = at + 2; // the ">" opens the next section
    }
    appendPiece(QStringView(text).mid(from));
    out += end;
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

const char* controlWord(int ctrlType)
{
    switch (ctrlType)
    {
    case PropCtrlDate:
        return "date";
    case PropCtrlTime:
        return "time";
    case PropCtrlGrid:
        return "grid";
    case PropCtrlGridHeader:
        return "gridheader";
    default:
        return "default";
    }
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
    // By path: the installation folder is found again when the paths are
    // (CToviPathBuilder::Initialize). A file that could not be read is tried
    // again next time.
    static QMutex mutex;
    static QHash<QString, QList<toviDynVarTextTag>> read;
    const QString path = CToviPathBuilder::GetDynVarDefinitionPath();
    const QMutexLocker locker(&mutex);
    const auto known = read.constFind(path);
    if (known != read.cend())
        return *known;
    QList<toviDynVarTextTag> result;
    CToviDynVarCollection collection(path);
    for (const CToviDynVar* var = collection.GetFirst(); var; var = collection.GetNext())
        result.append(
            {var->GetName(), var->GetDisplayText(), var->GetNutrientLabel(), var->GetNumberFormat()});
    if (!result.isEmpty())
        read.insert(path, result);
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
    return QLatin1String(controlWord(ctrlType));
}

void CToviItemDocument::SplitChoices(const QString& stored, QStringList& choices, QString& selected)
{
    choices.clear();
    selected.clear();
    // Each piece ends at a "|"; what follows the last one is no option.
    const QStringView text(stored);
    const auto isBracket = [](QChar c) { return c == u'[' || c == u']'; };
    qsizetype from = 0;
    for (qsizetype bar = text.indexOf(u'|'); bar >= 0; from = bar + 1, bar = text.indexOf(u'|', from))
    {
        const QStringView piece = text.mid(from, bar - from);
        const auto brackets = std::count_if(piece.begin(), piece.end(), isBracket);
        QString option;
        if (brackets == 0)
            option = piece.toString();
        else
        {
            option.reserve(piece.size() - brackets);
            for (QChar c : piece)
                if (!isBracket(c))
                    option += c;
        }
        if (brackets == 2)
            selected = option;
        choices.append(option);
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
    QString key = found->csName + QString::asprintf("_%08X", m_Model.GetHandle(top));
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

namespace
{
// Reading walks libxml2's nodes under the wrappers: an item of ten meals of
// a hundred foods has some ten thousand properties. The names compare as
// CToviXmlNode::Name() gives them: an element in a prefixed namespace is
// another element.
bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && (!node->ns || !node->ns->prefix) &&
           xmlStrEqual(node->name, BAD_CAST name);
}

const xmlNode* firstChild(const xmlNode* parent, const char* name)
{
    for (const xmlNode* child = parent->children; child; child = child->next)
        if (isElement(child, name))
            return child;
    return nullptr;
}

const xmlNode* nextSibling(const xmlNode* node, const char* name)
{
    for (node = node->next; node; node = node->next)
        if (isElement(node, name))
            return node;
    return nullptr;
}

QString fromXml(const xmlChar* text)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The whole text of an element or attribute, as CToviXmlNode::GetText() and
// GetValue() give it; a single text or CDATA child is read in place.
QString contentOf(const xmlNode* node)
{
    const xmlNode* child = node->children;
    if (!child)
        return fromXml(BAD_CAST "");
    if (!child->next && (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE))
        return fromXml(child->content);
    xmlChar* joined = xmlNodeGetContent(node);
    QString text = fromXml(joined);
    xmlFree(joined);
    return text;
}

// The value of an attribute without a namespace; empty when absent.
QString attributeText(const xmlNode* element, const char* name)
{
    const xmlAttr* attribute = xmlHasNsProp(element, BAD_CAST name, nullptr);
    return attribute ? contentOf(reinterpret_cast<const xmlNode*>(attribute)) : QString();
}

bool isReadOnly(const xmlNode* element)
{
    return attributeText(element, "readonly") == QLatin1String("1");
}
} // namespace

void CToviItemDocument::readProperties(const _xmlNode* owner, const QModelIndex& node, bool allKinds)
{
    for (const xmlNode* property = firstChild(owner, "property"); property;
         property = nextSibling(property, "property"))
        InsertProperty(node, attributeText(property, "name"), contentOf(property),
                       ControlKind(attributeText(property, "control"), allKinds),
                       m_bReadOnly || isReadOnly(property), !m_bReadOnly);
}

void CToviItemDocument::readGroup(const _xmlNode* element, const QModelIndex& parent, bool allKinds,
                                  int setKind)
{
    readProperties(element, parent, false);
    for (const xmlNode* set = firstChild(element, "set"); set; set = nextSibling(set, "set"))
    {
        const QModelIndex node = m_Model.InsertItem(parent, QModelIndex(), attributeText(set, "name"),
                                                    QString(), 0, setKind, QStringList(), m_bReadOnly);
        readProperties(set, node, allKinds);
    }
}

QModelIndex CToviItemDocument::InsertSet(const CToviLibrarySet& set, const QModelIndex& part, int row)
{
    const xmlNode* element = toviRawNode(set.m_Element);
    if (!element || !isElement(element, "set"))
        return QModelIndex();
    PROPITEM_DATA data;
    data.csName = attributeText(element, "name");
    data.nItemType = PropNodeLibrarySet;
    data.bReadOnly = m_bReadOnly;
    const QModelIndex node = m_Model.InsertNode(part, row, data);
    if (node.isValid())
        readProperties(element, node, true);
    return node;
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
    const xmlNode* item = toviRawRoot(document);
    if (!item || !isElement(item, "item"))
        return false;
    m_csId = attributeText(item, "id");
    m_csType = attributeText(item, "type");
    m_csName = attributeText(item, "name");
    m_bReadOnly = isReadOnly(item);

    if (const xmlNode* header = firstChild(item, "header"))
    {
        const QModelIndex node =
            m_Model.InsertItem(QModelIndex(), QModelIndex(), attributeText(header, "name"), QString(), 0,
                               PropNodeHeader, QStringList(), m_bReadOnly);
        readGroup(header, node, false, PropNodeHeaderSet);
    }
    for (const xmlNode* part = firstChild(item, "part"); part; part = nextSibling(part, "part"))
    {
        const QModelIndex node = m_Model.InsertItem(QModelIndex(), QModelIndex(), attributeText(part, "name"),
                                                    QString(), 0, PropNodePart, QStringList(), m_bReadOnly);
        readGroup(part, node, true, PropNodeLibrarySet);
    }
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

namespace
{
// What the writer emits, element by element, in document order: the walk
// over the model (writeItem) decides every name and value, a sink turns them
// into the item text or into the nodes of a document.
class ItemSink
{
public:
    virtual ~ItemSink() = default;
    virtual void Item(const QString& id, const QString& type, const QString& name) = 0;
    // header, part or set
    virtual void Group(const char* element, const QString& name) = 0;
    virtual void Property(const QString& name, bool readOnly, int ctrlType, const QString& value) = 0;
    // The processed copy as it is stored (MarkProcessed).
    virtual void Processed(const QString& stored) = 0;
    // Ends the innermost open element.
    virtual void Close(const char* element) = 0;
};

// A value holding a carriage return is written as escaped text (appendValue);
// when it is blanks alone, xml:space="preserve" keeps a parser from dropping it.
bool needsPreserve(const QString& value)
{
    return value.contains(QLatin1Char('\r')) && onlyBlanks(value);
}

// The item text: the declaration, then one element a line.
class TextSink final : public ItemSink
{
public:
    // marked: the processed copy as stored, markers for CDATA delimiters.
    explicit TextSink(QString& out, bool marked = false) : m_Out(out), m_bMarked(marked) {}

    void Item(const QString& id, const QString& type, const QString& name) override
    {
        m_Out += toviXMLGetEncodingString(true);
        m_Out += QLatin1String("<item id=\"");
        appendEscaped(m_Out, id);
        m_Out += QLatin1String("\" type=\"");
        appendEscaped(m_Out, type);
        m_Out += QLatin1String("\" name=\"");
        appendEscaped(m_Out, name);
        m_Out += QLatin1String("\" readonly=\"0\">\n");
    }
    void Group(const char* element, const QString& name) override
    {
        m_Out += QLatin1Char('<');
        m_Out += QLatin1String(element);
        m_Out += QLatin1String(" name=\"");
        appendEscaped(m_Out, name);
        m_Out += QLatin1String("\">\n");
    }
    void Property(const QString& name, bool readOnly, int ctrlType, const QString& value) override
    {
        m_Out += QLatin1String("<property name=\"");
        appendEscaped(m_Out, name);
        m_Out += QLatin1String(readOnly ? "\" readonly=\"1\" control=\"" : "\" readonly=\"0\" control=\"");
        m_Out += QLatin1String(controlWord(ctrlType));
        m_Out += QLatin1Char('"');
        if (needsPreserve(value))
            m_Out += QLatin1String(" xml:space=\"preserve\"");
        m_Out += QLatin1Char('>');
        appendValue(m_Out, value, m_bMarked);
    }
    void Processed(const QString& stored) override
    {
        m_Out += QLatin1String("<meta name=\"processed\">");
        m_Out += kBeginCdata;
        m_Out += stored;
        m_Out += kEndCdata;
        m_Out += QLatin1String("</meta>\n");
    }
    void Close(const char* element) override
    {
        m_Out += QLatin1String("</");
        m_Out += QLatin1String(element);
        m_Out += QLatin1String(">\n");
    }

private:
    QString& m_Out;
    bool m_bMarked;
};

// The item's file, written as the XML layer writes the document that a parse
// of the item text gives (whitespace between elements dropped), without the
// text or the tree: values in CDATA sections (escaped text when they hold a
// carriage return, as the text form has them), the processed copy in one.
class FileSink final : public ItemSink
{
public:
    explicit FileSink(CToviXmlWriter& writer) : m_Writer(writer) {}

    void Item(const QString& id, const QString& type, const QString& name) override
    {
        m_Writer.StartElement("item");
        m_Writer.Attribute("id", id);
        m_Writer.Attribute("type", type);
        m_Writer.Attribute("name", name);
        m_Writer.Attribute("readonly", QStringLiteral("0"));
    }
    void Group(const char* element, const QString& name) override
    {
        m_Writer.StartElement(element);
        m_Writer.Attribute("name", name);
    }
    void Property(const QString& name, bool readOnly, int ctrlType, const QString& value) override
    {
        m_Writer.StartElement("property");
        m_Writer.Attribute("name", name);
        m_Writer.Attribute("readonly", readOnly ? QStringLiteral("1") : QStringLiteral("0"));
        m_Writer.Attribute("control", QLatin1String(controlWord(ctrlType)));
        if (needsPreserve(value))
            m_Writer.Attribute("xml:space", QStringLiteral("preserve"));
        // A value's CDATA pieces read back as one section.
        if (value.contains(QLatin1Char('\r')))
            m_Writer.Text(value);
        else
            m_Writer.CData(value);
    }
    void Processed(const QString& stored) override
    {
        m_Writer.StartElement("meta");
        m_Writer.Attribute("name", QStringLiteral("processed"));
        m_Writer.CData(stored);
        m_Writer.EndElement();
    }
    void Close(const char*) override { m_Writer.EndElement(); }

private:
    CToviXmlWriter& m_Writer;
};

// A property's value in the processed form: display texts in place of the
// stored ones, a choice list as its selected option.
QString processedValue(const CToviPropModel& model, const PROPITEM_DATA& data)
{
    if (data.nCtrlType == PropCtrlGrid || data.nCtrlType == PropCtrlGridHeader)
    {
        QString cells;
        for (const QString& cell : data.csaChoices)
            cells += model.DisplayText(cell) + QLatin1Char('|');
        return cells;
    }
    QString shown;
    if (model.GetCallBackValue(data.csValue, shown))
        return shown;
    if (data.nCtrlType == PropCtrlDate)
        return CToviPropModel::DateDisplayText(data.csValue);
    return data.csValue;
}

// A property's value as stored: a choice list or grid row as its options or
// cells, each followed by "|", the current one in brackets.
QString storedValue(const PROPITEM_DATA& data)
{
    if (data.csaChoices.isEmpty())
        return data.csValue;
    QString value;
    for (const QString& choice : data.csaChoices)
    {
        if (choice == data.csValue)
            value += QLatin1Char('[') + choice + QLatin1Char(']');
        else
            value += choice;
        value += QLatin1Char('|');
    }
    return value;
}

// Emits node and its subtree.
void writeNode(ItemSink& sink, const CToviPropModel& model, const QModelIndex& node, bool processed)
{
    const PROPITEM_DATA data = model.GetItemData(node);
    const char* element = elementOf(data.nItemType);
    if (!element)
        return;
    if (data.nItemType != PropNodeProperty)
        sink.Group(element, data.csName);
    else if (!processed)
        sink.Property(data.csName, data.bReadOnly, data.nCtrlType, storedValue(data));
    else
        sink.Property(data.nCtrlType == PropCtrlGridHeader ? QString() : model.DisplayText(data.csName),
                      data.bReadOnly, data.nCtrlType, processedValue(model, data));
    const int children = model.rowCount(node);
    for (int row = 0; row < children; ++row)
        writeNode(sink, model, model.index(row, 0, node), processed);
    sink.Close(element);
}

// Emits the whole item, or its processed form.
void writeItem(ItemSink& sink, const CToviItemDocument& item, bool processed)
{
    sink.Item(item.GetId(), item.GetType(), processed ? kProcessedName : item.GetName());
    const CToviPropModel& model = item.Model();
    const int roots = model.rowCount();
    for (int row = 0; row < roots; ++row)
        writeNode(sink, model, model.index(row, 0), processed);
    if (!processed && !item.IsSnapshot())
    {
        QString stored;
        stored.reserve(4096);
        TextSink marked(stored, true);
        writeItem(marked, item, true);
        sink.Processed(stored);
    }
    sink.Close("item");
}
} // namespace

QString CToviItemDocument::GetXML() const
{
    QString out;
    out.reserve(4096);
    TextSink sink(out);
    writeItem(sink, *this, false);
    return out;
}

QString CToviItemDocument::GetProcessedXML() const
{
    QString out;
    out.reserve(4096);
    TextSink sink(out);
    writeItem(sink, *this, true);
    return out;
}

QString CToviItemDocument::GetPrintText(const QString& name) const
{
    return NameProcessed(GetProcessedXML(), name);
}

bool CToviItemDocument::Save(const QString& path, QString* error)
{
    // Written straight from the model: the XML layer's writer checks every
    // text, escapes it and encodes it, so the file is well-formed.
    CToviXmlWriter writer(path);
    FileSink sink(writer);
    writeItem(sink, *this, false);
    if (!writer.Commit())
    {
        if (error)
            *error = writer.GetError();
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
